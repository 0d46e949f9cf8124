/*
 * Checks the row painters behind the preview at three levels, each against the slow per-pixel rule
 * in TintedPixel or a plain choice between two pictures. First come fixed colours with known
 * results, then the raw kernels of each usable instruction set on random spans, then the public
 * row functions fed by a join depth map or a mask. The last test ties painting and stepping
 * together: a row painted for one depth and stepped to another has to equal a row painted for the
 * second depth directly. Random inputs come from fixed seeds, so a failing round repeats on the
 * next run.
 */
#include "engine/preview/preview_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/preview/preview_kernels.h"
#include "preview_pictures.h"

namespace zorven {
namespace {

using test_support::TintedPixel;

// The expected values are written out as numbers, not taken from TintedPixel, so this pins down
// the rounding for the other tests that compare with that helper. Halves round down: red 100 gives
// (100 + 255) / 2 = 177, green 201 gives 100, blue 54 gives 154. Channels of 1 show that the 255
// is added before halving: 256 / 2 = 128, where halving each part first would give 127.
TEST(PreviewRowsTest, TintGoesHalfwayToMagenta) {
  const Picture picture = [] {
    Picture p(4, 1);
    p.SetPixel(0, 0, Rgb(0, 0, 0));
    p.SetPixel(1, 0, Rgb(255, 255, 255));
    p.SetPixel(2, 0, Rgb(1, 1, 1));
    p.SetPixel(3, 0, Rgb(100, 201, 54));
    return p;
  }();
  PixelMask all(4, 1);
  for (std::int32_t x = 0; x < 4; ++x)
    all.Set(x, 0);
  std::vector<std::uint32_t> out(4);
  TintMovedRow({nullptr, 0, 0, &all}, 0, 0, 4, picture.Row(0), out.data());
  EXPECT_EQ(out, (std::vector<std::uint32_t>{
                     Picture::Stored(Rgb(127, 0, 127)), Picture::Stored(Rgb(255, 127, 255)),
                     Picture::Stored(Rgb(128, 0, 128)), Picture::Stored(Rgb(177, 100, 154))}));
}

// The AVX2 table joins only after the processor reports support, since running its instructions
// elsewhere would stop the whole test program. SSE2 needs no such question on 64-bit x86, where it
// is part of the base instruction set.
std::vector<const kernels::PreviewKernels*> KernelTables() {
  std::vector<const kernels::PreviewKernels*> tables{&kernels::Sse2PreviewKernels()};
  if (__builtin_cpu_supports("avx2")) tables.push_back(&kernels::Avx2PreviewKernels());
  return tables;
}

// Spans of every length up to past two vectors, from any column, with keys and with bits, in
// every instruction set and in place, against the formula pixel by pixel.
TEST(PreviewRowsTest, KernelsFollowTheFormulaPixelByPixel) {
  std::mt19937 random(4);
  std::vector<std::uint32_t> from(200), to(200), out(200);
  std::vector<std::uint8_t> keys(200);
  std::vector<std::uint64_t> words(4);
  for (auto* table : KernelTables()) {
    for (int round = 0; round < 300; ++round) {
      for (std::size_t i = 0; i < 200; ++i) {
        from[i] = Picture::Stored(static_cast<ColorValue>(random()) & 0xFFFFFF);
        to[i] = Picture::Stored(static_cast<ColorValue>(random()) & 0xFFFFFF);
        keys[i] = static_cast<std::uint8_t>(random());
      }
      for (auto& w : words)
        w = (std::uint64_t{random()} << 32) | random();
      // A start of at most 119 and a count of at most 79 end the span by column 198, inside the
      // 200 pixels and the 256 bits of the four words. The round sets the band of lengths: 0 to
      // 19, 20 to 39, 40 to 59, 60 to 79. Zero is among them, and then nothing is compared.
      const auto x = static_cast<std::int32_t>(random() % 120);
      const auto count = static_cast<std::int32_t>(random() % 20 + (round % 4) * 20);
      const auto limit = static_cast<std::uint32_t>(random() % 256);
      // Keys are bytes, so the span's start goes into the pointer. A bit has no address of its
      // own, so the words are passed from their beginning with the column beside them: column 70
      // is bit 6 of word 1.
      const kernels::KeysBelow by_keys{keys.data() + x, limit};
      const kernels::BitsSet by_bits{words.data(), x};
      // The limit itself is excluded: with limit 20 a key of 19 moves and a key of 20 stays, and
      // limit 0 moves nothing.
      const auto moves_by_keys = [&](std::int32_t i) { return keys[x + i] < limit; };
      const auto moves_by_bits = [&](std::int32_t i) {
        return (words[(x + i) >> 6] >> ((x + i) & 63)) & 1;
      };
      // Output index 0 stands for column x, hence the shift on the input side alone. A failed
      // ASSERT leaves just this lambda, so the kernels after it still run and report.
      const auto check = [&](const char* what, auto moves) {
        SCOPED_TRACE(::testing::Message() << what << " from " << x << " count " << count);
        for (std::int32_t i = 0; i < count; ++i)
          ASSERT_EQ(out[i], moves(i) ? TintedPixel(from[x + i]) : from[x + i]) << i;
      };
      const auto check_written = [&](const char* what, auto moves) {
        SCOPED_TRACE(::testing::Message() << what << " from " << x << " count " << count);
        for (std::int32_t i = 0; i < count; ++i)
          ASSERT_EQ(out[i], moves(i) ? from[x + i] : to[x + i]) << i;
      };
      table->tint_by_keys(from.data() + x, by_keys, count, out.data());
      check("tint by keys", moves_by_keys);
      table->tint_by_bits(from.data() + x, by_bits, count, out.data());
      check("tint by bits", moves_by_bits);
      table->write_by_keys(from.data() + x, to.data() + x, by_keys, count, out.data());
      check_written("write by keys", moves_by_keys);
      table->write_by_bits(from.data() + x, to.data() + x, by_bits, count, out.data());
      check_written("write by bits", moves_by_bits);
      // In place: the painted image is the picture's own copy.
      std::copy(to.begin() + x, to.begin() + x + count, out.begin());
      // Here the destination doubles as the `to` input, so a kernel has to read each pixel before
      // it overwrites it. The check still compares with the untouched `to`.
      table->write_by_keys(from.data() + x, out.data(), by_keys, count, out.data());
      check_written("write in place", moves_by_keys);
      std::copy(from.begin() + x, from.begin() + x + count, out.begin());
      table->tint_by_bits(out.data(), by_bits, count, out.data());
      check("tint in place", moves_by_bits);
      // A step: only the pixels with keys in the range change, the others keep what they held.
      const auto low = static_cast<std::uint32_t>(random() % 256);
      // Both ends of the range count as inside. The remainder is taken by 256 - low, which is at
      // least 1 even for low 255, and keeps high within a byte.
      const auto high = low + static_cast<std::uint32_t>(random() % (256 - low));
      const bool joining = random() % 2 == 0;
      // Two different fill values stand for what the rows held before, so a write outside the key
      // range shows up, as does a mix-up of the two outputs.
      std::vector<std::uint32_t> tinted(200, 0x12345678u), written(200, 0x9ABCDEF0u);
      table->step(from.data() + x, to.data() + x, {keys.data() + x, low, high}, joining, count,
                  tinted.data(), written.data());
      for (std::int32_t i = 0; i < count; ++i) {
        const bool changes = keys[x + i] >= low && keys[x + i] <= high;
        ASSERT_EQ(tinted[i], !changes  ? 0x12345678u
                             : joining ? TintedPixel(from[x + i])
                                       : from[x + i])
            << i;
        // Joining pixels take the colour from `from`; leaving ones get back the pixel of `to` that
        // they had covered.
        ASSERT_EQ(written[i], !changes ? 0x9ABCDEF0u : joining ? from[x + i] : to[x + i]) << i;
      }
    }
  }
}

// The public rows read a map's keys and a mask at their own row and column.
TEST(PreviewRowsTest, RowsReadTheMovedPixelsAtTheirPlace) {
  Picture from(130, 3), to(130, 3);
  for (std::int32_t y = 0; y < 3; ++y) {
    for (std::int32_t x = 0; x < 130; ++x) {
      from.SetPixel(x, y, Rgb(x, 200 - x, 10 * y));
      to.SetPixel(x, y, Rgb(7, 7, 7));
    }
  }
  const auto map = JoinDepthMap::Build(ExtractionKind::WholeImage, from, {60, 1});
  ASSERT_TRUE(map.has_value());
  PixelMask mask(130, 3);
  // Columns 70 and 128 lie in the second and third 64-bit words, and rows 0 and 1 stay empty, so
  // reading at the wrong row or counting columns from the span's start gives a different result.
  mask.Set(70, 2);
  mask.Set(128, 2);
  for (const MovedPixels& moved : {map->MovedAt(20), MovedPixels{nullptr, 0, 0, &mask}}) {
    for (std::int32_t y = 0; y < 3; ++y) {
      std::vector<std::uint32_t> tinted(125), written(125);
      // The pixel pointers are already advanced to column 5, while the moved pixels are asked by
      // picture column, so 5 is passed as well.
      TintMovedRow(moved, 5, y, 125, from.Row(y) + 5, tinted.data());
      WriteMovedRow(moved, 5, y, 125, from.Row(y) + 5, to.Row(y) + 5, written.data());
      for (std::int32_t x = 5; x < 130; ++x) {
        const bool moves = moved.Test(x, y);
        ASSERT_EQ(tinted[x - 5], moves ? TintedPixel(from.Row(y)[x]) : from.Row(y)[x])
            << x << "," << y;
        ASSERT_EQ(written[x - 5], moves ? from.Row(y)[x] : to.Row(y)[x]) << x << "," << y;
      }
    }
  }
}

// Rows painted for one depth and then stepped to another are the rows painted for that one, in
// both directions and through depth 256, for both kinds of extraction.
TEST(PreviewRowsTest, AStepRepaintsWhatChanged) {
  std::mt19937 random(12);
  for (const auto& c : test_support::PreviewCases()) {
    const Picture& from = c.picture;
    Picture to(from.Width(), from.Height());
    to.Fill(Rgb(3, 4, 5));
    for (const auto kind : {ExtractionKind::SeedFill, ExtractionKind::WholeImage}) {
      const auto map = JoinDepthMap::Build(kind, from, c.pick);
      ASSERT_TRUE(map.has_value());
      const std::size_t w = static_cast<std::size_t>(from.Width());
      for (int step = 0; step < 6; ++step) {
        const std::int32_t before = 1 + static_cast<std::int32_t>(random() % 256);
        // The first step always ends at 256, one more than a byte can hold and beyond the limits
        // drawn in the kernel test. In the FarSpiral case the coloured pixels around the pick have
        // red 255 against its 0, so this depth matters there. Later steps go up or down at random,
        // and equal depths have to leave the rows as they are.
        const std::int32_t after = step == 0 ? 256 : 1 + static_cast<std::int32_t>(random() % 256);
        SCOPED_TRACE(::testing::Message() << c.name << " from " << before << " to " << after);
        for (std::int32_t y = 0; y < from.Height(); ++y) {
          std::vector<std::uint32_t> from_view(w), to_view(w), from_wanted(w), to_wanted(w);
          TintMovedRow(map->MovedAt(before), 0, y, from.Width(), from.Row(y), from_view.data());
          WriteMovedRow(map->MovedAt(before), 0, y, from.Width(), from.Row(y), to.Row(y),
                        to_view.data());
          // Both views are input and output here: they must hold the rows for `before`, because
          // the step repaints just the pixels whose state differs between the two depths.
          StepMovedRows(*map, before, after, 0, y, from.Width(), from.Row(y), to.Row(y),
                        from_view.data(), to_view.data());
          TintMovedRow(map->MovedAt(after), 0, y, from.Width(), from.Row(y), from_wanted.data());
          WriteMovedRow(map->MovedAt(after), 0, y, from.Width(), from.Row(y), to.Row(y),
                        to_wanted.data());
          ASSERT_EQ(from_view, from_wanted) << "row " << y;
          ASSERT_EQ(to_view, to_wanted) << "row " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zorven
