#pragma once

// zorven-extract run as a user runs it: the built program with its exit status and messages.

#include <QString>
#include <QStringList>

namespace zorven::testing {

struct ExtractOutcome {
  int exit_code = -1;
  QString out;
  QString err;
};

// Through pipes, as a script runs it; `folder` is its working folder (empty: ours).
ExtractOutcome RunExtract(const QStringList& arguments, const QString& folder = {});

// On a terminal (a pseudo-terminal for its standard input, output and error), as a person at a
// shell runs it; `out` holds everything it wrote there, line ends as "\n".
ExtractOutcome RunExtractOnTerminal(const QStringList& arguments);

}  // namespace zorven::testing
