// zorven-extract --soft-edge: the soft cut-out of each output against the other picture, the very
// bytes the program's save writes, and the refusals of its options.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstring>

#include "engine/cutout/soft_cutout_png.h"
#include "engine/seed_fill.h"
#include "extract_process.h"
#include "file_bytes.h"
#include "files/picture_files.h"
#include "files/png_file.h"
#include "test_data.h"

namespace zorven {
namespace {

using test_support::Bytes;
using test_support::Outcome;
using test_support::RunExtract;
using test_support::TestDataPath;

// Runs the extract program with --soft-edge and compares the files, exit code and error text it
// leaves with what the engine gives in this process. The expected cut-outs come from the same
// photo, seed point and depth that go on the command line, so both sides must be changed together.
// Outputs go to the fixture's temporary directory, whose emptiness also shows that refused options
// wrote nothing.
const QString kPhoto = QString::fromStdString(TestDataPath("jpeg/testorig.jpg"));

// GoogleTest builds a new fixture for each test, so each one starts with an empty directory of its
// own. The check that nothing was written relies on this.
class SoftEdgeCliTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // A file that does not open records a failure, and the test goes on with an empty array.
  QByteArray Contents(const QString& name) const {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  }

  QTemporaryDir dir_;
};

// The PNG read back with Qt holds the cut-out's rows exactly.
void ExpectReadsBackAs(const QString& path, const SoftCutout& cutout) {
  // A file Qt cannot read gives a null image of size 0 x 0, so the size check stops the helper
  // before any row is touched. RGBA8888 keeps the bytes in the order R, G, B, A on every machine,
  // which lets whole rows be compared with memcmp.
  const QImage image = QImage(path, "png").convertToFormat(QImage::Format_RGBA8888);
  ASSERT_EQ(image.size(), QSize(cutout.Width(), cutout.Height()));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(cutout.Width()) * 4);
  for (int y = 0; y < cutout.Height(); ++y) {
    cutout.RgbaRow(y, row.data());
    ASSERT_EQ(0, std::memcmp(image.constScanLine(y), row.data(), row.size())) << "row " << y;
  }
}

TEST_F(SoftEdgeCliTest, EachOutputIsCutOutSoftlyAgainstTheOtherPicture) {
  Picture source = ReadPictureFileAnyFormat(kPhoto);
  Picture result(source.Width(), source.Height());
  SeedFill fill;
  // The fill runs once, ahead of the loop, because the edge width affects only the cut-outs made
  // from its two pictures.
  fill.RunSeedFill(Direction::SourceToResult, source, result, Point{0, 0}, 40);
  for (const int width : {kDefaultEdgeWidth, kMinEdgeWidth, 7, kMaxEdgeWidth}) {
    SCOPED_TRACE(width);
    QStringList arguments{"--pick",      "0,0",          "--depth",     "40",
                          "--soft-edge", "--source-out", Path("s.png"), "--result-out",
                          Path("r.png"), kPhoto};
    // The default width is left to the program, so that run also checks that its own default
    // equals kDefaultEdgeWidth.
    if (width != kDefaultEdgeWidth) arguments << "--edge-width" << QString::number(width);
    const Outcome o = RunExtract(arguments);
    // Stops the test here because the files of the width before are still in the directory and
    // would be compared instead.
    ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
    const SoftCutout source_cutout(source, result, width), result_cutout(result, source, width);
    EXPECT_EQ(Contents("s.png"), Bytes(EncodeSoftCutoutPng(source_cutout)));
    EXPECT_EQ(Contents("r.png"), Bytes(EncodeSoftCutoutPng(result_cutout)));
    ExpectReadsBackAs(Path("s.png"), source_cutout);
    ExpectReadsBackAs(Path("r.png"), result_cutout);
    // The edge did turn soft.
    EXPECT_NE(Contents("s.png"), Bytes(EncodePng(source, PngAlpha::WhiteTransparent)));
  }
}

TEST_F(SoftEdgeCliTest, HelpNamesTheOptions) {
  const Outcome o = RunExtract({"--help"});
  EXPECT_EQ(o.exit_code, 0);
  // The limits stand here as text, so a new range or default must be changed here as well.
  for (const char* text : {"--soft-edge", "--edge-width", "1 to 16", "default 3"}) {
    EXPECT_TRUE(o.out.contains(text)) << text;
  }
}

TEST_F(SoftEdgeCliTest, BadOptionsExitWithTwoAndOneLineBeforeAnyWork) {
  struct Case {
    QStringList arguments;
    QString message;
  };
  const QString png = Path("out.png");
  for (const Case& c : {
           // --transparent does not stand in for --soft-edge, and 0 and 17 lie just outside the
           // range at either end. The photo itself is readable, so each refusal comes from the
           // options.
           Case{{"--edge-width", "5", "--source-out", png, kPhoto},
                "--edge-width is the width of a soft edge: it needs --soft-edge"},
           Case{{"--transparent", "--edge-width", "5", "--source-out", png, kPhoto},
                "--edge-width is the width of a soft edge: it needs --soft-edge"},
           Case{{"--soft-edge", "--edge-width", "0", "--source-out", png, kPhoto},
                "--edge-width wants a whole number from 1 to 16, not \"0\""},
           Case{{"--soft-edge", "--edge-width", "17", "--source-out", png, kPhoto},
                "--edge-width wants a whole number from 1 to 16, not \"17\""},
           Case{{"--soft-edge", "--edge-width", "wide", "--source-out", png, kPhoto},
                "--edge-width wants a whole number from 1 to 16, not \"wide\""},
           Case{{"--soft-edge", "--source-out", png, "--result-out", Path("r.bmp"), kPhoto},
                "--soft-edge needs PNG outputs, but --result-out names \"" + Path("r.bmp") + "\""},
           Case{{"--soft-edge", "--transparent", "--source-out", Path("s.jpg"), kPhoto},
                "--soft-edge needs PNG outputs, but --source-out names \"" + Path("s.jpg") + "\""},
       }) {
    const Outcome o = RunExtract(c.arguments);
    EXPECT_EQ(o.exit_code, 2) << c.arguments.join(' ').toStdString();
    // Compares the whole error output, so a second line or a missing newline fails too.
    EXPECT_EQ(o.err, "zorven-extract: " + c.message + " (zorven-extract --help shows the usage)\n");
    // The cases share one directory, so a file left by one of them also fails those that follow.
    EXPECT_TRUE(QDir(dir_.path()).isEmpty()) << "nothing written";
  }
}

}  // namespace
}  // namespace zorven
