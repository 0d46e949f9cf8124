// Open Picture: the name tests, both loads, the messages and RESULT's sizing.

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSlider>
#include <QTemporaryDir>
#include <stdexcept>

#include "app/picture_dialogs.h"
#include "app_fixture.h"
#include "engine/canvas.h"
#include "engine/codecs/png_codec.h"
#include "engine/codecs/tiff_codec.h"
#include "engine/codecs/webp_codec.h"
#include "files/picture_files.h"
#include "picture_windows/picture_image.h"
#include "picture_writers.h"
#include "text_picture.h"
#include "toolkit/dialog_filter.h"

namespace zorven::test_support {
namespace {

const QString kNotAPictureName = "Please open a valid bitmap .BMP or .JPEG /JPG file";
const QString kLoadFailed = "Please use valid pictures with valid filenames ";

// The colour depends on both coordinates, so a shifted, mirrored or cropped picture does not pass
// for the right one. Pixel (2, 1), for instance, gets Rgb(14, 11, 93), since 2 ^ 1 is 3.
Picture Sample(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      p.SetPixel(x, y, Rgb(x * 7, y * 11, 90 + (x ^ y)));
  }
  return p;
}

// What the program itself reports for a file that cannot be read.
QString ReadError(const QString& path, PictureFormat format) {
  try {
    ReadPictureFile(path, format);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
  // Reached only when the read succeeded. ADD_FAILURE marks the test as failed without leaving the
  // function, which a function returning a value needs, so the caller goes on with an empty
  // reason.
  ADD_FAILURE() << path.toStdString() << " was read";
  return {};
}

// Goes through a real file because the writer takes a path. The file object is declared after the
// folder and so is destroyed first: the file is closed before its folder is removed.
QByteArray EncodedJpeg() {
  QTemporaryDir dir;
  const QString path = dir.filePath("x.jpg");
  WritePictureFile(path, Sample(40, 30), PictureFormat::Jpeg);
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// QByteArray copies the bytes here, so the result stays valid after the argument is gone.
QByteArray AsBytes(const Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

// An object on a transparent background, as a cut-out saved here or elsewhere holds it: the
// colours under alpha 0 are whatever the saving program left there.
const std::vector<std::string> kCutoutObject = {"......", "..ab..", ".bccb.", "..a#..", "......"};
Samples CutoutSamples() {
  const Picture object = PictureFromText(kCutoutObject);
  Samples s = MadeSamples(object.Width(), object.Height(), 4, 8);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      // Four samples per pixel, row after row: in this picture, six pixels wide, pixel (2, 1)
      // starts at (1 * 6 + 2) * 4 = 32.
      std::uint16_t* v = &s.values[(static_cast<std::size_t>(y) * s.width + x) * 4];
      const ColorValue c = object.Pixel(x, y);
      if (c == EmptyColor) {
        // Only alpha is cleared. The three colour samples keep what MadeSamples put there, so a
        // reader has to go by alpha to find the background.
        v[3] = 0;
      } else {
        v[0] = static_cast<std::uint16_t>(Red(c));
        v[1] = static_cast<std::uint16_t>(Green(c));
        v[2] = static_cast<std::uint16_t>(Blue(c));
        v[3] = 255;
      }
    }
  }
  return s;
}

QByteArray PngCutout() {
  return AsBytes(WritePng(CutoutSamples()));
}

// Each test gets a fresh temporary folder and steers the file dialog by queueing its answer before
// the handler runs. A path is the chosen file, nullopt is Cancel.
class OpenPictureTest : public AppTest {
 protected:
  QTemporaryDir dir;

  // Writes a picture under a name in the temporary folder (folders on the way are made).
  QString Write(const QString& name, const Picture& picture, PictureFormat format) {
    const QString path = dir.filePath(name);
    // A name may hold a folder of its own, as "pics.jpg/a.bmp" does, and the writer is given only
    // the finished path.
    QDir().mkpath(QFileInfo(path).path());
    WritePictureFile(path, picture, format);
    return path;
  }
  // Makes no folders, unlike Write, so the name must lie directly in the temporary folder. The
  // file is closed when the function returns, which puts all its bytes on disk before the path is
  // used.
  QString WriteBytes(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // click() runs the handler before it returns, so the answer must be queued first. The final
  // check proves that the dialog was really asked: on a disabled button click() does nothing and
  // the answer would stay in the queue.
  void Open(const std::optional<QString>& answer) {
    platform.file_answers.push_back(answer);
    form1.Button4->click();
    EXPECT_TRUE(platform.file_answers.empty());
  }
  // The button is disabled while a selection is offered; its handler copes with one all the same.
  void OpenWithSelection(const std::optional<QString>& answer) {
    ASSERT_FALSE(form1.Button4->isEnabled());
    platform.file_answers.push_back(answer);
    // Called directly because click() is ignored while the button is disabled.
    form1.Button4Click();
  }
};

TEST_F(OpenPictureTest, TheDialogOffersBitmapsAndJpegFiles) {
  Open(std::nullopt);
  ASSERT_EQ(platform.dialog_filters.size(), 1u);
  EXPECT_EQ(platform.dialog_filters[0], QString::fromLatin1(OpenPictureDialog1.filter));
}

TEST_F(OpenPictureTest, APngCutOutOpensAsItsObjectOnWhite) {
  Open(WriteBytes("cut.png", PngCutout()));
  EXPECT_TRUE(platform.messages.empty());
  // The text matches only if the pixels under alpha 0 come out as background rather than in the
  // colours stored there. RESULT is expected empty in the object's size, 6 by 5.
  EXPECT_EQ(TextFromPicture(source.Bitmap()), kCutoutObject);
  EXPECT_EQ(result.Bitmap(), Picture(6, 5));
}

// After the classic entries, one for PNG, TIFF and WebP; a name of those is read by its first
// bytes, whatever the case of its extension.
TEST_F(OpenPictureTest, TheLastFilterOffersPngTiffAndWebpEachReadByContent) {
  EXPECT_EQ(QtNameFilters(QString::fromLatin1(OpenPictureDialog1.filter)).last(),
            "PNG, TIFF and WebP pictures (*.png *.tif *.tiff *.webp)");
  const Samples rgba = MadeSamples(21, 13, 4, 8);
  const Bytes png = WritePng(rgba);
  const Bytes tiff = WriteTiff({MadeSamples(21, 13, 3, 16)}, TiffCompression::Lzw);
  const Bytes webp = WriteWebp(rgba, false);
  const QByteArray jpeg = EncodedJpeg();
  struct Case {
    const char* name;
    QByteArray bytes;
    Picture expected;
  };
  // Expected pictures come from the decoders themselves, so what is tested is the choice of
  // decoder. The last case holds JPEG data under a PNG name and must still open, as the content
  // decides within this group of names.
  for (const Case& c :
       {Case{"a.png", AsBytes(png), DecodePng(png)},
        Case{"b.TIF", AsBytes(tiff), DecodeTiff(tiff).picture},
        Case{"c.tiff", AsBytes(tiff), DecodeTiff(tiff).picture},
        Case{"d.webp", AsBytes(webp), DecodeWebp(webp)},
        Case{"photo.Png", jpeg, ReadPictureFile(WriteBytes("x.jpg", jpeg), PictureFormat::Jpeg)}}) {
    SCOPED_TRACE(c.name);
    // The messages gather over all rounds of the loop, so they are cleared for each case. The
    // filters are not, hence back() below.
    platform.messages.clear();
    Open(WriteBytes(c.name, c.bytes));
    EXPECT_EQ(platform.dialog_filters.back(), QString::fromLatin1(OpenPictureDialog1.filter));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(source.Bitmap(), c.expected);
    EXPECT_EQ(result.Bitmap(), Picture(c.expected.Width(), c.expected.Height()));
  }
}

// With nullopt the name is refused and no load is expected.
struct NameCase {
  const char* name;
  std::optional<PictureFormat> loads_as;
};
// GoogleTest finds this by argument type and uses it to show the parameter; without it a failing
// case would be listed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

class OpenByNameTest : public OpenPictureTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OpenByNameTest, TheNameAloneDecidesHowTheFileIsRead) {
  const NameCase& c = GetParam();
  const Picture picture = Sample(21, 13);
  // A refused name still gets a valid bitmap as content, so the refusal can come only from the
  // name.
  const QString path = Write(c.name, picture, c.loads_as.value_or(PictureFormat::Bmp));
  const Picture before = source.Bitmap();
  Open(path);
  if (c.loads_as) {
    EXPECT_TRUE(platform.messages.empty());
    // Compared with a second read of the file, not with the picture written, because JPEG does not
    // keep pixels exactly.
    EXPECT_EQ(source.Bitmap(), ReadPictureFile(path, *c.loads_as));
    EXPECT_EQ(result.Bitmap(), Picture(21, 13));
  } else {
    EXPECT_EQ(platform.messages, std::vector<QString>{kNotAPictureName});
    EXPECT_EQ(source.Bitmap(), before);
    EXPECT_FALSE(form1.Button16->isEnabled());
  }
}

// Extensions all in lower case or all in capitals are accepted, mixed ones such as "a.Jpg" are
// not.
INSTANTIATE_TEST_SUITE_P(Names, OpenByNameTest,
                         ::testing::Values(NameCase{"a.jpg", PictureFormat::Jpeg},
                                           NameCase{"a.JPG", PictureFormat::Jpeg},
                                           NameCase{"a.jpeg", PictureFormat::Jpeg},
                                           NameCase{"a.JPEG", PictureFormat::Jpeg},
                                           NameCase{"a.bmp", PictureFormat::Bmp},
                                           NameCase{"a.BMP", PictureFormat::Bmp},
                                           NameCase{"a.Jpg", std::nullopt},
                                           NameCase{"a.Bmp", std::nullopt},
                                           NameCase{"a.gif", std::nullopt}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "a.jpg" becomes "a_jpg". Case is kept, which keeps "a.jpg"
                           // and "a.JPG" apart.
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST_F(OpenPictureTest, ASuccessfulOpenKeepsThePairBeforeItForUndo) {
  const Picture before_source = source.Bitmap(), before_result = result.Bitmap();
  // What the open has to switch off is switched on first; otherwise the checks below would also
  // pass if it did nothing.
  form1.Button17->setEnabled(true);
  form1.CheckBox6 = form1.CheckBox7 = true;
  form1.TryAgainOffer();
  form1.Button6->setEnabled(true);
  Open(Write("new.bmp", Sample(30, 20), PictureFormat::Bmp));
  EXPECT_EQ(source.Bitmap(), Sample(30, 20));
  EXPECT_EQ(source.Image1->size(), QSize(30, 20));
  EXPECT_EQ(result.Image1->size(), QSize(30, 20));
  EXPECT_EQ(form1.UndoSource, before_source);
  EXPECT_EQ(form1.UndoResult, before_result);
  EXPECT_TRUE(form1.Button16->isEnabled());
  EXPECT_FALSE(form1.Button17->isEnabled());
  EXPECT_FALSE(form1.Button6->isEnabled());
  EXPECT_TRUE(form1.Button7->isHidden());
  EXPECT_FALSE(form1.CheckBox6);
  EXPECT_FALSE(form1.CheckBox7);

  // Undo brings back both pictures and also the image's earlier size, 353 by 300, then disables
  // itself and enables Button17.
  form1.Button16->click();
  EXPECT_EQ(source.Bitmap(), before_source);
  EXPECT_EQ(result.Bitmap(), before_result);
  EXPECT_EQ(source.Image1->size(), QSize(353, 300));
  EXPECT_FALSE(form1.Button16->isEnabled());
  EXPECT_TRUE(form1.Button17->isEnabled());
}

TEST_F(OpenPictureTest, ASmallerPictureLeavesResultEmptyAtTheNewSize) {
  DoubleClick(source, {5, 5});  // RESULT holds the sky now
  Open(Write("small.bmp", Sample(8, 6), PictureFormat::Bmp));
  EXPECT_EQ(result.Bitmap(), Picture(8, 6));
}

// With CheckBox1 off, each side of RESULT becomes the larger of its old and the new length. RESULT
// is 3 by 2 and the opened picture 2 by 4, giving 3 by 4: the old rows stay and two empty ones are
// added below.
TEST_F(OpenPictureTest, WithoutClearingResultOnlyGrows) {
  form1.CheckBox1 = false;
  SetPictures(PictureFromText({"aaa", "aaa"}), PictureFromText({"bbb", "bbb"}));
  Open(Write("tall.bmp", Sample(2, 4), PictureFormat::Bmp));
  EXPECT_EQ(TextFromPicture(result.Bitmap()),
            (std::vector<std::string>{"bbb", "bbb", "...", "..."}));
}

TEST_F(OpenPictureTest, CancelChangesNothing) {
  Drag(source, {10, 10}, {40, 40});
  // Taken after the drag, so it includes the selection as drawn; cancelling must leave that in
  // place too.
  const Picture framed = source.Bitmap();
  OpenWithSelection(std::nullopt);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(source.Bitmap(), framed);
  EXPECT_TRUE(form1.CheckBox3);
}

TEST_F(OpenPictureTest, ANameThatIsNoPictureStillErasesTheSelectionFirst) {
  // Taken before the drag. The source has to return to this state although the name is then
  // refused, which shows that the selection is removed before the name is tested.
  const Picture start = source.Bitmap();
  Drag(source, {10, 10}, {40, 40});
  OpenWithSelection(dir.filePath("notes.txt"));
  EXPECT_EQ(platform.messages, std::vector<QString>{kNotAPictureName});
  EXPECT_EQ(source.Bitmap(), start);
  EXPECT_FALSE(form1.CheckBox3);
  EXPECT_FALSE(form1.CheckBox4);
}

// The content is a function, so its bytes are made only when the test body runs. The format is the
// one whose reader has to give the reported reason.
struct BadFileCase {
  const char* name;
  std::function<QByteArray()> content;  // nullptr: no file at all
  PictureFormat format;
};
void PrintTo(const BadFileCase& c, std::ostream* os) {
  *os << c.name;
}

class BadFileTest : public OpenPictureTest, public ::testing::WithParamInterface<BadFileCase> {};

// A file that cannot be read leaves every picture, snapshot and Undo as it was; the windows are
// shown, COPY is disabled and Try Again reset.
TEST_P(BadFileTest, IsReportedWithTheReasonAndChangesNoPicture) {
  const BadFileCase& c = GetParam();
  const QString path = c.content ? WriteBytes(c.name, c.content()) : dir.filePath(c.name);
  const Picture before_source = source.Bitmap(), before_result = result.Bitmap();
  const Picture undo_source = form1.UndoSource;
  // Closed first, so that the visibility check below proves that opening shows the window again
  // even when the load fails.
  source.close();
  form1.TryAgainOffer();
  form1.Button6->setEnabled(true);
  Open(path);
  ASSERT_EQ(platform.messages.size(), 1u);
  // The expected reason comes from reading the same path again in the case's format. The size
  // check after it rules out an empty reason, which would satisfy the comparison alone.
  EXPECT_EQ(platform.messages[0], kLoadFailed + ReadError(path, c.format));
  EXPECT_GT(platform.messages[0].size(), kLoadFailed.size());
  EXPECT_EQ(source.Bitmap(), before_source);
  EXPECT_EQ(result.Bitmap(), before_result);
  EXPECT_EQ(form1.UndoSource, undo_source);
  EXPECT_FALSE(form1.Button16->isEnabled());
  EXPECT_TRUE(source.isVisible());
  EXPECT_FALSE(form1.Button6->isEnabled());
  EXPECT_TRUE(form1.Button7->isHidden());
  EXPECT_EQ(source.GetCanvas().pen.mode, PenMode::NotXor);  // the pen is still set up
}

// The JPEG data named .bmp fails because that name fixes the bitmap reader. The cut PNG keeps its
// first 60 bytes, well past the eight-byte signature, so it is still recognised as PNG and fails
// in decoding.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFileCase{"missing.bmp", nullptr, PictureFormat::Bmp},
        BadFileCase{"empty.jpg", [] { return QByteArray(); }, PictureFormat::Jpeg},
        BadFileCase{"text.bmp", [] { return QByteArray("just some words"); }, PictureFormat::Bmp},
        BadFileCase{"truncated.jpg", [] { return EncodedJpeg().left(400); }, PictureFormat::Jpeg},
        BadFileCase{"jpeg_named.bmp", [] { return EncodedJpeg(); }, PictureFormat::Bmp},
        BadFileCase{"truncated.png", [] { return PngCutout().left(60); }, PictureFormat::Png}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

TEST_F(OpenPictureTest, ABitmapInAFolderNamedLikeAJpegLoadsAfterTheJpegLoadFails) {
  const Picture before_source = source.Bitmap(), before_result = result.Bitmap();
  // The whole path is tested, folders included: ".jpg" in the folder name brings on a JPEG load
  // and ".bmp" a bitmap load. The first fails with the one message, the second succeeds.
  const QString path = Write("pics.jpg/a.bmp", Sample(9, 7), PictureFormat::Bmp);
  Open(path);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].startsWith(kLoadFailed));
  EXPECT_EQ(source.Bitmap(), Sample(9, 7));
  // The failed load took no snapshot.
  EXPECT_EQ(form1.UndoSource, before_source);
  // Undo holds the pair from before the open, just as after an open with a single load.
  EXPECT_EQ(form1.UndoResult, before_result);
}

TEST_F(OpenPictureTest, AJpegWhoseNameAlsoNamesABitmapShowsTheJpeg) {
  // Both extensions occur in the name, so both loads are tried. The bitmap load reports its
  // failure and must not disturb the picture that the JPEG load provides.
  const QString path = Write("holiday.bmp.jpg", Sample(16, 16), PictureFormat::Jpeg);
  Open(path);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], kLoadFailed + ReadError(path, PictureFormat::Bmp));
  EXPECT_EQ(source.Bitmap(), ReadPictureFile(path, PictureFormat::Jpeg));
}

TEST_F(OpenPictureTest, ThePenFollowsTheModeAndIsFresh) {
  // A pen with the wrong colour, width and mode, so that any setting left over from before the
  // open shows up.
  source.GetCanvas().pen = Pen{Rgb(1, 2, 3), 9, PenMode::Copy};
  Open(Write("a.bmp", Sample(5, 5), PictureFormat::Bmp));
  EXPECT_EQ(source.GetCanvas().pen.mode, PenMode::NotXor);
  EXPECT_EQ(source.GetCanvas().pen.color, Rgb(0, 0, 0));
  EXPECT_EQ(source.GetCanvas().pen.width, 1);

  ChooseMode(form1.RadioButton2);
  source.GetCanvas().pen.width = 9;
  Open(Write("b.bmp", Sample(5, 5), PictureFormat::Bmp));
  EXPECT_EQ(source.GetCanvas().pen.mode, PenMode::Copy);
  EXPECT_EQ(source.GetCanvas().pen.color, EmptyColor);
  // The drawing modes draw in the track bar's width, also on a newly opened picture.
  EXPECT_EQ(source.GetCanvas().pen.width, form1.TrackBar1->value());
}

TEST_F(OpenPictureTest, FreeDrawStrokesOnAnOpenedPictureTakeTheTrackBarsWidth) {
  ChooseMode(form1.RadioButton2);
  // Set before the open, so the width has to carry over to the new picture's pen.
  form1.TrackBar1->setValue(4);
  const Picture opened = Sample(30, 20);
  Open(Write("a.bmp", opened, PictureFormat::Bmp));
  Drag(source, {3, 10}, {25, 10});
  Picture expected = opened;
  // The expected picture is made by drawing the same line directly on a copy, with the pen that
  // this mode should have: EmptyColor, the track bar's width and Copy.
  Canvas canvas(expected);
  canvas.pen = {EmptyColor, 4, PenMode::Copy};
  canvas.Line({3, 10}, {25, 10});
  EXPECT_EQ(source.Bitmap(), expected);
}

TEST_F(OpenPictureTest, PickPointsAndTheActiveWindowStay) {
  Click(result, {40, 30});
  Open(Write("a.bmp", Sample(5, 5), PictureFormat::Bmp));
  // The label keeps the clicked x coordinate, 40, although the new picture is only 5 pixels wide.
  EXPECT_EQ(form1.Label6, "40");
  EXPECT_FALSE(form1.CheckBox9);
}

}  // namespace
}  // namespace zorven::test_support
