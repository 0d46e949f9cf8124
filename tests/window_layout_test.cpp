// The windows as they open: places, sizes, captions, frames, looks, start states and tab order.

#include <QAbstractButton>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <functional>

#include "app_fixture.h"
#include "picture_windows/picture_image.h"
#include "toolkit/click_label.h"
#include "toolkit/vcl_look.h"
#include "toolkit/web_address.h"

namespace zorven::test_support {
namespace {

// Gives the caption of a button, label or group box, whichever cast succeeds; radio buttons count
// as buttons. Other widgets, such as sliders, panels and text edits, give an empty string, so
// their rows in the tables below have "" as text.
QString TextOf(const QWidget* w) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

// What one control of the control window must look like at the start. Control and parent are
// functions because the table is built before the fixture has made a form to take them from.
struct ControlCase {
  const char* name;
  std::function<QWidget*(TForm1&)> control;
  std::function<QWidget*(TForm1&)> parent;
  QRect geometry;
  QString text;
  bool hidden;
  bool disabled;
};

// Names the case in reports; without it GoogleTest would print the bytes of the struct.
void PrintTo(const ControlCase& c, std::ostream* os) {
  *os << c.name;
}

// Returns the form itself, so that a control lying directly on the window can name its parent in
// the same way as one inside a container.
QWidget* Window(TForm1& f) {
  return &f;
}

// Fills the first two fields of a row: CONTROL(Button4) gives the string "Button4" and a function
// returning f.Button4. The string also becomes part of the test's name, so it must be unique in
// the table.
#define CONTROL(name) #name, [](TForm1 & f) -> QWidget* { return f.name; }
// Fills the parent field with a function that returns the named container.
#define IN(parent) [](TForm1& f) -> QWidget* { return f.parent; }
#define ON_WINDOW Window

// Geometry is x, y, width and height relative to the parent: Button15 at 8, 16 in GroupBox2, which
// lies at 488, 48, is at 496, 64 in the window. Spaces in captions count, as the texts are
// compared exactly. The last two values are hidden and disabled; Button7 starts as both.
const ControlCase kControls[] = {
    {CONTROL(Label4),
     ON_WINDOW,
     {504, 104, 262, 13},
     "Click to visit www.zorven.example  for more...",
     false,
     false},
    {CONTROL(Label8), ON_WINDOW, {104, 64, 20, 13}, "MIN", false, false},
    {CONTROL(Label9), ON_WINDOW, {456, 64, 23, 13}, "MAX", false, false},
    {CONTROL(Label10), ON_WINDOW, {240, 48, 71, 13}, "   DEPTH  : ", false, false},
    {CONTROL(Label12), ON_WINDOW, {312, 48, 26, 13}, " 180", false, false},
    {CONTROL(Image1), ON_WINDOW, {488, 104, 17, 17}, "", true, false},
    {CONTROL(Depth1), ON_WINDOW, {128, 64, 321, 25}, "", false, false},
    {CONTROL(Button4), ON_WINDOW, {-8, 0, 105, 49}, "Open Picture", false, false},
    {CONTROL(GroupBox1), ON_WINDOW, {104, 0, 377, 49}, "CURRENT COLOR", false, false},
    {CONTROL(Button6), ON_WINDOW, {0, 64, 97, 25}, "COPY", false, true},
    {CONTROL(GroupBox2), ON_WINDOW, {488, 48, 297, 49}, "Save Source ", false, false},
    {CONTROL(GroupBox3), ON_WINDOW, {488, 0, 297, 49}, "Save Result ", false, false},
    {CONTROL(Button7),
     ON_WINDOW,
     {104, 88, 377, 33},
     "Not satisfied ? Move 'DEPTH' and try again...",
     true,
     true},
    {CONTROL(Panel1), ON_WINDOW, {0, 128, 793, 97}, "", false, false},
    {CONTROL(Button9), ON_WINDOW, {0, 96, 97, 25}, "Save GROP As..", false, true},
    {CONTROL(Button15), IN(GroupBox2), {8, 16, 129, 25}, "Save Source As   .BMP", false, false},
    {CONTROL(Button14),
     IN(GroupBox2),
     {144, 16, 145, 25},
     "  Save Source As .JPG/JPEG  ",
     false,
     false},
    {CONTROL(Button2), IN(GroupBox3), {8, 16, 129, 25}, "Save Result As   .BMP", false, false},
    {CONTROL(Button5),
     IN(GroupBox3),
     {144, 16, 145, 25},
     "  Save Result As .JPG/JPEG  ",
     false,
     false},
    {CONTROL(Label5), IN(Panel1), {536, 20, 8, 13}, "2", true, false},
    {CONTROL(Label3), IN(Panel1), {512, 20, 20, 13}, "Size", true, false},
    {CONTROL(Label11),
     IN(Panel1),
     {192, 32, 256, 13},
     "   Click-And-Drag to draw lines, Double Click to finish   ",
     false,
     false},
    {CONTROL(RadioGroup1),
     IN(Panel1),
     {24, 0, 585, 17},
     "DRAW    ' DON'T CROSS ' LINES",
     false,
     false},
    {CONTROL(RadioButton2), IN(Panel1), {16, 16, 161, 17}, "FREE DRAW / ERASER", false, false},
    {CONTROL(RadioButton3), IN(Panel1), {16, 32, 89, 17}, "SINGLE LINE", false, false},
    {CONTROL(RadioButton4), IN(Panel1), {192, 16, 121, 17}, "CLOSED REGIONS ", false, false},
    {CONTROL(RadioButton5), IN(Panel1), {352, 16, 97, 17}, "OPEN REGION", false, false},
    {CONTROL(TrackBar1), IN(Panel1), {456, 32, 153, 25}, "", true, false},
    {CONTROL(RadioButton1),
     IN(Panel1),
     {104, 72, 681, 17},
     "Double Click the desired color or Click-And-Drag to define rectangular areas you want to "
     "move",
     false,
     false},
    {CONTROL(Button3), IN(Panel1), {0, 68, 97, 25}, "Move Rect []", false, true},
    {CONTROL(Button16), IN(Panel1), {624, 0, 97, 33}, "Undo", false, true},
    {CONTROL(Button17), IN(Panel1), {624, 32, 97, 33}, "Redo", false, true},
    {CONTROL(Button8), IN(Panel1), {752, 0, 41, 25}, "EXIT", false, false},
    {CONTROL(Button1), IN(Panel1), {752, 32, 41, 17}, "Help", false, false},
    {CONTROL(RadioButton6),
     IN(Panel1),
     {16, 48, 433, 17},
     "Double Click to move from the WHOLE IMAGE",
     false,
     false},
};

class ControlLayoutTest : public AppTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlLayoutTest, PlaceSizeCaptionAndStartState) {
  const ControlCase& c = GetParam();
  QWidget* control = c.control(form1);
  // Stops the test here, as the checks below would dereference a null pointer.
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->parentWidget(), c.parent(form1));
  EXPECT_EQ(control->geometry(), c.geometry);
  EXPECT_EQ(TextOf(control), c.text);
  // The control window is not open in this test, so isVisible would be false for every control;
  // isHidden tells whether the control itself is hidden.
  EXPECT_EQ(control->isHidden(), c.hidden);
  // A widget is also disabled when its parent is, so this shows too that the group boxes and the
  // panel are enabled.
  EXPECT_EQ(control->isEnabled(), !c.disabled);
}

// The control's name ends the test's name, so a single control can be picked with a filter.
// GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(ControlWindow, ControlLayoutTest, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

// A tool window has a thin caption bar with a close box only; a sizeable window has a system
// menu, minimise, maximise and close boxes.
constexpr Qt::WindowFlags kCaptionBoxes = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowMinimizeButtonHint |
                                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
// The same set without the minimise and maximise boxes.
constexpr Qt::WindowFlags kToolBoxes =
    Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// What one top-level window must look like once shown. Geometry is the outer rectangle on the
// screen, frame and caption bar included, unlike the inner rectangles of the controls.
struct WindowCase {
  const char* name;
  std::function<QWidget*(ApplicationWindows&)> window;
  QString caption;
  QRect geometry;
  Qt::WindowType type;
  Qt::WindowFlags boxes;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowLayoutTest : public AppTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowLayoutTest, CaptionPlaceSizeFrameAndFont) {
  const WindowCase& c = GetParam();
  QWidget* window = c.window(windows);
  // The window system adds the frame when a window is shown; before that, frameGeometry could not
  // include it.
  window->show();
  EXPECT_EQ(window->windowTitle(), c.caption);
  EXPECT_EQ(window->frameGeometry(), c.geometry);
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->windowType(), c.type);
  // The mask keeps just the caption box bits. As it includes minimise and maximise, a tool window
  // that had either of them would fail.
  EXPECT_EQ(window->windowFlags() & kCaptionBoxes, c.boxes);
  EXPECT_EQ(window->windowModality(), Qt::NonModal);
  // QFontInfo tells which font is really used; the font itself tells only which one was asked for,
  // even if it is not installed.
  EXPECT_EQ(QFontInfo(window->font()).family(), "Liberation Sans");
  // pixelSize is -1 for a font set in points, so this also requires a size in pixels.
  EXPECT_EQ(window->font().pixelSize(), 11);
  EXPECT_FALSE(window->font().bold());
}

// The frames overlap slightly. Form1 covers y 0 to 259 and the picture windows start at 256; Form2
// covers x -2 to 394 and Form3 starts at 393.
INSTANTIATE_TEST_SUITE_P(
    AllWindows, WindowLayoutTest,
    ::testing::Values(WindowCase{"Form1",
                                 [](ApplicationWindows& w) { return &w.Form1; },
                                 "ZORVEN V1",
                                 {0, 0, 801, 260},
                                 Qt::Tool,
                                 kToolBoxes},
                      WindowCase{"Form2",
                                 [](ApplicationWindows& w) { return &w.Form2; },
                                 "SOURCE",
                                 {-2, 256, 397, 302},
                                 Qt::Tool,
                                 kToolBoxes},
                      WindowCase{"Form3",
                                 [](ApplicationWindows& w) { return &w.Form3; },
                                 "RESULT",
                                 {393, 256, 405, 303},
                                 Qt::Tool,
                                 kToolBoxes},
                      WindowCase{"Form4",
                                 [](ApplicationWindows& w) { return &w.Form4; },
                                 "Help",
                                 {1, 3, 730, 555},
                                 Qt::Window,
                                 kCaptionBoxes},
                      WindowCase{"Form5",
                                 [](ApplicationWindows& w) { return &w.Form5; },
                                 "Terms and Conditions",
                                 {3, 1, 502, 559},
                                 Qt::Window,
                                 kCaptionBoxes}),
    [](const auto& info) { return std::string(info.param.name); });

// The controls of Help and Terms; all shown and enabled, in the window's font unless a size is
// given.
struct TextWindowControlCase {
  const char* name;
  std::function<QWidget*(ApplicationWindows&)> control;
  std::function<QWidget*(ApplicationWindows&)> window;
  // For a label the width is a minimum; the test widens it where the caption needs more room.
  QRect geometry;
  QString text;
  int font_pixel_height;
};

void PrintTo(const TextWindowControlCase& c, std::ostream* os) {
  *os << c.name;
}

// Built from the shared address, so the expected captions follow a change of it. It has to stand
// above the table that copies it, since both are initialised at run time in the order of their
// definition.
const QString kLinkCaption =
    QStringLiteral("    Click here to visit   ") + kWebAddress + QStringLiteral("      ");

// Fills name, control and window of a row. The prefix keeps the test names apart, because both
// windows have a Memo1, a Button1 and a Label13.
#define HELP(name)                                                               \
  "Help_" #name, [](ApplicationWindows& w) -> QWidget* { return w.Form4.name; }, \
      [](ApplicationWindows& w) -> QWidget* { return &w.Form4; }
// The same for the controls of Form5.
#define TERMS(name)                                                               \
  "Terms_" #name, [](ApplicationWindows& w) -> QWidget* { return w.Form5.name; }, \
      [](ApplicationWindows& w) -> QWidget* { return &w.Form5; }

// The text of the two Memo1 rows is empty because TextOf does not read text edits; their contents
// are not checked here. The same link caption is set at 21 pixels in Help and at 11 in Terms.
const TextWindowControlCase kTextWindowControls[] = {
    {HELP(Memo1), {0, 8, 713, 401}, "", 11},
    {HELP(Button1), {16, 448, 233, 33}, "Terms and Conditions", 11},
    {HELP(Button2), {296, 448, 153, 33}, "Close", 11},
    {HELP(Label13), {16, 489, 441, 25}, kLinkCaption, 21},
    {TERMS(Label13), {128, 504, 245, 13}, kLinkCaption, 11},
    {TERMS(Label1), {152, 456, 216, 13}, "Please use PageDown key to read all content", 11},
    {TERMS(Memo1), {8, 8, 473, 441}, "", 11},
    {TERMS(Button1), {8, 472, 473, 25}, "Close", 11},
};

class TextWindowControlTest : public AppTest,
                              public ::testing::WithParamInterface<TextWindowControlCase> {};

TEST_P(TextWindowControlTest, PlaceSizeCaptionAndFont) {
  const TextWindowControlCase& c = GetParam();
  QWidget* control = c.control(windows);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->parentWidget(), c.window(windows));
  // Only the width of this copy may change; place and height stay as in the table. If the caption
  // of Label1 in Terms needed 230 pixels instead of 216, the expected width would be 230.
  QRect expected = c.geometry;
  // A label grows to the width of its caption where our font sets it wider than the layout's.
  if (qobject_cast<QLabel*>(control))
    expected.setWidth(std::max(expected.width(), control->sizeHint().width()));
  EXPECT_EQ(control->geometry(), expected);
  EXPECT_EQ(TextOf(control), c.text);
  // Neither window is open here, so the control's own hidden flag is checked and not its
  // visibility.
  EXPECT_FALSE(control->isHidden());
  EXPECT_TRUE(control->isEnabled());
  EXPECT_EQ(QFontInfo(control->font()).family(), "Liberation Sans");
  EXPECT_EQ(control->font().pixelSize(), c.font_pixel_height);
  EXPECT_FALSE(control->font().bold());
  // Label4 of the control window is underlined, but the link labels of these two windows are not.
  EXPECT_FALSE(control->font().underline());
}

INSTANTIATE_TEST_SUITE_P(HelpAndTerms, TextWindowControlTest,
                         ::testing::ValuesIn(kTextWindowControls),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture builds all the windows but leaves the control window closed, so tests that need it
// on the screen must show it themselves.
TEST_F(AppTest, PictureWindowsAreShownOnceCreatedAndTheControlWindowWhenTheProgramRuns) {
  EXPECT_TRUE(source.isVisible());
  EXPECT_TRUE(result.isVisible());
  EXPECT_FALSE(form1.isVisible());
}

TEST_F(AppTest, ControlFontsAndColours) {
  struct Font {
    QWidget* control;
    int pixel_height;
    bool bold;
  };
  // Three sizes occur: 11 pixels as in the rest of the window, 12 for the pen width and 13 for the
  // pick mode's button. Button4 and Label11 stand for the controls that are not bold.
  for (const Font& f : {Font{form1.Label10, 11, true}, Font{form1.Label12, 11, true},
                        Font{form1.Label5, 12, true}, Font{form1.RadioButton1, 13, true},
                        Font{form1.Button4, 11, false}, Font{form1.Label11, 11, false}}) {
    // Adds the control's caption to a failure, which would otherwise not tell which round of the
    // loop it came from.
    SCOPED_TRACE(TextOf(f.control).toStdString());
    EXPECT_EQ(f.control->font().pixelSize(), f.pixel_height);
    EXPECT_EQ(f.control->font().bold(), f.bold);
  }
  EXPECT_TRUE(form1.Label4->font().underline());

  struct Colours {
    QWidget* control;
    QColor background;
  };
  for (const Colours& c : {Colours{form1.Label10, clWhite}, Colours{form1.Label12, clWhite},
                           Colours{form1.Label11, clSilver}, Colours{form1.RadioGroup1, clTeal},
                           Colours{form1.RadioButton6, clTeal}}) {
    SCOPED_TRACE(TextOf(c.control).toStdString());
    // Qt fills a child widget with its palette's background only if this is set; without it the
    // colour checked next would not show.
    EXPECT_TRUE(c.control->autoFillBackground());
    // The colour is read through the widget's own background role, the one Qt uses for the fill.
    EXPECT_EQ(c.control->palette().color(c.control->backgroundRole()), c.background);
  }
  // White text goes with the teal background; RadioButton1 keeps black text.
  EXPECT_EQ(form1.RadioGroup1->palette().color(QPalette::WindowText), clWhite);
  EXPECT_EQ(form1.RadioButton6->palette().color(QPalette::WindowText), clWhite);
  EXPECT_EQ(form1.RadioButton1->palette().color(QPalette::WindowText), clBlack);
}

// Checks the two sliders against a small table, then the labels beside them.
TEST_F(AppTest, TrackBarsStartWithTheirRangesPositionsAndTicks) {
  struct Bar {
    QSlider* slider;
    int min, max, position;
  };
  for (const Bar& b : {Bar{form1.Depth1, 1, 256, 60}, Bar{form1.TrackBar1, 1, 20, 2}}) {
    EXPECT_EQ(b.slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(b.slider->minimum(), b.min);
    EXPECT_EQ(b.slider->maximum(), b.max);
    EXPECT_EQ(b.slider->value(), b.position);
    EXPECT_EQ(b.slider->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(b.slider->tickInterval(), 1);
  }
  EXPECT_EQ(form1.Label12->text(), " 180");
  // Label5 shows the position of TrackBar1, which is 2 at the start.
  EXPECT_EQ(form1.Label5->text(), "2");
}

// Image1 is 17 by 17 pixels and its picture 48 by 48. Unscaled and aligned to the top left, it
// shows just the upper left 17 by 17 pixels; scaling or centring would show something else.
TEST_F(AppTest, HiddenImageHoldsASmallPictureDrawnUnscaledFromItsTopLeft) {
  EXPECT_EQ(form1.Image1->pixmap().size(), QSize(48, 48));
  EXPECT_FALSE(form1.Image1->hasScaledContents());
  EXPECT_EQ(form1.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

// The six buttons stand in different places on Panel1 but must act as one group: after two changes
// of mode exactly one is still checked.
TEST_F(AppTest, RadioButtonsAreExclusiveAcrossTheWholePanel) {
  EXPECT_TRUE(form1.RadioButton1->isChecked());
  ChooseMode(form1.RadioButton6);
  EXPECT_FALSE(form1.RadioButton1->isChecked());
  ChooseMode(form1.RadioButton3);
  EXPECT_FALSE(form1.RadioButton6->isChecked());
  const QList<QRadioButton*> buttons = {form1.RadioButton1, form1.RadioButton2, form1.RadioButton3,
                                        form1.RadioButton4, form1.RadioButton5, form1.RadioButton6};
  EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(), [](auto* b) { return b->isChecked(); }),
            1);
}

// Hidden and disabled controls are listed too, such as TrackBar1 and Button7, because they keep
// their place in the chain. RadioButton6 comes near the end, far from the other mode buttons.
TEST_F(AppTest, TabOrderFollowsTheCreationOrderOfTheControls) {
  const QList<QWidget*> expected = {form1.Depth1,       form1.Button4,      form1.Button6,
                                    form1.Button15,     form1.Button14,     form1.Button2,
                                    form1.Button5,      form1.Button7,      form1.RadioButton2,
                                    form1.RadioButton3, form1.RadioButton4, form1.RadioButton5,
                                    form1.TrackBar1,    form1.RadioButton1, form1.Button3,
                                    form1.Button16,     form1.Button17,     form1.Button8,
                                    form1.Button1,      form1.RadioButton6, form1.Button9};
  QList<QWidget*> chain;
  QWidget* w = form1.Depth1;
  // The focus chain is a ring that also holds labels and containers. The walk starts at Depth1,
  // keeps only the expected controls and ends when it is back at Depth1; the condition stands at
  // the end because start and finish are the same widget. A control missing from the ring makes
  // the list shorter and fails the comparison.
  do {
    if (expected.contains(w) && !chain.contains(w)) chain.append(w);
    w = w->nextInFocusChain();
  } while (w != form1.Depth1);
  EXPECT_EQ(chain, expected);
}

TEST_F(AppTest, StateCellsAndCountersStartAsDefined) {
  // These labels are strings held by the form and not widgets, so the layout table has no rows for
  // them.
  EXPECT_EQ(form1.Label1, "-1");
  EXPECT_EQ(form1.Label2, "-2");
  EXPECT_EQ(form1.Label6, "0");
  EXPECT_EQ(form1.Label7, "0");
  EXPECT_TRUE(form1.CheckBox1);
  // Of the nine check boxes, which are plain flags here, only CheckBox1 starts as true.
  for (bool cell : {form1.CheckBox2, form1.CheckBox3, form1.CheckBox4, form1.CheckBox5,
                    form1.CheckBox6, form1.CheckBox7, form1.CheckBox8, form1.CheckBox9}) {
    EXPECT_FALSE(cell);
  }
  // A value of 0 also shows that no counter was raised while the windows were being built.
  for (const TriggerCounter* c :
       {&form1.SpinEdit1, &form1.SpinEdit2, &form1.SpinEdit3, &form1.SpinEdit4, &form1.SpinEdit5,
        &source.SpinEdit1, &source.SpinEdit2, &source.SpinEdit3, &source.SpinEdit4,
        &result.SpinEdit1, &result.SpinEdit2, &result.SpinEdit3, &result.SpinEdit4}) {
    EXPECT_EQ(c->Value(), 0);
  }
  // The value starts at 0 although the Depth1 slider stands at 60.
  EXPECT_EQ(form1.DepthValue(), 0);
  // The two windows have different classes, so both are cast to their common base to make one
  // list.
  for (const TPictureForm* w :
       {static_cast<TPictureForm*>(&source), static_cast<TPictureForm*>(&result)}) {
    // A default Point stands for no selection yet; each window has its own pair of corners.
    EXPECT_EQ(w->SelAnchor, Point{});
    EXPECT_EQ(w->SelCorner, Point{});
    EXPECT_FALSE(w->RubberBandActive);
    EXPECT_FALSE(w->DoubleClicked);
  }
}

}  // namespace
}  // namespace zorven::test_support
