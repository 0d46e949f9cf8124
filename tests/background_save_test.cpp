// PNG saves on the worker thread: the click returns at once, the windows go on answering, the
// file holds the picture (and a soft cut-out's backdrop) as it was at the click, saves end in the
// order asked, a failure shows when its save ends, and windows closed during a save leave a
// whole file. The worker is held by a piece of work of the test's own, so nothing here waits on
// time.

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <future>

#include "app_fixture.h"
#include "engine/codecs/bmp_codec.h"
#include "engine/cutout/soft_cutout_png.h"
#include "file_bytes.h"
#include "files/png_file.h"
#include "toolkit/captions.h"

namespace zorven::test_support {
namespace {

constexpr int kBitmapEntry = 1;
constexpr int kCutoutEntry = 2;
constexpr int kSoftCutoutEntry = 3;

// Holds the platform's worker thread until released: work handed over after it waits.
class HeldWorker {
 public:
  explicit HeldWorker(Platform& platform) {
    platform.RunInBackground(
        &context_, [released = release_.get_future().share()] { released.wait(); },
        [](std::exception_ptr) {});
  }
  ~HeldWorker() { Release(); }
  HeldWorker(const HeldWorker&) = delete;
  HeldWorker& operator=(const HeldWorker&) = delete;

  void Release() {
    if (!released_) release_.set_value();
    released_ = true;
  }

 private:
  std::promise<void> release_;
  bool released_ = false;
  QObject context_;
};

QByteArray CutoutBytes(const Picture& picture) {
  return Bytes(EncodePng(picture, PngAlpha::WhiteTransparent));
}

QByteArray SoftCutoutBytes(const Picture& picture, const Picture& backdrop) {
  return Bytes(EncodeSoftCutoutPng(SoftCutout(picture, backdrop)));
}

class BackgroundSaveTest : public AppTest {
 protected:
  void SetUp() override {
    platform.real_worker_thread = true;
    platform.save_filter_index = kCutoutEntry;
  }
  // The name typed in the dialog, with the extension of the entry chosen.
  QString Answer(const QString& typed) {
    platform.file_answers.push_back(dir.filePath(typed));
    return dir.filePath(typed + (platform.save_filter_index == kBitmapEntry ? ".bmp" : ".png"));
  }
  QString Caption() const { return form1.windowTitle(); }

  QTemporaryDir dir;
};

TEST_F(BackgroundSaveTest, TheWindowsAnswerWhileTheSaveRunsFromThePictureAsAtTheClick) {
  HeldWorker held(platform);
  const Picture at_click = source.Bitmap();
  const QString path = Answer("source");
  form1.Button15->click();
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(Caption(), kBusyCaption);

  // An extraction runs and shows while the save waits; its own indication ends inside the
  // save's.
  DoubleClick(source, {10, 10});
  EXPECT_NE(source.Bitmap(), at_click);
  EXPECT_EQ(Caption(), kBusyCaption);
  EXPECT_FALSE(QFile::exists(path));

  held.Release();
  QTRY_COMPARE(Caption(), QString::fromLatin1(kControlCaption));
  EXPECT_EQ(Contents(path), CutoutBytes(at_click));
  EXPECT_TRUE(platform.messages.empty());
}

// The soft cut-out takes its backdrop from the other picture: both as they were at the click.
TEST_F(BackgroundSaveTest, ASoftCutoutIsSavedFromBothPicturesAsAtTheClick) {
  DoubleClick(source, {10, 10});  // SOURCE's backdrop moves into RESULT
  platform.save_filter_index = kSoftCutoutEntry;
  HeldWorker held(platform);
  const Picture source_at_click = source.Bitmap(), result_at_click = result.Bitmap();
  const QString path = Answer("soft");
  form1.Button15->click();
  EXPECT_EQ(Caption(), kBusyCaption);

  // The backdrop goes back while the save waits.
  DoubleClick(result, {10, 10});
  EXPECT_NE(result.Bitmap(), result_at_click);
  EXPECT_FALSE(QFile::exists(path));

  held.Release();
  QTRY_COMPARE(Caption(), QString::fromLatin1(kControlCaption));
  const QByteArray expected = SoftCutoutBytes(source_at_click, result_at_click);
  EXPECT_EQ(Contents(path), expected);
  EXPECT_NE(expected, SoftCutoutBytes(source.Bitmap(), result.Bitmap()));
  EXPECT_NE(expected, CutoutBytes(source_at_click));
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(BackgroundSaveTest, ASecondSaveEndsAfterTheFirstAndItsFileIsTheLastWord) {
  HeldWorker held(platform);
  DoubleClick(source, {10, 10});
  const QString path = Answer("both");
  form1.Button15->click();
  Answer("both");
  form1.Button2->click();
  held.Release();
  QTRY_COMPARE(Caption(), QString::fromLatin1(kControlCaption));
  EXPECT_EQ(Contents(path), CutoutBytes(result.Bitmap()));
}

TEST_F(BackgroundSaveTest, TheSelectionIsSavedInTheBackgroundToo) {
  // The block under the frame, as the picture is before the frame is drawn.
  const Picture picture = source.Bitmap();
  Picture block(70, 50);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 70; ++x)
      block.SetPixel(x, y, picture.Pixel(20 + x, 30 + y));
  }
  Drag(source, {20, 30}, {90, 80});
  HeldWorker held(platform);
  const QString path = Answer("grop");
  form1.Button9->click();
  EXPECT_FALSE(QFile::exists(path));
  held.Release();
  QTRY_COMPARE(Caption(), QString::fromLatin1(kControlCaption));
  EXPECT_EQ(Contents(path), CutoutBytes(block));
}

TEST_F(BackgroundSaveTest, AFailureShowsTheReasonWhenTheSaveEnds) {
  HeldWorker held(platform);
  platform.file_answers.push_back(dir.filePath("no such folder/picture"));
  form1.Button15->click();
  EXPECT_TRUE(platform.messages.empty());
  held.Release();
  QTRY_COMPARE(platform.messages.size(), std::size_t{1});
  EXPECT_TRUE(platform.messages[0].startsWith("cannot write the file: "))
      << platform.messages[0].toStdString();
  EXPECT_EQ(Caption(), kControlCaption);
}

TEST_F(BackgroundSaveTest, BitmapSavesStayAtTheClick) {
  HeldWorker held(platform);
  platform.save_filter_index = kBitmapEntry;
  const QString path = Answer("plain");
  form1.Button15->click();
  EXPECT_EQ(Contents(path), Bytes(EncodeBmp(source.Bitmap())));
  EXPECT_EQ(Caption(), kControlCaption);
}

// The windows go while a save waits: the save still ends, whole, before the platform goes, and
// its end reports to no window.
TEST(BackgroundSaveClosingTest, WindowsClosedDuringASaveLeaveAWholeFile) {
  const QTemporaryDir dir;
  const QString path = dir.filePath("closing.png");
  Picture at_click;
  {
    FakePlatform platform;
    platform.real_worker_thread = true;
    platform.save_filter_index = kCutoutEntry;
    platform.file_answers.push_back(path);
    HeldWorker held(platform);
    {
      ApplicationWindows windows(platform);
      at_click = windows.Form2.Bitmap();
      windows.Form1.Button15->click();
    }
    held.Release();
  }
  EXPECT_EQ(Contents(path), CutoutBytes(at_click));
}

}  // namespace
}  // namespace zorven::test_support
