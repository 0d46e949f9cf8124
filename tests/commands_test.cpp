// The command buttons that save: Save GROP As.. and the four whole-picture saves, with their
// dialogs, a cancelled dialog, a name typed without an extension and a write that fails; and
// EXIT.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/picture_dialogs.h"
#include "app_fixture.h"
#include "engine/codecs/jpeg_codec.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "files/picture_files.h"

namespace zorven::test_support {
namespace {

// Shared ground for the save tests: a temporary directory to save into, and scripted replies in
// place of the user's answers to file dialogs. A test queues its reply first and then clicks the
// button, because the dialog is answered during the click.
class CommandsTest : public AppTest {
 protected:
  // Queues the path as the next dialog's answer, exactly as typed and without adding an extension.
  // A cancelled dialog is queued as std::nullopt instead.
  QString Answer(const QString& name) {
    const QString path = dir.filePath(name);
    platform.file_answers.push_back(path);
    return path;
  }
  // Lists everything in the directory, so comparing it with a single name also shows that no
  // temporary or second file was left behind.
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }

  QTemporaryDir dir;
  const Picture start_source = source.Bitmap();
};

TEST_F(CommandsTest, SaveGropAsAddsTheBitmapExtensionToANameWithout) {
  Drag(source, {10, 10}, {20, 15});
  Answer("grop");
  form1.Button9->click();
  // Comparing the whole list checks that exactly one dialog was opened, as well as which filter it
  // used.
  ASSERT_EQ(platform.dialog_filters, std::vector<QString>{SavePictureDialog1.filter});
  ASSERT_EQ(Files(), QStringList{"grop.bmp"});
  // The drag from x = 10 to x = 20 must save 10 columns: the frame drawn on the picture adds
  // nothing to the width.
  EXPECT_EQ(ReadPictureFile(dir.filePath("grop.bmp"), PictureFormat::Bmp).Width(), 10);
  EXPECT_EQ(form1.SavePictureDialog1FileName, dir.filePath("grop.bmp"));
}

TEST_F(CommandsTest, SaveGropAsCancelledWritesNothing) {
  Drag(source, {10, 10}, {20, 15});
  const Picture with_frame = source.Bitmap();
  // Read before the click, because a cancelled save must leave this value as it was.
  const std::int64_t saves = source.SpinEdit4.Value();
  platform.file_answers.push_back(std::nullopt);
  form1.Button9->click();
  EXPECT_EQ(source.SpinEdit4.Value(), saves);
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_EQ(source.Bitmap(), with_frame);
  EXPECT_TRUE(form1.CheckBox3);
}

TEST_F(CommandsTest, AFailedSaveShowsTheReasonAndLeavesTheOldFileAndTheSelection) {
  const QString path = dir.filePath("keep.bmp");
  const QByteArray old_contents(3000, 'o');
  {
    // The enclosing block destroys the QFile, which flushes and closes it, before the save under
    // test touches the same path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old_contents);
  }
  Drag(source, {10, 10}, {200, 150});  // about 80 KB as a bitmap
  const Picture with_frame = source.Bitmap();
  platform.file_answers.push_back(path);
  {
    // The selection of 190 x 140 pixels needs rows of 572 bytes, 80134 bytes with the headers, far
    // over 20000, so the write fails partway. The limit lasts only for the click.
    const FileSizeLimit limit(20000);
    form1.Button9->click();
  }
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].startsWith("cannot write the file: "))
      << platform.messages[0].toStdString();
  // Some reason must follow the fixed prefix; its wording depends on the system, so it is not
  // compared.
  EXPECT_GT(platform.messages[0].size(), QString("cannot write the file: ").size());
  EXPECT_EQ(Contents(path), old_contents);
  EXPECT_EQ(Files(), QStringList{"keep.bmp"});
  EXPECT_EQ(source.Bitmap(), with_frame);
  EXPECT_TRUE(form1.CheckBox3);
  EXPECT_TRUE(form1.Button9->isEnabled());
}

struct WholeSave {
  // A pointer to member, because the table is built before any form exists; ClickSave applies it
  // to the form of the running test.
  QPushButton* TForm1::*button;
  bool source;
  PictureFormat format;
  const char* filter;
  const char* saved_as;  // the name typed, "picture", with the dialog's default extension
};

void PrintTo(const WholeSave& c, std::ostream* os) {
  *os << (c.source ? "SOURCE as " : "RESULT as ") << c.saved_as;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one CommandsTest already has.
class WholePictureSaveTest : public CommandsTest, public ::testing::WithParamInterface<WholeSave> {
 protected:
  // The two windows have different types, and a conditional expression needs a common one; casting
  // one side to the base lets the other convert to it.
  TPictureForm& Window() { return GetParam().source ? static_cast<TPictureForm&>(source) : result; }
  void ClickSave() { (form1.*GetParam().button)->click(); }
  // The file as the project's codecs read it, and the picture as it would read back from it.
  Picture SavedPicture() {
    return ReadPictureFile(dir.filePath(GetParam().saved_as), GetParam().format);
  }
  // JPEG loses detail, so the saved file cannot equal the picture on screen. The expected picture
  // goes through the same codec once, which works as long as the save uses EncodeJpeg's default
  // settings.
  Picture AsSaved(const Picture& picture) {
    return GetParam().format == PictureFormat::Bmp ? picture : DecodeJpeg(EncodeJpeg(picture));
  }
};

TEST_P(WholePictureSaveTest, WritesThePictureInItsFormatAndChangesNothing) {
  // Both windows get the same picture, so the pixel set next is their only difference and saving
  // the wrong window is noticed.
  SetPictures(start_source, start_source);
  Window().Bitmap().SetPixel(0, 0, Rgb(9, 9, 9));  // tells the two pictures apart
  const Picture picture = Window().Bitmap();
  Answer("picture");
  ClickSave();
  ASSERT_EQ(platform.dialog_filters, std::vector<QString>{GetParam().filter});
  ASSERT_EQ(Files(), QStringList{GetParam().saved_as});
  EXPECT_EQ(SavedPicture(), AsSaved(picture));
  EXPECT_EQ(Window().Bitmap(), picture);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_P(WholePictureSaveTest, ASelectionFrameIsNotSaved) {
  // Taken before the drag draws its frame: the file must match this picture, while the window must
  // keep the framed one.
  const Picture picture = Window().Bitmap();
  Drag(Window(), {10, 10}, {60, 40});
  const Picture with_frame = Window().Bitmap();
  Answer("picture");
  ClickSave();
  EXPECT_EQ(SavedPicture(), AsSaved(picture));
  EXPECT_EQ(Window().Bitmap(), with_frame) << "the selection stays";
  EXPECT_TRUE(form1.Button3->isEnabled());
}

TEST_P(WholePictureSaveTest, ACancelledDialogWritesNothing) {
  const Picture picture = Window().Bitmap();
  platform.file_answers.push_back(std::nullopt);
  ClickSave();
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_EQ(Window().Bitmap(), picture);
  EXPECT_TRUE(platform.messages.empty());
}

// Each window is paired with both formats. The typed name has no extension, so saved_as also
// checks which one the dialog adds.
INSTANTIATE_TEST_SUITE_P(Buttons, WholePictureSaveTest,
                         ::testing::Values(WholeSave{&TForm1::Button15, true, PictureFormat::Bmp,
                                                     SavePictureDialog1.filter, "picture.bmp"},
                                           WholeSave{&TForm1::Button14, true, PictureFormat::Jpeg,
                                                     SavePictureDialog2.filter, "picture.jpg"},
                                           WholeSave{&TForm1::Button2, false, PictureFormat::Bmp,
                                                     SavePictureDialog1.filter, "picture.bmp"},
                                           WholeSave{&TForm1::Button5, false, PictureFormat::Jpeg,
                                                     SavePictureDialog2.filter, "picture.jpg"}));

// The default extension is only for names without one: the result must not be "photo.jpeg.jpg" or
// "photo.jpg".
TEST_F(CommandsTest, AJpegNameTypedWithItsOwnExtensionKeepsIt) {
  Answer("photo.jpeg");
  form1.Button14->click();
  EXPECT_EQ(Files(), QStringList{"photo.jpeg"});
}

// Snapshots still present after the click show that the program ended directly, without passing
// through the window's close handling.
TEST_F(CommandsTest, ExitEndsTheProgramWithoutTheCloseEvent) {
  form1.Button8->click();
  EXPECT_EQ(platform.terminations, 1);
  EXPECT_FALSE(form1.UndoSource.IsEmpty()) << "the close event releases the snapshots";
}

}  // namespace
}  // namespace zorven::test_support
