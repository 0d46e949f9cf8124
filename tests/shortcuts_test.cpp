// The keys that press the control window's buttons, sent as real key presses to the active window.

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <ostream>
#include <string>
#include <tuple>

#include "app_fixture.h"
#include "text_picture.h"

namespace zorven::test_support {
namespace {

struct Shortcut {
  std::string name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QPushButton* TForm1::*button;
};

void PrintTo(const Shortcut& shortcut, std::ostream* os) {
  *os << shortcut.name;
}

const Shortcut kOpen{"CtrlO_OpenPicture", Qt::Key_O, Qt::ControlModifier, &TForm1::Button4};
const Shortcut kUndo{"CtrlZ_Undo", Qt::Key_Z, Qt::ControlModifier, &TForm1::Button16};
const Shortcut kRedo{"CtrlShiftZ_Redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier,
                     &TForm1::Button17};
const Shortcut kRedoToo{"CtrlY_Redo", Qt::Key_Y, Qt::ControlModifier, &TForm1::Button17};
const Shortcut kCopy{"CtrlC_Copy", Qt::Key_C, Qt::ControlModifier, &TForm1::Button6};
const Shortcut kExit{"CtrlQ_Exit", Qt::Key_Q, Qt::ControlModifier, &TForm1::Button8};
const Shortcut kHelp{"F1_Help", Qt::Key_F1, Qt::NoModifier, &TForm1::Button1};

class ShortcutTest : public AppTest {
 protected:
  void SetUp() override {
    // Pictures and snapshots to undo and redo, and Cancel for an Open Picture dialog.
    SetPictures(PictureFromText({"ab", "ba"}), PictureFromText({"..", ".."}));
    platform.file_answers.push_back(std::nullopt);
    form1.show();
  }

  static void Activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Real key presses on the active window; how many times the button was clicked.
  int Press(const Shortcut& shortcut, QWidget& window) {
    QSignalSpy clicked(form1.*shortcut.button, &QPushButton::clicked);
    QTest::keyClick(&window, shortcut.key, shortcut.modifiers);
    return static_cast<int>(clicked.count());
  }
};

class EachShortcutInEachWindow
    : public ShortcutTest,
      public ::testing::WithParamInterface<std::tuple<Shortcut, Window>> {};

TEST_P(EachShortcutInEachWindow, PressesItsEnabledButtonOnce) {
  const auto& [shortcut, window] = GetParam();
  (form1.*shortcut.button)->setEnabled(true);
  Activate(WindowOf(window));
  EXPECT_EQ(Press(shortcut, WindowOf(window)), 1);
}

TEST_P(EachShortcutInEachWindow, LeavesItsDisabledButtonAlone) {
  const auto& [shortcut, window] = GetParam();
  (form1.*shortcut.button)->setEnabled(false);
  Activate(WindowOf(window));
  EXPECT_EQ(Press(shortcut, WindowOf(window)), 0);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Shortcut, Window>>& info) {
  return std::get<0>(info.param).name + "_In" + NameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Keys, EachShortcutInEachWindow,
                         ::testing::Combine(::testing::Values(kOpen, kUndo, kRedo, kRedoToo, kCopy,
                                                              kExit, kHelp),
                                            ::testing::ValuesIn(kWorkWindows)),
                         CaseName);

TEST_F(ShortcutTest, OpenPictureRunsItsHandler) {
  Activate(source);
  QTest::keyClick(&source, Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(platform.file_answers.empty()) << "the Open Picture dialog was not asked";
}

// A text field of our windows, such as the help text, with the focus.
class ShortcutInTextFieldTest : public ShortcutTest {
 protected:
  void SetUp() override {
    ShortcutTest::SetUp();
    editor.show();
    Activate(editor);
    editor.setFocus();
    QTest::keyClicks(&editor, QStringLiteral("abc"));
    ASSERT_EQ(editor.toPlainText(), QStringLiteral("abc"));
  }
  QPlainTextEdit editor;
};

TEST_F(ShortcutInTextFieldTest, CtrlCCopiesTheTextInsteadOfPressingCopy) {
  form1.Button6->setEnabled(true);
  QGuiApplication::clipboard()->clear();
  editor.selectAll();
  EXPECT_EQ(Press(kCopy, editor), 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
}

TEST_F(ShortcutInTextFieldTest, CtrlZUndoesTheTypingInsteadOfPressingUndo) {
  form1.Button16->setEnabled(true);
  EXPECT_EQ(Press(kUndo, editor), 0);
  EXPECT_EQ(editor.toPlainText(), QString());
}

// The keys a text field uses itself: typed there, they press no button.
bool IsFieldKey(const Shortcut& shortcut) {
  return shortcut.button != kOpen.button && shortcut.button != kExit.button &&
         shortcut.button != kHelp.button;
}

// The field keeps its own keys, also those it does nothing with (Ctrl+Y in a plain text field);
// the other keys press their buttons wherever the focus is (Help last: it opens a window).
TEST_F(ShortcutInTextFieldTest, OnlyTheFieldsOwnKeysStayWithIt) {
  for (const Shortcut& shortcut : {kOpen, kUndo, kRedo, kRedoToo, kCopy, kExit, kHelp}) {
    (form1.*shortcut.button)->setEnabled(true);
    EXPECT_EQ(Press(shortcut, editor), IsFieldKey(shortcut) ? 0 : 1) << shortcut.name;
  }
}

// Typed into the help text, the field's keys press no button (Ctrl+Y there used to press Redo
// where the memo does not take it for its own redo); on a button of the same window they act
// again.
TEST_F(ShortcutTest, KeysTypedIntoTheHelpTextPressOnlyTheProgramsButtons) {
  QTest::mouseClick(form1.Button1, Qt::LeftButton);
  Activate(help);
  help.Memo1->setFocus();
  ASSERT_TRUE(help.Memo1->hasFocus());
  for (const Shortcut& shortcut : {kOpen, kUndo, kRedo, kRedoToo, kCopy, kExit, kHelp}) {
    (form1.*shortcut.button)->setEnabled(true);
    EXPECT_EQ(Press(shortcut, *help.Memo1), IsFieldKey(shortcut) ? 0 : 1) << shortcut.name;
  }
  help.Button2->setFocus();
  EXPECT_EQ(Press(kRedoToo, help), 1);
}

// A user who clicked into the help text can still quit by the keyboard.
TEST_F(ShortcutTest, CtrlQTypedIntoTheHelpTextEndsTheProgram) {
  QTest::mouseClick(form1.Button1, Qt::LeftButton);
  Activate(help);
  help.Memo1->setFocus();
  QTest::keyClick(help.Memo1, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(platform.terminations, 1);
}

TEST_F(ShortcutInTextFieldTest, F1OpensHelp) {
  ASSERT_FALSE(help.isVisible());
  QTest::keyClick(&editor, Qt::Key_F1);
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("abc"));
}

// While a mouse button is held in a picture window, the keys of the buttons that change the
// pictures do nothing; EXIT and Help still act. Once the button is released, every key acts.
class ShortcutDuringAPressTest
    : public ShortcutTest,
      public ::testing::WithParamInterface<std::tuple<Shortcut, Window>> {
 protected:
  TPictureForm& Pictures() {
    return std::get<1>(GetParam()) == Window::Source ? static_cast<TPictureForm&>(source) : result;
  }
};

TEST_P(ShortcutDuringAPressTest, ActsOnlyWhenItChangesNoPicture) {
  const Shortcut& shortcut = std::get<0>(GetParam());
  const bool changes_pictures = shortcut.button != kExit.button && shortcut.button != kHelp.button;
  TPictureForm& window = Pictures();
  Activate(window);
  AppTest::Press(window, {1, 1});
  (form1.*shortcut.button)->setEnabled(true);
  EXPECT_EQ(Press(shortcut, window), changes_pictures ? 0 : 1);
  AppTest::Release(window, {1, 1});
  (form1.*shortcut.button)->setEnabled(true);
  platform.file_answers.push_back(std::nullopt);
  EXPECT_EQ(Press(shortcut, window), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShortcutDuringAPressTest,
                         ::testing::Combine(::testing::Values(kOpen, kUndo, kRedo, kRedoToo, kCopy,
                                                              kExit, kHelp),
                                            ::testing::Values(Window::Source, Window::Result)),
                         CaseName);

}  // namespace
}  // namespace zorven::test_support
