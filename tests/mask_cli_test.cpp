// zorven-mask run as a user runs it: exit status, the info line and the files it writes.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "components/mask_stream.h"
#include "crafted_masks.h"
#include "files/picture_files.h"
#include "raw_mask_stream.h"
#include "run_program.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::Outcome;
using test_support::PictureFromText;
using test_support::TextFromPicture;
using Bytes = std::vector<std::uint8_t>;
using Rects = std::vector<MaskRect>;

// Runs the zorven-mask program as a separate process and compares its exit status, its output text
// and the files it leaves with what is expected. A test that needs input writes it into a
// temporary folder first, passes full paths to RunMask, and reads the output file back once the
// program has ended. Where a mask is built for comparison it comes from MaskRegion::UnionOf
// through MaskStream, so program and library must agree byte for byte. Two parameterized suites
// hold the one-line answers of info and the command lines that must fail.
const QString kSplashMask = ZORVEN_RESOURCES_DIR "/splash_mask.bin";

// Each call starts the program anew, so two calls in one test share nothing but the files on disk.
Outcome RunMask(const QStringList& arguments) {
  return test_support::RunProgram(ZORVEN_MASK_PATH, arguments);
}

// GoogleTest makes a new fixture for each test, so the folder is fresh every time and goes with
// its contents when the fixture does. Names such as in.bin and m.bin can therefore be reused, and
// a check that a file does not exist really speaks of the run just made.
class MaskCliTest : public ::testing::Test {
 protected:
  // Only joins the name to the folder; the file need not exist, which is how output paths are
  // made.
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Returns the full path so that the call can stand right in the argument list of RunMask:
  // arguments are evaluated first, so the file is there before the program starts.
  QString Write(const QString& name, const Bytes& bytes) const {
    WriteWholeFile(Path(name), bytes);
    return Path(name);
  }
  Bytes Read(const QString& name) const { return ReadWholeFile(Path(name)); }

  QTemporaryDir dir_;
};

TEST_F(MaskCliTest, InfoDescribesTheSplashOutline) {
  const Outcome o = RunMask({"info", kSplashMask});
  EXPECT_EQ(o.exit_code, 0);
  // Rectangle and pixel counts come from the same file read in this process, while bands and
  // bounds are spelled out. The file must hold a region, since the optional is dereferenced.
  const MaskRegion region = *ReadMaskStream(ReadWholeFile(kSplashMask)).region;
  EXPECT_EQ(o.out.toStdString(), std::to_string(region.Rects().size()) +
                                     " rectangles, 36 bands, bounds 14,28-617,64, " +
                                     std::to_string(region.PixelCount()) + " pixels\n");
}

// A stream and the line info prints for it, without the newline, which the test adds. The name
// also becomes part of the test's name, so it must be unique and free of spaces and punctuation.
struct InfoCase {
  const char* name;
  Bytes stream;
  const char* line;
};

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// InfoCase; otherwise a failure would show the raw bytes of the struct.
void PrintTo(const InfoCase& c, std::ostream* os) {
  *os << c.name;
}

class InfoTest : public MaskCliTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(InfoTest, PrintsOneLine) {
  const Outcome o = RunMask({"info", Write("in.bin", GetParam().stream)});
  // A stream without a region ends in status 0 too: info has answered the question, and its "no
  // region" line is normal output.
  EXPECT_EQ(o.exit_code, 0) << o.err.toStdString();
  EXPECT_EQ(o.out.toStdString(), std::string(GetParam().line) + "\n");
}

// Two overlapping rectangles, 0,0-4,2 and 2,1-6,3.
const Bytes kOverlapping = test_support::RawMaskStream(
    test_support::RawRegionData{{{0, 0, 4, 2}, {2, 1, 6, 3}}}.Encoded());

// In "overlapping", rows 0, 1 and 2 hold the spans 0-4, 0-6 and 2-6: three bands of one rectangle
// each and 4 + 6 + 4 = 14 pixels. In "huge_count" the first four of the eight bytes are the count,
// so four are left. The staggered columns fill 10 x 199999 = 1999990 pixels.
INSTANTIATE_TEST_SUITE_P(
    MaskCli, InfoTest,
    ::testing::Values(
        InfoCase{"overlapping", kOverlapping, "3 rectangles, 3 bands, bounds 0,0-6,3, 14 pixels"},
        InfoCase{"no_mask", {0, 0, 0, 0}, "no region: the byte count is 0: no mask"},
        InfoCase{"empty_file",
                 {},
                 "no region: the stream holds 0 bytes, fewer than the 4 of its "
                 "byte count"},
        InfoCase{"huge_count",
                 {0xFF, 0xFF, 0xFF, 0xFF, 32, 0, 0, 0},
                 "no region: the byte count is 4294967295, but only 4 bytes follow it"},
        InfoCase{"staggered_columns",
                 test_support::RawMaskStream(
                     test_support::RawRegionData{test_support::StaggeredColumns(100000)}.Encoded()),
                 "1 rectangles, 1 bands, bounds 0,0-10,199999, 1999990 pixels"},
        InfoCase{"staircase",
                 test_support::RawMaskStream(
                     test_support::RawRegionData{test_support::Staircase(20000)}.Encoded()),
                 "no region: the region would take more than 1048576 rectangles: too complex "
                 "for a window outline"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaskCliTest, FromBitmapTakesTheNonWhitePixelsBanded) {
  // Row 0 gives the span 2-4, row 1 gives 1-4 because the coloured pixel counts just as the black
  // ones do, and row 2 gives 4-5.
  WritePictureFile(Path("p.bmp"), PictureFromText({"..##.", ".a##.", "....#"}), PictureFormat::Bmp);
  const Outcome o = RunMask({"from-bitmap", Path("p.bmp"), Path("m.bin")});
  ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
  EXPECT_EQ(Read("m.bin"),
            MaskStream(MaskRegion::UnionOf(Rects{{2, 0, 4, 1}, {1, 1, 4, 2}, {4, 2, 5, 3}})));
}

TEST_F(MaskCliTest, FromBitmapOfTheLetteringGivesTheStoredOutline) {
  const Outcome o =
      RunMask({"from-bitmap", ZORVEN_RESOURCES_DIR "/splash_lettering.bmp", Path("m.bin")});
  ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
  EXPECT_EQ(Read("m.bin"), ReadWholeFile(kSplashMask));
}

// Every other pixel of every row, shifted by one from row to row: no two rows join, and 1025
// runs a row make more rectangles than a region may have.
TEST_F(MaskCliTest, FromBitmapOfAPictureTooComplexForAnOutlineFails) {
  // 2050 / 2 = 1025 runs a row over 1024 rows make 1049600 rectangles, just above the 1048576
  // allowed. With 2048 columns the count would be exactly the limit.
  Picture checkerboard(2050, 1024);
  for (std::int32_t y = 0; y < checkerboard.Height(); ++y) {
    for (std::int32_t x = y % 2; x < checkerboard.Width(); x += 2)
      checkerboard.SetPixel(x, y, 0);
  }
  WritePictureFile(Path("p.bmp"), checkerboard, PictureFormat::Bmp);
  const Outcome o = RunMask({"from-bitmap", Path("p.bmp"), Path("m.bin")});
  EXPECT_EQ(o.exit_code, 1);
  // The path named is that of the picture read, not of the mask to be written.
  EXPECT_EQ(o.err.toStdString(), "zorven-mask: " + Path("p.bmp").toStdString() +
                                     ": the region would take more than 1048576 rectangles: too "
                                     "complex for a window outline\n");
  // A failure leaves no output file behind, not even an empty one.
  EXPECT_FALSE(QFile::exists(Path("m.bin")));
}

// The two overlapping rectangles come out as three that share no pixel, cut at rows 1 and 2, where
// the span changes.
TEST_F(MaskCliTest, RewriteBandsAStream) {
  const Outcome o = RunMask({"rewrite", Write("in.bin", kOverlapping), Path("out.bin")});
  ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
  EXPECT_EQ(Read("out.bin"),
            MaskStream(MaskRegion::UnionOf(Rects{{0, 0, 4, 1}, {0, 1, 6, 2}, {2, 2, 6, 3}})));
}

// The count promises 9 bytes but one follows. The reason goes to the error output while the status
// stays 0, so a caller that must know whether a region was found cannot go by the status.
TEST_F(MaskCliTest, RewriteOfABadStreamWritesTheEmptyMask) {
  const Outcome o = RunMask({"rewrite", Write("in.bin", {9, 0, 0, 0, 1}), Path("out.bin")});
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_TRUE(o.err.contains("no region")) << o.err.toStdString();
  EXPECT_EQ(Read("out.bin"), (Bytes{0, 0, 0, 0}));
}

// Holds only while the stored file is already banded and has the header that MaskStream writes.
TEST_F(MaskCliTest, RewriteOfTheSplashOutlineGivesTheSameBytes) {
  ASSERT_EQ(RunMask({"rewrite", kSplashMask, Path("out.bin")}).exit_code, 0);
  EXPECT_EQ(Read("out.bin"), ReadWholeFile(kSplashMask));
}

TEST_F(MaskCliTest, ToBitmapDrawsTheRegionBlackOnWhite) {
  const Outcome o = RunMask({"to-bitmap", Write("in.bin", kOverlapping), Path("out.bmp")});
  ASSERT_EQ(o.exit_code, 0) << o.err.toStdString();
  EXPECT_EQ(TextFromPicture(ReadPictureFile(Path("out.bmp"), PictureFormat::Bmp)),
            (std::vector<std::string>{"####..", "######", "..####"}));
}

// Status 2 is for a command line that is wrong in itself, status 1 for a well-formed one whose
// file cannot be read, decoded or written.
struct FailureCase {
  const char* name;
  QStringList arguments;  // "@" stands for the temporary folder
  int exit_code;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class FailureTest : public MaskCliTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ExitsWithItsStatusAndSaysWhy) {
  // Copied because the parameter is const. The folder's path is known only once the fixture
  // exists, later than the cases are made, hence the placeholder.
  QStringList arguments = GetParam().arguments;
  arguments.replaceInStrings("@", dir_.path());
  const Outcome o = RunMask(arguments);
  EXPECT_EQ(o.exit_code, GetParam().exit_code);
  EXPECT_TRUE(o.err.startsWith("zorven-mask: ")) << o.err.toStdString();
  EXPECT_TRUE(o.out.isEmpty());
}

// The last case reads its input without trouble and fails only at the output, whose folder does
// not exist.
INSTANTIATE_TEST_SUITE_P(
    MaskCli, FailureTest,
    ::testing::Values(
        FailureCase{"no_command", {}, 2}, FailureCase{"unknown_command", {"show", "a"}, 2},
        FailureCase{"too_few_files", {"rewrite", "a"}, 2},
        FailureCase{"too_many_files", {"info", "a", "b"}, 2},
        FailureCase{"unknown_option", {"--size", "info", "a"}, 2},
        FailureCase{"missing_file", {"info", "@/missing.bin"}, 1},
        FailureCase{"folder", {"info", "@"}, 1},
        FailureCase{"not_a_picture", {"from-bitmap", kSplashMask, "@/m.bin"}, 1},
        FailureCase{"unwritable_output", {"rewrite", kSplashMask, "@/no/such/folder/m.bin"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks for parts of the text only, so the wording may change as long as these parts stay.
TEST_F(MaskCliTest, HelpExplainsWithAnExample) {
  const Outcome o = RunMask({"--help"});
  EXPECT_EQ(o.exit_code, 0);
  for (const char* part : {"info FILE", "from-bitmap", "rewrite", "to-bitmap", "Example:"}) {
    EXPECT_TRUE(o.out.contains(part)) << part;
  }
}

TEST_F(MaskCliTest, VersionNamesTheToolAndItsVersion) {
  for (const char* option : {"--version", "-v"}) {
    const Outcome o = RunMask({option});
    EXPECT_EQ(o.exit_code, 0) << option;
    // ZORVEN_VERSION is joined to its neighbours as adjacent literals, so it must be defined as a
    // string literal.
    EXPECT_EQ(o.out, "zorven-mask " ZORVEN_VERSION "\n") << option;
  }
}

// A region as large as a picture may be (16384 x 8192 pixels, 512 MB to draw): short of memory,
// drawing it fails with the file named, as any other failure.
TEST_F(MaskCliTest, RunningOutOfMemoryFailsWithTheFileNamed) {
  // The input is tiny, one rectangle in 4 + 32 + 16 = 52 bytes, so it is the drawing that runs
  // into the limit: 16384 x 8192 pixels at 4 bytes each are 512 MB.
  const QString in = Write("in.bin", MaskStream(MaskRegion::UnionOf(Rects{{0, 0, 16384, 8192}})));
  const Outcome o =
      test_support::RunProgramWithMemoryLimit(ZORVEN_MASK_PATH, {"to-bitmap", in, Path("out.bmp")},
                                              {.address_space_mb = 512, .largest_block_mb = 256});
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_EQ(o.err.toStdString(),
            "zorven-mask: " + in.toStdString() + ": not enough memory for it\n");
  EXPECT_FALSE(QFile::exists(Path("out.bmp")));
}

// A byte count of 0 gives to-bitmap no region to draw. The three bytes already in the target must
// survive the failed command.
TEST_F(MaskCliTest, AFailedWriteLeavesAnExistingFileAsItWas) {
  const QString target = Write("out.bmp", {1, 2, 3});
  const Outcome o = RunMask({"to-bitmap", Write("in.bin", {0, 0, 0, 0}), target});
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_EQ(Read("out.bmp"), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace zorven
