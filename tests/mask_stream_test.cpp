// The mask stream read and written: good, bad and hostile streams, and the splash outline.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "components/mask_stream.h"
#include "crafted_masks.h"
#include "engine/codecs/little_endian.h"
#include "raw_mask_stream.h"

namespace zorven {
namespace {

using test_support::Bytes;
using Data = test_support::RawRegionData;
using test_support::RawMaskStream;
using Rects = std::vector<MaskRect>;

// Builds mask streams byte by byte, reads them with ReadMaskStream and compares the region, or the
// reason for having none, with what the case expects. A stream is a 4-byte little-endian byte
// count, then the data it counts: a 32-byte header and 16 bytes for each rectangle. The writer
// tests go the other way, from a region through MaskStream to bytes, and the last two tests use
// the splash screen's mask file. The two helpers here change copies, so one good stream can serve
// several cases.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes Appended(Bytes bytes, std::size_t extra) {
  bytes.resize(bytes.size() + extra, 0xAB);
  return bytes;
}

// Left, top, right, bottom, with right and bottom exclusive: kA covers row 2, kB rows 4 and 5.
// They share no row and leave row 3 empty, so a region keeps them as two rectangles, and their
// bounds are {0, 2, 5, 6}.
const MaskRect kA{1, 2, 5, 3};
const MaskRect kB{0, 4, 3, 6};

struct ReadCase {
  const char* name;
  Bytes stream;
  std::optional<Rects> region;  // none: no region
  const char* reason = "";      // part of the reason when there is none
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, GivesTheRegionOrNone) {
  const ReadCase& c = GetParam();
  const MaskReading reading = ReadMaskStream(c.stream);
  // std::nullopt expects the read to fail. An empty Rects expects a region that was read and holds
  // no rectangles, so it goes on to the checks below.
  if (!c.region) {
    EXPECT_FALSE(reading.region.has_value());
    EXPECT_NE(reading.reason.find(c.reason), std::string::npos) << reading.reason;
    return;
  }
  ASSERT_TRUE(reading.region.has_value()) << reading.reason;
  // Order counts: a case lists its rectangles as the region gives them, not as the stream held
  // them.
  EXPECT_EQ(reading.region->Rects(), *c.region);
}

// Two rectangles make 32 + 2 x 16 = 64 bytes of data, 68 with the count in front.
const Bytes kGood = RawMaskStream(Data{{kA, kB}}.Encoded());

// Data's later values set the header size, the kind and the rectangle count, and a second argument
// to RawMaskStream sets the byte count, so one field at a time can be made wrong. Cutting the data
// to 60 bytes leaves 60 - 32 = 28 for the rectangles; cutting the finished stream leaves its count
// at 64 with 63 bytes behind it. Input that is odd but readable is normalised: {0, 0, 4, 1} and
// {2, 0, 6, 1} merge into {0, 0, 6, 1}.
INSTANTIATE_TEST_SUITE_P(
    MaskStream, ReadTest,
    ::testing::Values(
        ReadCase{"two_rectangles", kGood, Rects{kA, kB}},
        ReadCase{"no_rectangles_is_an_empty_region", RawMaskStream(Data{}.Encoded()), Rects{}},
        ReadCase{"bytes_after_the_data_are_not_ours", Appended(kGood, 7), Rects{kA, kB}},
        ReadCase{"nothing_at_all", {}, std::nullopt, "fewer than the 4"},
        ReadCase{"count_cut_short", Bytes{1, 0}, std::nullopt, "fewer than the 4"},
        ReadCase{"count_0", RawMaskStream({}, 0), std::nullopt, "byte count is 0"},
        ReadCase{"count_0_then_data", RawMaskStream(Data{{kA}}.Encoded(), 0), std::nullopt,
                 "byte count is 0"},
        ReadCase{"header_size_40", RawMaskStream(Data{{kA}, 40}.Encoded()), std::nullopt,
                 "header size is 40"},
        ReadCase{"header_size_0", RawMaskStream(Data{{kA}, 0}.Encoded()), std::nullopt,
                 "header size is 0"},
        ReadCase{"kind_2", RawMaskStream(Data{{kA}, 32, 2}.Encoded()), std::nullopt, "kind is 2"},
        ReadCase{"data_shorter_than_its_header", RawMaskStream(Bytes(31, 0)), std::nullopt,
                 "fewer than its 32-byte header"},
        ReadCase{"too_few_rectangle_bytes", RawMaskStream(Data{{kA}, 32, 1, 2}.Encoded()),
                 std::nullopt, "2 rectangles need 32 bytes, but only 16"},
        ReadCase{"a_rectangle_cut_short", RawMaskStream(Cut(Data{{kA, kB}}.Encoded(), 60)),
                 std::nullopt, "2 rectangles need 32 bytes, but only 28"},
        ReadCase{"stream_ends_before_its_count", Cut(kGood, kGood.size() - 1), std::nullopt,
                 "byte count is 64, but only 63"},
        // 16 x 0x10000001 is 0x100000010, which a 32-bit product wraps to 16: one rectangle.
        ReadCase{"count_that_wraps_32_bits", RawMaskStream(Data{{kA}, 32, 1, 0x10000001}.Encoded()),
                 std::nullopt, "268435457 rectangles need 4294967312 bytes"},
        ReadCase{"huge_byte_count_few_bytes", RawMaskStream(Data{{kA}}.Encoded(), 0xFFFFFFFF),
                 std::nullopt, "byte count is 4294967295, but only 48"},
        ReadCase{"huge_rectangle_count_few_bytes",
                 RawMaskStream(Data{{kA}, 32, 1, 0xFFFFFFFF}.Encoded()), std::nullopt,
                 "4294967295 rectangles"},
        ReadCase{"out_of_order", RawMaskStream(Data{{kB, kA}}.Encoded()), Rects{kA, kB}},
        ReadCase{"staggered_columns",
                 RawMaskStream(Data{test_support::StaggeredColumns(100000)}.Encoded()),
                 Rects{{0, 0, 10, 199999}}},
        ReadCase{"staircase_of_too_many_rectangles",
                 RawMaskStream(Data{test_support::Staircase(20000)}.Encoded()), std::nullopt,
                 "more than 1048576 rectangles: too complex"},
        ReadCase{"overlapping", RawMaskStream(Data{{{0, 0, 4, 1}, {2, 0, 6, 1}}}.Encoded()),
                 Rects{{0, 0, 6, 1}}},
        ReadCase{"inverted_and_zero_area_add_nothing",
                 RawMaskStream(Data{{{5, 0, 1, 1}, {0, 3, 1, 2}, {2, 2, 2, 9}, kA}}.Encoded()),
                 Rects{kA}},
        ReadCase{"ends_of_the_32_bit_range",
                 RawMaskStream(Data{{{INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1},
                                     {INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX}}}
                                   .Encoded()),
                 Rects{{INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1},
                       {INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX}}}),
    [](const auto& info) { return std::string(info.param.name); });

// These bytes are a byte count of 0, which the reader in turn reports as no region.
TEST(MaskStreamTest, NoRegionWritesFourZeroBytes) {
  EXPECT_EQ(MaskStream(std::nullopt), (Bytes{0, 0, 0, 0}));
}

TEST(MaskStreamTest, WritesHeaderBoundsAndBandedRectangles) {
  // kB goes in first, but the bytes must hold kA first, as the upper one.
  const MaskRegion region = MaskRegion::UnionOf(Rects{kB, kA});
  EXPECT_EQ(MaskStream(region), RawMaskStream(Data{{kA, kB}, 32, 1, {}, {0, 2, 5, 6}}.Encoded()));
}

// A count of 32 and the header make 36 bytes, which keeps an empty region apart from no region and
// its four.
TEST(MaskStreamTest, AnEmptyRegionWritesItsHeaderAlone) {
  EXPECT_EQ(MaskStream(MaskRegion()), RawMaskStream(Data{}.Encoded()));
}

TEST(MaskStreamTest, AStreamOutOfOrderIsWrittenBanded) {
  const MaskReading reading =
      ReadMaskStream(RawMaskStream(Data{{kB, kA}, 32, 1, {}, {0, 2, 5, 6}}.Encoded()));
  // Reading has already sorted the rectangles, so the bytes written differ from the bytes read.
  EXPECT_EQ(MaskStream(reading.region),
            RawMaskStream(Data{{kA, kB}, 32, 1, {}, {0, 2, 5, 6}}.Encoded()));
}

Bytes SplashMask() {
  std::ifstream in(ZORVEN_RESOURCES_DIR "/splash_mask.bin", std::ios::binary);
  // A file that cannot be opened gives no bytes, and both tests below then fail: one on the size,
  // the other because four zero bytes are written for no region.
  return Bytes{std::istreambuf_iterator<char>(in), {}};
}

TEST(SplashMaskTest, IsOneLineOfLetteringAtItsPlace) {
  const Bytes stream = SplashMask();
  // More than the count and the header, so the fixed offsets read below lie inside the stream.
  ASSERT_GT(stream.size(), 36u);
  const MaskReading reading = ReadMaskStream(stream);
  ASSERT_TRUE(reading.region.has_value()) << reading.reason;
  const MaskRegion& region = *reading.region;
  // Bounds from row 28 to 64 are 36 rows, and with 36 bands each one row high, no row of the
  // lettering is blank.
  EXPECT_EQ(region.BandCount(), 36u);
  EXPECT_EQ(region.Bounds(), (MaskRect{14, 28, 617, 64}));
  for (const MaskRect& r : region.Rects())
    EXPECT_EQ(r.bottom - r.top, 1);
  // The header as the window system writes it.
  const std::size_t count = region.Rects().size();
  // The byte count leaves out its own 4 bytes, which is why the stream's size below adds them.
  EXPECT_EQ(Le32(stream, 0), 32 + 16 * count);
  EXPECT_EQ(Le32(stream, 4), 32u);
  EXPECT_EQ(Le32(stream, 8), 1u);
  EXPECT_EQ(Le32(stream, 12), count);
  EXPECT_EQ(Le32(stream, 16), 16 * count);
  EXPECT_EQ(stream.size(), 4 + 32 + 16 * count);
}

// This holds only while the file's rectangles are already in the order and bands that the writer
// produces.
TEST(SplashMaskTest, ReadAndWrittenAgainGivesTheSameBytes) {
  const Bytes stream = SplashMask();
  EXPECT_EQ(MaskStream(ReadMaskStream(stream).region), stream);
}

}  // namespace
}  // namespace zorven
