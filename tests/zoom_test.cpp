// The zoom of SOURCE and RESULT on the real windows: the mouse reaching the handlers in picture
// pixels at every scale, what the windows paint, double clicks, barrier lines and the selection
// frame on enlarged and fitted views, the keys, the wheel and the caption.

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "app_fixture.h"
#include "engine/canvas.h"
#include "engine/line_walk.h"
#include "engine/zoom/pixel_source.h"
#include "engine/zoom/reduced_copies.h"
#include "files/picture_files.h"
#include "paint_recorder.h"
#include "picture_windows/picture_image.h"
#include "picture_windows/picture_zoom.h"
#include "text_picture.h"

namespace zorven::test_support {
namespace {

using Rows = std::vector<std::string>;

const ColorValue kGrey = Rgb(100, 150, 200);
const ColorValue kInvertedGrey = Rgb(155, 105, 55);  // what the not-xor black pen leaves on it

// 1000 x 800: larger than the windows and relatively taller, so that the fitted scale is the
// visible area's height / 800.
constexpr int kLargeWidth = 1000, kLargeHeight = 800;

Picture Uniform(int width, int height, ColorValue colour) {
  Picture picture(width, height);
  picture.Fill(colour);
  return picture;
}

// Vertical stripes `width` pixels wide, 'a' and 'b' by turns: a double click moves one stripe.
Picture Stripes(int width, int height, int stripe) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, DefaultLegend().at(x / stripe % 2 == 0 ? 'a' : 'b'));
  }
  return picture;
}

class ZoomTest : public AppTest {
 protected:
  QScrollArea& Area(TPictureForm& window) { return *window.findChild<QScrollArea*>(); }
  // The screen picture that the window's image control paints.
  static QImage Shown(TPictureForm& window) {
    return window.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static ColorValue ShownAt(const QImage& shown, int x, int y) {
    const QRgb c = shown.pixel(x, y);
    return Rgb(qRed(c), qGreen(c), qBlue(c));
  }
  // A wheel turn (in eighths of a degree) at a point of the visible area, where the image
  // control passes the wheel on to.
  void Wheel(TPictureForm& window, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = Area(window).viewport();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
  }
  // The picture pixel that a move at a point of the image control reports to the handlers.
  static QPoint PixelReportedAt(TPictureForm& window, QPoint at) {
    QSignalSpy moves(window.Image1, &PictureImage::MouseMove);
    MoveTo(window, at);
    EXPECT_EQ(moves.count(), 1);
    return moves.isEmpty() ? QPoint(-1, -1)
                           : QPoint(moves.front()[0].toInt(), moves.front()[1].toInt());
  }
  // Fits a picture of kLargeWidth x kLargeHeight in the window; the scale it took.
  Scale FitLarge(TPictureForm& window) {
    window.Zoom().Fit();
    const Scale fitted = window.Zoom().GetScale();
    EXPECT_EQ(fitted, Scale(Area(window).maximumViewportSize().height(), kLargeHeight));
    return fitted;
  }
  static Point PixelAt(Scale scale, QPoint on_image) {
    return {static_cast<std::int32_t>(scale.PixelAt(on_image.x())),
            static_cast<std::int32_t>(scale.PixelAt(on_image.y()))};
  }
  void Exposed() {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&result));
  }
  void Activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  static void PressKey(QWidget& window, Qt::Key key) {
    QTest::keyClick(&window, key, Qt::ControlModifier);
  }
};

struct MouseCase {
  Scale scale;
  QPoint on_image;
  QPoint pixel;
};

// Every press, move, release and double click of a real mouse reaches the handlers as the
// picture pixel under the pointer: floor(position / scale).
TEST_F(ZoomTest, TheMouseReachesTheHandlersAsThePixelUnderThePointer) {
  SetPictures(Uniform(kLargeWidth, kLargeHeight, kGrey), Uniform(kLargeWidth, kLargeHeight, kGrey));
  const MouseCase cases[] = {
      {Scale{1, 1}, {5, 7}, {5, 7}},      {Scale{2, 1}, {5, 7}, {2, 3}},
      {Scale{3, 2}, {4, 5}, {2, 3}},      {Scale{32, 1}, {65, 31}, {2, 0}},
      {Scale{1, 4}, {5, 3}, {20, 12}},    {Scale{151, 400}, {100, 37}, {264, 98}},
      {Scale{1, 64}, {7, 9}, {448, 576}},
  };
  for (const MouseCase& c : cases) {
    source.Zoom().ZoomTo(c.scale, {0, 0});
    QSignalSpy downs(source.Image1, &PictureImage::MouseDown);
    QSignalSpy moves(source.Image1, &PictureImage::MouseMove);
    QSignalSpy ups(source.Image1, &PictureImage::MouseUp);
    QSignalSpy double_clicks(source.Image1, &PictureImage::DblClick);
    MoveTo(source, c.on_image);
    DoubleClick(source, c.on_image);
    const QList<QVariant> expected{c.pixel.x(), c.pixel.y()};
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.front(), expected) << c.scale.Num() << "/" << c.scale.Den();
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(downs.front(), expected);
    EXPECT_EQ(downs.back(), expected);
    ASSERT_EQ(ups.count(), 2);
    EXPECT_EQ(ups.back(), expected);
    EXPECT_EQ(double_clicks.count(), 1);
    EXPECT_EQ(form1.PickPoint(Direction::SourceToResult), (Point{c.pixel.x(), c.pixel.y()}));
  }
}

TEST_F(ZoomTest, APressOffThePictureBesideASmallerImageIsNoClick) {
  SetPictures(Uniform(40, 30, kGrey), Uniform(40, 30, kGrey));
  source.Zoom().ZoomTo(Scale{3, 2}, {0, 0});
  ASSERT_EQ(source.Image1->size(), QSize(60, 45));
  QSignalSpy clicks(source.Image1, &PictureImage::Click);
  Click(source, {59, 44});  // the last screen pixel shows the last picture pixel
  EXPECT_EQ(clicks.count(), 1);
  Press(source, {30, 20});
  Release(source, {61, 20});  // released off the picture
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ZoomTest, AtTwoHundredPercentEachPixelIsATwoByTwoSquare) {
  const Picture picture = PictureFromText({"abc", "d.#"});
  SetPictures(picture, picture);
  source.Zoom().ZoomTo(Scale{2, 1}, {0, 0});
  ASSERT_EQ(source.Image1->size(), QSize(6, 4));
  const QImage shown = Shown(source);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(ShownAt(shown, x, y), picture.Pixel(x / 2, y / 2)) << x << "," << y;
  }
}

TEST_F(ZoomTest, AtFiftyPercentEachScreenPixelIsTheAverageOfFourPixels) {
  Picture picture(4, 2);
  const ColorValue colours[2][4] = {
      {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(10, 20, 30), Rgb(30, 40, 50)},
      {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(50, 60, 70), Rgb(70, 80, 90)}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x)
      picture.SetPixel(x, y, colours[y][x]);
  }
  SetPictures(picture, picture);
  source.Zoom().ZoomTo(Scale{1, 2}, {0, 0});
  ASSERT_EQ(source.Image1->size(), QSize(2, 1));
  const QImage shown = Shown(source);
  EXPECT_EQ(ShownAt(shown, 0, 0), Rgb(128, 128, 128));  // a checkerboard shows grey
  EXPECT_EQ(ShownAt(shown, 1, 0), Rgb(40, 50, 60));
}

TEST_F(ZoomTest, AtHundredPercentThePictureIsPaintedAsBefore) {
  source.Zoom().ZoomTo(Scale{2, 1}, {0, 0});
  source.Zoom().ZoomTo(Scale{1, 1}, {0, 0});
  EXPECT_EQ(source.Image1->size(), QSize(353, 300));
  EXPECT_EQ(source.windowTitle(), QStringLiteral("SOURCE"));
  const QImage shown = Shown(source);
  for (const QPoint p : {QPoint(0, 0), QPoint(176, 165), QPoint(352, 299)})
    EXPECT_EQ(ShownAt(shown, p.x(), p.y()), source.Bitmap().Pixel(p.x(), p.y()));
}

// The memory kept for reduced views goes back when the view returns to 100% (or above) and when
// a picture of another size comes in, and not while the view stays reduced.
TEST_F(ZoomTest, ReducedCopiesGoBackAtHundredPercentAndWithAPictureOfAnotherSize) {
  SetPictures(Uniform(kLargeWidth, kLargeHeight, kGrey), Uniform(kLargeWidth, kLargeHeight, kGrey));
  const PictureView& view = source.View();
  for (const Scale back : {Scale{1, 1}, Scale{2, 1}}) {
    source.Zoom().ZoomTo(Scale{1, 5}, {0, 0});
    Shown(source);
    ASSERT_GT(view.ReducedBytes(), 0u);
    source.AssignPicture(Uniform(kLargeWidth, kLargeHeight, kInvertedGrey));
    Shown(source);
    EXPECT_GT(view.ReducedBytes(), 0u) << "a picture of the same size";
    source.Zoom().ZoomTo(back, {0, 0});
    EXPECT_EQ(view.ReducedBytes(), 0u) << back.Num() << "/" << back.Den();
  }
  source.Zoom().ZoomTo(Scale{1, 5}, {0, 0});
  Shown(source);
  ASSERT_GT(view.ReducedBytes(), 0u);
  source.AssignPicture(Uniform(kLargeWidth / 2, kLargeHeight / 2, kGrey));
  EXPECT_EQ(view.ReducedBytes(), 0u) << "a smaller picture";
  const QImage shown = Shown(source);
  EXPECT_EQ(ShownAt(shown, 0, 0), kGrey);
  EXPECT_EQ(ShownAt(shown, kLargeWidth / 10 - 1, kLargeHeight / 10 - 1), kGrey);
}

// A double click picks the pixel under the pointer, which at 100% would be another one.
TEST_F(ZoomTest, ADoubleClickAtTwoHundredPercentMovesTheRegionOfThePixelUnderThePointer) {
  SetPictures(Stripes(8, 3, 1), PictureFromText(Rows(3, "........")));
  source.Zoom().ZoomTo(Scale{2, 1}, {0, 0});
  DoubleClick(source, {5, 3});  // pixel (2, 1), a column of a; at 100%: (5, 3), off the picture
  EXPECT_EQ(TextFromPicture(source.Bitmap()), Rows(3, "ab.babab"));
  EXPECT_EQ(TextFromPicture(result.Bitmap()), Rows(3, "..a....."));
}

TEST_F(ZoomTest, ADoubleClickOnAFittedViewMovesTheRegionOfThePixelUnderThePointer) {
  SetPictures(Stripes(kLargeWidth, kLargeHeight, 10),
              Uniform(kLargeWidth, kLargeHeight, EmptyColor));
  const Point pixel = PixelAt(FitLarge(source), {100, 100});
  const int first = pixel.X / 10 * 10;  // the stripe of that pixel
  DoubleClick(source, {100, 100});
  for (const int x : {first - 1, first, first + 9, first + 10}) {
    const bool moved = x >= first && x <= first + 9;
    for (const int y : {0, pixel.Y, kLargeHeight - 1}) {
      EXPECT_EQ(source.Bitmap().Pixel(x, y) == EmptyColor, moved) << x << "," << y;
      EXPECT_EQ(result.Bitmap().Pixel(x, y) != EmptyColor, moved) << x << "," << y;
    }
  }
}

TEST_F(ZoomTest, ABarrierLineAtTwoHundredPercentRunsBetweenThePixelsUnderThePointer) {
  SetPictures(PictureFromText(Rows(4, "aaaaaaaaaa")), PictureFromText(Rows(4, "..........")));
  ChooseMode(form1.RadioButton3);
  form1.TrackBar1->setValue(1);
  source.Zoom().ZoomTo(Scale{2, 1}, {0, 0});
  Drag(source, {3, 2}, {17, 3});  // pixels (1, 1) to (8, 1)
  EXPECT_EQ(TextFromPicture(source.Bitmap()),
            (Rows{"aaaaaaaaaa", "a........a", "aaaaaaaaaa", "aaaaaaaaaa"}));
}

TEST_F(ZoomTest, ABarrierLineOnAFittedViewRunsBetweenThePixelsUnderThePointer) {
  SetPictures(Uniform(kLargeWidth, kLargeHeight, kGrey),
              Uniform(kLargeWidth, kLargeHeight, EmptyColor));
  ChooseMode(form1.RadioButton3);
  form1.TrackBar1->setValue(1);
  const Scale fitted = FitLarge(source);
  const Point from = PixelAt(fitted, {40, 50}), to = PixelAt(fitted, {300, 50});
  Drag(source, {40, 50}, {300, 50});
  for (int x = 0; x < kLargeWidth; ++x) {
    const bool on_line = x >= from.X && x <= to.X;
    ASSERT_EQ(source.Bitmap().Pixel(x, from.Y) == EmptyColor, on_line) << x;
    ASSERT_EQ(source.Bitmap().Pixel(x, from.Y - 1), kGrey) << x;
    ASSERT_EQ(source.Bitmap().Pixel(x, from.Y + 1), kGrey) << x;
  }
}

// The screen pixels that show the pixels along a 1-pixel line at the scale.
std::vector<QPoint> ScreenPath(Point from, Point to, Scale scale) {
  std::vector<QPoint> path;
  const LineWalk walk(from, to);
  for (std::int64_t i = 0; i <= walk.Steps(); ++i) {
    const auto [x, y] = walk.At(i);
    path.emplace_back(static_cast<int>(Scale::FloorDiv(x * scale.Num(), scale.Den())),
                      static_cast<int>(Scale::FloorDiv(y * scale.Num(), scale.Den())));
  }
  return path;
}

TEST_F(ZoomTest, TheSelectionFrameStaysVisibleOnAFittedView) {
  SetPictures(Uniform(kLargeWidth, kLargeHeight, kGrey), Uniform(kLargeWidth, kLargeHeight, kGrey));
  const Scale fitted = FitLarge(source);
  const Point anchor = PixelAt(fitted, {50, 40}), corner = PixelAt(fitted, {300, 250});
  // The outline's middle lines: the anchor's column and row, and those one short of the corner.
  const Point far{corner.X - 1, corner.Y - 1};
  std::vector<QPoint> outline;
  for (const auto& [from, to] : {std::pair{anchor, Point{far.X, anchor.Y}},
                                 {Point{anchor.X, far.Y}, far},
                                 {anchor, Point{anchor.X, far.Y}},
                                 {Point{far.X, anchor.Y}, far}}) {
    const std::vector<QPoint> path = ScreenPath(from, to, fitted);
    outline.insert(outline.end(), path.begin(), path.end());
  }
  const auto expect_outline = [&](ColorValue colour, const char* when) {
    const QImage shown = Shown(source);
    for (const QPoint p : outline)
      ASSERT_EQ(ShownAt(shown, p.x(), p.y()), colour) << when << " " << p.x() << "," << p.y();
    EXPECT_EQ(ShownAt(shown, 150, 150), kGrey) << when;
  };
  Press(source, {50, 40});
  MoveTo(source, {300, 250}, Qt::LeftButton);
  expect_outline(kInvertedGrey, "while dragging");
  Release(source, {300, 250});
  ASSERT_TRUE(form1.CheckBox3);
  expect_outline(kInvertedGrey, "selected");
  // Erased by the next press: nothing of it shows.
  Click(source, {10, 280});
  expect_outline(kGrey, "erased");
}

TEST_F(ZoomTest, TheRubberLineShowsOnAFittedViewWhileItsButtonIsHeld) {
  SetPictures(Uniform(kLargeWidth, kLargeHeight, kGrey), Uniform(kLargeWidth, kLargeHeight, kGrey));
  ChooseMode(form1.RadioButton3);
  form1.TrackBar1->setValue(1);
  const Scale fitted = FitLarge(source);
  Press(source, {20, 30});
  MoveTo(source, {250, 200}, Qt::LeftButton);
  const std::vector<QPoint> path =
      ScreenPath(PixelAt(fitted, {20, 30}), PixelAt(fitted, {250, 200}), fitted);
  QImage shown = Shown(source);
  for (const QPoint p : path)
    ASSERT_EQ(ShownAt(shown, p.x(), p.y()), kInvertedGrey) << p.x() << "," << p.y();
  Release(source, {250, 200});
  // The barrier in its place: white, one pixel in about three across, so lighter than the grey.
  shown = Shown(source);
  for (const QPoint p : path) {
    const ColorValue c = ShownAt(shown, p.x(), p.y());
    ASSERT_NE(c, kInvertedGrey) << p.x() << "," << p.y();
    ASSERT_GE(Red(c), Red(kGrey)) << p.x() << "," << p.y();
  }
}

struct RepaintCase {
  Scale scale;
  QRect repainted;  // of a free-draw line from (10, 10) to (20, 10) on the image control
};

TEST_F(ZoomTest, AChangeRepaintsOnlyTheScreenBlockThatShowsIt) {
  SetPictures(Uniform(kLargeWidth, kLargeHeight, kGrey), Uniform(kLargeWidth, kLargeHeight, kGrey));
  Exposed();
  ChooseMode(form1.RadioButton2);
  form1.TrackBar1->setValue(1);
  const RepaintCase cases[] = {
      // Pixels (5, 5) to (10, 5), two screen pixels each way.
      {Scale{2, 1}, QRect(10, 10, 12, 2)},
      // Pixels (40, 40) to (80, 40) in the quarter-size copy's blocks of four: (40..83, 40..43).
      {Scale{1, 4}, QRect(10, 10, 11, 1)},
  };
  for (const RepaintCase& c : cases) {
    source.Zoom().ZoomTo(c.scale, {0, 0});
    QApplication::processEvents();
    PaintRecorder recorder;
    source.Image1->installEventFilter(&recorder);
    Press(source, {10, 10});
    MoveTo(source, {20, 10}, Qt::LeftButton);
    Release(source, {20, 10});
    QApplication::processEvents();
    source.Image1->removeEventFilter(&recorder);
    EXPECT_EQ(recorder.painted, QRegion(c.repainted)) << c.scale.Num() << "/" << c.scale.Den();
    // The white line shows, lighter than the grey around it.
    const QImage shown = Shown(source);
    EXPECT_GT(Red(ShownAt(shown, 15, 10)), Red(kGrey));
    EXPECT_EQ(ShownAt(shown, 15, c.repainted.bottom() + 1), kGrey);
  }
}

TEST_F(ZoomTest, ThePixelUnderThePointerStaysUnderItThroughWheelSteps) {
  SetPictures(Stripes(kLargeWidth, kLargeHeight, 7),
              Uniform(kLargeWidth, kLargeHeight, EmptyColor));
  Exposed();
  // Scrolled into the picture, so that no step has to pull the view back from an edge.
  Area(source).horizontalScrollBar()->setValue(300);
  Area(source).verticalScrollBar()->setValue(250);
  const QPoint pointer(123, 87);  // in the visible area
  const auto on_image = [&] { return pointer - source.Image1->pos(); };
  const QPoint pixel = PixelReportedAt(source, on_image());
  ASSERT_EQ(pixel, QPoint(423, 337));
  const Scale expected[] = {{3, 2}, {2, 1}, {3, 1}, {2, 1}, {3, 2}, {1, 1}, {2, 3}, {1, 2}};
  const int turns[] = {120, 120, 120, -120, -120, -120, -120, -120};
  for (int i = 0; i < 8; ++i) {
    Wheel(source, pointer, turns[i], Qt::ControlModifier);
    const Scale scale = source.Zoom().GetScale();
    ASSERT_EQ(scale, expected[i]) << i;
    // The pixel under the pointer is the same; reduced, it is among those its screen pixel shows.
    const QPoint reported = PixelReportedAt(source, on_image());
    if (scale >= Scale{}) {
      EXPECT_EQ(reported, pixel) << i;
    } else {
      EXPECT_LE(reported.x(), pixel.x()) << i;
      EXPECT_LE(reported.y(), pixel.y()) << i;
      EXPECT_GT(scale.PixelAt(on_image().x() + 1), pixel.x()) << i;
      EXPECT_GT(scale.PixelAt(on_image().y() + 1), pixel.y()) << i;
    }
  }
}

TEST_F(ZoomTest, TheWheelAloneScrolls) {
  SetPictures(Uniform(kLargeWidth, kLargeHeight, kGrey), Uniform(kLargeWidth, kLargeHeight, kGrey));
  Exposed();
  Wheel(source, {100, 100}, -120, Qt::NoModifier);
  EXPECT_GT(Area(source).verticalScrollBar()->value(), 0);
  EXPECT_EQ(source.Zoom().GetScale(), Scale{});
}

TEST_F(ZoomTest, FittingGivesTheLargestScaleWithoutScrollBars) {
  SetPictures(Uniform(kLargeWidth, kLargeHeight, kGrey), Uniform(kLargeWidth, kLargeHeight, kGrey));
  Exposed();
  const Scale fitted = FitLarge(source);
  QApplication::processEvents();
  QScrollArea& area = Area(source);
  EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area.verticalScrollBar()->isVisible());
  EXPECT_EQ(source.Image1->height(), area.viewport()->height());  // not one pixel to spare
  EXPECT_EQ(source.windowTitle(), ZoomCaption(QStringLiteral("SOURCE"), fitted));
  EXPECT_NE(source.windowTitle(), QStringLiteral("SOURCE"));
  // A picture smaller than the window fits at 100%, and no step goes below that.
  result.AssignPicture(Uniform(300, 200, kGrey));
  EXPECT_EQ(result.Zoom().Fitted(), Scale{});
  result.Zoom().Step(-1, {0, 0});
  EXPECT_EQ(result.Zoom().GetScale(), Scale{});
}

TEST_F(ZoomTest, TheZoomStaysWhenAPictureIsOpenedAndWhenTheWindowIsResized) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("small.bmp"));
  WritePictureFile(path, Uniform(40, 30, kGrey), PictureFormat::Bmp);
  source.Zoom().ZoomTo(Scale{4, 1}, {0, 0});
  platform.file_answers.push_back(path);
  form1.Button4->click();
  EXPECT_EQ(source.Zoom().GetScale(), (Scale{4, 1}));
  EXPECT_EQ(source.Image1->size(), QSize(160, 120));
  EXPECT_EQ(result.Image1->size(), QSize(40, 30));  // RESULT's own zoom: 100%
  source.resize(600, 500);
  QApplication::processEvents();
  EXPECT_EQ(source.Zoom().GetScale(), (Scale{4, 1}));
  EXPECT_EQ(source.windowTitle(), QStringLiteral("SOURCE 400%"));
}

TEST_F(ZoomTest, TheKeysZoomTheWindowUnderThePointerElseTheLastActiveOne) {
  SetPictures(Uniform(kLargeWidth, kLargeHeight, kGrey), Uniform(kLargeWidth, kLargeHeight, kGrey));
  form1.show();
  Exposed();
  Activate(form1);
  // The pointer over RESULT's picture.
  QCursor::setPos(result.Image1->mapToGlobal(QPoint(100, 100)));
  PressKey(form1, Qt::Key_2);
  EXPECT_EQ(result.Zoom().GetScale(), (Scale{2, 1}));
  EXPECT_EQ(source.Zoom().GetScale(), Scale{});
  EXPECT_EQ(result.windowTitle(), QStringLiteral("RESULT 200%"));
  PressKey(form1, Qt::Key_Plus);
  EXPECT_EQ(result.Zoom().GetScale(), (Scale{3, 1}));
  PressKey(form1, Qt::Key_Minus);
  PressKey(form1, Qt::Key_Minus);
  EXPECT_EQ(result.Zoom().GetScale(), (Scale{3, 2}));
  PressKey(form1, Qt::Key_Equal);
  EXPECT_EQ(result.Zoom().GetScale(), (Scale{2, 1}));
  PressKey(form1, Qt::Key_0);
  EXPECT_EQ(result.Zoom().GetScale(), result.Zoom().Fitted());
  PressKey(form1, Qt::Key_1);
  EXPECT_EQ(result.Zoom().GetScale(), Scale{});
  // The pointer over the control window: the picture window active last.
  QCursor::setPos(form1.mapToGlobal(QPoint(300, 100)));
  Activate(source);
  Activate(form1);
  PressKey(form1, Qt::Key_3);
  EXPECT_EQ(source.Zoom().GetScale(), (Scale{4, 1}));
  EXPECT_EQ(result.Zoom().GetScale(), Scale{});
}

TEST_F(ZoomTest, AKeyAboutThePointerKeepsItsPixelAndAboutTheMiddleOtherwise) {
  SetPictures(Stripes(kLargeWidth, kLargeHeight, 7),
              Uniform(kLargeWidth, kLargeHeight, EmptyColor));
  form1.show();
  Exposed();
  Activate(source);
  const QPoint on_image(77, 190);
  const QPoint pixel = PixelReportedAt(source, on_image);
  const QPoint pointer = source.Image1->mapToGlobal(on_image);
  QCursor::setPos(pointer);
  PressKey(source, Qt::Key_Plus);
  ASSERT_EQ(source.Zoom().GetScale(), (Scale{3, 2}));
  EXPECT_EQ(PixelReportedAt(source, source.Image1->mapFromGlobal(pointer)), pixel);
  // Away from every window: the middle of SOURCE's visible area keeps its pixel.
  QCursor::setPos(QPoint(5000, 5000));
  const QPoint middle = Area(source).viewport()->rect().center();
  const QPoint middle_pixel = PixelReportedAt(source, middle - source.Image1->pos());
  PressKey(source, Qt::Key_Plus);
  ASSERT_EQ(source.Zoom().GetScale(), (Scale{2, 1}));
  EXPECT_EQ(PixelReportedAt(source, middle - source.Image1->pos()), middle_pixel);
}

// A text field keeps only the keys it uses itself, which the zoom keys are not: typed into the
// help text they zoom the picture window active last.
TEST_F(ZoomTest, TheKeysActFromATextFieldWithTheFocus) {
  QCursor::setPos(QPoint(5000, 5000));  // over no window
  form1.show();
  Activate(source);
  form1.Button1->click();  // Help, with its memo
  QPlainTextEdit* memo = help.findChild<QPlainTextEdit*>();
  ASSERT_NE(memo, nullptr);
  Activate(help);
  memo->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), memo);
  const QString text = memo->toPlainText();
  PressKey(*memo, Qt::Key_2);
  EXPECT_EQ(source.Zoom().GetScale(), (Scale{2, 1}));
  EXPECT_EQ(result.Zoom().GetScale(), Scale{});
  EXPECT_EQ(memo->toPlainText(), text);
}

// What a window paints may come from another source than its picture (a preview of what an
// operation would leave, say), at every scale; then the picture comes back.
TEST_F(ZoomTest, AViewPaintsAnotherSourceInThePicturesPlace) {
  const Picture picture = PictureFromText({"aaaa", "aaaa"});
  SetPictures(picture, picture);
  const Picture other = PictureFromText({"####", "...."});
  const PictureSource other_source(other);
  ReducedCopies copies;
  source.View().ShowSource(other_source, copies);
  for (const Scale scale : {Scale{1, 1}, Scale{2, 1}}) {
    source.Zoom().ZoomTo(scale, {0, 0});
    const QImage shown = Shown(source);
    EXPECT_EQ(ShownAt(shown, 0, 0), Rgb(0, 0, 0)) << scale.Num();
    EXPECT_EQ(ShownAt(shown, shown.width() - 1, shown.height() - 1), EmptyColor) << scale.Num();
  }
  source.Zoom().ZoomTo(Scale{1, 2}, {0, 0});
  EXPECT_EQ(ShownAt(Shown(source), 0, 0), Rgb(128, 128, 128));  // black over white
  source.View().ShowPicture();
  EXPECT_EQ(ShownAt(Shown(source), 0, 0), picture.Pixel(0, 0));
}

TEST(ZoomCaptionTest, NamesTheZoomExceptAtHundredPercent) {
  EXPECT_EQ(ZoomCaption(QStringLiteral("SOURCE"), Scale{}), QStringLiteral("SOURCE"));
  EXPECT_EQ(ZoomCaption(QStringLiteral("SOURCE"), Scale{1, 4}), QStringLiteral("SOURCE 25%"));
  EXPECT_EQ(ZoomCaption(QStringLiteral("RESULT"), Scale{32, 1}), QStringLiteral("RESULT 3200%"));
  EXPECT_EQ(ZoomCaption(QStringLiteral("RESULT"), Scale{3, 2}), QStringLiteral("RESULT 150%"));
  EXPECT_EQ(ZoomCaption(QStringLiteral("SOURCE"), Scale{1600, 6000}),
            QStringLiteral("SOURCE 26.7%"));
  EXPECT_EQ(ZoomCaption(QStringLiteral("SOURCE"), Scale{1, 64}), QStringLiteral("SOURCE 1.56%"));
  EXPECT_EQ(ZoomCaption(QStringLiteral("SOURCE"), Scale{1999, 2000}),
            QStringLiteral("SOURCE 99.95%"));
}

// The region to paint again for a changed pixel holds every screen pixel inside `within` that
// shows something of it (through the reduced copy a scale reads), and nothing outside `within`:
// each pixel of a picture alone, at scales that enlarge, keep and reduce, with only a part of
// the view inside `within`.
TEST(ScreenRegionTest, HoldsEveryScreenPixelWithinThatShowsAChangedPixel) {
  const Picture picture(160, 120);
  PictureView view(picture);
  for (const Scale scale : {Scale{2, 1}, Scale{1, 1}, Scale{1, 3}, Scale{3, 10}, Scale{1, 16}}) {
    view.SetScale(scale);
    const QSize shown = view.DisplaySize();
    const QRect within(shown.width() / 4, shown.height() / 3, shown.width() / 2,
                       shown.height() / 3);
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
      for (std::int32_t x = 0; x < picture.Width(); ++x) {
        const std::uint32_t changed[] = {static_cast<std::uint32_t>(y) << 16 |
                                         static_cast<std::uint32_t>(x)};
        const QRegion region = view.ScreenRegionOf(changed, within);
        const QRect showing = view.ScreenRectOf({x, y, 1, 1}) & within;
        ASSERT_TRUE((QRegion(showing) - region).isEmpty())
            << scale.Num() << "/" << scale.Den() << " pixel " << x << "," << y;
        ASSERT_EQ(region & within, region) << scale.Num() << "/" << scale.Den();
      }
    }
  }
}

}  // namespace
}  // namespace zorven::test_support
