/*
 * Runs a program as a child process and gathers its output and exit status into an Outcome. Both
 * piped variants share Run, and the memory limit is set on the QProcess before Run starts it. The
 * terminal variant forks by itself, and both output streams arrive together in `out`.
 */
#include "run_program.h"

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <string>
#include <vector>

namespace zorven::test_support {

namespace {

Outcome Run(QProcess& process, const QString& program, const QStringList& arguments,
            const QString& folder) {
  process.setWorkingDirectory(folder);
  process.start(program, arguments);
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

}  // namespace

Outcome RunProgram(const QString& program, const QStringList& arguments, const QString& folder) {
  QProcess process;
  return Run(process, program, arguments, folder);
}

Outcome RunProgramWithMemoryLimit(const QString& program, const QStringList& arguments,
                                  MemoryLimit limit, const QString& folder) {
  QProcess process;
#if defined(__SANITIZE_ADDRESS__)
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString options = environment.value("ASAN_OPTIONS");
  // Options already set are kept, joined by the colon that separates them. A request over the
  // limit then returns null instead of ending the program.
  environment.insert("ASAN_OPTIONS", options + (options.isEmpty() ? "" : ":") +
                                         "allocator_may_return_null=1:max_allocation_size_mb=" +
                                         QString::number(limit.largest_block_mb));
  process.setProcessEnvironment(environment);
#else
  // Megabytes to bytes: 512 becomes 536870912. The shift is done in rlim_t, so large limits keep
  // their high bits.
  const rlim_t bytes = rlim_t{limit.address_space_mb} << 20;
  // Runs in the child before the program is executed, so the test process keeps its own limit.
  process.setChildProcessModifier([bytes] {
    const rlimit lowered{bytes, bytes};
    setrlimit(RLIMIT_AS, &lowered);
  });
#endif
  Outcome outcome = Run(process, program, arguments, folder);
  // Matches the whole line with its line end, so removing it leaves no blank line in `err`.
  static const QRegularExpression refused(
      "^==\\d+==WARNING: AddressSanitizer failed to allocate 0x[0-9a-f]+ bytes\n",
      QRegularExpression::MultilineOption);
  outcome.err.remove(refused);
  return outcome;
}

Outcome RunProgramOnTerminal(const QString& program, const QStringList& arguments) {
  std::vector<std::string> strings{program.toStdString()};
  for (const QString& a : arguments)
    strings.push_back(a.toStdString());
  // Pointers are taken only once `strings` is complete, since growing it could move the characters
  // they point to.
  std::vector<char*> argv;
  for (std::string& s : strings)
    argv.push_back(s.data());
  argv.push_back(nullptr);

  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return {};
  if (pid == 0) {
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit leaves the buffers and exit handlers inherited from the
    // test process alone; 127 is the shell's status for a command not found.
    _exit(127);
  }
  std::string written;
  char buffer[4096];
  for (;;) {  // until the program's side closes (EIO)
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written.append(buffer, static_cast<std::size_t>(n));
  }
  close(terminal);
  int status = 0;
  // Waiting comes after reading: a child blocked on a full terminal buffer would never end.
  waitpid(pid, &status, 0);
  QString text = QString::fromStdString(written);
  text.remove('\r');  // the terminal turns "\n" into "\r\n"
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text, {}};
}

}  // namespace zorven::test_support
