#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace zorven {

// The console reporter that also remembers each benchmark's real time (the median when runs are
// repeated) and, at the end, prints the goals: ratios of two benchmarks of the same run, since
// absolute times drift by half on shared machines.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void PrintGoals(std::ostream& out) const;

 private:
  std::map<std::string, double> real_time_;  // by benchmark name, e.g. "SeedFill/photo24mp"
};

}  // namespace zorven
