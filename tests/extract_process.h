#pragma once

// zorven-extract run as a user runs it: the built program with its exit status and messages.

#include "run_program.h"

namespace zorven::test_support {

inline Outcome RunExtract(const QStringList& arguments, const QString& folder = {}) {
  return RunProgram(ZORVEN_EXTRACT_PATH, arguments, folder);
}

inline Outcome RunExtractOnTerminal(const QStringList& arguments) {
  return RunProgramOnTerminal(ZORVEN_EXTRACT_PATH, arguments);
}

}  // namespace zorven::test_support
