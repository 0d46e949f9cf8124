// ZORVEN: separates a part of a picture from its background by colour.

#include <QApplication>
#include <cstdio>

#include "app/application_windows.h"
#include "app/display_platform.h"
#include "app/open_later.h"
#include "app/program_arguments.h"
#include "resources/application_icon.h"
#include "toolkit/captions.h"
#include "toolkit/qt_platform.h"

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help and --version answer before Qt looks for a display.
  const zorven::ProgramArguments early = zorven::ParseProgramArguments(ArgumentsOf(argc, argv));
  if (early.help || early.version) {
    const QString text = early.help ? zorven::ProgramHelpText() : zorven::ProgramVersionText();
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
  }
  zorven::ApplyDisplayChoice();
  QApplication application(argc, argv);
  // Now that Qt has taken its own options out, the rest must be ours.
  const zorven::ProgramArguments arguments =
      zorven::ParseProgramArguments(QApplication::arguments());
  if (!arguments.error.isEmpty()) {
    std::fprintf(stderr, "zorven: %s\nTry 'zorven --help' for more information.\n",
                 arguments.error.toLocal8Bit().constData());
    return 2;
  }
  QApplication::setApplicationName(QString::fromLatin1(zorven::kApplicationTitle));
  QApplication::setWindowIcon(zorven::ApplicationIcon());
  // The installed desktop entry's id: a Wayland desktop matches the windows to the entry by it
  // (on X11 the entry names the window class, ZORVEN).
  QApplication::setDesktopFileName(QStringLiteral("org.zorven.Zorven"));
  zorven::QtPlatform platform;
  zorven::ApplicationWindows windows(platform);
  windows.Form1.show();
  if (arguments.picture) zorven::OpenPictureSoon(windows.Form1, *arguments.picture);
  return QApplication::exec();
}
