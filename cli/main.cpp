// zorven-extract: the seed fill and the whole-image move of ZORVEN from the command line, over
// one picture or a batch of them.

#include <unistd.h>

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/border_backdrop.h"
#include "engine/pixel_moves.h"
#include "engine/seed_fill.h"
#include "exit_status.h"
#include "extract_options.h"
#include "failure_reason.h"
#include "files/picture_files.h"
#include "output_files.h"

namespace zorven {
namespace {

void Complain(const QString& text) {
  std::fprintf(stderr, "zorven-extract: %s\n", qPrintable(text));
}

// --pick auto: the backdrop the border shows, filled from every place the border shows it, or
// moved by its colour with --whole-image. A border already all white leaves nothing to take.
// Throws when the border shows no backdrop.
void ExtractBorderBackdrop(const ExtractOptions& options, SeedFill& fill, Picture& source,
                           Picture& result) {
  const std::optional<ColorValue> backdrop = BorderBackdropColor(source, options.depth);
  if (!backdrop) {
    throw std::runtime_error(
        "--pick auto: no colour lies within the depth of a quarter or more of the border's "
        "pixels that are not white");
  }
  if (*backdrop == EmptyColor) return;
  if (options.whole_image) {
    WholeImageMove(source, result, *backdrop, options.depth);
  } else {
    FillBorderBackdrop(fill, source, result, *backdrop, options.depth);
  }
}

// Each pick as a double click in SOURCE: a white pixel is refused, any other starts a fill (or a
// whole-image move with its colour as the reference).
void Extract(const ExtractOptions& options, SeedFill& fill, Picture& source, Picture& result) {
  for (const std::optional<Point>& point : options.picks) {
    if (!point) {
      ExtractBorderBackdrop(options, fill, source, result);
      continue;
    }
    const Point pick = *point;
    const ColorValue colour = source.Pixel(pick.X, pick.Y);
    if (colour == EmptyColor) continue;
    if (options.whole_image) {
      WholeImageMove(source, result, colour, options.depth);
    } else {
      fill.RunSeedFill(Direction::SourceToResult, source, result, pick, options.depth);
    }
  }
}

// Writes `picture`; `other` is the other picture, the backdrop of a soft cut-out.
bool Write(const std::optional<OutputFile>& out, const Picture& picture, const Picture& other,
           const ExtractOptions& options) {
  if (!out) return true;
  const PngContent png{options.transparent, options.soft_edge ? &other : nullptr,
                       options.edge_width};
  try {
    WriteOutputFile(out->path, picture, out->format, png);
    return true;
  } catch (const std::exception& e) {
    Complain(out->path + ": " + QString::fromStdString(FailureReason(e)));
    return false;
  }
}

// One input from reading to writing; throws when it cannot be read or processed.
bool ProcessPicture(const ExtractOptions& options, const BatchItem& item, SeedFill& fill) {
  std::string note;
  Picture source = ReadPictureFileAnyFormat(item.input, &note);
  if (!note.empty()) Complain(item.input + ": note: " + QString::fromStdString(note));
  // The picks suit some pictures of a batch and not others: a picture too small for them is that
  // file's failure.
  for (const std::optional<Point>& pick : options.picks) {
    if (pick && !source.Contains(pick->X, pick->Y)) {
      Complain(QString("%1: --pick %2,%3 lies outside the %4 x %5 picture")
                   .arg(item.input)
                   .arg(pick->X)
                   .arg(pick->Y)
                   .arg(source.Width())
                   .arg(source.Height()));
      return false;
    }
  }
  Picture result(source.Width(), source.Height());
  Extract(options, fill, source, result);
  const bool source_written = Write(item.source_out, source, result, options);
  const bool result_written = Write(item.result_out, result, source, options);
  return source_written && result_written;
}

// One input; its failures, memory running out among them, are named on stderr and end its work
// only.
bool Process(const ExtractOptions& options, const BatchItem& item, SeedFill& fill) {
  if (item.failure) {
    Complain(item.input + ": " + *item.failure);
    return false;
  }
  try {
    return ProcessPicture(options, item, fill);
  } catch (const std::exception& e) {
    Complain(item.input + ": " + QString::fromStdString(FailureReason(e)));
    return false;
  }
}

int Run(const QStringList& arguments) {
  const ParsedCommandLine parsed = ParseExtractCommandLine(arguments);
  if (parsed.help) {
    std::printf("%s", qPrintable(parsed.help_text));
    return kDone;
  }
  if (parsed.version) {
    std::printf("zorven-extract %s\n", ZORVEN_VERSION);
    return kDone;
  }
  if (!parsed.options) {
    Complain(parsed.error + " (zorven-extract --help shows the usage)");
    return kBadArguments;
  }
  const ExtractOptions& options = *parsed.options;
  const bool progress = !options.quiet && isatty(STDERR_FILENO);
  const auto total = options.items.size();
  SeedFill fill;  // one for the whole batch: it keeps its working memory from file to file
  bool all_done = true;
  for (std::size_t i = 0; i < total; ++i) {
    const bool done = Process(options, options.items[i], fill);
    all_done = all_done && done;
    if (progress) {
      std::fprintf(stderr, "[%zu/%zu] %s %s\n", i + 1, total, qPrintable(options.items[i].input),
                   done ? "done" : "failed");
    }
  }
  return all_done ? kDone : kFileFailed;
}

}  // namespace
}  // namespace zorven

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("zorven-extract");
  return zorven::Run(QCoreApplication::arguments());
}
