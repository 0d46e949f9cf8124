/*
 * Checks reading and writing of picture files against real files, some from the test data and some
 * made in a temporary folder. The reading tests cover what is refused before decoding, the choice
 * of decoder by given format or by content, and the exact wording of the reasons. The writing
 * tests read the results back and check that a failed write leaves an existing file untouched.
 * Errors arrive as exceptions, which a helper turns into text so that a whole message can be
 * compared in one line.
 */
#include "files/picture_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/codecs/codec_error.h"
#include "file_size_limit.h"
#include "files/png_file.h"
#include "test_data.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::FileSizeLimit;
using test_support::PictureFromText;
using test_support::TestDataPath;
using test_support::TextFromPicture;
using Rows = std::vector<std::string>;

QString Data(const std::string& relative) {
  return QString::fromStdString(TestDataPath(relative));
}

// Catches only runtime_error; an exception of another kind escapes and fails the test. The fixed
// text for success differs from the expected messages, so an action that wrongly succeeds shows up
// in the comparison.
std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no failure)";
}

// A file that cannot be opened gives a marker text, not an empty array, so it cannot be mistaken
// for an empty file.
QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// ASSERT needs a function returning void, and it leaves only this helper: after a failure here the
// calling test runs on, already marked as failed.
void WriteRaw(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

class PictureFilesTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(PictureFilesTest, OnlyRegularFilesWithinTheCapAreRead) {
  const QString fifo = Path("fifo.bmp");
  // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
  // reader that did not check the file's type first could hang the test.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString hundred = Path("hundred.bmp");
  WriteRaw(hundred, QByteArray(100, 'x'));
  // One byte beyond the cap, as sparse as the folder's file system allows: refused by its size
  // before a byte is read.
  const QString huge = Path("huge.tif");
  QFile huge_file(huge);
  // resize sets the length without any data being written by the test.
  ASSERT_TRUE(huge_file.open(QIODevice::WriteOnly) && huge_file.resize(kMaxPictureFileBytes + 1));
  huge_file.close();
  struct Case {
    QString path;
    std::int64_t cap;
    std::string message;
  };
  // The 100-byte file is refused at a cap of 99 and read at a cap of 100 after the loop, so the
  // cap itself is still allowed.
  for (const Case& c : {
           Case{Path("missing.bmp"), kMaxPictureFileBytes,
                "cannot open the file: No such file or directory"},
           Case{dir_.path(), kMaxPictureFileBytes, "it is a folder, not a picture file"},
           Case{fifo, kMaxPictureFileBytes, "it is not a regular file (a device, pipe or socket)"},
           Case{"/dev/zero", kMaxPictureFileBytes,
                "it is not a regular file (a device, pipe or socket)"},
           Case{hundred, 99,
                "the file is 100 bytes long; files of more than 99 bytes are not read"},
           Case{huge, kMaxPictureFileBytes,
                "the file is " + std::to_string(kMaxPictureFileBytes + 1) +
                    " bytes long; files of more than " + std::to_string(kMaxPictureFileBytes) +
                    " bytes are not read"},
       }) {
    EXPECT_EQ(FailureOf([&] { ReadWholeFile(c.path, c.cap); }), c.message) << c.path.toStdString();
  }
  EXPECT_EQ(ReadWholeFile(hundred, 100).size(), 100u);
}

TEST_F(PictureFilesTest, ReadsEachFormatAndReportsTheDecodersReason) {
  EXPECT_EQ(ReadPictureFile(Data("bmpsuite/g/rgb24.bmp"), PictureFormat::Bmp).Width(), 127);
  EXPECT_EQ(ReadPictureFile(Data("jpeg/testorig.jpg"), PictureFormat::Jpeg).Width(), 227);
  // A bitmap opened as JPEG, as a name like pics.jpg/a.bmp makes the program try.
  EXPECT_EQ(FailureOf([] { ReadPictureFile(Data("bmpsuite/g/rgb24.bmp"), PictureFormat::Jpeg); }),
            "JPEG: Not a JPEG file: starts with 0x42 0x4d");
  EXPECT_EQ(
      FailureOf([] { ReadPictureFile(Data("bmpsuite/b/shortfile.bmp"), PictureFormat::Bmp); }),
      "BMP: pixel data ends after 211 of 1024 bytes");
}

TEST_F(PictureFilesTest, RecognisesTheFormatByContent) {
  EXPECT_EQ(ReadPictureFileAnyFormat(Data("bmpsuite/g/pal8.bmp")),
            ReadPictureFile(Data("bmpsuite/g/pal8.bmp"), PictureFormat::Bmp));
  EXPECT_EQ(ReadPictureFileAnyFormat(Data("jpeg/testimgari.jpg")),
            ReadPictureFile(Data("jpeg/testimgari.jpg"), PictureFormat::Jpeg));
  // The suite's rendering of pal8.bmp, a PNG file of the same pixels.
  EXPECT_EQ(ReadPictureFileAnyFormat(Data("bmpsuite/reference/pal8.png")),
            ReadPictureFile(Data("bmpsuite/g/pal8.bmp"), PictureFormat::Bmp));
  // A plain text file matches none of the known formats, so the message lists them instead of
  // giving a decoder's reason.
  EXPECT_EQ(FailureOf([] { ReadPictureFileAnyFormat(Data("bmpsuite/EXPECTED.tsv")); }),
            "it is not a BMP, JPEG, PNG, TIFF or WebP picture");
}

TEST_F(PictureFilesTest, WrittenPicturesReadBack) {
  const Picture picture = PictureFromText({"abc.", "#dAe"});
  WritePictureFile(Path("p.bmp"), picture, PictureFormat::Bmp);
  EXPECT_EQ(TextFromPicture(ReadPictureFile(Path("p.bmp"), PictureFormat::Bmp)),
            (Rows{"abc.", "#dAe"}));
  WritePictureFile(Path("p.jpg"), picture, PictureFormat::Jpeg);
  // JPEG changes pixel values, so only the size is compared; the bitmap above must match pixel by
  // pixel.
  const Picture jpeg = ReadPictureFile(Path("p.jpg"), PictureFormat::Jpeg);
  EXPECT_EQ(jpeg.Width(), 4);
  EXPECT_EQ(jpeg.Height(), 2);
}

// The PNG writer trades size for speed, but must still deflate: stored, a pixel takes 3 or 4
// bytes, while a smooth picture with a white hole takes well under one.
TEST_F(PictureFilesTest, PngOutputsAreDeflated) {
  Picture picture(256, 256);
  for (std::int32_t y = 0; y < 256; ++y) {
    for (std::int32_t x = 0; x < 256; ++x) {
      // The hole covers 65 to 191 on both axes, 127 by 127 pixels in EmptyColor, the rest being a
      // smooth gradient.
      const bool hole = x > 64 && x < 192 && y > 64 && y < 192;
      picture.SetPixel(x, y, hole ? EmptyColor : Rgb(x, y, (x + y) / 2));
    }
  }
  for (const PngAlpha alpha : {PngAlpha::Opaque, PngAlpha::WhiteTransparent}) {
    // The limit is 16384 bytes, a quarter of a byte per pixel. Stored at three bytes per pixel,
    // the picture would take at least 196608.
    EXPECT_LT(EncodePng(picture, alpha).size(), std::size_t{256 * 256 / 4});
  }
}

TEST_F(PictureFilesTest, AnExistingFileIsReplacedWhole) {
  WriteRaw(Path("old.bmp"), QByteArray(100000, 'o'));
  const Picture picture = PictureFromText({"ab", "cd"});
  WritePictureFile(Path("old.bmp"), picture, PictureFormat::Bmp);
  // The headers take 14 + 40 = 54 bytes. Each of the two rows has 2 * 3 = 6 bytes of pixels,
  // padded to a multiple of four, so 8. The total of 70 shows that nothing of the old 100000 bytes
  // remains.
  EXPECT_EQ(Contents(Path("old.bmp")).size(), 54 + 2 * 8);
  EXPECT_EQ(ReadPictureFile(Path("old.bmp"), PictureFormat::Bmp), picture);
}

TEST_F(PictureFilesTest, AFailedWriteLeavesTheOldFileAsItWas) {
  const QByteArray old_contents(5000, 'o');
  const QString target = Path("keep.bmp");
  WriteRaw(target, old_contents);
  const Picture big(200, 200);  // 120 KB as a bitmap
  std::string failure;
  {
    // The limit lies above the old file's 5000 bytes and below the 120054 the bitmap needs, so the
    // write starts and then fails. The block ends the limit's lifetime before the checks.
    const FileSizeLimit limit(20000);
    failure = FailureOf([&] { WritePictureFile(target, big, PictureFormat::Bmp); });
  }
  // rfind with position 0 can match only at the start, so this tests for the prefix and leaves the
  // system's own wording open.
  EXPECT_EQ(failure.rfind("cannot write the file: ", 0), 0u) << failure;
  EXPECT_EQ(Contents(target), old_contents);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"keep.bmp"})
      << "no temporary file is left behind";

  // A picture that cannot be encoded never touches the file.
  EXPECT_THROW(WritePictureFile(target, Picture(), PictureFormat::Jpeg), CodecError);
  EXPECT_EQ(Contents(target), old_contents);
}

TEST_F(PictureFilesTest, UnwritablePlacesGiveTheSystemsReason) {
  const QString plain = Path("plain.bmp");
  WriteRaw(plain, "plain");
  const Picture picture(3, 3);
  // A path below a plain file and one through a missing folder fail whatever rights the user has,
  // so the test does not depend on permissions.
  for (const QString& path :
       {plain + "/inside.bmp", QString("/proc/zorven-test.bmp"), Path("no/such/folder.bmp")}) {
    const std::string failure =
        FailureOf([&] { WritePictureFile(path, picture, PictureFormat::Bmp); });
    EXPECT_EQ(failure.rfind("cannot write the file: ", 0), 0u) << failure;
    // There must be a reason after the prefix, whatever its wording.
    EXPECT_GT(failure.size(), std::string("cannot write the file: ").size()) << failure;
    EXPECT_FALSE(QFile::exists(path));
  }
  EXPECT_EQ(Contents(plain), "plain");
}

}  // namespace
}  // namespace zorven
