/*
 * Checks reading and writing of BMP files through DecodeBmp, EncodeBmp and ParseBmpHeader. Reading
 * is tested on suite files compared with reference renderings, on broken files whose refusal must
 * carry an exact message, and on small bitmaps laid out byte by byte. The parameterised suites
 * share one flow: a table row reaches a single test body, which decodes the named file and
 * compares the picture or the error text. Writing is tested by inspecting the header and row bytes
 * and by reading the result back. RefusalOf turns a CodecError into text, so a refusal can be
 * compared like any other value.
 */
#include "engine/codecs/bmp_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/codecs/bmp_header.h"
#include "engine/codecs/codec_error.h"
#include "engine/codecs/little_endian.h"
#include "hand_made_bmp.h"
#include "reference_image.h"
#include "test_data.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::BmpLayout;
using test_support::CompareWithReference;
using test_support::MakeBmp;
using test_support::PictureFromText;
using test_support::ReadTestFile;
using test_support::TextFromPicture;
using Bytes = std::vector<std::uint8_t>;
using Rows = std::vector<std::string>;

Picture DecodeFile(const std::string& relative) {
  return DecodeBmp(ReadTestFile(relative));
}

// Gives the CodecError text, or a phrase that matches none of the expected messages, so a file
// accepted by mistake shows up as an ordinary mismatch. Only CodecError is caught: an exception of
// another type leaves the function and fails the test.
std::string RefusalOf(const Bytes& bytes) {
  try {
    DecodeBmp(bytes);
  } catch (const CodecError& e) {
    return e.what();
  }
  return "(decoded without complaint)";
}

// --- BMP Suite -----------------------------------------------------------------------------

struct SuiteCase {
  const char* file;
  const char* reference;       // in bmpsuite/reference; nullptr: no rendering to compare with
  int tolerance = 0;           // per channel; 16-bit and odd bit-field sizes are scaled
  bool skipped_white = false;  // RLE pixels skipped by codes (transparent in the rendering)
  bool opaque_only = false;    // alpha ignored: compare where the rendering is opaque
};

// GoogleTest finds this by argument-dependent lookup and shows the file name for a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const SuiteCase& c, std::ostream* os) {
  *os << c.file;
}

// The pixel comparison is left to CompareWithReference; this function picks how transparent pixels
// of the rendering count and judges the result. skipped_white is looked at before opaque_only, so
// it would win if a case set both; no case in the tables does.
void ExpectMatchesReference(const SuiteCase& c) {
  const Picture picture = DecodeFile(std::string("bmpsuite/") + c.file);
  const auto d = CompareWithReference(picture, c.reference,
                                      c.skipped_white ? test_support::Transparent::AsWhite
                                      : c.opaque_only ? test_support::Transparent::Skipped
                                                      : test_support::Transparent::Compared);
  // The size comes first and ends the function when it differs, since a channel difference says
  // little about pictures of different sizes.
  ASSERT_TRUE(d.same_size) << c.file << " decoded at " << picture.Width() << " x "
                           << picture.Height();
  EXPECT_LE(d.max_channel_diff, c.tolerance) << c.file << " against " << c.reference;
}

class GoodBmpTest : public ::testing::TestWithParam<SuiteCase> {};

TEST_P(GoodBmpTest, DecodesToTheReferenceRendering) {
  ExpectMatchesReference(GetParam());
}

// Many files share a reference because they store the same picture in different ways: the
// top-down, RLE and OS/2 variants of pal8 must all give pal8.png. A third value of 1 is the
// tolerance, set for the 16-bit files, where scaling a channel up to eight bits may round either
// way; the other files must match exactly.
INSTANTIATE_TEST_SUITE_P(
    BmpSuite, GoodBmpTest,
    ::testing::Values(
        SuiteCase{"g/pal1.bmp", "pal1.png"}, SuiteCase{"g/pal1wb.bmp", "pal1.png"},
        SuiteCase{"g/pal1bg.bmp", "pal1bg.png"}, SuiteCase{"g/pal4.bmp", "pal4.png"},
        SuiteCase{"g/pal4gs.bmp", "pal4gs.png"}, SuiteCase{"g/pal4rle.bmp", "pal4.png"},
        SuiteCase{"g/pal8.bmp", "pal8.png"}, SuiteCase{"g/pal8-0.bmp", "pal8.png"},
        SuiteCase{"g/pal8gs.bmp", "pal8gs.png"}, SuiteCase{"g/pal8rle.bmp", "pal8.png"},
        SuiteCase{"g/pal8w126.bmp", "pal8w126.png"}, SuiteCase{"g/pal8w125.bmp", "pal8w125.png"},
        SuiteCase{"g/pal8w124.bmp", "pal8w124.png"}, SuiteCase{"g/pal8topdown.bmp", "pal8.png"},
        SuiteCase{"g/pal8nonsquare.bmp", "pal8nonsquare-e.png"},
        SuiteCase{"g/pal8os2.bmp", "pal8.png"}, SuiteCase{"g/pal8v4.bmp", "pal8.png"},
        SuiteCase{"g/pal8v5.bmp", "pal8.png"}, SuiteCase{"g/rgb16.bmp", "rgb16.png", 1},
        SuiteCase{"g/rgb16bfdef.bmp", "rgb16.png", 1},
        SuiteCase{"g/rgb16-565.bmp", "rgb16-565.png", 1},
        SuiteCase{"g/rgb16-565pal.bmp", "rgb16-565.png", 1}, SuiteCase{"g/rgb24.bmp", "rgb24.png"},
        SuiteCase{"g/rgb24pal.bmp", "rgb24.png"}, SuiteCase{"g/rgb32.bmp", "rgb24.png"},
        SuiteCase{"g/rgb32bfdef.bmp", "rgb24.png"}, SuiteCase{"g/rgb32bf.bmp", "rgb24.png"}));

// Questionable files that we read: each against the rendering it should give.
class QuestionableBmpTest : public ::testing::TestWithParam<SuiteCase> {};

TEST_P(QuestionableBmpTest, DecodesSensibly) {
  ExpectMatchesReference(GetParam());
}

// The values after the reference are positional: tolerance, skipped_white, opaque_only. So "0,
// true" means an exact match with skipped RLE pixels read as white, and "1, false, true" allows a
// difference of one and leaves out the pixels that are transparent in the rendering.
INSTANTIATE_TEST_SUITE_P(
    BmpSuite, QuestionableBmpTest,
    ::testing::Values(
        SuiteCase{"q/pal1p1.bmp", "pal1p1.png"}, SuiteCase{"q/pal2.bmp", "pal2.png"},
        SuiteCase{"q/pal2color.bmp", "pal2color.png"},
        SuiteCase{"q/pal4rletrns.bmp", "pal4rletrns.png", 0, true},
        SuiteCase{"q/pal4rlecut.bmp", "pal4rlecut.png", 0, true},
        SuiteCase{"q/pal8rletrns.bmp", "pal8rletrns.png", 0, true},
        SuiteCase{"q/pal8rlecut.bmp", "pal8rlecut.png", 0, true},
        SuiteCase{"q/pal8offs.bmp", "pal8.png"}, SuiteCase{"q/pal8oversizepal.bmp", "pal8.png"},
        SuiteCase{"q/pal8os2-sz.bmp", "pal8.png"}, SuiteCase{"q/pal8os2-hs.bmp", "pal8.png"},
        SuiteCase{"q/pal8os2sp.bmp", "pal8.png"}, SuiteCase{"q/pal8os2v2.bmp", "pal8.png"},
        SuiteCase{"q/pal8os2v2-16.bmp", "pal8.png"}, SuiteCase{"q/pal8os2v2-sz.bmp", "pal8.png"},
        SuiteCase{"q/pal8os2v2-40sz.bmp", "pal8.png"},
        SuiteCase{"q/rgb16faketrns.bmp", "rgb16.png", 1},
        SuiteCase{"q/rgb16-231.bmp", "rgb16-231.png", 1},
        SuiteCase{"q/rgb16-3103.bmp", "rgb16-3103.png", 1},
        SuiteCase{"q/rgba16-4444.bmp", "rgba16-4444.png", 1, false, true},
        SuiteCase{"q/rgba16-5551.bmp", "rgba16-5551.png", 1, false, true},
        SuiteCase{"q/rgba16-1924.bmp", "rgba16-1924.png", 1, false, true},
        SuiteCase{"q/rgb24largepal.bmp", "rgb24.png"}, SuiteCase{"q/rgb24prof.bmp", "rgb24.png"},
        SuiteCase{"q/rgb24lprof.bmp", "rgb24.png"}, SuiteCase{"q/rgb32h52.bmp", "rgb24.png"},
        SuiteCase{"q/rgb32-xbgr.bmp", "rgb24.png"}, SuiteCase{"q/rgb32fakealpha.bmp", "rgb24.png"},
        SuiteCase{"q/rgb32-111110.bmp", "rgb24.png", 1},
        SuiteCase{"q/rgb32-7187.bmp", "rgb32-7187.png", 1},
        SuiteCase{"q/rgba32-1.bmp", "rgba32.png", 0, false, true},
        SuiteCase{"q/rgba32-2.bmp", "rgba32.png", 0, false, true},
        SuiteCase{"q/rgba32abf.bmp", "rgba32.png", 0, false, true},
        SuiteCase{"q/rgba32h56.bmp", "rgba32.png", 0, false, true},
        SuiteCase{"q/rgba32-1010102.bmp", "rgba32-1010102.png", 1, false, true},
        SuiteCase{"q/rgba32-81284.bmp", "rgba32-81284.png", 1, false, true},
        SuiteCase{"q/rgba32-61754.bmp", "rgba32-61754.png", 1, false, true}));

// A plain TEST may share its name with the fixture above because the instantiated tests run under
// the prefix BmpSuite/, which makes them a separate suite.
TEST(QuestionableBmpTest, ColourProfilesAreIgnoredAndNoPathInTheFileIsOpened) {
  // rgb24prof2 swaps red and green and carries a profile that swaps them back; we show the
  // stored pixels. rgb24lprof names a profile file, which a decoder working on bytes never opens.
  const Picture swapped = DecodeFile("bmpsuite/q/rgb24prof2.bmp");
  const Picture plain = DecodeFile("bmpsuite/g/rgb24.bmp");
  ASSERT_EQ(swapped.Width(), plain.Width());
  ASSERT_EQ(swapped.Height(), plain.Height());
  for (int y = 0; y < plain.Height(); ++y) {
    for (int x = 0; x < plain.Width(); ++x) {
      const ColorValue p = plain.Pixel(x, y);
      // The expected colour takes the plain file's green as red and its red as green: a plain
      // pixel (10, 20, 30) must appear as (20, 10, 30). Applying the profile would give (10, 20,
      // 30) again and fail here. ASSERT stops at the first wrong pixel instead of reporting each
      // one.
      ASSERT_EQ(swapped.Pixel(x, y), Rgb(Green(p), Red(p), Blue(p))) << x << "," << y;
    }
  }
}

// One broken or unsupported file and the full error text it must produce.
struct RefusalCase {
  const char* file;
  const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.file;
}

class RefusedBmpTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedBmpTest, IsRefusedWithAMessageNamingTheProblem) {
  const RefusalCase& c = GetParam();
  // The whole text is compared, numbers included, so any change to the wording of a decoder
  // message has to be made in the table below as well.
  EXPECT_EQ(RefusalOf(ReadTestFile(std::string("bmpsuite/") + c.file)), c.message);
}

// The numbers in the messages come from the files themselves, so they also show that the decoder
// read the right field: 30000 planes, header size 66, or the row at which the compressed data went
// wrong.
INSTANTIATE_TEST_SUITE_P(
    BmpSuite, RefusedBmpTest,
    ::testing::Values(
        RefusalCase{"q/pal1huffmsb.bmp", "BMP: OS/2 Huffman-compressed bitmaps are not supported"},
        RefusalCase{"q/rgb24rle24.bmp", "BMP: OS/2 RLE24-compressed bitmaps are not supported"},
        RefusalCase{"q/rgb24jpeg.bmp", "BMP: bitmaps that hold a JPEG picture are not supported"},
        RefusalCase{"q/rgb24png.bmp", "BMP: bitmaps that hold a PNG picture are not supported"},
        RefusalCase{"q/rgba64.bmp", "BMP: 64 bits per pixel are not supported"},
        RefusalCase{"x/ba-bm.bmp", "BMP: not a bitmap file (it does not start with BM)"},
        RefusalCase{"b/badbitcount.bmp", "BMP: 30000 bits per pixel are not supported"},
        RefusalCase{"b/badheadersize.bmp", "BMP: unknown header size 66"},
        RefusalCase{"b/badpalettesize.bmp",
                    "BMP: the palette of 305402420 colours does not fit in the file"},
        RefusalCase{"b/badplanes.bmp", "BMP: the header gives 30000 colour planes instead of 1"},
        RefusalCase{"b/badrle.bmp", "BMP: compressed data runs past the end of a row (row 63)"},
        RefusalCase{"b/badrle4.bmp", "BMP: compressed data runs past the end of a row (row 63)"},
        RefusalCase{"b/badrlebis.bmp", "BMP: compressed data moves past the end of a row (row 42)"},
        RefusalCase{"b/badrle4bis.bmp",
                    "BMP: compressed data moves past the end of a row (row 42)"},
        RefusalCase{"b/badrleter.bmp", "BMP: compressed data moves past the end of a row (row 41)"},
        RefusalCase{"b/badrle4ter.bmp",
                    "BMP: compressed data moves past the end of a row (row 41)"},
        RefusalCase{"b/badwidth.bmp", "BMP: the width -127 is not valid"},
        RefusalCase{"b/reallybig.bmp",
                    "BMP: a picture of 3000000 x 2000000 pixels is larger than the limit of 65500 "
                    "pixels a side and 134217728 pixels in all"},
        RefusalCase{"b/rletopdown.bmp", "BMP: a compressed bitmap cannot be stored top-down"},
        RefusalCase{"b/shortfile.bmp", "BMP: pixel data ends after 211 of 1024 bytes"}));

TEST(BadBmpTest, FieldsThatNoDecoderNeedsAreIgnored) {
  // Copies of g/pal1.bmp with a bogus file size, image size or density.
  const Picture pal1 = DecodeFile("bmpsuite/g/pal1.bmp");
  for (const char* file :
       {"b/badbitssize.bmp", "b/baddens1.bmp", "b/baddens2.bmp", "b/badfilesize.bmp"}) {
    // The pictures are compared whole, which covers their size as well as their pixels.
    EXPECT_EQ(DecodeFile(std::string("bmpsuite/") + file), pal1) << file;
  }
}

// A channel whose mask is zero has no largest value to scale by, so it needs a rule of its own: it
// reads as 0. The other channels are still scaled, hence the tolerance of one.
TEST(BadBmpTest, AZeroBitFieldMaskGivesAChannelOfZero) {
  const auto d = CompareWithReference(DecodeFile("bmpsuite/b/rgb16-880.bmp"), "rgb16-880.png");
  ASSERT_TRUE(d.same_size);
  EXPECT_LE(d.max_channel_diff, 1);
}

// Works out each expected colour from the raw bytes, independently of the decoder: it reads the
// index from the stored row, then the palette entry, or black when the index is not below the
// colour count.
TEST(BadBmpTest, PaletteIndicesPastThePaletteGiveBlack) {
  const Bytes bytes = ReadTestFile("bmpsuite/b/pal8badindex.bmp");
  const std::uint32_t colours = Le32(bytes, 46);
  const std::uint32_t offset = Le32(bytes, 10);
  const Picture picture = DecodeBmp(bytes);
  // One byte per pixel, rounded up to a multiple of four: a width of 127 gives (127 + 3) / 4 * 4 =
  // 128.
  const std::size_t stride = (static_cast<std::size_t>(picture.Width()) + 3) / 4 * 4;
  long past = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      // Rows are stored bottom-up, so in a picture 64 high the top row, y = 0, is read from stored
      // row 63.
      const std::uint8_t index = bytes[offset + (picture.Height() - 1 - y) * stride + x];
      ColorValue expected = Rgb(0, 0, 0);
      if (index < colours) {
        // The palette starts after the 14-byte file header and the 40-byte info header, with four
        // bytes per entry in the order blue, green, red, unused. Index 3 begins at 54 + 12 = 66,
        // so its red is at 68.
        const std::size_t at = 54 + 4 * std::size_t{index};
        expected = Rgb(bytes[at + 2], bytes[at + 1], bytes[at]);
      } else {
        ++past;
      }
      ASSERT_EQ(picture.Pixel(x, y), expected) << x << "," << y << " index " << int{index};
    }
  }
  // Guards the test itself: if the file held no index past its palette, the loop above would pass
  // without having tried the rule.
  EXPECT_GT(past, 0);
}

// --- Hand-made bitmaps ---------------------------------------------------------------------

const ColorValue kA = test_support::DefaultLegend().at('a');
const ColorValue kB = test_support::DefaultLegend().at('b');
const ColorValue kC = test_support::DefaultLegend().at('c');

TEST(HandMadeBmpTest, SizesBeyondTheLimitAreRefusedByTheHeaderCheck) {
  // ParseBmpHeader runs before the picture is allocated: refusing there means no allocation.
  struct Case {
    std::int32_t width, height;
    const char* message;
  };
  // 60000 x 60000 keeps both sides under 65500 but has 3.6 billion pixels; 65501 x 1 has few
  // pixels but one side too long. 20000 x 6000 is 120 million pixels, within both limits, so it
  // fails on its data instead: 60000 bytes a row times 6000 rows is 360000000 bytes, and only 4
  // are there. Its negative height means top-down and must count as 6000.
  for (const Case& c : {
           Case{60000, 60000,
                "BMP: a picture of 60000 x 60000 pixels is larger than the limit of 65500 pixels "
                "a side and 134217728 pixels in all"},
           Case{65501, 1,
                "BMP: a picture of 65501 x 1 pixels is larger than the limit of 65500 pixels a "
                "side and 134217728 pixels in all"},
           Case{20000, -6000, "BMP: pixel data ends after 4 of 360000000 bytes"},
       }) {
    BmpLayout layout{.width = c.width, .height = c.height, .palette = {}, .pixels = Bytes(4)};
    const Bytes bytes = MakeBmp(layout);
    try {
      // Called directly rather than through RefusalOf, which runs the whole decoder and could not
      // tell at which stage the file was refused.
      ParseBmpHeader(bytes);
      ADD_FAILURE() << c.width << " x " << c.height << " accepted";
    } catch (const CodecError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// 64 million pixels are within the size limits, so the header alone is acceptable. The data is
// just an end-of-bitmap code; the refusal rests on comparing the byte count with the pixel count,
// which keeps a tiny file from demanding a huge picture.
TEST(HandMadeBmpTest, RleThatClaimsMorePixelsThanItsBytesCanHoldIsRefused) {
  BmpLayout layout{.width = 8000,
                   .height = 8000,
                   .bits = 8,
                   .compression = 1,
                   .palette = {kA},
                   .pixels = {0, 1}};
  EXPECT_EQ(RefusalOf(MakeBmp(layout)),
            "BMP: 2 bytes of compressed data cannot hold 8000 x 8000 pixels");
}

TEST(HandMadeBmpTest, PaletteIndicesReadEveryBitDepthMostSignificantBitsFirst) {
  // Two rows of four pixels, the bottom row first: indices 0 1 2 1 below, 2 0 1 0 above.
  struct Case {
    std::uint16_t bits;
    Bytes rows;  // bottom row, then top row, each padded to four bytes
  };
  // In the 2-bit case 0b0001'1001 splits from the top into 00 01 10 01, the indices 0 1 2 1, or
  // "abcb". The 4-bit bytes 0x01 0x21 give the same indices, high half first. The expected text
  // lists the top row first, the reverse of the stored order.
  for (const Case& c :
       {Case{1, {0b0100'0000, 0, 0, 0, 0b1010'0000, 0, 0, 0}},
        Case{2, {0b0001'1001, 0, 0, 0, 0b1000'0100, 0, 0, 0}},
        Case{4, {0x01, 0x21, 0, 0, 0x20, 0x10, 0, 0}}, Case{8, {0, 1, 2, 1, 2, 0, 1, 0}}}) {
    BmpLayout layout{
        .width = 4, .height = 2, .bits = c.bits, .palette = {kA, kB, kC}, .pixels = c.rows};
    if (c.bits == 1) {
      // Two colours only; index 2 would be past the palette.
      layout.palette = {kA, kB};
      // One bit cannot express index 2, so the 1-bit rows carry indices of their own: 0 1 0 0
      // below and 1 0 1 0 above.
      EXPECT_EQ(TextFromPicture(DecodeBmp(MakeBmp(layout))), (Rows{"baba", "abaa"}));
      continue;
    }
    EXPECT_EQ(TextFromPicture(DecodeBmp(MakeBmp(layout))), (Rows{"caba", "abcb"})) << c.bits;
  }
}

// With an offset of zero the decoder has to find the pixels from the header and palette sizes.
// Starting anywhere else would read other bytes than the indices 1 and 0, which give "ba"; the
// last two bytes only pad the row.
TEST(HandMadeBmpTest, AZeroPixelOffsetMeansThePixelsFollowThePalette) {
  BmpLayout layout{.width = 2,
                   .height = 1,
                   .bits = 8,
                   .palette = {kA, kB},
                   .pixels = {1, 0, 0, 0},
                   .zero_offset = true};
  EXPECT_EQ(TextFromPicture(DecodeBmp(MakeBmp(layout))), (Rows{"ba"}));
}

// Pixels that no code writes must come out white, shown as dots. That covers those jumped over by
// a delta, the rest of a row after it, and whole rows left when the end-of-bitmap code comes
// early.
TEST(HandMadeBmpTest, RleCodesSkipToWhiteAndLiteralRunsArePadded) {
  struct Case {
    const char* name;
    std::uint32_t compression;
    std::uint16_t bits;
    Bytes data;
    Rows expected;  // 5 x 3
  };
  const Case cases[] = {
      // RLE8: bottom row: 2 x a, then a literal run of 3 (b c b, padded); EOL. Middle row: delta
      // (+1, +1) from (0,1) lands on the top row at x = 1: c; EOB.
      {"rle8",
       1,
       8,
       {2, 0, 0, 3, 1, 2, 1, 0, 0, 0, 0, 2, 1, 1, 1, 2, 0, 1},
       {".c...", ".....", "aabcb"}},
      // RLE4: alternating run a b, literal c a b (two bytes), EOL; the top rows skipped by EOB.
      {"rle4", 2, 4, {2, 0x01, 0, 3, 0x20, 0x10, 0, 0, 0, 1}, {".....", ".....", "abcab"}},
  };
  for (const Case& c : cases) {
    BmpLayout layout{.width = 5,
                     .height = 3,
                     .bits = c.bits,
                     .compression = c.compression,
                     .palette = {kA, kB, kC},
                     .pixels = c.data};
    EXPECT_EQ(TextFromPicture(DecodeBmp(MakeBmp(layout))), c.expected) << c.name;
  }
}

TEST(HandMadeBmpTest, BitFieldsScaleEachChannelToTheFullRange) {
  // 32 bits: red in the top 2 bits, green in 10 bits, blue mask empty.
  Bytes pixels(8);
  PutLe32(&pixels[0], 0xC0000000u | (0x3FFu << 4));  // red 3 of 3, green 1023 of 1023
  PutLe32(&pixels[4], 0x40000000u | (0x200u << 4));  // red 1 of 3, green 512 of 1023
  BmpLayout layout{
      .width = 2, .height = 1, .bits = 32, .compression = 3, .palette = {}, .pixels = pixels};
  Bytes bytes = MakeBmp(layout);
  Bytes masks(12);
  PutLe32(&masks[0], 0xC0000000u);
  PutLe32(&masks[4], 0x3FFu << 4);
  PutLe32(&masks[8], 0);
  // The masks go right behind the 54 bytes of headers, ahead of the pixels, since the palette is
  // empty. That moves the pixels 12 bytes on, so the offset field must become 54 + 12 = 66.
  bytes.insert(bytes.begin() + 54, masks.begin(), masks.end());
  PutLe32(&bytes[10], 66);
  const Picture p = DecodeBmp(bytes);
  EXPECT_EQ(p.Pixel(0, 0), Rgb(255, 255, 0));
  // Red 1 of 3 is 255 / 3 = 85. Green 512 of 1023 is 127.6, which must be rounded to 128 and not
  // cut to 127. Blue has no mask bits and stays 0.
  EXPECT_EQ(p.Pixel(1, 0), Rgb(85, 128, 0));
}

TEST(HandMadeBmpTest, EveryTruncationIsRefusedOrReadsLikeTheWholeFile) {
  // Only the padding of the last stored row may be missing; anything shorter must be refused.
  for (const char* file : {"g/rgb24.bmp", "g/pal4.bmp", "g/pal8rle.bmp", "g/pal4rle.bmp",
                           "g/rgb16-565.bmp", "g/pal8os2.bmp", "g/pal8v5.bmp"}) {
    const Bytes whole = ReadTestFile(std::string("bmpsuite/") + file);
    const Picture expected = DecodeBmp(whole);
    // Tries each length from the empty file up to one byte short of the whole. A cut file must
    // either give the same picture or raise a CodecError; a picture that differs, or an exception
    // of another type, fails the test.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      try {
        EXPECT_EQ(DecodeBmp(part), expected) << file << " cut at " << length;
      } catch (const CodecError& e) {
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with "BMP: ".
        EXPECT_EQ(std::string(e.what()).rfind("BMP: ", 0), 0u) << e.what();
      }
    }
  }
}

TEST(HandMadeBmpTest, NotABitmapIsRefused) {
  EXPECT_EQ(RefusalOf({}), "BMP: not a bitmap file (it does not start with BM)");
  EXPECT_EQ(RefusalOf({0xFF, 0xD8, 0xFF, 0xE0}),
            "BMP: not a bitmap file (it does not start with BM)");
  // This one has the right signature, so it gets past the first check and must be refused for its
  // length instead.
  EXPECT_EQ(RefusalOf({'B', 'M', 0, 0}), "BMP: the file ends inside its header");
}

// --- Writing -------------------------------------------------------------------------------

Picture RandomPicture(std::int32_t width, std::int32_t height, unsigned seed) {
  std::mt19937 random(seed);
  Picture p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      p.SetPixel(x, y, random() & 0xFFFFFF);
  }
  return p;
}

TEST(BmpWriteTest, WritesA24BitBottomUpBitmapWithPaddedRows) {
  for (std::int32_t width = 1; width <= 5; ++width) {
    const Picture picture = RandomPicture(width, 3, static_cast<unsigned>(width));
    const Bytes bytes = EncodeBmp(picture);
    // Three bytes per pixel, rounded up to a multiple of four. Widths 1 to 5 give strides of 4, 8,
    // 12, 12 and 16, so each possible amount of padding, 0 to 3 bytes, occurs.
    const std::size_t stride = (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
    ASSERT_EQ(bytes.size(), 54 + 3 * stride) << width;
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Le32(bytes, 2), bytes.size());
    EXPECT_EQ(Le32(bytes, 10), 54u);
    EXPECT_EQ(Le32(bytes, 14), 40u);
    EXPECT_EQ(LeSigned32(bytes, 18), width);
    EXPECT_EQ(LeSigned32(bytes, 22), 3);  // positive: bottom-up
    EXPECT_EQ(Le16(bytes, 26), 1);
    EXPECT_EQ(Le16(bytes, 28), 24);
    EXPECT_EQ(Le32(bytes, 30), 0u);
    // The first stored pixel is the bottom-left one, as B, G, R.
    const ColorValue bottom_left = picture.Pixel(0, 2);
    EXPECT_EQ(bytes[54], Blue(bottom_left));
    EXPECT_EQ(bytes[55], Green(bottom_left));
    EXPECT_EQ(bytes[56], Red(bottom_left));
    // Looks at the first stored row only; at width 4 the row is exactly 12 bytes and the loop has
    // nothing to check.
    for (std::size_t pad = 3 * static_cast<std::size_t>(width); pad < stride; ++pad) {
      EXPECT_EQ(bytes[54 + pad], 0) << "padding of width " << width;
    }
    EXPECT_EQ(DecodeBmp(bytes), picture) << width;
  }
}

// The random picture spreads values over all three channels, so a swapped or altered channel would
// show. The text picture has known colours and a readable layout, which makes a flipped or shifted
// row easy to see.
TEST(BmpWriteTest, ReadsBackEveryColourExactly) {
  const Picture picture = RandomPicture(61, 37, 7);
  EXPECT_EQ(DecodeBmp(EncodeBmp(picture)), picture);
  const Picture text = PictureFromText({"ab.#", "cdeA"});
  EXPECT_EQ(TextFromPicture(DecodeBmp(EncodeBmp(text))), (Rows{"ab.#", "cdeA"}));
}

TEST(BmpWriteTest, EveryRowWidthReadsBackAndAReusedBufferGivesTheSameFile) {
  // Widths on both sides of the vector loop's end and of its four-pixel tail.
  for (std::int32_t width : {1, 2, 3, 4, 5, 9, 15, 16, 17, 19, 20, 33}) {
    const Picture picture = RandomPicture(width, 4, static_cast<unsigned>(width));
    const Bytes fresh = EncodeBmp(picture);
    EXPECT_EQ(DecodeBmp(fresh), picture) << width;
    // The filler is not zero, so a padding byte that the encoder failed to write would remain 0xAB
    // and differ from the fresh file.
    Bytes reused(fresh.size(), 0xAB);  // what an earlier save of that size left
    EncodeBmp(picture, reused);
    EXPECT_EQ(reused, fresh) << width;
    // A buffer that is too long must also be cut to the file's size: comparing vectors compares
    // their lengths too, so 100 leftover bytes would fail.
    Bytes larger(fresh.size() + 100, 0xCD);
    EncodeBmp(picture, larger);
    EXPECT_EQ(larger, fresh) << width;
  }
}

// Covers a default-made picture and one with a height but no width; both must throw rather than
// give a file of headers alone.
TEST(BmpWriteTest, APictureWithoutPixelsIsRefused) {
  EXPECT_THROW(EncodeBmp(Picture()), CodecError);
  EXPECT_THROW(EncodeBmp(Picture(0, 5)), CodecError);
}

}  // namespace
}  // namespace zorven
