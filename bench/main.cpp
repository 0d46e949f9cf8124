#include <benchmark/benchmark.h>

#include <iostream>

#include "goal_report.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zorven::GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintGoals(std::cout);
  benchmark::Shutdown();
  return 0;
}
