// The mouse in SOURCE and RESULT: pick point, active window, colour readout, and the rubber-band
// selection of the pick mode with the button states it sets.

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app_fixture.h"
#include "picture_windows/picture_image.h"
#include "text_picture.h"
#include "toolkit/captions.h"
#include "toolkit/vcl_look.h"

namespace zorven::test_support {
namespace {

// The complement of each pixel on the outline of the block spanned by a and b (the far column
// and row excluded), which is how the selection frame shows in the picture.
Picture WithFrame(Picture picture, Point a, Point b) {
  // The corners may come in any order. For 40,30 and 25,22 the outline runs over columns 25 to 39
  // and rows 22 to 29. Two equal points give x2 < x1 and leave the picture as it was.
  const int x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X) - 1;
  const int y1 = std::min(a.Y, b.Y), y2 = std::max(a.Y, b.Y) - 1;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      // Each pixel is visited once, so a corner is complemented once although it lies on two
      // edges; a second time would restore it.
      if (x == x1 || x == x2 || y == y1 || y == y2) {
        // The complement also sets the bits above the 24 of the colour, and the mask clears them:
        // white, 0xFFFFFF, becomes 0.
        picture.SetPixel(x, y, ~picture.Pixel(x, y) & 0xFFFFFF);
      }
    }
  }
  return picture;
}

// Six button states as one value, so a test compares them together and PrintTo shows each by name.
// ButtonStates and the constants below fill the fields by position, so a change of order here must
// be made there as well.
struct Buttons {
  bool move_rect, copy, save_grop, open, undo, redo;
  friend bool operator==(const Buttons&, const Buttons&) = default;
};
void PrintTo(const Buttons& b, std::ostream* os) {
  *os << "MoveRect=" << b.move_rect << " COPY=" << b.copy << " SaveGROP=" << b.save_grop
      << " Open=" << b.open << " Undo=" << b.undo << " Redo=" << b.redo;
}

// The tests drive the two picture windows with Press, MoveTo, Release, Drag and Click, then read
// the state left in form1 and in the windows. The start pictures are members of this class, so
// they are copied after the AppTest base has been built and before any gesture; comparing with
// them shows whether a frame has gone without a trace.
class MouseTest : public AppTest {
 protected:
  // The order is that of the fields, not of the button numbers.
  Buttons ButtonStates() const {
    return {form1.Button3->isEnabled(), form1.Button6->isEnabled(),  form1.Button9->isEnabled(),
            form1.Button4->isEnabled(), form1.Button16->isEnabled(), form1.Button17->isEnabled()};
  }
  const Picture start_source = source.Bitmap();
  const Picture start_result = result.Bitmap();
};

// A held selection offers MoveRect, COPY and SaveGROP and takes away Open and Undo; a plain click
// does the opposite. Redo is off in both.
constexpr Buttons kSelectionOffered{true, true, true, false, false, false};
constexpr Buttons kAfterPlainClick{false, false, false, true, true, false};

// CheckBox9 tells which window was pressed last, true for SOURCE and false for RESULT. Labels 1
// and 2 hold the pick point of SOURCE, 6 and 7 that of RESULT, so each window keeps its own.
TEST_F(MouseTest, APressRecordsThePickPointAndTheActiveWindow) {
  Press(source, {12, 34});
  Release(source, {12, 34});
  EXPECT_EQ(form1.Label1, "12");
  EXPECT_EQ(form1.Label2, "34");
  EXPECT_TRUE(form1.CheckBox9);

  Press(result, {7, 8});
  Release(result, {7, 8});
  EXPECT_EQ(form1.Label6, "7");
  EXPECT_EQ(form1.Label7, "8");
  EXPECT_FALSE(form1.CheckBox9);
  EXPECT_EQ(form1.Label1, "12");  // SOURCE's pick point stays
}

TEST_F(MouseTest, MovesShowTheColourUnderThePointerWithoutAButtonHeld) {
  // Every pixel of SOURCE is a different case: two legend colours, a white one and a black one.
  SetPictures(PictureFromText({"ab", ".#"}), PictureFromText({"..", ".."}));
  struct Case {
    QPoint at;
    QString caption;
    QColor colour;
  };
  const ColorValue a = DefaultLegend().at('a'), b = DefaultLegend().at('b');
  // Only white reads as CLEAR; black is a colour like the others. The colour itself is shown as
  // the window background of the group box.
  for (const Case& c : {Case{{0, 0}, "CURRENT COLOR", QColor(Red(a), Green(a), Blue(a))},
                        Case{{1, 0}, "CURRENT COLOR", QColor(Red(b), Green(b), Blue(b))},
                        Case{{0, 1}, "CLEAR", clWhite}, Case{{1, 1}, "CURRENT COLOR", clBlack}}) {
    MoveTo(source, c.at);
    EXPECT_EQ(form1.GroupBox1->title(), c.caption);
    EXPECT_EQ(form1.GroupBox1->palette().color(QPalette::Window), c.colour);
  }
  // The last point in SOURCE was black, so the change to CLEAR proves that moves over RESULT are
  // followed too.
  MoveTo(result, {1, 1});
  EXPECT_EQ(form1.GroupBox1->title(), "CLEAR");
}

TEST_F(MouseTest, ADragDrawsOneFrameInNotXorAndOffersTheSelection) {
  Press(source, {10, 10});
  EXPECT_TRUE(form1.CheckBox4);
  EXPECT_TRUE(source.RubberBandActive);
  EXPECT_EQ(source.Bitmap(), start_source);  // nothing drawn at the press
  // Two moves, so the frame to 30,25 must be gone when the one to 20,15 is there. Complementing a
  // pixel twice restores it, so drawing the same frame again in this pen mode is enough to erase
  // it.
  MoveTo(source, {30, 25}, Qt::LeftButton);
  MoveTo(source, {20, 15}, Qt::LeftButton);
  EXPECT_EQ(source.Bitmap(), WithFrame(start_source, {10, 10}, {20, 15}));
  Release(source, {20, 15});

  EXPECT_EQ(source.Bitmap(), WithFrame(start_source, {10, 10}, {20, 15}));
  EXPECT_EQ(source.SelAnchor, (Point{10, 10}));
  EXPECT_EQ(source.SelCorner, (Point{20, 15}));
  // LastPoint is the press and ReleasePoint the release; after a simple drag they match the anchor
  // and the corner.
  EXPECT_EQ(source.LastPoint, (Point{10, 10}));
  EXPECT_EQ(source.ReleasePoint, (Point{20, 15}));
  EXPECT_FALSE(source.RubberBandActive);
  EXPECT_TRUE(form1.CheckBox3);
  EXPECT_TRUE(form1.CheckBox4);
  EXPECT_EQ(ButtonStates(), kSelectionOffered);
}

// Undo and Open Picture wait for the end of the drag: typed while the button is held they
// neither restore nor replace a picture with the frame in it, nor keep it for Undo or Redo.
TEST_F(MouseTest, UndoAndOpenPictureKeysDuringADragDoNothing) {
  form1.show();  // the keys belong to the control window
  source.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&source));
  // A plain click enables Undo and Open Picture. If they were still disabled, keys without effect
  // during the drag would prove nothing.
  Click(source, {5, 5});
  ASSERT_TRUE(form1.Button16->isEnabled());
  ASSERT_TRUE(form1.Button4->isEnabled());
  const Picture undo_source = form1.UndoSource;
  Press(source, {10, 10});
  MoveTo(source, {30, 25}, Qt::LeftButton);
  QTest::keyClick(&source, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&source, Qt::Key_O, Qt::ControlModifier);
  MoveTo(source, {20, 15}, Qt::LeftButton);
  Release(source, {20, 15});
  EXPECT_EQ(source.Bitmap(), WithFrame(start_source, {10, 10}, {20, 15}));
  EXPECT_TRUE(platform.dialog_filters.empty()) << "Open Picture asked for a file";
  // The copy for Undo must be the one from before the drag, and the empty RedoSource shows that no
  // Undo took place.
  EXPECT_EQ(form1.UndoSource, undo_source);
  EXPECT_EQ(form1.RedoSource, Picture());
  // Choosing another mode erases the frame. The start picture comes back pixel for pixel only if
  // the keys changed nothing beneath the frame.
  ChooseMode(form1.RadioButton2);
  EXPECT_EQ(source.Bitmap(), start_source);
}

// A release need not come after a move to its own point: back on the press pixel it leaves no
// frame and no selection, elsewhere the frame runs to the release point.
TEST_F(MouseTest, AReleaseOffTheLastMovePointTakesTheFrameThere) {
  Press(source, {10, 10});
  MoveTo(source, {30, 25}, Qt::LeftButton);
  Release(source, {10, 10});
  EXPECT_EQ(source.Bitmap(), start_source);
  EXPECT_FALSE(form1.CheckBox3);
  EXPECT_EQ(ButtonStates(), kAfterPlainClick);

  // Here the other window and the other button are used, so the rule is seen to hold for them too.
  Press(result, {10, 10}, Qt::RightButton);
  MoveTo(result, {30, 25}, Qt::RightButton);
  Release(result, {20, 15}, Qt::RightButton);
  EXPECT_EQ(result.Bitmap(), WithFrame(start_result, {10, 10}, {20, 15}));
  EXPECT_EQ(result.SelCorner, (Point{20, 15}));
  EXPECT_EQ(ButtonStates(), kSelectionOffered);
  // A press in SOURCE is enough to erase the frame in RESULT.
  Click(source, {5, 5});
  EXPECT_EQ(result.Bitmap(), start_result);
}

// The corners are not sorted: the anchor stays at the press even when it is the lower right one.
// CheckBox2 and CheckBox8 are for RESULT what CheckBox3 and CheckBox4 are for SOURCE, and only the
// window dragged in holds a selection.
TEST_F(MouseTest, ADragUpAndLeftKeepsItsCornersAsPressedAndReleased) {
  Drag(result, {40, 30}, {25, 22});
  EXPECT_EQ(result.SelAnchor, (Point{40, 30}));
  EXPECT_EQ(result.SelCorner, (Point{25, 22}));
  EXPECT_EQ(result.Bitmap(), WithFrame(start_result, {40, 30}, {25, 22}));
  EXPECT_TRUE(form1.CheckBox2);
  EXPECT_TRUE(form1.CheckBox8);
  EXPECT_FALSE(form1.CheckBox3);
}

TEST_F(MouseTest, APressAndReleaseOnOnePointLeavesNoFrameAndNoSelection) {
  Click(source, {50, 60});
  EXPECT_EQ(source.Bitmap(), start_source);
  EXPECT_FALSE(form1.CheckBox3);
  EXPECT_EQ(ButtonStates(), kAfterPlainClick);
}

TEST_F(MouseTest, APressInEitherWindowErasesEveryFrameBeforeAnythingElse) {
  Drag(source, {10, 10}, {60, 50});
  ASSERT_TRUE(form1.CheckBox3);
  // This counter goes up by one when a frame in SOURCE is erased. Exactly one more is wanted,
  // because erasing twice with a complementing pen would bring the frame back.
  const std::int64_t erases = source.SpinEdit2.Value();
  // The button is still held while the checks run, so they show that the press does the erasing
  // and not the release.
  Press(result, {5, 5});
  EXPECT_EQ(source.SpinEdit2.Value(), erases + 1);
  EXPECT_EQ(source.Bitmap(), start_source);
  EXPECT_FALSE(form1.CheckBox3);
  EXPECT_FALSE(form1.Button6->isEnabled());
  Release(result, {5, 5});

  Drag(result, {10, 10}, {60, 50});
  // Now the press falls in the window that holds the frame. The old frame has to go before the
  // press sets a new anchor, since its corners are needed to draw over it.
  Press(result, {100, 100});
  EXPECT_EQ(result.Bitmap(), start_result);
  EXPECT_FALSE(form1.CheckBox2);
  Release(result, {100, 100});
}

TEST_F(MouseTest, ADragThatLeavesTheImageKeepsFollowingThePointer) {
  Press(source, {340, 290});
  // Qt keeps sending moves to the widget that was pressed while a button is held, so points beyond
  // the image still arrive.
  MoveTo(source, {400, 350}, Qt::LeftButton);
  // Off the picture the readout does not say CLEAR: what is read there does not count as white.
  EXPECT_EQ(form1.GroupBox1->title(), "CURRENT COLOR");
  Release(source, {400, 350});
  EXPECT_EQ(source.ReleasePoint, (Point{400, 350}));
  // WithFrame runs to column 399 and row 349 here, so Pixel and SetPixel must accept points
  // outside the picture.
  EXPECT_EQ(source.Bitmap(), WithFrame(start_source, {340, 290}, {400, 350}));
  EXPECT_EQ(ButtonStates(), kSelectionOffered);
}

TEST_F(MouseTest, ARightButtonDragSelectsButNeverClicks) {
  // Connected before the first gesture, and the left click at the end shows that the spy does
  // count, so the 0 in between means something.
  QSignalSpy clicks(source.Image1, &PictureImage::Click);
  Drag(source, {10, 10}, {30, 30}, Qt::RightButton);
  EXPECT_TRUE(form1.CheckBox3);
  EXPECT_EQ(clicks.count(), 0);
  Click(source, {5, 5});
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(MouseTest, WhileASelectionIsHeldMovesHideTryAgainAndResetItsCaption) {
  // The first half has no selection: a move puts the armed caption back to the offer and leaves
  // the button visible and enabled. With a selection held, the same move must find it hidden.
  form1.TryAgainOffer();
  form1.Button7->setText(QString::fromLatin1(kTryAgainArmedCaption));
  form1.Button7->setEnabled(true);
  MoveTo(source, {3, 3});
  EXPECT_FALSE(form1.Button7->isHidden());
  EXPECT_EQ(form1.Button7->text(), QString::fromLatin1(kTryAgainOfferCaption));
  EXPECT_TRUE(form1.Button7->isEnabled());

  Drag(source, {10, 10}, {30, 30}, Qt::RightButton);
  MoveTo(source, {3, 3});
  EXPECT_TRUE(form1.Button7->isHidden());
}

TEST_F(MouseTest, AClickResetsTryAgainUnlessTheWindowWasLeftDoubleClicked) {
  form1.TryAgainOffer();
  // Set by hand on SOURCE only. The click there leaves the offer standing, while the click in
  // RESULT, whose own flag is not set, hides it and resets the caption: the flag counts for its
  // own window alone.
  source.DoubleClicked = true;
  Click(source, {5, 5});
  EXPECT_FALSE(form1.Button7->isHidden());
  Click(result, {5, 5});
  EXPECT_TRUE(form1.Button7->isHidden());
  EXPECT_EQ(form1.Button7->text(), QString::fromLatin1(kTryAgainOfferCaption));
}

TEST_F(MouseTest, ADoubleClickWithoutMovingEndsAsAPlainClick) {
  // The second release falls on the point of its press, so although the button went down twice no
  // rectangle is spanned.
  DoubleClick(source, {200, 150});
  EXPECT_EQ(form1.Label1, "200");
  EXPECT_FALSE(form1.CheckBox3);
  EXPECT_EQ(ButtonStates(), kAfterPlainClick);
}

TEST_F(MouseTest, ASecondReleaseElsewhereOffersTheTinyRectangleBetween) {
  Press(source, {10, 10});
  Release(source, {10, 10});
  // The double-click event acts as a second press, and the button counts as held until the Release
  // below. The move is therefore a drag from 10,10 to 12,12, and even two pixels each way make a
  // selection.
  QTest::mouseDClick(source.Image1, Qt::LeftButton, {}, QPoint(10, 10));
  MoveTo(source, {12, 12}, Qt::LeftButton);
  Release(source, {12, 12});
  EXPECT_TRUE(form1.CheckBox3);
  EXPECT_EQ(ButtonStates(), kSelectionOffered);
}

TEST_F(MouseTest, TheWholeImageModeOnlyRecordsAndErases) {
  // In this mode a press still records the pick point and the active window and erases frames, but
  // the drag that follows draws nothing and selects nothing.
  ChooseMode(form1.RadioButton6);
  // A frame as a pick-mode drag leaves it; choosing the mode would have erased a real one.
  source.SelAnchor = {10, 10};
  // The corners are set before drawing because the erase goes by them: if they did not match the
  // frame drawn, parts of it would remain.
  source.SelCorner = {60, 50};
  source.DrawBandRect(source.SelAnchor, source.SelCorner, PenMode::NotXor);
  // Marks SOURCE as holding a selection, as the release of a real drag would.
  form1.CheckBox3 = true;
  form1.Button3->setEnabled(true);
  Press(result, {20, 30});
  MoveTo(result, {40, 50}, Qt::LeftButton);
  Release(result, {40, 50});
  EXPECT_EQ(source.Bitmap(), start_source);
  EXPECT_EQ(result.Bitmap(), start_result);
  EXPECT_EQ(form1.Label6, "20");
  EXPECT_FALSE(form1.CheckBox9);
  EXPECT_FALSE(form1.CheckBox2);
  EXPECT_FALSE(form1.CheckBox3);
  EXPECT_FALSE(form1.Button6->isEnabled());
  EXPECT_TRUE(form1.Button3->isEnabled());  // left as it was
}

// The image control turns Qt's events into the order the handlers rely on.
struct OrderCase {
  const char* name;
  // Takes the image as an argument because the cases are made before any window exists.
  std::function<void(PictureImage*)> gesture;
  QStringList expected;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class EventOrderTest : public AppTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EventOrderTest, MouseEventsArriveInTheClassicOrder) {
  QStringList events;
  PictureImage* image = source.Image1;
  // All four signals write to one list, so the order between different signals can be compared,
  // which a separate spy for each would not show.
  QObject::connect(image, &PictureImage::MouseDown,
                   [&](int x, int y) { events << QStringLiteral("down %1,%2").arg(x).arg(y); });
  QObject::connect(image, &PictureImage::MouseUp,
                   [&](int x, int y) { events << QStringLiteral("up %1,%2").arg(x).arg(y); });
  QObject::connect(image, &PictureImage::Click, [&] { events << "click"; });
  QObject::connect(image, &PictureImage::DblClick, [&] { events << "dblclick"; });
  GetParam().gesture(image);
  EXPECT_EQ(events, GetParam().expected);
}

// A left click is reported before its release. On a double-click, dblclick comes before the second
// down, and the second release brings no further click. A release off the image keeps its
// coordinates but is no click, and the right button gives plain downs and ups even when
// double-clicked.
INSTANTIATE_TEST_SUITE_P(
    Gestures, EventOrderTest,
    ::testing::Values(OrderCase{"Click",
                                [](PictureImage* w) {
                                  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 4));
                                },
                                {"down 3,4", "click", "up 3,4"}},
                      OrderCase{"DoubleClick",
                                [](PictureImage* w) {
                                  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(3, 4));
                                  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(3, 4));
                                  QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(3, 4));
                                  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(3, 4));
                                },
                                {"down 3,4", "click", "up 3,4", "dblclick", "down 3,4", "up 3,4"}},
                      OrderCase{"ReleaseOffTheImage",
                                [](PictureImage* w) {
                                  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(3, 4));
                                  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-5, 400));
                                },
                                {"down 3,4", "up -5,400"}},
                      OrderCase{"RightButton",
                                [](PictureImage* w) {
                                  QTest::mousePress(w, Qt::RightButton, {}, QPoint(3, 4));
                                  QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(3, 4));
                                  QTest::mouseDClick(w, Qt::RightButton, {}, QPoint(3, 4));
                                  QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(3, 4));
                                },
                                {"down 3,4", "up 3,4", "down 3,4", "up 3,4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseTest, TheReleaseThatOffersASelectionHidesTryAgain) {
  form1.TryAgainOffer();
  // Released outside the picture: no click, so no Try Again reset.
  Drag(source, {340, 290}, {400, 350});
  // Without an offered selection, the hidden button below would say nothing about the release.
  ASSERT_TRUE(form1.CheckBox3);
  EXPECT_TRUE(form1.Button7->isHidden());
}

TEST_F(MouseTest, ASecondButtonDuringADragStartsNoSecondPress) {
  Press(source, {10, 10});
  MoveTo(source, {30, 20}, Qt::LeftButton);
  // The right button goes down while the left is held. If that counted as a press, the pick point
  // would become 50,40 and a second frame would start there.
  QTest::mousePress(source.Image1, Qt::RightButton, {}, {50, 40});
  MoveTo(source, {35, 25}, Qt::LeftButton | Qt::RightButton);
  // The left button is still down, so this release must not end the drag: the next move still
  // pulls the frame, and the band stays active.
  QTest::mouseRelease(source.Image1, Qt::RightButton, {}, {35, 25});
  MoveTo(source, {40, 30}, Qt::LeftButton);
  EXPECT_TRUE(source.RubberBandActive);
  Release(source, {40, 30});
  EXPECT_EQ(form1.Label1, "10");
  EXPECT_EQ(form1.Label2, "10");
  EXPECT_EQ(source.LastPoint, (Point{10, 10}));
  EXPECT_EQ(source.ReleasePoint, (Point{40, 30}));
  EXPECT_EQ(source.Bitmap(), WithFrame(start_source, {10, 10}, {40, 30}));
  // The next press erases that one frame, and nothing else is left in the picture.
  Click(result, {5, 5});
  EXPECT_EQ(source.Bitmap(), start_source);
}

TEST_F(MouseTest, APressEndsWithTheReleaseOfTheLastButtonHeld) {
  QSignalSpy downs(source.Image1, &PictureImage::MouseDown);
  QSignalSpy ups(source.Image1, &PictureImage::MouseUp);
  QSignalSpy clicks(source.Image1, &PictureImage::Click);
  // The first button down starts the press and the second adds no MouseDown. The right button's
  // release at 14 sends nothing because the left is still held; the left button's at 16 ends the
  // press, so the one MouseUp carries x = 16.
  Press(source, {10, 10}, Qt::RightButton);
  Press(source, {12, 10}, Qt::LeftButton);
  Release(source, {14, 10}, Qt::RightButton);
  EXPECT_EQ(ups.count(), 0);
  Release(source, {16, 10}, Qt::LeftButton);
  EXPECT_EQ(downs.count(), 1);
  ASSERT_EQ(ups.count(), 1);
  EXPECT_EQ(ups.at(0).at(0).toInt(), 16);
  EXPECT_EQ(clicks.count(), 0);  // the press was the right button's
}

}  // namespace
}  // namespace zorven::test_support
