/*
 * Collects one real time per benchmark name while the library reports its runs, then divides pairs
 * of those times as a fixed table asks and prints a verdict for each ratio. The names in the table
 * are the only link to the benchmarks, so a renamed or filtered-out benchmark still gets its row,
 * marked "not run". Printing reads only what the reporting stored, so it has to come after the
 * benchmarks have run.
 */
#include "goal_report.h"

#include <cstdio>
#include <ostream>

namespace zorven {
namespace {

// Both names must equal the registered benchmark names exactly, since they are looked up as map
// keys. The stretch must not exceed the bar, because the verdict tests it first.
struct Goal {
  const char* what;
  const char* numerator;
  const char* denominator;
  double bar;  // 0: a figure to know, with no bar to meet
  double stretch;
};

constexpr Goal kGoals[] = {
    {"fill a large region of a photo", "SeedFill/photo24mp", "OpenCvFloodFill/photo24mp", 1.0, 0.6},
    {"fill the background of a scanned page", "SeedFill/scan4k", "OpenCvFloodFill/scan4k", 1.0,
     0.8},
    {"worst case, every span one pixel", "SeedFill/comb4x", "OpenCvFloodFill/comb4x", 1.25, 1.0},
    {"no quadratic corner (4x the pixels)", "SeedFill/comb4x", "SeedFill/comb1x", 5.0, 4.4},
    {"whole-image move", "WholeImageMove/photo24mp", "Memcpy/photo24mp", 2.0, 1.5},
    {"open a 24-megapixel JPEG", "JpegDecode/photo24mp", "LibjpegDecode/photo24mp", 1.3, 1.1},
    {"save a 24-megapixel JPEG", "JpegEncode/photo24mp", "LibjpegEncode/photo24mp", 1.3, 1.1},
    {"double-click extraction, snapshots included", "Extraction/photo24mp",
     "OpenCvFloodFill/photo24mp", 3.0, 2.0},
    {"free-draw move, same cost on any picture", "FreeDrawMove/photo24mp", "FreeDrawMove/start",
     1.5, 1.2},
    {"rubber-band move, same cost on any picture", "RubberBandMove/photo24mp",
     "RubberBandMove/start", 1.5, 1.2},
    {"drawing press and first move, with snapshot", "DrawingPress/photo24mp", "Memcpy/photo24mp",
     2.0, 1.3},
    {"Move Rect of the whole picture", "MoveRect/photo24mp", "WholeImageMove/photo24mp", 1.5, 1.1},
    {"the BMP writer", "BmpEncode/photo24mp", "Memcpy/photo24mp", 1.5, 1.2},
    {"Open Picture of a 24-megapixel JPEG", "OpenPicture/photo24mp", "LibjpegDecode/photo24mp", 2.5,
     1.5},
    {"a PNG cut-out save", "PngCutoutSave/photo24mp", "BmpEncode/photo24mp", 150, 60},
    {"soft edge of a cut-out, PNG encoder left out", "SoftEdgeCutout/photo24mp",
     "SeedFill/photo24mp", 0.5, 0.2},
    {"zoom step of a 1600 x 1000 view of it all", "ZoomStep/photo24mp", "Memcpy/photo24mp", 0.5,
     0.1},
    {"free-draw move on the fitted view", "FreeDrawMoveFit/photo24mp", "FreeDrawMove/start", 1.5,
     1.2},
    {"extraction repainted on fitted views", "ExtractionFit/photo24mp", "OpenCvFloodFill/photo24mp",
     3.5, 2.0},
    {"DEPTH step under the preview, both at 100%", "PreviewStep/photo24mp", "Memcpy/photo24mp",
     0.25, 0.1},
    {"DEPTH step under the preview, both fitted", "PreviewStepFit/photo24mp", "Memcpy/photo24mp",
     1.0, 0.25},
    {"scroll step of a 100% view under the preview", "PreviewScroll/photo24mp", "Memcpy/photo24mp",
     0.5, 0.4},
    {"first exact preview after an extraction", "PreviewStart/photo24mp",
     "OpenCvFloodFill/photo24mp", 3.0, 1.5},
    {"ending a preview during its longest map build", "PreviewEndDuringMapBuild/far24mp",
     "Memcpy/photo24mp", 0.5, 0.25},
    {"open a 24-megapixel PNG (against JPEG)", "PngDecode/photo24mp", "LibjpegDecode/photo24mp", 0,
     0},
    {"--pick auto: the border scan beyond the fill", "PickAuto/photo24mp", "SeedFill/photo24mp",
     1.2, 1.05},
};

}  // namespace

// The base call keeps the normal console table. The key is the function name alone, without
// arguments or suffixes such as the real-time mark, so variants that differ only in an argument
// share one entry and the last one reported stays.
void GoalReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // A run stopped by SkipWithError has no usable time; storing one would give a false ratio.
    if (run.error_occurred) continue;
    const std::string& name = run.run_name.function_name;
    if (run.run_type == Run::RT_Aggregate) {
      // The adjusted time is per iteration in the run's own time unit, so both benchmarks of a
      // goal need the same unit for their ratio to mean anything.
      if (run.aggregate_name == "median") real_time_[name] = run.GetAdjustedRealTime();
    } else if (run.repetitions <= 1) {
      // Single runs of a repeated benchmark carry a repetition count above 1 and are passed over,
      // leaving the median as its only source.
      real_time_[name] = run.GetAdjustedRealTime();
    }
  }
}

void GoalReporter::PrintGoals(std::ostream& out) const {
  out << "\nGoals (ratio of real times in this run; lower is better)\n";
  char line[256];
  std::snprintf(line, sizeof line, "%-45s %-52s %7s %6s %8s  %s\n", "goal", "ratio", "value", "bar",
                "stretch", "verdict");
  out << line;
  for (const Goal& goal : kGoals) {
    const auto num = real_time_.find(goal.numerator);
    const auto den = real_time_.find(goal.denominator);
    const std::string ratio = std::string(goal.numerator) + " / " + goal.denominator;
    // Tested before the bar, so a goal without a bar also reads "not run" when a time is absent; a
    // zero denominator never reaches the division.
    if (num == real_time_.end() || den == real_time_.end() || den->second <= 0) {
      std::snprintf(line, sizeof line, "%-45s %-52s %7s %6.2f %8.2f  %s\n", goal.what,
                    ratio.c_str(), "-", goal.bar, goal.stretch, "not run");
    } else if (goal.bar <= 0) {
      std::snprintf(line, sizeof line, "%-45s %-52s %7.2f %6s %8s  %s\n", goal.what, ratio.c_str(),
                    num->second / den->second, "-", "-", "figure only");
    } else {
      const double value = num->second / den->second;
      // Limits are inclusive and compared unrounded: with bar 1.0 and stretch 0.6, times 45 and 60
      // give 0.75, "bar met", while 1.004 prints as 1.00 yet is "MISSED".
      const char* verdict = value <= goal.stretch ? "stretch met"
                            : value <= goal.bar   ? "bar met"
                                                  : "MISSED";
      std::snprintf(line, sizeof line, "%-45s %-52s %7.2f %6.2f %8.2f  %s\n", goal.what,
                    ratio.c_str(), value, goal.bar, goal.stretch, verdict);
    }
    out << line;
  }
}

}  // namespace zorven
