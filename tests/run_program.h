#pragma once

// A built command-line program run as a user runs it: its exit status and what it printed.

#include <QString>
#include <QStringList>

namespace zorven::test_support {

struct Outcome {
  int exit_code = -1;  // -1: it crashed or did not end
  QString out;
  QString err;
};

// Through pipes, as a script runs it; `folder` is its working folder (empty: ours).
Outcome RunProgram(const QString& program, const QStringList& arguments,
                   const QString& folder = {});

// On a terminal (a pseudo-terminal for its standard input, output and error), as a person at a
// shell runs it; `out` holds everything it wrote there, line ends as "\n".
Outcome RunProgramOnTerminal(const QString& program, const QStringList& arguments);

}  // namespace zorven::test_support
