// A picture opened from the desktop: named on the command line or dropped from a file manager, it
// goes through Open Picture's own load, as if it had been chosen in the dialog.

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <string>
#include <tuple>

#include "app/open_later.h"
#include "app_fixture.h"
#include "files/picture_files.h"
#include "picture_writers.h"
#include "resources/start_picture.h"
#include "text_picture.h"

namespace zorven::test_support {
namespace {

// Opens small picture files the way a desktop would and checks what the windows then show. A test
// writes a file into a temporary directory, hands its path to OpenPictureSoon or sends a window
// made-up drag and drop events, then calls Idle so that waiting work runs. Only after Idle are the
// pictures and the fake platform's messages compared. The start picture still standing in the
// source window is the sign that nothing was opened.
const Picture kPicture = PictureFromText({"abc", "bca", "cab", "abc"});

// kPicture in a file of `format`: BMP and JPEG by our writer, the others by their libraries'
// (WebP lossless).
void WriteInFormat(const QString& path, PictureFormat format) {
  // The other formats need the raw samples built below.
  if (format == PictureFormat::Bmp || format == PictureFormat::Jpeg) {
    WritePictureFile(path, kPicture, format);
    return;
  }
  // Four samples a pixel, 8 bits each: 3 by 4 pixels give 48 values, row by row from the top.
  Samples rgba{kPicture.Width(), kPicture.Height(), 4, 8, {}};
  for (std::int32_t y = 0; y < kPicture.Height(); ++y) {
    for (std::int32_t x = 0; x < kPicture.Width(); ++x) {
      const ColorValue c = kPicture.Pixel(x, y);
      // Alpha is 255 throughout, so the pixels are opaque and the picture read back can equal
      // kPicture.
      for (const int sample : {Red(c), Green(c), Blue(c), 255})
        rgba.values.push_back(static_cast<std::uint16_t>(sample));
    }
  }
  // All three are written without loss, which lets the tests compare exact pixels. JPEG is the one
  // format here that cannot promise that.
  const Bytes bytes = format == PictureFormat::Png    ? WritePng(rgba)
                      : format == PictureFormat::Tiff ? WriteTiff({rgba}, TiffCompression::Lzw)
                                                      : WriteWebp(rgba, true);
  // The file is closed, and its bytes flushed, when this goes out of scope, before the caller
  // opens the path. A failed ASSERT below leaves only this helper, not the test that called it.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

class OpenFromDesktopTest : public AppTest {
 protected:
  // Made anew for each test and deleted with it, so equal file names in different tests do not
  // meet.
  QTemporaryDir dir;

  // The content is a bitmap whatever the name says; one test below relies on that to give a bitmap
  // a JPEG name.
  QString Write(const QString& name) {
    const QString path = dir.filePath(name);
    WritePictureFile(path, kPicture, PictureFormat::Bmp);
    return path;
  }
  // The picture was opened as Open Picture opens one.
  void ExpectOpened() {
    // Holds only after exactly one successful open from the start state: a second open would leave
    // the first picture, not the start picture, in UndoSource. The result window must hold a new
    // picture of the same size.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(source.Bitmap(), kPicture);
    EXPECT_EQ(result.Bitmap(), Picture(kPicture.Width(), kPicture.Height()));
    EXPECT_EQ(form1.UndoSource, MakeStartPicture());
    EXPECT_TRUE(form1.Button16->isEnabled());
  }
  // Lets the program run what it left for when the event loop is free.
  static void Idle() { QApplication::processEvents(); }
};

TEST_F(OpenFromDesktopTest, AFileFromTheCommandLineOpensOnceTheWindowsAreUp) {
  OpenPictureSoon(form1, Write("photo.bmp"));
  // The call itself must not load anything yet; the load happens once Idle lets the event loop
  // run.
  EXPECT_EQ(source.Bitmap(), MakeStartPicture());
  Idle();
  ExpectOpened();
}

struct BadNameCase {
  const char* name;
  const char* message_start;
};

class BadNameFromDesktopTest : public OpenFromDesktopTest,
                               public ::testing::WithParamInterface<BadNameCase> {};

TEST_P(BadNameFromDesktopTest, GetsOpenPicturesMessage) {
  OpenPictureSoon(form1, dir.filePath(GetParam().name));
  Idle();
  // Stops the test here if there is no message, since the next line reads the first one.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].startsWith(GetParam().message_start))
      << platform.messages[0].toStdString();
  EXPECT_EQ(source.Bitmap(), MakeStartPicture());
}

// Neither file exists. missing.jpg passes the JPEG name test and fails when the load tries to open
// it, while notes.png passes no name test and has no first bytes to tell its kind.
INSTANTIATE_TEST_SUITE_P(
    Names, BadNameFromDesktopTest,
    ::testing::Values(
        BadNameCase{"notes.png", "Please open a valid bitmap .BMP or .JPEG /JPG file"},
        BadNameCase{"missing.jpg", "Please use valid pictures with valid filenames cannot open"}));

// The desktop offers every file of the kinds read, whatever its name: a name that passes neither
// name test is told by the file's first bytes.
struct ContentCase {
  // Also becomes part of the test's name, with its dots replaced.
  const char* name;
  PictureFormat content;
};

void PrintTo(const ContentCase& c, std::ostream* os) {
  *os << c.name;
}

class ByContentFromDesktopTest : public OpenFromDesktopTest,
                                 public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ByContentFromDesktopTest, OpensAsItsFirstBytesSay) {
  const QString path = dir.filePath(GetParam().name);
  WriteInFormat(path, GetParam().content);
  OpenPictureSoon(form1, path);
  Idle();
  // The message is indexed only when the expectation fails, and then there is at least one.
  EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].toStdString();
  // JPEG changes pixels, so the expected picture is the file read back directly, not kPicture. The
  // lossless formats must match kPicture as well.
  EXPECT_EQ(source.Bitmap(), ReadPictureFile(path, GetParam().content));
  if (GetParam().content != PictureFormat::Jpeg) {
    EXPECT_EQ(source.Bitmap(), kPicture);
  }
  EXPECT_EQ(result.Bitmap(), Picture(kPicture.Width(), kPicture.Height()));
  EXPECT_TRUE(form1.Button16->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Names, ByContentFromDesktopTest,
                         ::testing::Values(ContentCase{"photo.Jpg", PictureFormat::Jpeg},
                                           ContentCase{"photo.jfif", PictureFormat::Jpeg},
                                           ContentCase{"photo.jpe", PictureFormat::Jpeg},
                                           ContentCase{"photo", PictureFormat::Jpeg},
                                           ContentCase{"scan.Bmp", PictureFormat::Bmp},
                                           ContentCase{"scan", PictureFormat::Bmp},
                                           ContentCase{".scan", PictureFormat::Bmp},
                                           ContentCase{"cut.png", PictureFormat::Png},
                                           ContentCase{"cut", PictureFormat::Png},
                                           ContentCase{"scan.TIF", PictureFormat::Tiff},
                                           ContentCase{"scan.tiff", PictureFormat::Tiff},
                                           ContentCase{"web.webp", PictureFormat::Webp}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and they must differ: ".scan" becomes "_scan", apart from
                           // "scan".
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// A name that passes a name test is read as its name says, whatever the file holds; both tests
// passed, both loads run, the JPEG load first.
TEST_F(OpenFromDesktopTest, ANameThatPassesANameTestIsReadByItsName) {
  // Both files hold bitmaps. For photo.jpg the JPEG load fails and nothing else is tried; for
  // photo.bmp.jpg it fails with the same single message, and then the bitmap load succeeds.
  for (const char* name : {"photo.jpg", "photo.bmp.jpg"}) {
    SCOPED_TRACE(name);
    // Each round counts its own messages.
    platform.messages.clear();
    const QString path = Write(name);  // a bitmap
    OpenPictureSoon(form1, path);
    Idle();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].startsWith(
        "Please use valid pictures with valid filenames JPEG: Not a JPEG file"))
        << platform.messages[0].toStdString();
  }
  // Checked after the loop, because only the second name brings the picture in.
  EXPECT_EQ(source.Bitmap(), kPicture) << "the bitmap load of photo.bmp.jpg";
}

TEST_F(OpenFromDesktopTest, AFileThatIsNeitherByNameNorByContentGetsOpenPicturesMessage) {
  QFile notes(dir.filePath("notes"));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  // The words stand in the middle of the text; only the first bytes of a file tell its kind.
  notes.write("plain text, though it names BMP and JPEG");
  notes.close();
  // A text file, a directory and a path with nothing there all end in the same message.
  for (const QString& path : {notes.fileName(), dir.path(), dir.filePath("missing")}) {
    platform.messages.clear();
    OpenPictureSoon(form1, path);
    Idle();
    // Comparing the whole list checks the full text and also that there was just one message.
    EXPECT_EQ(platform.messages,
              std::vector<QString>{"Please open a valid bitmap .BMP or .JPEG /JPG file"})
        << path.toStdString();
  }
  EXPECT_EQ(source.Bitmap(), MakeStartPicture());
}

// Drag and drop events as the window system delivers them to a window.
std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls) {
  // The events below keep a bare pointer to this data, so the caller must hold it until they have
  // been sent.
  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  return data;
}
// The action the drag ends in when the window takes it.
std::optional<Qt::DropAction> DragEnterTaken(QWidget& window, const QMimeData& data,
                                             Qt::DropActions offered = Qt::CopyAction) {
  QDragEnterEvent enter(QPoint(5, 5), offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  // Qt creates drop events as ignored, so an accepted one was taken by the window. No value means
  // refused.
  if (!enter.isAccepted()) return std::nullopt;
  return enter.dropAction();
}
bool DragEnterAccepted(QWidget& window, const QMimeData& data) {
  return DragEnterTaken(window, data).has_value();
}
bool DropAccepted(QWidget& window, const QMimeData& data) {
  // Sent on its own, without needing an accepted drag enter before it, so a test can check the
  // drop handler separately.
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  return drop.isAccepted();
}

class DropTest : public OpenFromDesktopTest, public ::testing::WithParamInterface<Window> {
 protected:
  QWidget& Target() { return WindowOf(GetParam()); }
};

TEST_P(DropTest, AFileDroppedWhileOpenPictureIsEnabledOpens) {
  const auto data = Urls({QUrl::fromLocalFile(Write("photo.bmp"))});
  EXPECT_TRUE(DragEnterAccepted(Target(), *data));
  EXPECT_TRUE(DropAccepted(Target(), *data));
  Idle();
  ExpectOpened();
}

TEST_P(DropTest, NothingIsTakenWhileOpenPictureIsDisabled) {
  Drag(source, {10, 10}, {40, 40});  // a selection is offered: Open Picture is disabled
  ASSERT_FALSE(form1.Button4->isEnabled());
  // Taken after the drag, since the selection's frame is drawn into the picture and the start
  // picture would no longer match.
  const Picture framed = source.Bitmap();
  const auto data = Urls({QUrl::fromLocalFile(Write("photo.bmp"))});
  EXPECT_FALSE(DragEnterAccepted(Target(), *data));
  // The drop is sent although the enter was refused, so the window has to refuse it too.
  EXPECT_FALSE(DropAccepted(Target(), *data));
  Idle();
  EXPECT_EQ(source.Bitmap(), framed);
  EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, DropTest, ::testing::ValuesIn(kWorkWindows),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return NameOf(info.param);
                         });

class DropByContentTest : public OpenFromDesktopTest,
                          public ::testing::WithParamInterface<std::tuple<Window, ContentCase>> {};

TEST_P(DropByContentTest, AFileWhoseNamePassesNoNameTestOpensByItsContent) {
  const auto& [window, content] = GetParam();
  const QString path = dir.filePath(content.name);
  WriteInFormat(path, content.content);
  const auto data = Urls({QUrl::fromLocalFile(path)});
  EXPECT_TRUE(DragEnterAccepted(WindowOf(window), *data));
  EXPECT_TRUE(DropAccepted(WindowOf(window), *data));
  Idle();
  EXPECT_TRUE(platform.messages.empty());
  // Read back from the file for the sake of JPEG, whose pixels differ from kPicture. The next line
  // makes sure the match is not just the picture shown at the start.
  EXPECT_EQ(source.Bitmap(), ReadPictureFile(path, content.content));
  EXPECT_NE(source.Bitmap(), MakeStartPicture());
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndKinds, DropByContentTest,
    ::testing::Combine(::testing::ValuesIn(kWorkWindows),
                       ::testing::Values(ContentCase{"photo.jfif", PictureFormat::Jpeg},
                                         ContentCase{"cut.png", PictureFormat::Png},
                                         ContentCase{"scan.tif", PictureFormat::Tiff},
                                         ContentCase{"web.webp", PictureFormat::Webp})),
    [](const auto& info) {
      // The window's name comes first because each file is used once per window, and without it
      // the test names would repeat.
      std::string name = NameOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

TEST_F(OpenFromDesktopTest, OnlyALocalFileIsTaken) {
  // A web address is refused even though its name ends in .bmp, and so is a drag that carries no
  // addresses at all.
  for (const auto& data :
       {Urls({QUrl("https://example.org/photo.bmp")}), std::make_unique<QMimeData>()}) {
    EXPECT_FALSE(DragEnterAccepted(source, *data));
    EXPECT_FALSE(DropAccepted(source, *data));
  }
  Idle();
  EXPECT_EQ(source.Bitmap(), MakeStartPicture());
}

TEST_F(OpenFromDesktopTest, AFileIsOnlyEverCopied) {
  const auto data = Urls({QUrl::fromLocalFile(Write("photo.bmp"))});
  // Offered both, the window must choose the copy. Offered a move alone it must refuse, because a
  // completed move tells the file manager that it may delete the original.
  EXPECT_EQ(DragEnterTaken(source, *data, Qt::MoveAction | Qt::CopyAction), Qt::CopyAction);
  EXPECT_EQ(DragEnterTaken(source, *data, Qt::MoveAction), std::nullopt);
}

TEST_F(OpenFromDesktopTest, OfSeveralFilesTheFirstOpens) {
  // second.bmp is never written, so trying to open it as well would bring up a message, and
  // ExpectOpened allows none.
  const auto data = Urls(
      {QUrl::fromLocalFile(Write("first.bmp")), QUrl::fromLocalFile(dir.filePath("second.bmp"))});
  EXPECT_TRUE(DragEnterAccepted(source, *data));
  EXPECT_TRUE(DropAccepted(source, *data));
  Idle();
  ExpectOpened();
}

}  // namespace
}  // namespace zorven::test_support
