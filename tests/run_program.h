#pragma once

// A built command-line program run as a user runs it: its exit status and what it printed.

#include <QString>
#include <QStringList>

#include <cstddef>

namespace zorven::test_support {

struct Outcome {
  int exit_code = -1;  // -1: it crashed or did not end
  QString out;
  QString err;
};

// Through pipes, as a script runs it; `folder` is its working folder (empty: ours).
Outcome RunProgram(const QString& program, const QStringList& arguments,
                   const QString& folder = {});

// How little memory a run gets: the address space as `ulimit -v` limits it (RLIMIT_AS); under
// AddressSanitizer, which reserves terabytes of address space at its start, the largest block its
// allocator gives instead, a larger request failing as the system's would.
struct MemoryLimit {
  std::size_t address_space_mb = 0;
  std::size_t largest_block_mb = 0;
};

// Through pipes, with the memory limited; the sanitizer's one-line warning about each block it
// refused is left out of `err`.
Outcome RunProgramWithMemoryLimit(const QString& program, const QStringList& arguments,
                                  MemoryLimit limit, const QString& folder = {});

// On a terminal (a pseudo-terminal for its standard input, output and error), as a person at a
// shell runs it; `out` holds everything it wrote there, line ends as "\n".
Outcome RunProgramOnTerminal(const QString& program, const QStringList& arguments);

}  // namespace zorven::test_support
