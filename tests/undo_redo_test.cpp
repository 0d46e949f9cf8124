// One level of Undo and Redo over the pair of pictures, and the snapshot counters.

#include <QPushButton>

#include "app_fixture.h"
#include "picture_windows/picture_image.h"
#include "text_picture.h"

namespace zorven::test_support {
namespace {

using Rows = std::vector<std::string>;

class UndoRedoTest : public AppTest {
 protected:
  // Both pictures are 3 by 2 pixels, one character for each pixel, so a test can write the
  // expected pixels as rows of text.
  void SetUp() override {
    SetPictures(PictureFromText({"aab", "abb"}), PictureFromText({"...", "..."}));
  }
  bool UndoEnabled() const { return form1.Button16->isEnabled(); }
  bool RedoEnabled() const { return form1.Button17->isEnabled(); }
  Rows Source() const { return TextFromPicture(source.Bitmap()); }
  Rows Result() const { return TextFromPicture(result.Bitmap()); }
};

TEST_F(UndoRedoTest, UndoIsUnavailableAtStart) {
  EXPECT_FALSE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
}

TEST_F(UndoRedoTest, UndoAndRedoToggleBetweenTheSameTwoPairs) {
  // The point is x 0, y 1, an a in the second row. The three a pixels leave the source and appear
  // in the result as "aa." and "a..".
  DoubleClick(source, {0, 1});
  const Rows after = Source();
  ASSERT_EQ(after, (Rows{"..b", ".bb"}));
  // The second round shows that Undo and Redo swap the pairs without losing either.
  for (int round = 0; round < 2; ++round) {
    form1.Button16->click();
    EXPECT_EQ(Source(), (Rows{"aab", "abb"}));
    EXPECT_EQ(Result(), (Rows{"...", "..."}));
    EXPECT_FALSE(UndoEnabled());
    EXPECT_TRUE(RedoEnabled());
    form1.Button17->click();
    EXPECT_EQ(Source(), after);
    EXPECT_EQ(Result(), (Rows{"aa.", "a.."}));
    EXPECT_TRUE(UndoEnabled());
    EXPECT_FALSE(RedoEnabled());
  }
}

TEST_F(UndoRedoTest, UndoErasesTheFramesFirstSoThatRedoHoldsNone) {
  const Picture before = source.Bitmap();
  Drag(source, {1, 0}, {3, 2});
  ASSERT_NE(source.Bitmap(), before);
  form1.Button16->setEnabled(true);  // the selection disabled it
  form1.Button16->click();
  EXPECT_FALSE(form1.CheckBox3);
  // If Undo stored the source before erasing the frame, Redo would bring the frame's pixels back.
  EXPECT_EQ(form1.RedoSource, before);
}

TEST_F(UndoRedoTest, UndoAbandonsRegionsResetsTryAgainAndEnablesOpen) {
  // Set by hand to the opposite of what Undo must leave, so no region has to be drawn first.
  form1.CheckBox4 = form1.CheckBox6 = form1.CheckBox7 = true;
  form1.Button4->setEnabled(false);
  form1.TryAgainOffer();
  form1.Button16->setEnabled(true);
  form1.Button16->click();
  EXPECT_FALSE(form1.CheckBox4);
  EXPECT_FALSE(form1.CheckBox6);
  EXPECT_FALSE(form1.CheckBox7);
  EXPECT_TRUE(form1.Button4->isEnabled());
  EXPECT_TRUE(form1.Button7->isHidden());
}

TEST_F(UndoRedoTest, AClickAfterUndoDropsRedo) {
  DoubleClick(source, {0, 1});
  form1.Button16->click();
  ASSERT_TRUE(RedoEnabled());
  // A single click in the other window is enough: it turns both buttons round, and the pair kept
  // for Redo can no longer be reached.
  Click(result, {1, 1});
  EXPECT_FALSE(RedoEnabled());
  EXPECT_TRUE(UndoEnabled());
}

TEST_F(UndoRedoTest, RestoringAPairOfAnotherSizeResizesThePicturesAndTheirImages) {
  // The stored pair is 4 by 3 while the windows show 3 by 2, so Undo has to enlarge the image
  // widgets and Redo to shrink them again.
  form1.UndoSource = PictureFromText({"abab", "baba", "abab"});
  form1.UndoResult = PictureFromText({"....", "....", "...."});
  form1.Button16->setEnabled(true);
  form1.Button16->click();
  EXPECT_EQ(source.Image1->size(), QSize(4, 3));
  EXPECT_EQ(result.Image1->size(), QSize(4, 3));
  form1.Button17->click();
  EXPECT_EQ(source.Image1->size(), QSize(3, 2));
  EXPECT_EQ(Source(), (Rows{"aab", "abb"}));
}

TEST_F(UndoRedoTest, SnapshotCountersSaveThePairAndSetTheButtons) {
  for (TriggerCounter* counter : {&form1.SpinEdit2, &form1.SpinEdit3}) {
    // Emptied in each round, or the pair saved by the first counter would satisfy the check for
    // the second.
    form1.UndoSource = Picture();
    form1.Button17->setEnabled(true);
    counter->Raise();
    EXPECT_EQ(form1.UndoSource, source.Bitmap());
    EXPECT_EQ(form1.UndoResult, result.Bitmap());
    EXPECT_TRUE(UndoEnabled());
    EXPECT_FALSE(RedoEnabled());
  }
  form1.Button16->setEnabled(false);
  form1.Button17->setEnabled(true);
  form1.UndoSource = Picture();
  // This counter sets the two buttons only; the emptied picture must stay empty.
  form1.SpinEdit5.Raise();
  EXPECT_TRUE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
  EXPECT_TRUE(form1.UndoSource.IsEmpty());
}

}  // namespace
}  // namespace zorven::test_support
