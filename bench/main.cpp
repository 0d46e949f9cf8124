#include <benchmark/benchmark.h>
#include <unistd.h>

#include <iostream>

#include "goal_report.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colour only on a terminal, so that a saved run reads cleanly.
  zorven::GoalReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                      : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintGoals(std::cout);
  benchmark::Shutdown();
  return 0;
}
