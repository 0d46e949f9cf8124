#include "extract_options.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace zorven {
namespace {

const char kDescription[] =
    "Separates parts of a picture from its background by colour, as double clicks in the SOURCE\n"
    "window of ZORVEN do.\n"
    "\n"
    "INPUT (a BMP or JPEG picture, recognised by its content) becomes SOURCE, and RESULT starts\n"
    "white at the same size. Each --pick, in turn, moves the connected region of colours within\n"
    "the depth of the colour at that point from SOURCE to RESULT, leaving white behind. With\n"
    "--whole-image, each pick moves every pixel of such a colour instead, connected or not. A "
    "pick\n"
    "on a white pixel (already emptied) moves nothing. Without --pick, the picture is only\n"
    "converted. Each output is written as BMP or JPEG by its extension (.bmp, .jpg, .jpeg),\n"
    "completely or not at all.\n"
    "\n"
    "Exit status: 0 done, 1 a picture could not be read or written, 2 bad arguments.\n"
    "\n"
    "Example: clear the paper of a scanned page, keeping the text:\n"
    "  zorven-extract --pick 10,10 --depth 40 --source-out text.bmp --result-out paper.jpg "
    "page.jpg";

std::optional<Point> ParsePoint(const QString& text) {
  const QStringList parts = text.split(',');
  if (parts.size() != 2) return std::nullopt;
  bool ok_x = false;
  bool ok_y = false;
  const int x = parts[0].trimmed().toInt(&ok_x);
  const int y = parts[1].trimmed().toInt(&ok_y);
  if (!ok_x || !ok_y) return std::nullopt;
  return Point{x, y};
}

std::optional<PictureFormat> FormatOfName(const QString& name) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  if (suffix == "bmp") return PictureFormat::Bmp;
  if (suffix == "jpg" || suffix == "jpeg") return PictureFormat::Jpeg;
  return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseExtractCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  const QCommandLineOption help_option({"h", "help"}, "Shows this help.");
  const QCommandLineOption pick_option(
      "pick", "Pick point X,Y in pixels from the top-left corner (0,0); repeatable.", "X,Y");
  const QCommandLineOption depth_option(
      "depth", "Colour tolerance per channel, 1 to 256 (default 60).", "D", "60");
  const QCommandLineOption whole_option(
      "whole-image", "Move every pixel within the depth of each pick's colour, connected or not.");
  const QCommandLineOption source_option("source-out", "Write the emptied SOURCE to FILE.", "FILE");
  const QCommandLineOption result_option("result-out", "Write RESULT to FILE.", "FILE");
  parser.addOptions(
      {help_option, pick_option, depth_option, whole_option, source_option, result_option});
  parser.addPositionalArgument("INPUT", "The picture to open (BMP or JPEG).");

  ParsedCommandLine parsed;
  parsed.help_text = parser.helpText();
  if (!parser.parse(arguments)) {
    parsed.error = parser.errorText();
    return parsed;
  }
  if (parser.isSet(help_option)) {
    parsed.help = true;
    return parsed;
  }

  ExtractOptions options;
  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) {
    parsed.error = positional.isEmpty() ? "no INPUT picture given" : "more than one INPUT given";
    return parsed;
  }
  options.input = positional[0];
  for (const QString& text : parser.values(pick_option)) {
    const std::optional<Point> p = ParsePoint(text);
    if (!p) {
      parsed.error = "--pick wants X,Y with two whole numbers, not \"" + text + "\"";
      return parsed;
    }
    options.picks.push_back(*p);
  }
  bool depth_ok = false;
  options.depth = parser.value(depth_option).toInt(&depth_ok);
  if (!depth_ok || options.depth < 1 || options.depth > 256) {
    parsed.error =
        "--depth wants a whole number from 1 to 256, not \"" + parser.value(depth_option) + "\"";
    return parsed;
  }
  options.whole_image = parser.isSet(whole_option);
  for (auto [option, name, format] :
       {std::tuple{&source_option, &options.source_out, &options.source_format},
        std::tuple{&result_option, &options.result_out, &options.result_format}}) {
    if (!parser.isSet(*option)) continue;
    *name = parser.value(*option);
    const std::optional<PictureFormat> f = FormatOfName(*name);
    if (!f) {
      parsed.error = "--" + option->names().first() +
                     " must name a .bmp, .jpg or .jpeg file, not \"" + *name + "\"";
      return parsed;
    }
    *format = *f;
  }
  parsed.options = options;
  return parsed;
}

}  // namespace zorven
