#pragma once

// A built command-line program run as a user runs it: its exit status and what it printed.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zorven::testing {

struct Outcome {
  int exit_code = -1;  // -1: it crashed or did not end
  QString out;
  QString err;
};

inline Outcome RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

}  // namespace zorven::testing
