// zorven-extract: the seed fill and the whole-image move of ZORVEN from the command line.

#include <QCoreApplication>

#include <cstdio>
#include <exception>

#include "app/picture_files.h"
#include "engine/pixel_moves.h"
#include "engine/seed_fill.h"
#include "extract_options.h"

namespace zorven {
namespace {

constexpr int kDone = 0;
constexpr int kFileFailed = 1;
constexpr int kBadArguments = 2;

void Complain(const QString& text) {
  std::fprintf(stderr, "zorven-extract: %s\n", qPrintable(text));
}

int BadArguments(const QString& error, const QString& help) {
  Complain(error);
  std::fprintf(stderr, "\n%s", qPrintable(help));
  return kBadArguments;
}

// Each pick as a double click in SOURCE: a white pixel is refused, any other starts a fill (or a
// whole-image move with its colour as the reference).
void Extract(const ExtractOptions& options, Picture& source, Picture& result) {
  SeedFill fill;
  for (const Point pick : options.picks) {
    const ColorValue colour = source.Pixel(pick.X, pick.Y);
    if (colour == EmptyColor) continue;
    if (options.whole_image) {
      WholeImageMove(source, result, colour, options.depth);
    } else {
      fill.RunSeedFill(Direction::SourceToResult, source, result, pick, options.depth);
    }
  }
}

bool Write(const QString& path, const Picture& picture, PictureFormat format) {
  if (path.isEmpty()) return true;
  try {
    WritePictureFile(path, picture, format);
    return true;
  } catch (const std::exception& e) {
    Complain(path + ": " + e.what());
    return false;
  }
}

int Run(const QStringList& arguments) {
  const ParsedCommandLine parsed = ParseExtractCommandLine(arguments);
  if (parsed.help) {
    std::printf("%s", qPrintable(parsed.help_text));
    return kDone;
  }
  if (!parsed.options) return BadArguments(parsed.error, parsed.help_text);
  const ExtractOptions& options = *parsed.options;

  Picture source;
  try {
    source = ReadPictureFileAnyFormat(options.input);
  } catch (const std::exception& e) {
    Complain(options.input + ": " + e.what());
    return kFileFailed;
  }
  for (const Point pick : options.picks) {
    if (!source.Contains(pick.X, pick.Y)) {
      return BadArguments(QString("--pick %1,%2 lies outside the %3 x %4 picture %5")
                              .arg(pick.X)
                              .arg(pick.Y)
                              .arg(source.Width())
                              .arg(source.Height())
                              .arg(options.input),
                          parsed.help_text);
    }
  }
  Picture result(source.Width(), source.Height());
  Extract(options, source, result);
  const bool source_written = Write(options.source_out, source, options.source_format);
  const bool result_written = Write(options.result_out, result, options.result_format);
  return source_written && result_written ? kDone : kFileFailed;
}

}  // namespace
}  // namespace zorven

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("zorven-extract");
  return zorven::Run(QCoreApplication::arguments());
}
