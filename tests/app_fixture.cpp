/*
 * Turns the tests' gestures into Qt mouse events on a picture window's image, and gives tests
 * access to the windows and their pictures. Larger gestures are built from press, move and
 * release, so handlers see the events in the order a user would cause them.
 */
#include "app_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "picture_windows/picture_image.h"

namespace zorven::test_support {
namespace {

// QTest's mouse functions take QPoint(0, 0) to mean the widget's centre.
void RequireNotTheNullPoint(QPoint p) {
  // Records a failure without stopping, so the event is still sent, to the centre.
  if (p.isNull()) ADD_FAILURE() << "QTest sends a mouse event at (0, 0) to the widget's centre";
}

}  // namespace

void AppTest::Press(TPictureForm& window, QPoint p, Qt::MouseButton button) {
  RequireNotTheNullPoint(p);
  QTest::mousePress(window.Image1, button, {}, p);
}

void AppTest::Release(TPictureForm& window, QPoint p, Qt::MouseButton button) {
  RequireNotTheNullPoint(p);
  QTest::mouseRelease(window.Image1, button, {}, p);
}

// Needs no check for (0, 0), since it bypasses QTest. sendEvent returns after delivery, so a test
// can look at the effect at once.
void AppTest::MoveTo(TPictureForm& window, QPoint p, Qt::MouseButtons held) {
  // Sent directly: QTest's moves without a button may be dropped or merged.
  QMouseEvent move(QEvent::MouseMove, p, window.Image1->mapToGlobal(p), Qt::NoButton, held, {});
  QApplication::sendEvent(window.Image1, &move);
}

void AppTest::Click(TPictureForm& window, QPoint p) {
  Press(window, p);
  Release(window, p);
}

// The double-click event takes the place of the second press, hence the release after it. Calling
// QTest directly reports a bad point once, not for each event.
void AppTest::DoubleClick(TPictureForm& window, QPoint p) {
  // On the widget path a real double click is press, release, double click, release.
  RequireNotTheNullPoint(p);
  QTest::mousePress(window.Image1, Qt::LeftButton, {}, p);
  QTest::mouseRelease(window.Image1, Qt::LeftButton, {}, p);
  QTest::mouseDClick(window.Image1, Qt::LeftButton, {}, p);
  QTest::mouseRelease(window.Image1, Qt::LeftButton, {}, p);
}

// Makes a single move, straight to the end point; a test that needs points between must send its
// own moves.
void AppTest::Drag(TPictureForm& window, QPoint from, QPoint to, Qt::MouseButton button) {
  Press(window, from, button);
  MoveTo(window, to, button);
  Release(window, to, button);
}

void AppTest::ChooseMode(QRadioButton* mode) {
  // A radio button reacts on its indicator and label, so the click goes near the left edge; the
  // centre of a wide button may be blank.
  QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(6, 8));
}

// Fills the style option by hand because QSlider's own initStyleOption is protected. The result is
// in the slider's coordinates and goes stale once the handle moves.
QPoint AppTest::SliderHandleCentre(QSlider* slider) {
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  // The position can differ from the value during a drag with tracking off, so both are passed.
  option.sliderPosition = slider->sliderPosition();
  option.sliderValue = slider->value();
  option.singleStep = slider->singleStep();
  option.pageStep = slider->pageStep();
  option.tickPosition = slider->tickPosition();
  option.tickInterval = slider->tickInterval();
  option.subControls = QStyle::SC_All;
  return slider->style()
      ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
      .center();
}

void AppTest::SetPictures(const Picture& source_picture, const Picture& result_picture) {
  source.AssignPicture(source_picture);
  result.AssignPicture(result_picture);
  form1.UndoSource = source_picture;
  form1.UndoResult = result_picture;
}

std::string NameOf(Window window) {
  switch (window) {
    case Window::Control:
      return "Control";
    case Window::Source:
      return "Source";
    case Window::Result:
      return "Result";
  }
  // Reached only by a value outside the three enumerators.
  return "";
}

// The reference is to a window of this fixture, so it must not outlive the test.
QWidget& AppTest::WindowOf(Window window) {
  switch (window) {
    case Window::Control:
      return form1;
    case Window::Source:
      return source;
    case Window::Result:
      return result;
  }
  return form1;
}

}  // namespace zorven::test_support
