// The desktop program's command line: the parse that main uses, and the built program answering
// --help and --version without a display.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "app/program_arguments.h"

namespace zorven {
namespace {

// One row of the table: the arguments typed and what the parse must make of them. An empty picture
// means that no file name is accepted, and refused means that an error text is set.
struct ArgumentsCase {
  QStringList arguments;  // after the program's name
  bool help;
  bool version;
  std::optional<QString> picture;
  bool refused;
};
// GoogleTest finds this by the type's namespace and prints the arguments as typed when a case
// fails, instead of the bytes of the struct.
void PrintTo(const ArgumentsCase& c, std::ostream* os) {
  *os << c.arguments.join(' ').toStdString();
}

class ProgramArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ProgramArgumentsTest, Parse) {
  const ArgumentsCase& c = GetParam();
  // The parser expects the program's name as the first element, so it is put in front of each
  // case's arguments.
  const ProgramArguments parsed = ParseProgramArguments(QStringList{"zorven"} + c.arguments);
  EXPECT_EQ(parsed.help, c.help);
  EXPECT_EQ(parsed.version, c.version);
  EXPECT_EQ(parsed.picture, c.picture);
  // Only the presence of an error is compared, so its wording can change freely.
  EXPECT_EQ(!parsed.error.isEmpty(), c.refused) << parsed.error.toStdString();
}

// Help and refusal are not exclusive: an unknown option followed by --help sets both. After "--" a
// name starting with a dash counts as a file, and two files are refused without either being
// taken.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramArgumentsTest,
    ::testing::Values(
        ArgumentsCase{{}, false, false, std::nullopt, false},
        ArgumentsCase{{"/pics/a.jpg"}, false, false, "/pics/a.jpg", false},
        // The open dialog gives full paths; a relative name is taken from the working folder.
        ArgumentsCase{{"a.jpg"}, false, false, QDir::current().absoluteFilePath("a.jpg"), false},
        ArgumentsCase{{"--", "-odd name.bmp"},
                      false,
                      false,
                      QDir::current().absoluteFilePath("-odd name.bmp"),
                      false},
        ArgumentsCase{{"--help"}, true, false, std::nullopt, false},
        ArgumentsCase{{"-h"}, true, false, std::nullopt, false},
        ArgumentsCase{{"--version"}, false, true, std::nullopt, false},
        ArgumentsCase{{"-v"}, false, true, std::nullopt, false},
        ArgumentsCase{{"--bogus", "--help"}, true, false, std::nullopt, true},
        ArgumentsCase{{"--bogus"}, false, false, std::nullopt, true},
        ArgumentsCase{{"a.jpg", "b.jpg"}, false, false, std::nullopt, true}));

TEST(ProgramHelpTest, NamesTheProgramAndItsArgument) {
  const QString help = ProgramHelpText();
  EXPECT_TRUE(help.startsWith("Usage: zorven [options] [FILE]")) << help.toStdString();
  EXPECT_TRUE(help.contains("--version"));
}

// An exit code of -1 marks a run that did not end normally, such as a crash.
struct Outcome {
  int exit_code = -1;
  QString out;
};

// The built program with no display of any kind to go to.
Outcome RunWithoutDisplay(const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The rest of the environment is kept, as the program may need it to start; only the variables
  // that lead Qt to a display or choose its platform plugin go.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
    environment.remove(name);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(ZORVEN_PATH, arguments);
  process.waitForFinished(30000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput())};
}

TEST(ProgramRunTest, AnswersHelpAndVersionWithoutADisplay) {
  const Outcome help = RunWithoutDisplay({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  // The whole standard output must match, so an extra line printed there at startup fails the
  // test.
  EXPECT_EQ(help.out, ProgramHelpText());
  const Outcome version = RunWithoutDisplay({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  // ZORVEN_VERSION has to be a string literal, because the compiler joins it with its neighbours.
  EXPECT_EQ(version.out, "zorven " ZORVEN_VERSION "\n");
}

}  // namespace
}  // namespace zorven
