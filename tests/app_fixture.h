#pragma once

// A fresh set of the program's windows for each test, driven with real mouse events through Qt's
// widget event path, with the platform (dialogs, message boxes) scripted.

#include <gtest/gtest.h>

#include <QPoint>
#include <string>

class QRadioButton;
class QSlider;

#include "app/application_windows.h"
#include "fake_platform.h"
#include "qt_printers.h"

namespace zorven::test_support {

// The windows that take the mouse and the keys, for tests that must hold in each of them.
enum class Window { Control, Source, Result };
inline constexpr Window kWorkWindows[] = {Window::Control, Window::Source, Window::Result};
// "Control", "Source" or "Result", for test names.
std::string NameOf(Window window);

class AppTest : public ::testing::Test {
 protected:
  FakePlatform platform;
  ApplicationWindows windows{platform};
  TForm1& form1 = windows.Form1;
  TForm2& source = windows.Form2;
  TForm3& result = windows.Form3;
  TForm4& help = windows.Form4;
  TForm5& terms = windows.Form5;

  // Mouse on a picture window's image. Positions are picture pixels.
  static void Press(TPictureForm& window, QPoint p, Qt::MouseButton button = Qt::LeftButton);
  static void Release(TPictureForm& window, QPoint p, Qt::MouseButton button = Qt::LeftButton);
  // A move with the given buttons held (none: a move over the image).
  static void MoveTo(TPictureForm& window, QPoint p, Qt::MouseButtons held = Qt::NoButton);
  static void Click(TPictureForm& window, QPoint p);
  // Press, release, the second press (a double click) and its release, all at p.
  static void DoubleClick(TPictureForm& window, QPoint p);
  // Press at from, move to to with the button held, release there.
  static void Drag(TPictureForm& window, QPoint from, QPoint to,
                   Qt::MouseButton button = Qt::LeftButton);

  QWidget& WindowOf(Window window);

  // Clicks a tool-mode button with the mouse.
  static void ChooseMode(QRadioButton* mode);
  // Where a slider's handle is now, for a press on it.
  static QPoint SliderHandleCentre(QSlider* slider);

  // Replaces both pictures and the snapshots, as if they had been opened and worked on.
  void SetPictures(const Picture& source_picture, const Picture& result_picture);
};

}  // namespace zorven::test_support
