#include "app/program_arguments.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace zorven {
namespace {

const char kDescription[] =
    "ZORVEN separates a part of a picture from its background by colour.\n"
    "\n"
    "FILE, a BMP, JPEG, PNG, TIFF or WebP picture, is opened into the SOURCE window once the\n"
    "windows are up, as if it had been chosen with Open Picture; a name that passes neither of "
    "its\n"
    "name tests (.jfif, .png, none) is read as its first bytes say. Transparent pixels open as\n"
    "they show on white. Qt's own options (-platform, -style, ...) are also understood.";

// Options and arguments of the program, made once per parse.
struct Parser {
  Parser() {
    parser.setApplicationDescription(kDescription);
    parser.addOptions({help, version});
    parser.addPositionalArgument("FILE", "The picture to open (BMP, JPEG, PNG, TIFF or WebP).",
                                 "[FILE]");
  }
  QCommandLineParser parser;
  const QCommandLineOption help{{"h", "help"}, "Shows this help."};
  const QCommandLineOption version{{"v", "version"}, "Shows the version."};
};

}  // namespace

ProgramArguments ParseProgramArguments(const QStringList& arguments) {
  Parser p;
  ProgramArguments parsed;
  const bool ok = p.parser.parse(arguments);
  // Asked for help or the version, the user gets it, even beside an argument that is wrong.
  parsed.help = p.parser.isSet(p.help);
  parsed.version = p.parser.isSet(p.version);
  if (!ok) {
    parsed.error = p.parser.errorText();
    return parsed;
  }
  const QStringList files = p.parser.positionalArguments();
  if (files.size() > 1) {
    parsed.error = QStringLiteral("one picture at a time, not %1").arg(files.size());
  } else if (files.size() == 1) {
    parsed.picture = QFileInfo(files[0]).absoluteFilePath();
  }
  return parsed;
}

QString ProgramHelpText() {
  QString text = Parser().parser.helpText();
  // Without an application object Qt cannot know the program's name.
  text.replace(QLatin1String("<executable_name>"), QLatin1String("zorven"));
  return text;
}

QString ProgramVersionText() {
  return QStringLiteral("zorven " ZORVEN_VERSION "\n");
}

}  // namespace zorven
