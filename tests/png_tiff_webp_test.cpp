// The PNG, TIFF and WebP readers against files the libraries' own writers make from known
// samples: every pixel as the samples say, 16 bits rounded to 8, transparency on white.

#include <gtest/gtest.h>

#include <tiffio.h>
#include <webp/decode.h>
#include <QImage>
#include <QString>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/codecs/codec_error.h"
#include "engine/codecs/png_codec.h"
#include "engine/codecs/tiff_codec.h"
#include "engine/codecs/webp_codec.h"
#include "picture_writers.h"
#include "test_data.h"

namespace zorven {
namespace {

using test_support::Bytes;
using test_support::MadeSamples;
using test_support::PngLayout;
using test_support::RgbaEntry;
using test_support::Samples;
using test_support::TiffCompression;

// A sample of `bits` as 8 bits: low-bit samples spread over 0..255, 16-bit ones rounded.
int To8(int value, int bits) {
  // 65535 / 255 is 257, and adding 128 rounds to the nearest: 128 gives 256 / 257 = 0, while 129
  // gives 257 / 257 = 1. The largest value, 65535, gives 255 and does not overflow past it.
  if (bits == 16) return (value + 128) / 257;
  // Exact for 1, 2, 4 and 8 bits, since 1, 3, 15 and 255 all divide 255. Two-bit samples become 0,
  // 85, 170 and 255.
  return value * 255 / ((1 << bits) - 1);
}

// An 8-bit sample with straight alpha as it shows on white, rounded.
int OnWhite(int sample, int alpha) {
  // Adding 127 before dividing by 255 rounds to the nearest. Black at alpha 128 gives (0 + 255 *
  // 127 + 127) / 255 = 127; alpha 0 gives 255 whatever the sample, and alpha 255 gives the sample
  // itself.
  return (sample * alpha + 255 * (255 - alpha) + 127) / 255;
}

ColorValue OnWhite(int r, int g, int b, int a) {
  return Rgb(OnWhite(r, a), OnWhite(g, a), OnWhite(b, a));
}

// The colour the samples give at (x, y): grey or RGB, with alpha when they have it, palette
// entries by index, and a tRNS colour as clear.
ColorValue Expected(const Samples& s, int x, int y, const PngLayout& layout = {}) {
  const std::uint16_t* v = s.Pixel(x, y);
  // The palette comes first because the single channel is then an index, not a grey level. The
  // entry's own alpha applies, and it is 255 for the colour maps of TIFF files.
  if (!layout.palette.empty()) {
    const RgbaEntry& e = layout.palette[v[0]];
    return OnWhite(e[0], e[1], e[2], e[3]);
  }
  const bool grey = s.channels <= 2;
  const int colours = grey ? 1 : 3;
  // Compared at full depth, before To8: two 16-bit colours that round to the same 8 bits are still
  // different, and only the exact one is clear.
  const bool keyed =
      layout.transparent != nullptr && std::equal(v, v + colours, layout.transparent);
  // The alpha sample follows the colours, at v[1] for grey and v[3] for RGB. A keyed pixel gets
  // alpha 0 and so comes out white.
  const int a = keyed ? 0 : s.channels == 2 || s.channels == 4 ? To8(v[colours], s.bits) : 255;
  const int r = To8(v[0], s.bits);
  return grey ? OnWhite(r, r, r, a) : OnWhite(r, To8(v[1], s.bits), To8(v[2], s.bits), a);
}

// Compares a decoded picture with its samples and stops at the first pixel that differs. The sizes
// are asserted first, so the loops never read beyond the picture.
void ExpectPixels(const Picture& picture, const Samples& s, const PngLayout& layout = {}) {
  ASSERT_EQ(picture.Width(), s.width);
  ASSERT_EQ(picture.Height(), s.height);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      // Row gives pixels in the form the picture keeps them, so the expected colour is put into
      // that form before the comparison.
      ASSERT_EQ(picture.Row(y)[x], Picture::Stored(Expected(s, x, y, layout)))
          << "at " << x << "," << y;
    }
  }
}

// Runs a decoder and returns the message of its CodecError. Another type of exception passes
// through and fails the test; a decoder that accepts the file gives a text that matches none of
// the expected prefixes or messages.
std::string RefusalOf(const std::function<void()>& decode) {
  try {
    decode();
  } catch (const CodecError& e) {
    return e.what();
  }
  return "(decoded without complaint)";
}

// --- PNG ----------------------------------------------------------------------------------------

struct PngCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores. The cases fill the fields by position, so their order matters.
  const char* name;
  int channels;
  int bits;
  bool palette = false;
  bool interlaced = false;
  bool keyed = false;  // a tRNS colour: the colour of the first pixel
};

std::vector<RgbaEntry> MadePalette(int bits) {
  // One entry for each value an index of `bits` can take, so no sample points outside the palette:
  // 2 bits give 4 entries, 8 bits give 256. Four channels make the last one alpha, with clear,
  // opaque and partial values among those MadeSamples can give.
  const Samples entries = MadeSamples(1 << bits, 1, 4, 8, 7);
  std::vector<RgbaEntry> palette;
  for (int i = 0; i < entries.width; ++i) {
    const std::uint16_t* e = entries.Pixel(i, 0);
    palette.push_back({static_cast<std::uint8_t>(e[0]), static_cast<std::uint8_t>(e[1]),
                       static_cast<std::uint8_t>(e[2]), static_cast<std::uint8_t>(e[3])});
  }
  return palette;
}

class PngVariantTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngVariantTest, DecodesToTheColoursOfItsSamplesOnWhite) {
  const PngCase& c = GetParam();
  // A width of 13 makes low-bit rows end inside a byte: at 1 bit a row takes 13 bits, so three
  // bits of its second byte are padding that must not show up as pixels.
  const Samples samples = MadeSamples(13, 9, c.channels, c.bits);
  PngLayout layout;
  layout.interlaced = c.interlaced;
  if (c.palette) layout.palette = MadePalette(c.bits);
  // Points into `samples`, which must outlive `layout`. Other pixels of the same colour become
  // clear too, and Expected allows for that.
  if (c.keyed) layout.transparent = samples.Pixel(0, 0);
  const Picture picture = DecodePng(test_support::WritePng(samples, layout));
  // The layout that shaped the file also shapes the expectation, so palette and key are read the
  // same way on both sides.
  ExpectPixels(picture, samples, layout);
  // Checks the key without going through Expected, so a mistake shared by the decoder and that
  // helper would still show.
  if (c.keyed) {
    EXPECT_EQ(picture.Pixel(0, 0), EmptyColor);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PngVariantTest,
    ::testing::Values(PngCase{"grey1", 1, 1}, PngCase{"grey2", 1, 2}, PngCase{"grey4", 1, 4},
                      PngCase{"grey8", 1, 8}, PngCase{"grey16", 1, 16},
                      PngCase{"grey_alpha8", 2, 8}, PngCase{"grey_alpha16", 2, 16},
                      PngCase{"rgb8", 3, 8}, PngCase{"rgb16", 3, 16}, PngCase{"rgba8", 4, 8},
                      PngCase{"rgba16", 4, 16}, PngCase{"palette1", 1, 1, true},
                      PngCase{"palette2", 1, 2, true}, PngCase{"palette4", 1, 4, true},
                      PngCase{"palette8", 1, 8, true},
                      PngCase{"interlaced_rgba8", 4, 8, false, true},
                      PngCase{"interlaced_grey1", 1, 1, false, true},
                      PngCase{"interlaced_palette4", 1, 4, true, true},
                      PngCase{"interlaced_rgb16", 3, 16, false, true},
                      PngCase{"keyed_rgb8", 3, 8, false, false, true},
                      PngCase{"keyed_grey2", 1, 2, false, false, true},
                      PngCase{"keyed_rgb16", 3, 16, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngRefusalTest, DamagedAndTruncatedFilesAreRefusedWithLibpngsReason) {
  const Bytes file = test_support::WritePng(MadeSamples(40, 30, 3, 8));
  Bytes damaged = file;
  damaged[damaged.size() / 2] ^= 0x55;  // inside the picture data: its CRC no longer holds
  const Bytes truncated(file.begin(), file.begin() + static_cast<long>(file.size() / 2));
  // 8 bytes of signature, then a chunk of 4 for the length, 4 for the type, 13 of data and 4 of
  // CRC, 33 in all.
  const Bytes header_only(file.begin(), file.begin() + 33);  // signature and IHDR
  // as_const makes the three pointers one type, which the braced list needs for its element type
  // to be deduced.
  for (const Bytes* bytes : {&std::as_const(damaged), &truncated, &header_only}) {
    const std::string refusal = RefusalOf([&] { DecodePng(*bytes); });
    // rfind from position 0 can match only at the start, so this tests for the prefix. The size
    // check then asks for a reason after its five characters, and the last one for a message of a
    // single line.
    EXPECT_EQ(refusal.rfind("PNG: ", 0), 0u) << refusal;
    EXPECT_GT(refusal.size(), 6u);
    EXPECT_EQ(refusal.find('\n'), std::string::npos);
  }
  EXPECT_EQ(RefusalOf([&] { DecodePng(truncated); }), "PNG: the file ends too early");
}

TEST(PngRefusalTest, SizesBeyondTheLimitAreRefusedBeforeThePixels) {
  // 65501 x 1, one bit a pixel: a small file that is one pixel too wide.
  const Bytes wide = test_support::WritePng(MadeSamples(65501, 1, 1, 1));
  EXPECT_EQ(RefusalOf([&] { DecodePng(wide); }),
            "PNG: a picture of 65501 x 1 pixels is larger than the limit of 65500 pixels a side "
            "and 134217728 pixels in all");
  const Bytes file = test_support::WritePng(MadeSamples(40, 30, 3, 8));
  // 40 x 30 is 1200 pixels, so a limit of 1199 refuses the file and the 1200 below accepts it: the
  // limit itself is still allowed. The message names the limit passed in instead of the default
  // ones.
  EXPECT_EQ(RefusalOf([&] { DecodePng(file, 1199); }),
            "PNG: a picture of 40 x 30 pixels is larger than the limit of 1199 pixels");
  EXPECT_EQ(DecodePng(file, 1200).PixelCount(), 1200);
}

// A cut-out as this program saves it: white where the object is not.
TEST(PngRefusalTest, ACutOutOpensAsItsObjectOnWhite) {
  // Three RGBA pixels: an opaque colour, a colour at alpha 0, and black at alpha 128. The second
  // shows that the colour kept under a clear pixel does not shine through.
  Samples cutout{3, 1, 4, 8, {10, 20, 30, 255, 200, 100, 50, 0, 0, 0, 0, 128}};
  const Picture picture = DecodePng(test_support::WritePng(cutout));
  EXPECT_EQ(picture.Pixel(0, 0), Rgb(10, 20, 30));
  EXPECT_EQ(picture.Pixel(1, 0), EmptyColor);
  EXPECT_EQ(picture.Pixel(2, 0), Rgb(127, 127, 127));  // black at half alpha over white
}

// The BMP Suite's reference renderings: PNG files of many layouts from another writer, read the
// same as Qt's reader reads them, on white.
TEST(PngFilesTest, TheSuitesRenderingsDecodeAsQtReadsThemOnWhite) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(test_support::TestDataPath("bmpsuite/reference"))) {
    if (entry.path().extension() != ".png") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    const Picture picture = DecodePng(test_support::ReadTestFile("bmpsuite/reference/" + name));
    // ARGB32 holds straight alpha, as OnWhite expects; a premultiplied format would have the alpha
    // applied twice.
    const QImage image = QImage(QString::fromStdString(entry.path().string()))
                             .convertToFormat(QImage::Format_ARGB32);
    // Also catches a file Qt cannot load, as a null image has a width of 0.
    ASSERT_EQ(picture.Width(), image.width()) << name;
    ASSERT_EQ(picture.Height(), image.height()) << name;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb q = image.pixel(x, y);
        ASSERT_EQ(picture.Pixel(x, y), OnWhite(qRed(q), qGreen(q), qBlue(q), qAlpha(q)))
            << name << " at " << x << "," << y;
      }
    }
  }
  // Keeps the test from passing when the directory holds few or no PNG files and the loop has
  // hardly compared anything.
  EXPECT_GT(files, 30);
}

// --- TIFF ---------------------------------------------------------------------------------------

struct TiffCase {
  const char* name;
  TiffCompression compression;
  int channels;
  int bits;
  // 0 writes strips. The cases give the fields by position, so one that sets an orientation has to
  // spell out the tile first.
  int tile = 0;
  int orientation = ORIENTATION_TOPLEFT;
  bool palette = false;  // the samples index a colour map of 16-bit colours
};

// A 16-bit colour map, and the same rounded to 8 bits as the palette the samples show.
std::vector<std::array<std::uint16_t, 3>> MadeColourMap(int bits) {
  // As in MadePalette, 2^bits entries cover any index, here with 16-bit colours and no alpha.
  const Samples entries = MadeSamples(1 << bits, 1, 3, 16, 5);
  std::vector<std::array<std::uint16_t, 3>> map;
  for (int i = 0; i < entries.width; ++i) {
    const std::uint16_t* e = entries.Pixel(i, 0);
    map.push_back({e[0], e[1], e[2]});
  }
  return map;
}
// Gives the map as an 8-bit palette for Expected, opaque because a TIFF colour map has no alpha.
// To8 rounds here, so a decoder that only drops the low byte would differ on some entries.
std::vector<RgbaEntry> Rounded(const std::vector<std::array<std::uint16_t, 3>>& map) {
  std::vector<RgbaEntry> palette;
  for (const auto& e : map) {
    palette.push_back({static_cast<std::uint8_t>(To8(e[0], 16)),
                       static_cast<std::uint8_t>(To8(e[1], 16)),
                       static_cast<std::uint8_t>(To8(e[2], 16)), 255});
  }
  return palette;
}

class TiffVariantTest : public ::testing::TestWithParam<TiffCase> {};

// 37 x 21 pixels: seven strips of three rows, or tiles of which the last column and row are cut.
TEST_P(TiffVariantTest, DecodesToTheColoursOfItsSamplesOnWhite) {
  const TiffCase& c = GetParam();
  // With 16-pixel tiles the columns are 16, 16 and 5 pixels wide and the rows 16 and 5 high, so
  // padding lies on both edges. A 32-pixel tile is higher than the whole picture.
  const Samples samples = MadeSamples(37, 21, c.channels, c.bits);
  test_support::TiffLayout layout{c.tile, c.orientation, {}};
  // Used for the expectation alone; the file is written from `layout`. A PngLayout serves here
  // because Expected takes its palette from one.
  PngLayout shown;
  if (c.palette) {
    layout.colour_map = MadeColourMap(c.bits);
    shown.palette = Rounded(layout.colour_map);
  }
  const TiffPicture tiff = DecodeTiff(test_support::WriteTiff({samples}, c.compression, layout));
  EXPECT_EQ(tiff.pages, 1);
  // The samples are compared unturned whatever the orientation: the writer stores them mirrored,
  // and the decoder has to undo that.
  ExpectPixels(tiff.picture, samples, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TiffVariantTest,
    ::testing::Values(
        TiffCase{"rgb8_none", TiffCompression::None, 3, 8},
        TiffCase{"rgb8_lzw", TiffCompression::Lzw, 3, 8},
        TiffCase{"rgb8_deflate", TiffCompression::Deflate, 3, 8},
        TiffCase{"rgb8_packbits", TiffCompression::PackBits, 3, 8},
        TiffCase{"rgb16_none", TiffCompression::None, 3, 16},
        TiffCase{"rgb16_lzw", TiffCompression::Lzw, 3, 16},
        TiffCase{"grey8_deflate", TiffCompression::Deflate, 1, 8},
        TiffCase{"grey16_packbits", TiffCompression::PackBits, 1, 16},
        TiffCase{"grey_alpha8_none", TiffCompression::None, 2, 8},
        TiffCase{"grey_alpha16_lzw", TiffCompression::Lzw, 2, 16},
        TiffCase{"rgba8_lzw", TiffCompression::Lzw, 4, 8},
        TiffCase{"rgba16_deflate", TiffCompression::Deflate, 4, 16},
        TiffCase{"tiled_rgb8_none", TiffCompression::None, 3, 8, 16},
        TiffCase{"tiled_rgb16_none", TiffCompression::None, 3, 16, 16},
        TiffCase{"tiled_grey16_none", TiffCompression::None, 1, 16, 16},
        TiffCase{"tiled_grey8_lzw", TiffCompression::Lzw, 1, 8, 16},
        TiffCase{"tiled_grey_alpha16_deflate", TiffCompression::Deflate, 2, 16, 16},
        TiffCase{"tiled_rgba16_lzw", TiffCompression::Lzw, 4, 16, 32},
        TiffCase{"grey16_bottom_right", TiffCompression::None, 1, 16, 0, ORIENTATION_BOTRIGHT},
        TiffCase{"grey_alpha16_bottom_left", TiffCompression::Lzw, 2, 16, 0, ORIENTATION_BOTLEFT},
        TiffCase{"rgb8_top_right", TiffCompression::None, 3, 8, 0, ORIENTATION_TOPRIGHT},
        TiffCase{"tiled_rgb16_bottom_left", TiffCompression::None, 3, 16, 16, ORIENTATION_BOTLEFT},
        TiffCase{"palette8_map16", TiffCompression::None, 1, 8, 0, ORIENTATION_TOPLEFT, true},
        TiffCase{"palette4_map16_lzw", TiffCompression::Lzw, 1, 4, 0, ORIENTATION_TOPLEFT, true},
        TiffCase{"tiled_palette8_map16", TiffCompression::Deflate, 1, 8, 16, ORIENTATION_TOPLEFT,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TiffPagesTest, TheFirstOfSeveralPagesIsReadAndThePagesCounted) {
  // The pages differ in size as well as in seed, so reading the wrong one fails at the first size
  // check.
  const Samples first = MadeSamples(13, 9, 3, 8, 1);
  const Samples second = MadeSamples(5, 4, 3, 8, 2);
  const TiffPicture tiff =
      DecodeTiff(test_support::WriteTiff({first, second, second}, TiffCompression::Lzw));
  EXPECT_EQ(tiff.pages, 3);
  ExpectPixels(tiff.picture, first);
}

TEST(TiffRefusalTest, DamagedTruncatedAndOversizedFilesAreRefusedWithAReason) {
  const Samples samples = MadeSamples(40, 30, 3, 8);
  const Bytes file = test_support::WriteTiff({samples}, TiffCompression::Lzw);
  Bytes damaged = file;
  for (std::size_t i = 100; i < 400; ++i)
    damaged[i] = 0xFF;  // inside the LZW strips
  // libtiff writes the directory after the strips, so the first 200 bytes keep a header that
  // points past the end of the data.
  const Bytes truncated(file.begin(), file.begin() + 200);
  for (const Bytes* bytes : {&std::as_const(damaged), &truncated}) {
    const std::string refusal = RefusalOf([&] { DecodeTiff(*bytes); });
    EXPECT_EQ(refusal.rfind("TIFF: ", 0), 0u) << refusal;
    // The prefix has six characters, so a reason must follow it.
    EXPECT_GT(refusal.size(), 7u);
    EXPECT_EQ(refusal.find('\n'), std::string::npos);
  }
  // One pixel over the side limit, though far below the limit in all.
  const Bytes wide = test_support::WriteTiff({MadeSamples(65501, 1, 1, 8)}, TiffCompression::None);
  EXPECT_EQ(RefusalOf([&] { DecodeTiff(wide); }),
            "TIFF: a picture of 65501 x 1 pixels is larger than the limit of 65500 pixels a side "
            "and 134217728 pixels in all");
  EXPECT_EQ(RefusalOf([&] { DecodeTiff(file, 1199); }),
            "TIFF: a picture of 40 x 30 pixels is larger than the limit of 1199 pixels");
}

// --- WebP ---------------------------------------------------------------------------------------

TEST(WebpTest, LosslessDecodesToTheColoursOfItsSamplesOnWhite) {
  const Samples samples = MadeSamples(13, 9, 4, 8);
  // libwebp's simple lossless encoder may change the colour under clear pixels. The comparison
  // still holds, because such pixels show as white whatever their colour.
  ExpectPixels(DecodeWebp(test_support::WriteWebp(samples, true)), samples);
}

// Lossy pixels are whatever libwebp makes of them: the same as its own RGBA output on white.
TEST(WebpTest, LossyDecodesAsLibwebpDecodesItOnWhite) {
  const Samples samples = MadeSamples(13, 9, 4, 8);
  const Bytes file = test_support::WriteWebp(samples, false);
  int width = 0;
  int height = 0;
  std::uint8_t* rgba = WebPDecodeRGBA(file.data(), file.size(), &width, &height);
  ASSERT_NE(rgba, nullptr);
  // The decoder's 8-bit RGBA output becomes samples, so ExpectPixels can lay it on white as it
  // does for other pictures. The values are copied before the buffer is freed.
  Samples decoded{width, height, 4, 8, std::vector<std::uint16_t>(rgba, rgba + width * height * 4)};
  WebPFree(rgba);
  ExpectPixels(DecodeWebp(file), decoded);
}

TEST(WebpTest, DamagedTruncatedAndOversizedFilesAreRefusedWithAReason) {
  const Samples samples = MadeSamples(40, 30, 4, 8);
  for (const bool lossless : {true, false}) {
    const Bytes file = test_support::WriteWebp(samples, lossless);
    // Two thirds of the file keep its header, so the decoder begins on a picture whose data then
    // runs out.
    const Bytes truncated(file.begin(), file.begin() + static_cast<long>(file.size() * 2 / 3));
    EXPECT_EQ(RefusalOf([&] { DecodeWebp(truncated); }), "WebP: the file ends too early");
    Bytes damaged = file;
    // Starts at byte 40 to leave the RIFF header whole, then changes each third byte. Only the
    // prefix is checked below, since the reason may depend on where the decoder notices the
    // damage.
    for (std::size_t i = 40; i < damaged.size(); i += 3)
      damaged[i] ^= 0xA5;
    EXPECT_EQ(RefusalOf([&] { DecodeWebp(damaged); }).rfind("WebP: ", 0), 0u);
    EXPECT_EQ(RefusalOf([&] { DecodeWebp(file, 1199); }),
              "WebP: a picture of 40 x 30 pixels is larger than the limit of 1199 pixels");
  }
}

// WebP sides end at 16383, so only the limit in all can be passed: a header of 16383 x 16383 (a
// small lossless file with its size fields raised) is refused before the pixels are allocated,
// whatever the data behind it.
TEST(WebpTest, AHeaderBeyondThePixelLimitIsRefusedBeforeThePixels) {
  Bytes file = test_support::WriteWebp(MadeSamples(4, 4, 4, 8), true);
  // The offsets below hold only for a file whose first chunk is the lossless one: 12 bytes of RIFF
  // header, 8 of chunk header, the signature at 20 and the size fields from 21.
  ASSERT_EQ(std::string(file.begin() + 12, file.begin() + 16), "VP8L");
  // After the signature byte 0x2F: 14 bits of width - 1, 14 of height - 1, little-endian.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &file[21], 4);
  // The mask keeps the top four bits, which are not part of the size, and clears the 28 that are.
  // Both sides are stored less one, hence 16382 for 16383.
  bits = (bits & 0xF0000000u) | 16382u | 16382u << 14;
  std::memcpy(&file[21], &bits, 4);
  // 16383 x 16383 is 268402689 pixels, about twice the limit in all, while each side stays well
  // under 65500.
  EXPECT_EQ(RefusalOf([&] { DecodeWebp(file); }),
            "WebP: a picture of 16383 x 16383 pixels is larger than the limit of 65500 pixels a "
            "side and 134217728 pixels in all");
}

}  // namespace
}  // namespace zorven
