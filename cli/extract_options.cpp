/*
 * Turns the argument list of zorven-extract into a complete, checked ExtractOptions, or else into
 * a wish for the help or the version, or one complaint. The checks run one after another and
 * return at the first fault, so the options are handed over only at the very end. Output names are
 * worked out here for each input from the patterns, and then compared over the whole batch. A
 * fault that lies in one input's own extension does not stop the others: it is noted in that
 * input's BatchItem, for the run to report. No picture is opened here.
 */
#include "extract_options.h"

#include <QCommandLineParser>

#include <tuple>

namespace zorven {
namespace {

// The limits, defaults and exit statuses in this text are typed by hand, so they must be changed
// together with the option defaults, the edge width constants and exit_status.h. Pieces that end
// without \n run on into the next one, which keeps a long example command on one line of the help.
const char kDescription[] =
    "Separates parts of pictures from their background by colour, as double clicks in the SOURCE\n"
    "window of ZORVEN do.\n"
    "\n"
    "Each INPUT (a BMP, JPEG, PNG, TIFF or WebP picture, recognised by its content) becomes\n"
    "SOURCE, and RESULT starts white at the same size. Transparent pixels are read as they show\n"
    "on white (a cut-out opens as its object on white); of a TIFF file of several pages the\n"
    "first is read, with a note on stderr. Each --pick, in turn, moves the connected region of\n"
    "colours within the depth of the colour at that point from SOURCE to RESULT, leaving white\n"
    "behind. With --whole-image, each pick moves every pixel of such a colour instead, connected\n"
    "or not. A pick on a white pixel (already emptied) moves nothing. Without --pick, the\n"
    "picture is only converted.\n"
    "\n"
    "--pick auto finds the backdrop from the picture's border: the border colour that the most\n"
    "border pixels lie within the depth of. White border pixels (already emptied) are left out\n"
    "of it; a border all white moves nothing. Every border pixel within the depth of it seeds\n"
    "one fill of the pixels within the depth of that colour, so a backdrop that an object splits\n"
    "is taken whole. It fails that INPUT when less than a quarter of the border's other pixels\n"
    "lie within the depth of any one colour. It may be combined with pick points; the picks run\n"
    "in the order given.\n"
    "\n"
    "Each output is written as BMP, JPEG or PNG by its extension (.bmp, .jpg, .jpeg, .png),\n"
    "completely or not at all; at least one of --source-out and --result-out is needed.\n"
    "Output names are patterns over each INPUT's name: {dir} its folder, with no trailing slash\n"
    "(. for a name without a folder); {stem} its name without the extension; {ext} the\n"
    "extension, with no dot. A leading dot starts no extension: .scan is all stem. So for\n"
    "scans/page.1.jpg, '{dir}/{stem}-clean.{ext}' names scans/page.1-clean.jpg. Where {ext}\n"
    "gives an output its extension, an INPUT that has none, or one not written here, fails\n"
    "alone. Names that would write two outputs to one file, or over another INPUT, are refused\n"
    "before any work.\n"
    "\n"
    "--soft-edge makes the cut-out's edge soft: within the edge width (--edge-width, 1 to 16,\n"
    "default 3) of the border between the output's pixels and the other picture's (SOURCE's\n"
    "and RESULT's are each other's), each pixel's colour is taken as a mix of the object's\n"
    "colour, from the output's pixels further in, and the background's, from the other\n"
    "picture's further out: the PNG holds the share of the object as alpha and the object's\n"
    "colour, so that no fringe of the old background shows on a new one. Where the other\n"
    "picture holds no background near the border (white in both: barrier lines), the edge\n"
    "stays hard.\n"
    "\n"
    "Every INPUT is processed, even when another fails; each failure is named on stderr. On a\n"
    "terminal, a progress line per INPUT goes to stderr too (--quiet silences it).\n"
    "\n"
    "Exit status: 0 done, 1 some INPUT could not be read or processed (a pick outside it, not\n"
    "enough memory for it) or an output not written, 2 bad arguments (nothing done).\n"
    "\n"
    "Examples:\n"
    "  Clear the paper of a scanned page, keeping the text:\n"
    "    zorven-extract --pick 10,10 --depth 40 --source-out text.bmp --result-out paper.jpg "
    "page.jpg\n"
    "  Cut the objects of a folder of photos out of their backgrounds:\n"
    "    zorven-extract --pick 0,0 --source-out 'cut/{stem}.png' --transparent photos/*.jpg\n"
    "  The same with soft edges: alpha between 0 and 255 along the border, and the object's\n"
    "  own colour there, with the background's share taken out:\n"
    "    zorven-extract --pick 0,0 --source-out 'cut/{stem}.png' --soft-edge photos/*.jpg\n"
    "  Keep a cleared copy of each page, in the page's format, in a folder of its own (outputs\n"
    "  beside the pages would be INPUTs of the next run, which is then refused):\n"
    "    zorven-extract --pick 10,10 --source-out 'clean/{stem}.{ext}' scans/*\n"
    "  Cut products out of the backdrops they were shot on, wherever the border shows them:\n"
    "    zorven-extract --pick auto --depth 30 --transparent --source-out 'cut/{stem}.png' "
    "shots/*.png";

// Wants exactly two parts, so "10" and "10,20,30" both give nullopt, while " 10, 20" gives 10 and
// 20. A number too large for an int clears its flag just as a letter does. Negative numbers pass:
// whether a point lies inside the picture depends on the input, and ProcessPicture checks it
// there.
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

// The output of one option for one input. A name of no format written here refuses the command
// (`error`), unless only this input's extension, given to the name by {ext}, makes it so: then
// the input fails alone (its `failure`).
// `cutout_option` names the option that asks for a cut-out, if any: PNG outputs only then.
std::optional<OutputFile> OutputFor(const QString& option, const QString& pattern, BatchItem& item,
                                    const QString& cutout_option, QString& error) {
  // A copy for this one call, because its extension is swapped below for a trial.
  InputNameParts parts = NamePartsOf(item.input);
  const QString path = ExpandOutputPattern(pattern, parts);
  const std::optional<OutputFormat> format = OutputFormatOfName(path);
  if (!format) {
    const QString own_extension = parts.ext;
    // Expands the pattern a second time with an extension that is known to be written, to find out
    // whose fault the name is. For scan.tiff, 'out/{stem}.{ext}' gives out/scan.tiff, which has no
    // format, and then out/scan.png, which has one: only this input fails. 'out/{stem}.gif' has no
    // format either time, so the command is refused.
    parts.ext = "png";
    if (!OutputFormatOfName(ExpandOutputPattern(pattern, parts))) {
      error = option + " must name a .bmp, .jpg, .jpeg or .png file, not \"" + path + "\"";
    } else if (!item.failure) {
      // When both outputs take {ext}, the first failure stands, so the message names --source-out,
      // which is handled first.
      item.failure = own_extension.isEmpty()
                         ? "it has no extension for the {ext} of " + option
                         : "its extension ." + own_extension + ", the {ext} of " + option +
                               ", is not .bmp, .jpg, .jpeg or .png";
    }
  } else if (!cutout_option.isEmpty() && *format != OutputFormat::Png) {
    // Ends the whole command, even where the extension came from this input through {ext}.
    error = cutout_option + " needs PNG outputs, but " + option + " names \"" + path + "\"";
  } else {
    return OutputFile{path, *format};
  }
  // Reached with either `error` or the item's `failure` set; the caller looks at both.
  return std::nullopt;
}

}  // namespace

// The first entry of `arguments` must be the program's name, as QCoreApplication::arguments()
// gives it, because the parser skips that entry. Run looks at help, then version, then options,
// and takes missing options for a complaint, so an early return must leave options empty.
ParsedCommandLine ParseExtractCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  // Help and version are plain options, and parse() neither prints nor exits, so the caller
  // decides what is shown and with which status.
  const QCommandLineOption help_option({"h", "help"}, "Shows this help.");
  const QCommandLineOption version_option({"v", "version"}, "Shows the version.");
  const QCommandLineOption pick_option(
      "pick",
      "Pick point X,Y in pixels from the top-left corner (0,0), or auto: the backdrop that the "
      "border shows; repeatable.",
      "X,Y|auto");
  // The default is text that goes through the same conversion and range check as a given value; it
  // repeats the 60 of ExtractOptions::depth.
  const QCommandLineOption depth_option(
      "depth", "Colour tolerance per channel, 1 to 256 (default 60).", "D", "60");
  const QCommandLineOption whole_option(
      "whole-image", "Move every pixel within the depth of each pick's colour, connected or not.");
  const QCommandLineOption source_option("source-out", "Write the emptied SOURCE to FILE.", "FILE");
  const QCommandLineOption result_option("result-out", "Write RESULT to FILE.", "FILE");
  const QCommandLineOption transparent_option(
      "transparent",
      "Make the white (emptied) pixels of the outputs transparent: a cut-out. PNG outputs only.");
  const QCommandLineOption soft_edge_option(
      "soft-edge",
      "A cut-out as --transparent makes, with soft edges against the other picture. PNG outputs "
      "only.");
  // With the default set, value() gives a number even when the option is absent, so the range
  // check further down needs no special case.
  const QCommandLineOption edge_width_option(
      "edge-width", "The width of the soft edge on each side of the border, 1 to 16 (default 3).",
      "N", QString::number(kDefaultEdgeWidth));
  const QCommandLineOption quiet_option("quiet", "No progress lines on a terminal.");
  parser.addOptions({help_option, version_option, pick_option, depth_option, whole_option,
                     source_option, result_option, transparent_option, soft_edge_option,
                     edge_width_option, quiet_option});
  parser.addPositionalArgument("INPUT...", "The pictures to open (BMP, JPEG, PNG, TIFF or WebP).");

  ParsedCommandLine parsed;
  // Taken only after the options and the positional argument are added, since the help lists what
  // the parser knows at this moment.
  parsed.help_text = parser.helpText();
  if (!parser.parse(arguments)) {
    parsed.error = parser.errorText();
    return parsed;
  }
  // Comes before the checks on the inputs and outputs, so that --help alone is enough.
  if (parser.isSet(help_option)) {
    parsed.help = true;
    return parsed;
  }
  if (parser.isSet(version_option)) {
    parsed.version = true;
    return parsed;
  }

  ExtractOptions options;
  const QStringList inputs = parser.positionalArguments();
  if (inputs.isEmpty()) {
    parsed.error = "no INPUT picture given";
    return parsed;
  }
  // values() keeps the order of the command line. That order matters, because each pick works on
  // what the earlier ones left in SOURCE.
  for (const QString& text : parser.values(pick_option)) {
    if (text == "auto") {
      options.picks.push_back(std::nullopt);
      continue;
    }
    const std::optional<Point> p = ParsePoint(text);
    if (!p) {
      parsed.error = "--pick wants X,Y with two whole numbers, not \"" + text + "\"";
      return parsed;
    }
    options.picks.push_back(*p);
  }
  bool depth_ok = false;
  options.depth = parser.value(depth_option).toInt(&depth_ok);
  // Text such as "4x" or an empty value clears the flag; 1 and 256 pass, 0 and 257 do not.
  if (!depth_ok || options.depth < 1 || options.depth > 256) {
    parsed.error =
        "--depth wants a whole number from 1 to 256, not \"" + parser.value(depth_option) + "\"";
    return parsed;
  }
  options.whole_image = parser.isSet(whole_option);
  options.transparent = parser.isSet(transparent_option);
  options.soft_edge = parser.isSet(soft_edge_option);
  // Asks whether the option was given, not what it says: --edge-width 3 without --soft-edge is
  // refused although 3 is the default.
  if (parser.isSet(edge_width_option) && !options.soft_edge) {
    parsed.error = "--edge-width is the width of a soft edge: it needs --soft-edge";
    return parsed;
  }
  bool width_ok = false;
  options.edge_width = parser.value(edge_width_option).toInt(&width_ok);
  if (!width_ok || options.edge_width < kMinEdgeWidth || options.edge_width > kMaxEdgeWidth) {
    // The user's text goes in last. Each arg() fills the lowest placeholder left, so a "%1" typed
    // by the user cannot be taken for one of ours.
    parsed.error = QString("--edge-width wants a whole number from %1 to %2, not \"%3\"")
                       .arg(kMinEdgeWidth)
                       .arg(kMaxEdgeWidth)
                       .arg(parser.value(edge_width_option));
    return parsed;
  }
  options.quiet = parser.isSet(quiet_option);

  if (!parser.isSet(source_option) && !parser.isSet(result_option)) {
    parsed.error = "nothing would be written: give --source-out, --result-out or both";
    return parsed;
  }
  // Must run before the names are expanded: ExpandOutputPattern leaves an unknown placeholder as
  // it stands, and '{name}.png' would then become a file of just that name.
  for (const QCommandLineOption* option : {&source_option, &result_option}) {
    if (!parser.isSet(*option)) continue;
    if (const std::optional<QString> unknown = UnknownPlaceholder(parser.value(*option))) {
      parsed.error = "--" + option->names().first() + " has the unknown placeholder " + *unknown +
                     " (there are {dir}, {stem} and {ext})";
      return parsed;
    }
  }
  // With both options given, --soft-edge is the one named in complaints, as it is also the one
  // that decides the PNG's content in WriteOutputFile.
  const QString cutout_option = options.soft_edge     ? QString("--soft-edge")
                                : options.transparent ? QString("--transparent")
                                                      : QString();
  for (const QString& input : inputs) {
    BatchItem item{input, std::nullopt, std::nullopt, std::nullopt};
    for (auto [option, out] : {std::tuple{&source_option, &item.source_out},
                               std::tuple{&result_option, &item.result_out}}) {
      // An output that was not asked for stays empty, which Write counts as a success.
      if (!parser.isSet(*option)) continue;
      *out = OutputFor("--" + option->names().first(), parser.value(*option), item, cutout_option,
                       parsed.error);
      // Checked after each output, so that the second one cannot replace the first complaint.
      if (!parsed.error.isEmpty()) return parsed;
    }
    if (item.failure) {  // nothing is written for it
      // One output may already have a good name when the other fails. For a.tiff with '{stem}.png'
      // and '{stem}-rest.{ext}', a.png is dropped too, and so claims no file in the clash check
      // below.
      item.source_out.reset();
      item.result_out.reset();
    }
    // A failed item stays in the list, so that Process names it on stderr and the progress lines
    // count it.
    options.items.push_back(item);
  }
  // Needs the finished list, since an output can clash with an input or output of any other item.
  if (const std::optional<QString> clash = OutputClash(options.items)) {
    parsed.error = *clash;
    return parsed;
  }
  parsed.options = options;
  return parsed;
}

}  // namespace zorven
