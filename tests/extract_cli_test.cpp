// zorven-extract run as a user runs it: the built program, its exit status, its messages and the
// files it writes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "engine/point.h"
#include "extract_process.h"
#include "files/picture_files.h"
#include "reference_seed_fill.h"
#include "test_data.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::Outcome;
using test_support::PictureFromText;
using test_support::RunExtract;
using test_support::TestDataPath;
using test_support::TextFromPicture;
using Rows = std::vector<std::string>;

using test_support::Outcome;
using test_support::PictureFromText;
using test_support::RunExtract;
// 'e' is near white: a whole-image move with white as reference at depth 20 would take it.
const Rows kSource = {"aab#ae", "aAb#bb", "bbb#cc"};

// Each test gets its own temporary folder holding in.bmp, drawn from kSource. Tests run the
// program through RunExtract on paths made by Path, then turn the written pictures back into rows
// of letters, so that results can be compared with kSource position by position.
class ExtractCliTest : public ::testing::Test {
 protected:
  // BMP keeps exact colours, which JPEG would not, so the letters survive being written and read
  // back.
  void SetUp() override {
    input_ = Path("in.bmp");
    WritePictureFile(input_, PictureFromText(kSource), PictureFormat::Bmp);
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  Rows Read(const QString& name) const {
    return TextFromPicture(ReadPictureFileAnyFormat(Path(name)));
  }
  // Lists plain files only, not folders. Right after SetUp that is just in.bmp.
  QStringList Outputs() const { return QDir(dir_.path()).entryList(QDir::Files); }

  // Deleted with its contents when the fixture is destroyed, so nothing passes from one test to
  // the next.
  QTemporaryDir dir_;
  QString input_;
};

// One run over in.bmp: the extra options and the rows expected in both outputs. A pixel that moves
// becomes '.' in source_after and shows its letter at the same place in result_after.
struct ExtractCase {
  const char* name;
  QStringList options;
  Rows source_after;
  Rows result_after;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes; it must stay in the namespace of ExtractCase for that.
void PrintTo(const ExtractCase& c, std::ostream* os) {
  *os << c.name;
}

class ExtractCaseTest : public ExtractCliTest, public ::testing::WithParamInterface<ExtractCase> {};

TEST_P(ExtractCaseTest, MovesWhatDoubleClicksWouldMove) {
  const ExtractCase& c = GetParam();
  const Outcome o = RunExtract(c.options + QStringList{"--source-out", Path("s.bmp"),
                                                       "--result-out", Path("r.bmp"), input_});
  // Stops the test on failure, since the output files read below may not exist then.
  ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
  EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
  EXPECT_EQ(Read("s.bmp"), c.source_after);
  EXPECT_EQ(Read("r.bmp"), c.result_after);
}

// In fill_from_one_pick the pick at 0,0 takes 'a' and the neighbouring 'A', but not the 'a' at 4,0
// behind the 'b' and '#' columns; whole_image_crosses_barriers takes that one too. In the last
// case the second pick lands on an emptied pixel: if its colour served as reference, the 'e' at
// 5,0 would go as well. The names become part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Extract, ExtractCaseTest,
    ::testing::Values(ExtractCase{"convert_only", {}, kSource, {"......", "......", "......"}},
                      ExtractCase{"fill_from_one_pick",
                                  {"--pick", "0,0", "--depth", "20"},
                                  {"..b#ae", "..b#bb", "bbb#cc"},
                                  {"aa....", "aA....", "......"}},
                      ExtractCase{"fill_at_depth_one_takes_one_colour",
                                  {"--pick", "0,0", "--depth", "1"},
                                  {"..b#ae", ".Ab#bb", "bbb#cc"},
                                  {"aa....", "a.....", "......"}},
                      ExtractCase{"picks_run_in_turn",
                                  {"--pick", "0,0", "--pick", "0,2", "--depth", "20"},
                                  {"...#ae", "...#bb", "...#cc"},
                                  {"aab...", "aAb...", "bbb..."}},
                      ExtractCase{"whole_image_crosses_barriers",
                                  {"--whole-image", "--pick", "1,1", "--depth", "20"},
                                  {"..b#.e", "..b#bb", "bbb#cc"},
                                  {"aa..a.", "aA....", "......"}},
                      ExtractCase{
                          "a_pick_on_an_emptied_pixel_moves_nothing",
                          {"--whole-image", "--pick", "0,0", "--pick", "0,0", "--depth", "20"},
                          {"..b#.e", "..b#bb", "bbb#cc"},
                          {"aa..a.", "aA....", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtractCliTest, OnAPhotographEachPickMovesWhatTheStepByStepFillMoves) {
  // The model fill and the whole-image rule written out pixel by pixel, on the decoded photo.
  const QString photo = QString::fromStdString(TestDataPath("jpeg/testorig.jpg"));
  // The cases are a single pick, two picks in turn, and the same pick twice in whole-image mode,
  // where the second finds its pixel already emptied.
  struct Case {
    std::vector<Point> picks;
    std::int32_t depth;
    bool whole_image;
  };
  for (const Case& c : {Case{{{100, 20}}, 30, false}, Case{{{10, 140}, {200, 10}}, 12, false},
                        Case{{{100, 20}, {100, 20}}, 25, true}}) {
    // Decoded afresh for each case because the model empties pixels in it. After the last pick,
    // source and result are the expected outputs.
    Picture source = ReadPictureFileAnyFormat(photo);
    Picture result(source.Width(), source.Height());
    test_support::ReferenceSeedFill model;
    QStringList arguments{"--depth", QString::number(c.depth)};
    if (c.whole_image) arguments << "--whole-image";
    // Each pick goes onto the command line and is played on the model at once, so later picks see
    // what earlier ones emptied.
    for (const Point pick : c.picks) {
      arguments << "--pick" << QString("%1,%2").arg(pick.X).arg(pick.Y);
      // Held by value: the scan below empties the picked pixel itself, and the pixels after it
      // must still be compared with its former colour.
      const ColorValue ref = source.Pixel(pick.X, pick.Y);
      // With EmptyColor as reference the scan would go after near-white pixels of the photo.
      if (ref == EmptyColor) continue;
      if (!c.whole_image) {
        model.RunSeedFill(source, result, pick.X, pick.Y, c.depth);
        continue;
      }
      for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
          if (!WholeImageMatches(source.Pixel(x, y), ref, c.depth)) continue;
          // Copy first, then empty; in the other order result would receive EmptyColor.
          result.SetPixel(x, y, source.Pixel(x, y));
          source.SetPixel(x, y, EmptyColor);
        }
      }
    }
    const Outcome o = RunExtract(arguments + QStringList{"--source-out", Path("s.bmp"),
                                                         "--result-out", Path("r.bmp"), photo});
    ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
    // BMP loses nothing, so the outputs can be held against the model pixel for pixel.
    const Picture source_out = ReadPictureFile(Path("s.bmp"), PictureFormat::Bmp);
    const Picture result_out = ReadPictureFile(Path("r.bmp"), PictureFormat::Bmp);
    EXPECT_EQ(source_out, source) << arguments.join(' ').toStdString();
    EXPECT_EQ(result_out, result) << arguments.join(' ').toStdString();
    // If neither the program nor the model moved a pixel, the two comparisons above would pass
    // without showing anything.
    EXPECT_FALSE(result_out == Picture(source.Width(), source.Height())) << "something moved";
  }
}

TEST_F(ExtractCliTest, TheDefaultDepthIs60) {
  // Red 60 away from the pick's colour moves in the whole-image mode, 61 away does not.
  const test_support::Legend legend = {{'.', EmptyColor},
                                       {'x', Rgb(100, 100, 100)},
                                       {'y', Rgb(160, 100, 100)},
                                       {'z', Rgb(161, 100, 100)}};
  WritePictureFile(input_, PictureFromText({"xyz"}, legend), PictureFormat::Bmp);
  // No --depth here: passing one would hide the default.
  const Outcome o =
      RunExtract({"--whole-image", "--pick", "0,0", "--source-out", Path("s.bmp"), input_});
  ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
  // A default of 59 would leave y behind, and one of 61 would take z as well.
  EXPECT_EQ(TextFromPicture(ReadPictureFileAnyFormat(Path("s.bmp")), legend), Rows{"..z"});
}

TEST_F(ExtractCliTest, HelpExplainsTheOptionsWithAnExample) {
  const Outcome o = RunExtract({"--help"});
  EXPECT_EQ(o.exit_code, 0);
  // Looks for fragments only, so the wording and layout around them can change, but an option
  // missing from the help fails here.
  for (const char* text :
       {"--pick", "--depth", "--whole-image", "--source-out", "--result-out", "--transparent",
        "--quiet", "--version", "{dir}", "{stem}", "{ext}", "'{dir}/{stem}-clean.{ext}'",
        "'clean/{stem}.{ext}' scans/*", "no trailing slash", "with no dot", "INPUT...", "Examples",
        "Exit status"}) {
    EXPECT_TRUE(o.out.contains(text)) << text;
  }
}

TEST_F(ExtractCliTest, VersionNamesTheToolAndItsVersion) {
  for (const char* option : {"--version", "-v"}) {
    const Outcome o = RunExtract({option});
    EXPECT_EQ(o.exit_code, 0) << option;
    // ZORVEN_VERSION must expand to a string literal, as it is joined to the literals on either
    // side at compile time.
    EXPECT_EQ(o.out, "zorven-extract " ZORVEN_VERSION "\n") << option;
  }
}

TEST_F(ExtractCliTest, BadArgumentsExitWithTwoAndOneLinePointingToTheHelp) {
  struct Case {
    QStringList arguments;
    QString message;
  };
  // 0 and 257 lie one step outside the accepted range. The last case has a valid pick but names no
  // output, which counts as a usage error too.
  for (const Case& c : {
           Case{{}, "no INPUT picture given"},
           Case{{"--depth", "0", input_}, "--depth wants a whole number from 1 to 256, not \"0\""},
           Case{{"--depth", "257", input_},
                "--depth wants a whole number from 1 to 256, not \"257\""},
           Case{{"--depth", "deep", input_},
                "--depth wants a whole number from 1 to 256, not \"deep\""},
           Case{{"--pick", "5", input_}, "--pick wants X,Y with two whole numbers, not \"5\""},
           Case{{"--pick", "a,b", input_}, "--pick wants X,Y with two whole numbers, not \"a,b\""},
           Case{{"--source-out", Path("out.gif"), input_},
                "--source-out must name a .bmp, .jpg, .jpeg or .png file, not \"" +
                    Path("out.gif") + "\""},
           Case{{"--bogus", input_}, "Unknown option 'bogus'."},
           Case{{"--pick", "0,0", input_},
                "nothing would be written: give --source-out, --result-out or both"},
       }) {
    const Outcome o = RunExtract(c.arguments);
    EXPECT_EQ(o.exit_code, 2) << c.arguments.join(' ').toStdString();
    // Compares the whole text, so a second line of output would fail as well.
    EXPECT_EQ(o.err, "zorven-extract: " + c.message + " (zorven-extract --help shows the usage)\n");
    EXPECT_EQ(Outputs(), QStringList{"in.bmp"}) << "nothing written";
  }
}

TEST_F(ExtractCliTest, UnreadableInputsExitWithOneAndNameTheFileAndTheReason) {
  QFile damaged(Path("damaged.jpg"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  const std::vector<std::uint8_t> jpeg = test_support::ReadTestFile("jpeg/testorig.jpg");
  // The first 3000 bytes keep the start of the JPEG, so the file is still recognised as one and
  // fails in decoding. The test photo must be at least that long, because write takes the bytes
  // straight from data().
  damaged.write(reinterpret_cast<const char*>(jpeg.data()), 3000);
  // Closing flushes the buffered bytes to disk before the program opens the file.
  damaged.close();
  struct Case {
    QString input;
    QString reason;
  };
  // The arguments are valid in all these cases, so the status is 1 and not the 2 of a usage error.
  for (const Case& c : {
           Case{Path("missing.bmp"), "cannot open the file: No such file or directory"},
           Case{Path("damaged.jpg"), "JPEG: Premature end of JPEG file"},
           Case{dir_.path(), "it is a folder, not a picture file"},
           Case{QString::fromStdString(TestDataPath("bmpsuite/EXPECTED.tsv")),
                "it is not a BMP, JPEG, PNG, TIFF or WebP picture"},
           Case{QString::fromStdString(TestDataPath("bmpsuite/b/badrle.bmp")),
                "BMP: compressed data runs past the end of a row (row 63)"},
       }) {
    const Outcome o = RunExtract(
        {"--pick", "0,0", "--source-out", Path("s.bmp"), "--result-out", Path("r.jpg"), c.input});
    EXPECT_EQ(o.exit_code, 1) << c.input.toStdString();
    EXPECT_EQ(o.err, "zorven-extract: " + c.input + ": " + c.reason + "\n");
    // Neither output may be left behind, not even an empty one, when the input cannot be read.
    EXPECT_FALSE(QFile::exists(Path("s.bmp")));
    EXPECT_FALSE(QFile::exists(Path("r.jpg")));
  }
}

TEST_F(ExtractCliTest, OutputsAreWrittenByExtensionAndReplaceOldFilesWhole) {
  QFile old(Path("r.JPEG"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // These bytes are no JPEG, so the read of r.JPEG below would fail if they were left in place.
  old.write(QByteArray(50000, 'x'));
  old.close();
  const Outcome o =
      RunExtract({"--pick", "0,0", "--source-out", Path("s.jpg"), "--result-out", Path("r.JPEG"),
                  QString::fromStdString(TestDataPath("jpeg/testorig.jpg"))});
  ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
  for (const char* name : {"s.jpg", "r.JPEG"}) {
    const Picture p = ReadPictureFile(Path(name), PictureFormat::Jpeg);
    // The size of the photo: moving pixels out leaves both outputs at full width and height.
    EXPECT_EQ(p.Width(), 227) << name;
    EXPECT_EQ(p.Height(), 149) << name;
  }
}

TEST_F(ExtractCliTest, AnOutputThatCannotBeWrittenExitsWithOne) {
  // A folder already bearing the output's name makes the write itself fail.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.bmp"));
  struct Case {
    QString output;
    QString reason;
  };
  // In the second case in.bmp, a plain file, stands where the output path needs a folder.
  for (const Case& c : {Case{Path("folder.bmp"), "cannot write the file: "},
                        Case{input_ + "/r.bmp", "cannot create the folder " + input_}}) {
    const Outcome o = RunExtract({"--result-out", c.output, input_});
    EXPECT_EQ(o.exit_code, 1);
    // Only the start is compared, because the first reason is followed by further text that the
    // case leaves open.
    EXPECT_TRUE(o.err.startsWith("zorven-extract: " + c.output + ": " + c.reason))
        << o.err.toStdString();
    EXPECT_EQ(o.err.count('\n'), 1);
    EXPECT_EQ(TextFromPicture(ReadPictureFileAnyFormat(input_)), kSource) << "input untouched";
  }
}

}  // namespace
}  // namespace zorven
