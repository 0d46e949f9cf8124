// The Help and Terms windows: their memos and texts, and how they show and hide.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "app_fixture.h"
#include "toolkit/click_label.h"
#include "toolkit/vcl_look.h"

namespace zorven::test_support {
namespace {

class TextWindowsTest : public AppTest {
 protected:
  // The way a user opens both: Help on the control window, then Terms on the Help window.
  void OpenHelpThenTerms() {
    QTest::mouseClick(form1.Button1, Qt::LeftButton);
    QTest::mouseClick(help.Button1, Qt::LeftButton);
  }
};

TEST_F(TextWindowsTest, MemosWrapWordsHaveNoScrollBarsAndCanBeTypedIn) {
  for (QPlainTextEdit* memo : {help.Memo1, terms.Memo1}) {
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(memo->isReadOnly());
    // In a memo that can be typed in, Tab would otherwise insert a tab character and keep the
    // focus from reaching the buttons.
    EXPECT_TRUE(memo->tabChangesFocus());
  }
}

TEST_F(TextWindowsTest, LinkLabelsAreWhiteBehindAndKeepTheArrowCursor) {
  for (ClickLabel* link : {help.Label13, terms.Label13}) {
    EXPECT_TRUE(link->autoFillBackground());
    // The role is asked of the label, since that is the palette entry it fills its background
    // with; the fill happens only with autoFillBackground on, hence both checks.
    EXPECT_EQ(link->palette().color(link->backgroundRole()), clWhite);
    // Qt sets this attribute when a widget is given a cursor of its own. Unset, the label takes
    // the cursor of its parent.
    EXPECT_FALSE(link->testAttribute(Qt::WA_SetCursor));
  }
  EXPECT_FALSE(form1.Label4->testAttribute(Qt::WA_SetCursor));
}

// The focus chain of a window, from its first control round to it again.
QList<QWidget*> TabChain(QWidget* first) {
  QList<QWidget*> chain;
  QWidget* w = first;
  // The chain is a ring and first is both its start and its end, so the test comes after the step;
  // a plain while loop would stop before the first widget.
  do {
    // The ring also holds widgets that Tab skips, such as labels; only those whose policy includes
    // TabFocus are kept.
    if (w->focusPolicy() & Qt::TabFocus) chain.append(w);
    w = w->nextInFocusChain();
  } while (w != first);
  return chain;
}

TEST_F(TextWindowsTest, TabOrderOfHelpAndTerms) {
  EXPECT_EQ(TabChain(help.Memo1), (QList<QWidget*>{help.Memo1, help.Button1, help.Button2}));
  EXPECT_EQ(TabChain(terms.Memo1), (QList<QWidget*>{terms.Memo1, terms.Button1}));
}

// Where each of the given texts starts in the memo's text, in their order; -1 for a missing one.
std::vector<qsizetype> PlacesInOrder(const QString& text, const QStringList& parts) {
  std::vector<qsizetype> places;
  qsizetype from = 0;
  for (const QString& part : parts) {
    // Each search starts behind the previous match, so a text that occurs only earlier counts as
    // missing. In "abcabc", the parts "b", "a" give 1 and 3. After a miss, from stays -1 and the
    // remaining parts get -1 too: "x", "a" give -1 and -1. The first failure reported is therefore
    // the one to look at.
    const qsizetype at = from < 0 ? -1 : text.indexOf(part, from);
    places.push_back(at);
    from = at < 0 ? -1 : at + part.size();
  }
  return places;
}

TEST_F(TextWindowsTest, HelpTextGoesFromHeadingToNumberedHintsToTheWebPage) {
  const QString text = help.Memo1->toPlainText();
  EXPECT_TRUE(text.startsWith("HELP\n"));
  // The line break before each number ties it to the start of a line, so the same digits inside a
  // sentence do not match.
  const QStringList parts = {"How it work ?",
                             "\n1. ",
                             "DEPTH",
                             "\n2. ",
                             "\"Move Rect []\"",
                             "\n3. ",
                             "\"TRY AGAIN\"",
                             "\n4. ",
                             "\"Undo\"",
                             "\"DON'T CROSS\"",
                             "\"FREE DRAW / ERASER\"",
                             "\n5. ",
                             "MAX",
                             "\n6. ",
                             "\n7. ",
                             "\n8. ",
                             "\n9. ",
                             "\"Double Click the desired color or Click-And-Drag to define "
                             "rectangular areas you want to move\"",
                             "\"Double Click to move from the WHOLE IMAGE\"",
                             "www.zorven.example"};
  const std::vector<qsizetype> places = PlacesInOrder(text, parts);
  // PlacesInOrder returns one place for each part, so the same index names the text that failed.
  for (std::size_t i = 0; i < places.size(); ++i)
    EXPECT_GE(places[i], 0) << parts[i].toStdString() << " missing or out of order";
  EXPECT_TRUE(text.trimmed().endsWith("www.zorven.example"));
}

TEST_F(TextWindowsTest, TermsTextHoldsTheTermsThenRequirementsThenTheInternetNote) {
  // The order matters here as well: "refund" has to occur after the warranty heading, and the
  // requirements after that.
  const QStringList parts = {"CONDITIONS OF USE",
                             "RESTRICTIONS OF USE",
                             "TERMINATION",
                             "DISCLAIMER OF LIABILITY",
                             "LIMITED WARRANTY",
                             "refund",
                             "MINIMAL SYSTEM REQUIREMENTS",
                             "Operating system: a Linux desktop "
                             "with X11 or Wayland",
                             "Processor:",
                             "Memory:",
                             "Disk space:",
                             "Screen: 800 x 600",
                             "65536 colours",
                             "Internet connection",
                             "www.zorven.example"};
  const std::vector<qsizetype> places = PlacesInOrder(terms.Memo1->toPlainText(), parts);
  for (std::size_t i = 0; i < places.size(); ++i)
    EXPECT_GE(places[i], 0) << parts[i].toStdString() << " missing or out of order";
}

TEST_F(TextWindowsTest, TheWholeHelpShowsInItsMemo) {
  help.MakeVisible();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  // A maximum of 0 means there is nothing to scroll to. As the bars are switched off, text beyond
  // the memo's edge would give the user no sign that it is there.
  EXPECT_EQ(help.Memo1->verticalScrollBar()->maximum(), 0);
}

TEST_F(TextWindowsTest, LabelsShowTheirWholeCaption) {
  // The list's type is spelled out so that the ClickLabel pointers convert to QLabel*.
  for (QLabel* label : std::initializer_list<QLabel*>{help.Label13, terms.Label13, terms.Label1})
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
        << label->text().toStdString();
}

// The terms are longer than their memo shows; with no scroll bars, PageDown moves on.
TEST_F(TextWindowsTest, PageDownMovesThroughTheTerms) {
  terms.MakeVisible();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&terms));
  // The bar is never shown, but it still keeps the memo's scroll position, so its value tells how
  // far the text has moved.
  QScrollBar* bar = terms.Memo1->verticalScrollBar();
  // Without text beyond the visible part, PageDown would have nowhere to go and the last check
  // would mean nothing.
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), 0);
  terms.Memo1->setFocus();
  QTest::keyClick(terms.Memo1, Qt::Key_PageDown);
  QTest::keyClick(terms.Memo1, Qt::Key_PageDown);
  EXPECT_GT(bar->value(), 0);
}

TEST_F(TextWindowsTest, HelpButtonShowsHelpOnly) {
  QTest::mouseClick(form1.Button1, Qt::LeftButton);
  EXPECT_TRUE(help.isVisible());
  EXPECT_FALSE(terms.isVisible());
}

TEST_F(TextWindowsTest, TermsButtonShowsTermsBesideHelp) {
  OpenHelpThenTerms();
  EXPECT_TRUE(terms.isVisible());
  EXPECT_TRUE(help.isVisible());
}

TEST_F(TextWindowsTest, ClosingHelpLeavesTermsOpen) {
  OpenHelpThenTerms();
  // Terms was opened from Help but does not depend on it: closing Help leaves it visible until its
  // own button is clicked.
  QTest::mouseClick(help.Button2, Qt::LeftButton);
  EXPECT_TRUE(help.isHidden());
  EXPECT_TRUE(terms.isVisible());
  QTest::mouseClick(terms.Button1, Qt::LeftButton);
  EXPECT_TRUE(terms.isHidden());
}

TEST_F(TextWindowsTest, CloseBoxesOnlyHideAndTheWindowsComeBack) {
  OpenHelpThenTerms();
  EXPECT_TRUE(terms.close());
  EXPECT_TRUE(help.close());
  EXPECT_TRUE(help.isHidden());
  EXPECT_TRUE(terms.isHidden());
  // The same two clicks must work a second time, which shows that closing hid the windows and left
  // their buttons usable.
  OpenHelpThenTerms();
  EXPECT_TRUE(help.isVisible());
  EXPECT_TRUE(terms.isVisible());
}

// The control window is a tool window, which Qt never counts as a main window; Help closed while
// only tool windows remain must not end the program as the last window.
TEST_F(TextWindowsTest, ClosingHelpOrTermsDoesNotEndTheProgram) {
  QSignalSpy last_window_closed(qApp, &QGuiApplication::lastWindowClosed);
  // Starts at a value that no count can have, so the test fails if the timer's function never
  // runs.
  qsizetype closings = -1;
  // Qt looks for a last window only while the program handles events.
  QTimer::singleShot(0, [&] {
    form1.show();
    // Each window is closed before the next one opens, so each in turn is put to the test while
    // the control window stays shown.
    for (TTextForm* window : {static_cast<TTextForm*>(&help), static_cast<TTextForm*>(&terms)}) {
      window->MakeVisible();
      window->close();
    }
    // The count is taken before quit(), so that nothing sent while the event loop ends can add to
    // it.
    closings = last_window_closed.count();
    QCoreApplication::quit();
  });
  // Runs until the function above calls quit(); the zero timer starts that function once the loop
  // is handling events.
  QApplication::exec();
  EXPECT_EQ(closings, 0);
}

TEST_F(TextWindowsTest, NeitherWindowIsModal) {
  OpenHelpThenTerms();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // A modal window would block the control window. Here a click on Label9 still acts with both
  // text windows open, and sets Depth1 to 256.
  QTest::mouseClick(form1.Label9, Qt::LeftButton);
  EXPECT_EQ(form1.Depth1->value(), 256);
}

// A window already open stays behind the one that covers it when it is asked for again.
TEST_F(TextWindowsTest, ShowingAnOpenWindowAgainDoesNotBringItForward) {
  form1.show();
  OpenHelpThenTerms();
  // Terms, opened last, has to be active before the focus is moved, or its late activation could
  // upset the checks below.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&terms));

  form1.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
  QTest::mouseClick(form1.Button1, Qt::LeftButton);
  // Gives an activation that the click may have asked for the chance to arrive; without this the
  // check could pass too early.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &form1);

  // The same again between the text windows: Terms is open behind Help, and asking for it from
  // Help leaves Help active.
  help.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
  QTest::mouseClick(help.Button1, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &help);
}

TEST_F(TextWindowsTest, ShowingAHiddenWindowActivatesIt) {
  form1.show();
  form1.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
  QTest::mouseClick(form1.Button1, Qt::LeftButton);
  // The counterpart of the test above: a window that was hidden does come forward. Activation is
  // up to the window system and arrives later, so the test waits for it instead of checking at
  // once.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&help));
}

TEST_F(TextWindowsTest, TypedTextStaysWhileTheWindowIsHidden) {
  for (TTextForm* window : {static_cast<TTextForm*>(&help), static_cast<TTextForm*>(&terms)}) {
    window->MakeVisible();
    window->Memo1->setFocus();
    // The cursor goes to the start so that the note lands before the window's own text, where
    // startsWith can find it.
    window->Memo1->moveCursor(QTextCursor::Start);
    QTest::keyClicks(window->Memo1, "my note ");
    // The whole text is kept for comparison, not just the note, so that a memo filled again on
    // showing would fail as well as one that was cleared.
    const QString typed = window->Memo1->toPlainText();
    ASSERT_TRUE(typed.startsWith("my note "));
    window->close();
    window->MakeVisible();
    EXPECT_EQ(window->Memo1->toPlainText(), typed);
  }
}

}  // namespace
}  // namespace zorven::test_support
