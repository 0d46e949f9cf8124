// The splash window: its place, look and outline, its timer, and that it stays out of the way.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "app_fixture.h"
#include "aux_windows/splash_window.h"
#include "components/mask_stream.h"

namespace zorven::test_support {
namespace {

using namespace std::chrono_literals;

// Decodes the stored mask afresh at each call, so the tests hold the window against the resource
// itself, not against what the window made of it. The region is returned by value, so it outlives
// the bytes it was read from.
MaskRegion StoredOutline() {
  QFile file(":/splash_mask.bin");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  return *ReadMaskStream(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   static_cast<std::size_t>(bytes.size())))
              .region;
}

class SplashTest : public ::testing::Test {
 protected:
  // Showing the window here means that its 200 ms are already running when a test body begins. The
  // timer fires only while events are handled, so a test that never waits finds the window still
  // visible, however slowly it runs.
  SplashTest() { splash.show(); }
  TForm6 splash{200ms};
};

TEST_F(SplashTest, IsARedFramelessWindowAboveTheOthersAtItsPlace) {
  EXPECT_EQ(splash.geometry(), QRect(79, 78, 756, 341));
  EXPECT_EQ(splash.frameGeometry(), splash.geometry());
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(splash.autoFillBackground());
  EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_TRUE(splash.isVisible());
  EXPECT_FALSE(splash.isModal());
}

TEST_F(SplashTest, ItsComponentIsHiddenAndFillsIt) {
  EXPECT_TRUE(splash.CoolForm1->isHidden());
  EXPECT_EQ(splash.CoolForm1->geometry(), QRect(0, 0, 756, 341));
}

TEST_F(SplashTest, IsOutlinedByTheStoredLettering) {
  const MaskRegion stored = StoredOutline();
  // The exclusive or of two regions is empty only when they are equal, so a missing pixel fails as
  // surely as an extra one.
  EXPECT_TRUE((splash.mask() ^ OutlineOf(stored)).isEmpty());
  EXPECT_EQ(splash.mask().boundingRect(), QRect(14, 28, 603, 36));
  // The first run of the top row is lettering; the pixel left of it is not.
  const MaskRect first = stored.Rects().front();
  EXPECT_TRUE(splash.mask().contains(QPoint(first.left, first.top)));
  EXPECT_FALSE(splash.mask().contains(QPoint(first.left - 1, first.top)));
  // The lettering covers rows 28 to 63, so this point lies inside the 756 x 341 window but well
  // below the outline.
  EXPECT_FALSE(splash.mask().contains(QPoint(400, 200)));
}

TEST_F(SplashTest, HidesForGoodWhenItsTimeIsUp) {
  EXPECT_TRUE(splash.Timer1.isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isHidden(); }, 5000));
  EXPECT_FALSE(splash.Timer1.isActive());
  // Twice the window's 200 ms: time enough for a second firing to show itself, had the timer been
  // started again.
  QTest::qWait(400);
  EXPECT_TRUE(splash.isHidden());
}

TEST_F(SplashTest, AClickOnTheLetteringNeitherHidesNorMovesIt) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  const MaskRect first = StoredOutline().Rects().front();
  const QPoint on_lettering(first.left, first.top);
  // The events go to the native window, not straight to the widget, so they take the same way
  // through Qt as a user's mouse. The drag ends 40 right and 30 down of where it began, a distance
  // that a movable window would show in its position.
  QWindow* window = splash.windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, {}, on_lettering);
  QTest::mousePress(window, Qt::LeftButton, {}, on_lettering);
  QTest::mouseMove(window, on_lettering + QPoint(40, 30));
  QTest::mouseRelease(window, Qt::LeftButton, {}, on_lettering + QPoint(40, 30));
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.pos(), QPoint(79, 78));
}

TEST_F(SplashTest, RisesOverAWindowOfOursShownAfterIt) {
  QWidget other;
  other.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.KeepAbove().Rises() == 1; }, 1000));
  // Once hidden, the splash must not rise again: the second window gets 50 ms of event handling,
  // and the count has to stay at 1.
  splash.hide();
  QWidget later;
  later.show();
  QTest::qWait(50);
  EXPECT_EQ(splash.KeepAbove().Rises(), 1);
}

TEST_F(AppTest, TheSplashShowsAtStartForFourSecondsAndLetsTheOthersWork) {
  EXPECT_TRUE(windows.Form6.isVisible());
  // This is the splash of the program's own set of windows, with its real time of 4000 ms, not the
  // 200 ms one of SplashTest.
  EXPECT_EQ(windows.Form6.Timer1.interval(), 4000);
  EXPECT_TRUE(windows.Form6.Timer1.isActive());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace zorven::test_support
