/*
 * Checks DecodeJpeg and EncodeJpeg against libjpeg called directly, against colours known
 * beforehand, and against exact refusal texts. Good files go through both decoders and must agree
 * pixel for pixel; small generated pictures cover the colour spaces and scan layouts. Damaged or
 * oversized input is made by cutting or patching the bytes of a good file, and limits are tried on
 * both sides of their edge. The writing tests send generated pictures through the encoder and
 * back.
 */
#include "engine/codecs/jpeg_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codecs/codec_error.h"
#include "libjpeg_direct.h"
#include "test_data.h"

namespace zorven {
namespace {

using test_support::DecodeWithLibjpeg;
using test_support::EncodeWithLibjpeg;
using test_support::JpegWriteOptions;
using test_support::RawImage;
using test_support::ReadTestFile;
using Bytes = std::vector<std::uint8_t>;

// Turns a refusal into its text so that tests can compare it. The text returned on success doesn't
// start with "JPEG: ", so a file that decodes by mistake fails the prefix checks too. An exception
// of another type passes through and fails the test.
std::string RefusalOf(const Bytes& bytes, const JpegDecodeLimits& limits = {}) {
  try {
    DecodeJpeg(bytes, limits);
  } catch (const CodecError& e) {
    return e.what();
  }
  return "(decoded without complaint)";
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text
// isn't searched.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Every pixel as libjpeg's plain RGB output has it, and stored with its top byte set.
void ExpectSameAsLibjpeg(const Bytes& bytes, const std::string& name) {
  const Picture picture = DecodeJpeg(bytes);
  const RawImage plain = DecodeWithLibjpeg(bytes);
  // The sizes must agree before the loops, which index the picture by libjpeg's width and height.
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_EQ(picture.Width(), plain.width) << name;
  ASSERT_EQ(picture.Height(), plain.height) << name;
  for (int y = 0; y < plain.height; ++y) {
    const std::uint32_t* row = picture.Row(y);
    for (int x = 0; x < plain.width; ++x) {
      // Samples are packed three to a pixel without row padding: at width 227, pixel (2, 1) starts
      // at (227 + 2) x 3 = 687.
      const std::uint8_t* rgb = &plain.samples[(static_cast<std::size_t>(y) * plain.width + x) * 3];
      ASSERT_EQ(row[x], Picture::Stored(Rgb(rgb[0], rgb[1], rgb[2])))
          << name << " at " << x << "," << y;
    }
  }
}

// --- libjpeg-turbo's test files ------------------------------------------------------------

TEST(JpegFilesTest, EightBitFilesDecodeExactlyAsLibjpegDecodesThem) {
  for (const char* file : {"testorig.jpg", "testimgint.jpg", "testimgari.jpg"}) {
    const Bytes bytes = ReadTestFile(std::string("jpeg/") + file);
    const Picture picture = DecodeJpeg(bytes);
    EXPECT_EQ(picture.Width(), 227) << file;
    EXPECT_EQ(picture.Height(), 149) << file;
    ExpectSameAsLibjpeg(bytes, file);
  }
}

TEST(JpegFilesTest, TwelveBitFilesAreRefusedWithLibjpegsText) {
  EXPECT_EQ(RefusalOf(ReadTestFile("jpeg/monkey12.jpg")),
            "JPEG: Unsupported JPEG data precision 12");
}

// --- Colour spaces and scan layouts -------------------------------------------------------

// A 32 x 32 picture of four 16 x 16 quadrants, each of one colour: whole blocks at any
// subsampling, so the centre of each quadrant keeps its colour within a step or two at quality 100.
struct QuadrantCase {
  const char* name;
  JpegWriteOptions options;
  int components;
  // Quadrants run left to right and then down: 0 and 1 on top, 2 and 3 below.
  std::array<std::array<int, 4>, 4> samples;  // per quadrant, the first `components` are used
  std::array<ColorValue, 4> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const QuadrantCase& c, std::ostream* os) {
  *os << c.name;
}

RawImage QuadrantImage(const QuadrantCase& c) {
  RawImage image{32, 32, c.components, {}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The integer divisions pick the quadrant: (20, 5) gives 0 x 2 + 1 = 1, and (5, 20) gives 1
      // x 2 + 0 = 2.
      const auto& s = c.samples[(y / 16) * 2 + x / 16];
      for (int k = 0; k < c.components; ++k)
        image.samples.push_back(static_cast<std::uint8_t>(s[k]));
    }
  }
  return image;
}

class JpegColourSpaceTest : public ::testing::TestWithParam<QuadrantCase> {};

TEST_P(JpegColourSpaceTest, DecodesToTheColoursThatWereWritten) {
  const QuadrantCase& c = GetParam();
  const Picture picture = DecodeJpeg(EncodeWithLibjpeg(QuadrantImage(c), c.options));
  ASSERT_EQ(picture.Width(), 32);
  ASSERT_EQ(picture.Height(), 32);
  for (int q = 0; q < 4; ++q) {
    // The centres are 8 or 24 along each axis, so quadrant 2 is read at (8, 24), well away from
    // the edges where subsampled colour could mix.
    const ColorValue got = picture.Pixel(8 + 16 * (q % 2), 8 + 16 * (q / 2));
    const ColorValue want = c.expected[q];
    // JPEG rounds in the colour conversion and in the transform, so a small difference is allowed
    // in each channel.
    EXPECT_LE(std::abs(Red(got) - Red(want)), 3) << "quadrant " << q;
    EXPECT_LE(std::abs(Green(got) - Green(want)), 3) << "quadrant " << q;
    EXPECT_LE(std::abs(Blue(got) - Blue(want)), 3) << "quadrant " << q;
  }
  // The comparisons above look at red, green and blue only; this reads the raw storage of all
  // pixels for the top byte.
  for (std::int64_t i = 0; i < picture.PixelCount(); ++i) {
    ASSERT_EQ(picture.Bits()[i] >> 24, 0xFFu) << "pixel " << i << " not in stored form";
  }
}

constexpr std::array<std::array<int, 4>, 4> kRgbSamples = {
    {{200, 40, 40, 0}, {40, 160, 60, 0}, {50, 60, 190, 0}, {230, 230, 230, 0}}};
constexpr std::array<ColorValue, 4> kRgbColours = {Rgb(200, 40, 40), Rgb(40, 160, 60),
                                                   Rgb(50, 60, 190), Rgb(230, 230, 230)};
// Adobe's CMYK is stored inverted: 255 is no ink. The last quadrant is half black only.
constexpr std::array<std::array<int, 4>, 4> kAdobeCmyk = {
    {{200, 40, 40, 255}, {40, 160, 60, 255}, {50, 60, 190, 255}, {255, 255, 255, 128}}};
// Plain CMYK stores ink amounts.
constexpr std::array<std::array<int, 4>, 4> kPlainCmyk = {
    {{55, 215, 215, 0}, {215, 95, 195, 0}, {205, 195, 65, 0}, {0, 0, 0, 127}}};
// Both CMYK tables lead here. Inverted samples give colour x black / 255: 200 x 255 / 255 = 200,
// and 255 x 128 / 255 = 128 in the last quadrant. Ink amounts give 255 - 55 = 200 and 255 - 127 =
// 128.
constexpr std::array<ColorValue, 4> kCmykColours = {Rgb(200, 40, 40), Rgb(40, 160, 60),
                                                    Rgb(50, 60, 190), Rgb(128, 128, 128)};

JpegWriteOptions Options(J_COLOR_SPACE in, J_COLOR_SPACE file) {
  JpegWriteOptions o;
  o.input_space = in;
  o.file_space = file;
  return o;
}
// This and the next two helpers change a copy and return it, so they can be nested and leave
// shared options such as kYcc as they were.
JpegWriteOptions Progressive(JpegWriteOptions o) {
  o.progressive = true;
  return o;
}
JpegWriteOptions Arithmetic(JpegWriteOptions o) {
  o.arithmetic = true;
  return o;
}
JpegWriteOptions WithoutAdobeMarker(JpegWriteOptions o) {
  o.adobe_marker = false;
  return o;
}

const JpegWriteOptions kYcc = Options(JCS_RGB, JCS_YCbCr);

// The lambda makes each case's name part of its test's name, so names must be unique and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegColourSpaceTest,
    ::testing::Values(
        QuadrantCase{"ycbcr", kYcc, 3, kRgbSamples, kRgbColours},
        QuadrantCase{"rgb", Options(JCS_RGB, JCS_RGB), 3, kRgbSamples, kRgbColours},
        QuadrantCase{"greyscale",
                     Options(JCS_GRAYSCALE, JCS_GRAYSCALE),
                     1,
                     {{{30}, {100}, {170}, {240}}},
                     {Rgb(30, 30, 30), Rgb(100, 100, 100), Rgb(170, 170, 170), Rgb(240, 240, 240)}},
        QuadrantCase{"cmyk_adobe", Options(JCS_CMYK, JCS_CMYK), 4, kAdobeCmyk, kCmykColours},
        QuadrantCase{"cmyk_plain", WithoutAdobeMarker(Options(JCS_CMYK, JCS_CMYK)), 4, kPlainCmyk,
                     kCmykColours},
        QuadrantCase{"ycck", Options(JCS_CMYK, JCS_YCCK), 4, kAdobeCmyk, kCmykColours},
        QuadrantCase{"progressive", Progressive(kYcc), 3, kRgbSamples, kRgbColours},
        QuadrantCase{"arithmetic", Arithmetic(kYcc), 3, kRgbSamples, kRgbColours},
        QuadrantCase{"progressive_arithmetic", Arithmetic(Progressive(kYcc)), 3, kRgbSamples,
                     kRgbColours},
        QuadrantCase{
            "progressive_greyscale",
            Progressive(Options(JCS_GRAYSCALE, JCS_GRAYSCALE)),
            1,
            {{{30}, {100}, {170}, {240}}},
            {Rgb(30, 30, 30), Rgb(100, 100, 100), Rgb(170, 170, 170), Rgb(240, 240, 240)}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Damaged and hostile files ------------------------------------------------------------

TEST(JpegDamageTest, EveryTruncationIsRefusedWithLibjpegsText) {
  const Bytes baseline = ReadTestFile("jpeg/testorig.jpg");
  // The same picture written progressively, so that cuts also fall between and inside its many
  // scans.
  const Bytes progressive = EncodeWithLibjpeg(DecodeWithLibjpeg(baseline), Progressive(kYcc));
  for (const Bytes& whole : {baseline, progressive}) {
    // Stops one byte short of the whole file, which would decode.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const std::string refusal =
          RefusalOf(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
      ASSERT_TRUE(StartsWith(refusal, "JPEG: ")) << "cut at " << length << ": " << refusal;
    }
    // Without its last two bytes, the end marker, the file still holds all its image data. libjpeg
    // itself only warns about this and carries on; the decoder must treat the warning as a
    // refusal.
    EXPECT_EQ(RefusalOf(Bytes(whole.begin(), whole.end() - 2)), "JPEG: Premature end of JPEG file");
  }
  EXPECT_EQ(RefusalOf({}), "JPEG: Empty input file");
}

TEST(JpegDamageTest, CorruptEntropyDataIsRefusedRatherThanShownGrey) {
  Bytes bytes = ReadTestFile("jpeg/testorig.jpg");
  // A restart marker in the middle of the scan of a file without restart intervals.
  bytes[bytes.size() / 2] = 0xFF;
  // 0xFF 0xD3 is a restart marker. libjpeg reports it as a warning and would fill in the lost
  // blocks, so this too checks that warnings refuse the file.
  bytes[bytes.size() / 2 + 1] = 0xD3;
  EXPECT_TRUE(StartsWith(RefusalOf(bytes), "JPEG: Corrupt JPEG data")) << RefusalOf(bytes);
}

TEST(JpegDamageTest, OtherFilesAreRefusedWithLibjpegsText) {
  EXPECT_EQ(RefusalOf({'B', 'M', 1, 2, 3, 4}), "JPEG: Not a JPEG file: starts with 0x42 0x4d");
}

// Sets the size in the SOF0 marker of a baseline file.
Bytes WithSize(Bytes bytes, int width, int height) {
  // Writing the bound as i + 8 keeps the last byte patched below inside the file, and avoids the
  // wrap that size() - 8 would have on a short one.
  for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
    // After the two marker bytes come two of length and one of precision, so the height starts at
    // offset 5 and the width at 7, high byte first: 60000 is 0xEA 0x60.
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<std::uint8_t>(height);
      bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<std::uint8_t>(width);
      return bytes;
    }
  }
  // Throwing keeps a test from going on with a file whose size was never changed.
  throw std::runtime_error("no SOF0 marker");
}

TEST(JpegDamageTest, SizesBeyondThePictureLimitAreRefusedBeforeDecoding) {
  const Bytes file = ReadTestFile("jpeg/testorig.jpg");
  // Each side is within 65500 here, but the 3,600,000,000 pixels are far over the total.
  EXPECT_EQ(RefusalOf(WithSize(file, 60000, 60000)),
            "JPEG: a picture of 60000 x 60000 pixels is larger than the limit of 65500 pixels a "
            "side and 134217728 pixels in all");
  // Here the side is too long, and the refusal has libjpeg's own text.
  EXPECT_EQ(RefusalOf(WithSize(file, 65535, 8)),
            "JPEG: Maximum supported image dimension is 65500 pixels");
  // 227 x 149 is 33823: one pixel less is refused, and exactly that many is accepted below.
  EXPECT_EQ(RefusalOf(file, {.max_pixels = 227 * 149 - 1}),
            "JPEG: a picture of 227 x 149 pixels is larger than the limit of 33822 pixels");
  EXPECT_EQ(DecodeJpeg(file, {.max_pixels = 227 * 149}).Width(), 227);
}

TEST(JpegDamageTest, FilesOfTooManyScansAreRefused) {
  RawImage image{24, 16, 3, {}};
  for (int i = 0; i < 24 * 16 * 3; ++i)
    image.samples.push_back(static_cast<std::uint8_t>(i * 7));
  JpegWriteOptions many = kYcc;
  many.one_scan_per_coefficient = true;  // 1 + 3 x 63 = 190 scans
  const Bytes bytes = EncodeWithLibjpeg(image, many);
  EXPECT_EQ(RefusalOf(bytes), "JPEG: the file has more than 100 scans");
  // The scan limit is inclusive as well: 190 scans pass a limit of 190.
  EXPECT_EQ(DecodeJpeg(bytes, {.max_scans = 190}).Width(), 24);

  const Bytes ten_scans = EncodeWithLibjpeg(image, Progressive(kYcc));
  EXPECT_EQ(RefusalOf(ten_scans, {.max_scans = 3}), "JPEG: the file has more than 3 scans");
  ExpectSameAsLibjpeg(ten_scans, "progressive");
}

TEST(JpegDamageTest, LibraryMemoryBeyondTheCapIsRefused) {
  // A progressive file keeps every coefficient: 256 x 256 x 3 of them here, 384 KiB.
  RawImage image{256, 256, 3, std::vector<std::uint8_t>(256 * 256 * 3, 90)};
  const Bytes bytes = EncodeWithLibjpeg(image, Progressive(kYcc));
  // The cap is 64 KiB, a sixth of what the coefficients alone take.
  const std::string refusal = RefusalOf(bytes, {.max_library_memory = 64 << 10});
  EXPECT_TRUE(StartsWith(refusal, "JPEG: ")) << refusal;
  EXPECT_NE(refusal, "(decoded without complaint)");
  // The default cap is enough for the same file. Equality can be exact because a flat block has a
  // single coefficient, (90 - 128) x 8 = -304, which quality 100 stores without loss.
  EXPECT_EQ(DecodeJpeg(bytes).Pixel(100, 100), Rgb(90, 90, 90));
}

// --- Writing -------------------------------------------------------------------------------

Picture Gradient(std::int32_t width, std::int32_t height) {
  // Red grows to the right and green downwards, with blue constant. The division is by the full
  // width, so 255 isn't reached: at width 67 the last column has 66 x 255 / 67 = 251.
  Picture p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      p.SetPixel(x, y, Rgb(x * 255 / width, y * 255 / height, 128));
  }
  return p;
}

TEST(JpegWriteTest, WritesAFileThatReadsBackCloseToThePicture) {
  // Neither 67 nor 45 is a multiple of 8, so the right and bottom edges end in partly filled
  // blocks.
  const Picture picture = Gradient(67, 45);
  const Bytes bytes = EncodeJpeg(picture, 95);
  // Must hold before the last two bytes are indexed. The four bytes checked are the start marker,
  // 0xFF 0xD8, and the end marker, 0xFF 0xD9.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
  EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
  const Picture back = DecodeJpeg(bytes);
  ASSERT_EQ(back.Width(), 67);
  ASSERT_EQ(back.Height(), 45);
  int worst = 0;
  for (int y = 0; y < 45; ++y) {
    for (int x = 0; x < 67; ++x) {
      const ColorValue a = picture.Pixel(x, y);
      const ColorValue b = back.Pixel(x, y);
      worst = std::max({worst, std::abs(Red(a) - Red(b)), std::abs(Green(a) - Green(b)),
                        std::abs(Blue(a) - Blue(b))});
    }
  }
  EXPECT_LE(worst, 8);
}

TEST(JpegWriteTest, QualitySetsTheSize) {
  const Picture picture = Gradient(128, 128);
  EXPECT_LT(EncodeJpeg(picture, 20).size(), EncodeJpeg(picture, 90).size());
  // Byte for byte equal, which pins the default quality at 90 and needs the encoder to give the
  // same output each time.
  EXPECT_EQ(EncodeJpeg(picture), EncodeJpeg(picture, 90));
}

TEST(JpegWriteTest, OutputLargerThanTheFirstGuessGrowsTheBuffer) {
  // Noise at quality 100 takes far more than the two bits a pixel reserved at first.
  Picture noise(300, 200);
  unsigned state = 1;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      // Unsigned arithmetic wraps at 32 bits, so the noise is the same on each run. The shift
      // below drops the lowest bits, which repeat soonest in a generator of this kind.
      state = state * 1103515245u + 12345u;
      noise.SetPixel(x, y, state >> 8 & 0xFFFFFF);
    }
  }
  const Bytes bytes = EncodeJpeg(noise, 100);
  // Two bits a pixel are 300 x 200 / 4 = 15000 bytes; with 65536 more, the file has to pass 80536
  // for this test to mean anything.
  EXPECT_GT(bytes.size(), 300u * 200 / 4 + 65536);
  ExpectSameAsLibjpeg(bytes, "noise");
}

TEST(JpegWriteTest, BadQualityAndEmptyPicturesAreRefused) {
  // 0 and 101 lie just outside the quality range and count as bad arguments, while a picture
  // without pixels gives a CodecError.
  EXPECT_THROW(EncodeJpeg(Gradient(2, 2), 0), std::invalid_argument);
  EXPECT_THROW(EncodeJpeg(Gradient(2, 2), 101), std::invalid_argument);
  EXPECT_THROW(EncodeJpeg(Picture()), CodecError);
  EXPECT_EQ(DecodeJpeg(EncodeJpeg(Picture(1, 1))).Pixel(0, 0), EmptyColor);
}

}  // namespace
}  // namespace zorven
