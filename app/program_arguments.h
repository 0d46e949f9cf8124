#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zorven {

// What the desktop program's command line asks for: `zorven [FILE]`, --help, --version.
struct ProgramArguments {
  bool help = false;
  bool version = false;
  // A picture to open once the windows are up, as a full path (as the open dialog gives it).
  std::optional<QString> picture;
  // Why the arguments are refused; empty when they are fine.
  QString error;
};

// `arguments` starts with the program's name. Qt's own options (-platform, -style, ...) count as
// unknown here until QApplication has taken them out of the arguments.
ProgramArguments ParseProgramArguments(const QStringList& arguments);

QString ProgramHelpText();
QString ProgramVersionText();

}  // namespace zorven
