// ZORVEN: separates a part of a picture from its background by colour.

#include <QApplication>

#include "app/application_icon.h"
#include "app/application_windows.h"
#include "app/captions.h"
#include "app/qt_platform.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(zorven::kApplicationTitle));
  QApplication::setWindowIcon(zorven::ApplicationIcon());
  // The installed desktop entry's id: a Wayland desktop matches the windows to the entry by it
  // (on X11 the entry names the window class, ZORVEN).
  QApplication::setDesktopFileName(QStringLiteral("org.zorven.Zorven"));
  zorven::QtPlatform platform;
  zorven::ApplicationWindows windows(platform);
  windows.Form1.show();
  return QApplication::exec();
}
