// zorven-extract over batches: output name patterns, refusals before any work, PNG cut-outs, a
// bad file among good ones, and the progress lines on a terminal.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>

#include "extract_process.h"
#include "files/picture_files.h"
#include "hand_made_bmp.h"
#include "test_data.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::Outcome;
using test_support::PictureFromText;
using test_support::RunExtract;
using test_support::TextFromPicture;
using Rows = std::vector<std::string>;

const Rows kPictureA = {"aab", "abb"};
const Rows kPictureB = {"bba", "baa"};

// Runs in a folder of its own, with inputs named relative to it as a user at a shell names them.
class ExtractBatchTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // The content is BMP whatever the name says, so noext and page.gif below are readable bitmaps.
  // Folders in the name are created first.
  void WriteInput(const QString& name, const Rows& rows) const {
    QDir(dir_.path()).mkpath(QFileInfo(name).path());
    WritePictureFile(Path(name), PictureFromText(rows), PictureFormat::Bmp);
  }
  // Reads without relying on the extension, so any output can be compared as rows of letters.
  Rows Read(const QString& name) const {
    return TextFromPicture(ReadPictureFileAnyFormat(Path(name)));
  }
  // The temporary folder is the working directory of the program, which makes relative names and
  // patterns resolve inside it.
  Outcome Run(const QStringList& arguments) const { return RunExtract(arguments, dir_.path()); }
  // Every file under the folder, by its name relative to it.
  QStringList Files() const {
    QStringList files;
    for (QDirIterator it(dir_.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
      files << QDir(dir_.path()).relativeFilePath(it.next());
    // QDirIterator promises no order, so the names are sorted to compare with a fixed list.
    files.sort();
    return files;
  }

  // A new folder for each test, deleted with its contents when the test ends.
  QTemporaryDir dir_;
};

// The outputs stand in the order of the inputs. The second input has two dots: its stem is b.c and
// its extension bmp.
struct PatternCase {
  const char* name;
  QString pattern;
  QStringList outputs;  // for the inputs a.bmp and sub/b.c.bmp
};

void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << c.name;
}

class PatternTest : public ExtractBatchTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, EachInputGetsItsOwnOutput) {
  const PatternCase& c = GetParam();
  WriteInput("a.bmp", kPictureA);
  WriteInput("sub/b.c.bmp", kPictureB);
  // Without --pick nothing is extracted, so each --source-out file must hold the pixels of its
  // input unchanged.
  const Outcome o = Run({"--source-out", c.pattern, "a.bmp", "sub/b.c.bmp"});
  ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
  EXPECT_EQ(Read(c.outputs[0]), kPictureA);
  EXPECT_EQ(Read(c.outputs[1]), kPictureB);
  // The whole folder is compared, so a stray or misplaced file fails the test as well as a missing
  // one.
  QStringList expected = c.outputs + QStringList{"a.bmp", "sub/b.c.bmp"};
  expected.sort();
  EXPECT_EQ(Files(), expected);
}

// The input a.bmp has no folder part, yet {dir} must still give a path beside it: a-clean.bmp, or
// bmp/a.bmp where {ext} names a folder.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternTest,
                         ::testing::Values(PatternCase{"stem_into_a_new_folder",
                                                       "out/{stem}.bmp",
                                                       {"out/a.bmp", "out/b.c.bmp"}},
                                           PatternCase{"beside_each_input",
                                                       "{dir}/{stem}-clean.{ext}",
                                                       {"a-clean.bmp", "sub/b.c-clean.bmp"}},
                                           PatternCase{"a_folder_beside_each_input",
                                                       "{dir}/{ext}/{stem}.bmp",
                                                       {"bmp/a.bmp", "sub/bmp/b.c.bmp"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtractBatchTest, NamesThatCannotAllBeWrittenAreRefusedBeforeAnyWork) {
  WriteInput("a.bmp", kPictureA);
  WriteInput("sub/a.bmp", kPictureB);
  WriteInput("noext", kPictureB);
  struct Case {
    QStringList arguments;
    QString message;
  };
  for (const Case& c : {
           Case{{"--result-out", "r.png", "a.bmp", "noext"},
                "r.png would be written twice: by --result-out for a.bmp and by --result-out for "
                "noext"},
           Case{{"--result-out", "out/{stem}.png", "a.bmp", "sub/a.bmp"},
                "out/a.png would be written twice: by --result-out for a.bmp and by --result-out "
                "for sub/a.bmp"},
           Case{{"--source-out", "{stem}.png", "--result-out", "./{stem}.png", "a.bmp"},
                "./a.png would be written twice: by --source-out for a.bmp and by --result-out for "
                "a.bmp"},
           Case{{"--source-out", "sub/{stem}.bmp", "a.bmp", "sub/a.bmp"},
                "--source-out for a.bmp would write over the INPUT sub/a.bmp (outputs in a "
                "folder of their own, such as 'clean/{stem}.{ext}', never meet the INPUTs)"},
           Case{{"--result-out", "{name}.png", "a.bmp"},
                "--result-out has the unknown placeholder {name} (there are {dir}, {stem} and "
                "{ext})"},
           Case{{"--source-out", "{stem}.{ext}.tmp", "a.bmp"},
                "--source-out must name a .bmp, .jpg, .jpeg or .png file, not \"a.bmp.tmp\""},
           Case{{"--pick", "0,0", "a.bmp", "noext"},
                "nothing would be written: give --source-out, --result-out or both"},
           Case{{"--transparent", "--source-out", "{stem}.png", "--result-out", "{stem}.jpg",
                 "a.bmp"},
                "--transparent needs PNG outputs, but --result-out names \"a.jpg\""},
           Case{{"--transparent", "--source-out", "{stem}.bmp", "a.bmp"},
                "--transparent needs PNG outputs, but --source-out names \"a.bmp\""},
       }) {
    const Outcome o = Run(c.arguments);
    EXPECT_EQ(o.exit_code, 2) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(o.err, "zorven-extract: " + c.message + " (zorven-extract --help shows the usage)\n");
    EXPECT_EQ(Files(), (QStringList{"a.bmp", "noext", "sub/a.bmp"})) << "nothing written";
  }
}

// A shell's scans/* lists an earlier run's outputs as well: written beside the pages, they are
// INPUTs of the second run, which is refused, pointing to a folder of their own; there (as the
// help's example writes them) the run goes again any number of times.
TEST_F(ExtractBatchTest, ARunAgainOverTheSameFolderNeedsOutputsInAFolderOfTheirOwn) {
  WriteInput("scans/a.bmp", kPictureA);
  WriteInput("scans/b.bmp", kPictureB);
  const auto run_over_scans = [this](const QString& pattern) {
    QStringList arguments{"--pick", "0,0", "--source-out", pattern};
    for (const QString& file : Files()) {
      if (file.startsWith("scans/")) arguments << file;
    }
    return Run(arguments);
  };
  for (int run = 0; run < 3; ++run) {
    const Outcome o = run_over_scans("clean/{stem}.{ext}");
    EXPECT_EQ(o.exit_code, 0) << o.err.toStdString();
  }
  EXPECT_EQ(Files(), (QStringList{"clean/a.bmp", "clean/b.bmp", "scans/a.bmp", "scans/b.bmp"}));

  ASSERT_EQ(run_over_scans("{dir}/{stem}-clean.{ext}").exit_code, 0);
  const Outcome again = run_over_scans("{dir}/{stem}-clean.{ext}");
  EXPECT_EQ(again.exit_code, 2);
  EXPECT_TRUE(again.err.contains("for scans/a.bmp would write over the INPUT scans/a-clean.bmp"))
      << again.err.toStdString();
  EXPECT_TRUE(again.err.contains("a folder of their own, such as 'clean/{stem}.{ext}'"))
      << again.err.toStdString();
}

// Where {ext} gives an output its extension, an input without one, or with one that is written
// in no format, fails alone; the others are written.
TEST_F(ExtractBatchTest, AnInputWithoutAnExtensionForExtFailsAlone) {
  WriteInput("a.bmp", kPictureA);
  WriteInput("noext", kPictureB);
  WriteInput("page.gif", kPictureB);  // a bitmap by its content
  // The name r/{stem}.png needs no extension and could be made for all three inputs. Still only
  // r/a.png may exist: an input that fails for one output gets neither.
  const Outcome o = Run({"--source-out", "{dir}/{stem}-clean.{ext}", "--result-out", "r/{stem}.png",
                         "a.bmp", "noext", "page.gif"});
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_EQ(o.err,
            "zorven-extract: noext: it has no extension for the {ext} of --source-out\n"
            "zorven-extract: page.gif: its extension .gif, the {ext} of --source-out, is not "
            ".bmp, .jpg, .jpeg or .png\n");
  EXPECT_EQ(Files(), (QStringList{"a-clean.bmp", "a.bmp", "noext", "page.gif", "r/a.png"}));
}

// A leading dot marks a hidden file and starts no extension: .scan is all stem, and its outputs
// are named after it, not after an extension.
TEST_F(ExtractBatchTest, AHiddenInputIsAllStem) {
  WriteInput(".scan", kPictureA);
  WriteInput("sub/.page.bmp", kPictureB);
  // In sub/.page.bmp the first dot belongs to the stem and the last one starts the extension,
  // which gives the stem .page.
  const Outcome named = Run({"--source-out", "out/{stem}.bmp", ".scan", "sub/.page.bmp"});
  ASSERT_EQ(named.exit_code, 0) << named.err.toStdString();
  EXPECT_EQ(Read("out/.scan.bmp"), kPictureA);
  EXPECT_EQ(Read("out/.page.bmp"), kPictureB);
  // This is the name that would result if .scan were split into an empty stem and the extension
  // scan. The check for -clean.scan below guards against the same split.
  EXPECT_FALSE(QFile::exists(Path("out/.bmp")));

  const Outcome with_ext = Run({"--source-out", "{dir}/{stem}-clean.{ext}", ".scan"});
  EXPECT_EQ(with_ext.exit_code, 1);
  EXPECT_EQ(with_ext.err,
            "zorven-extract: .scan: it has no extension for the {ext} of --source-out\n");
  EXPECT_FALSE(QFile::exists(Path("-clean.scan")));
}

// PNG outputs are whole pictures, opaque; with --transparent, alpha 0 exactly where the picture
// is white (emptied), while near-white pixels stay opaque.
TEST_F(ExtractBatchTest, PngOutputsWithAndWithoutTransparency) {
  // The pick at 0, 0 with depth 20 takes both a pixels and the A. The w pixels are near-white and
  // stay in SOURCE, where they must not be mistaken for emptied ones.
  WriteInput("in.bmp", {"aAw", "aww"});
  const Picture source_after = PictureFromText({"..w", ".ww"});
  const Picture result_after = PictureFromText({"aA.", "a.."});
  for (const bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    QStringList arguments{"--pick", "0,0",          "--depth", "20",    "--source-out",
                          "s.png",  "--result-out", "r.png",   "in.bmp"};
    if (transparent) arguments << "--transparent";
    const Outcome o = Run(arguments);
    ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
    for (const auto& [name, expected] :
         {std::pair{"s.png", &source_after}, std::pair{"r.png", &result_after}}) {
      const QImage image(Path(name), "png");
      ASSERT_EQ(image.size(), QSize(3, 2)) << name;
      // Without --transparent the PNG has no alpha channel at all, not merely one filled with 255.
      EXPECT_EQ(image.hasAlphaChannel(), transparent) << name;
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
          const QRgb pixel = image.pixel(x, y);
          const bool emptied = expected->Pixel(x, y) == EmptyColor;
          // Only an emptied pixel in a transparent run gets alpha 0. The w pixels must have 255 in
          // both runs.
          EXPECT_EQ(qAlpha(pixel), transparent && emptied ? 0 : 255) << name << " " << x << y;
          // No colour is required of a fully transparent pixel, so the comparison below is skipped
          // for it.
          if (qAlpha(pixel) == 0) continue;
          EXPECT_EQ(Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), expected->Pixel(x, y))
              << name << " " << x << "," << y;
        }
      }
    }
  }
}

// Every file is processed: the good ones are written, each failure is named once, and the exit
// status says that something failed.
TEST_F(ExtractBatchTest, ABadFileAmongGoodOnesIsNamedAndTheOthersAreWritten) {
  WriteInput("a.bmp", kPictureA);
  // One pixel only, so --pick 0,1 falls outside this picture while it fits the others.
  WriteInput("small.bmp", {"a"});
  WriteInput("b.bmp", kPictureB);
  WriteInput("c.bmp", kPictureA);
  QFile damaged(Path("damaged.jpg"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  const std::vector<std::uint8_t> jpeg = test_support::ReadTestFile("jpeg/testorig.jpg");
  // Only the first 3000 bytes are written, so the JPEG data breaks off early. That must count as a
  // failure, not give a partly decoded picture.
  damaged.write(reinterpret_cast<const char*>(jpeg.data()), 3000);
  damaged.close();
  ASSERT_TRUE(QDir(dir_.path()).mkpath("out/c.bmp"));  // a folder where c's output would go

  const Outcome o = Run({"--pick", "0,1", "--depth", "20", "--result-out", "out/{stem}.bmp",
                         "a.bmp", "damaged.jpg", "small.bmp", "b.bmp", "c.bmp"});
  EXPECT_EQ(o.exit_code, 1);
  const QStringList lines = o.err.split('\n');
  // Three failures and the empty piece after the last newline make four. Being named in the order
  // of the arguments, they can be checked by position.
  ASSERT_EQ(lines.size(), 4) << o.err.toStdString();
  EXPECT_EQ(lines[0], "zorven-extract: damaged.jpg: JPEG: Premature end of JPEG file");
  EXPECT_EQ(lines[1], "zorven-extract: small.bmp: --pick 0,1 lies outside the 1 x 1 picture");
  // Only the beginning is compared, because the rest is the reason for the failed write.
  EXPECT_TRUE(lines[2].startsWith("zorven-extract: out/c.bmp: cannot write the file: "))
      << lines[2].toStdString();
  EXPECT_EQ(lines[3], "");
  // The pick at 0, 1 is an a in a.bmp and a b in b.bmp: the colour is taken anew from each
  // picture, not carried over from the first.
  EXPECT_EQ(Read("out/a.bmp"), (Rows{"aa.", "a.."}));
  EXPECT_EQ(Read("out/b.bmp"), (Rows{"bb.", "b.."}));
  // A file that fails leaves no output behind, not even an empty one.
  EXPECT_FALSE(QFile::exists(Path("out/damaged.bmp")));
  EXPECT_FALSE(QFile::exists(Path("out/small.bmp")));
}

// A picture at the size limit (16384 x 8192 pixels, 512 MB in memory) from a file of 1 MB: short
// of memory for it, or for its RESULT beside it, it fails alone and the batch goes on.
TEST_F(ExtractBatchTest, RunningOutOfMemoryIsThatFilesFailure) {
  WriteInput("a.bmp", kPictureA);
  WriteWholeFile(Path("huge.bmp"), test_support::OneColourRleBmp(16384, 8192, Rgb(90, 90, 90)));
  WriteInput("b.bmp", kPictureB);
  // The picture's 512 MB are over the 256 MB allowed for one block, and together with a RESULT of
  // the same size they make 1024 MB, over the 768 MB of address space. The two small pictures fit
  // easily.
  const Outcome o = test_support::RunProgramWithMemoryLimit(
      ZORVEN_EXTRACT_PATH,
      {"--pick", "0,1", "--depth", "20", "--result-out", "out/{stem}.bmp", "a.bmp", "huge.bmp",
       "b.bmp"},
      {.address_space_mb = 768, .largest_block_mb = 256}, dir_.path());
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_EQ(o.err, "zorven-extract: huge.bmp: not enough memory for it\n");
  EXPECT_EQ(Read("out/a.bmp"), (Rows{"aa.", "a.."}));
  // The input b.bmp comes after the huge one, so its output shows that the program survived the
  // failed allocation and went on.
  EXPECT_EQ(Read("out/b.bmp"), (Rows{"bb.", "b.."}));
  EXPECT_FALSE(QFile::exists(Path("out/huge.bmp")));
}

TEST_F(ExtractBatchTest, OnATerminalEachFileGetsAProgressLineUnlessQuiet) {
  WriteInput("a.bmp", kPictureA);
  WriteInput("b.bmp", kPictureB);
  // Full paths, because these runs are not given the temporary folder to work in.
  const QString a = Path("a.bmp"), missing = Path("missing.bmp"), b = Path("b.bmp");
  const QStringList arguments{"--source-out", Path("out/{stem}.bmp"), a, missing, b};
  const QString failure =
      "zorven-extract: " + missing + ": cannot open the file: No such file or directory\n";

  // On a terminal the messages and the progress lines arrive in one stream, so out holds both. The
  // failure is printed before the progress line of its own file, and a failed file still counts,
  // so b.bmp is number 3 of 3.
  const Outcome shown = test_support::RunExtractOnTerminal(arguments);
  EXPECT_EQ(shown.exit_code, 1);
  EXPECT_EQ(shown.out, "[1/3] " + a + " done\n" + failure + "[2/3] " + missing + " failed\n" +
                           "[3/3] " + b + " done\n");

  // Quiet drops the progress lines only; the failure is still reported and the exit status stays
  // 1.
  const Outcome quiet = test_support::RunExtractOnTerminal(QStringList{"--quiet"} + arguments);
  EXPECT_EQ(quiet.exit_code, 1);
  EXPECT_EQ(quiet.out, failure);

  // This is the third run over the same outputs. Since missing.bmp is the only failure reported,
  // writing over an output from an earlier run is no error.
  const Outcome piped = RunExtract(arguments);
  EXPECT_EQ(piped.exit_code, 1);
  EXPECT_EQ(piped.err, failure) << "no progress lines into a pipe";
  EXPECT_EQ(Read("out/b.bmp"), kPictureB);
}

}  // namespace
}  // namespace zorven
