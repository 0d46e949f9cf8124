/*
 * Checks the excess kernels against a plain per-channel calculation. Random rows go to the kernel
 * in the picture's stored form and are turned back with Unstored to work out the expected bytes.
 * The fixed generator seed repeats the same rows on every run.
 */
#include "engine/row_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/picture.h"
#include "engine/row_kernels.h"

namespace zorven {
namespace {

// By how much the largest channel difference exceeds the limit, 255 for EmptyColor: in every
// instruction set, for rows that leave vector tails, against the colour values themselves.
TEST(RowMatcherTest, ExcessOfEveryPixelInEveryInstructionSet) {
  std::vector<const kernels::RowKernels*> tables{&kernels::Sse2Kernels()};
  // AVX2 code would stop with an illegal instruction on a CPU without it.
  if (__builtin_cpu_supports("avx2")) tables.push_back(&kernels::Avx2Kernels());
  std::mt19937 random(3);
  for (const auto* table : tables) {
    for (const std::uint32_t limit : {0u, 1u, 7u, 254u, 255u}) {
      // Lengths around multiples of 16 and 32, and none at all; 95 is 2 * 32 + 31, a long tail
      // after full blocks.
      for (const std::int32_t count : {0, 1, 15, 16, 31, 32, 33, 95}) {
        const ColorValue ref = static_cast<ColorValue>(random()) & 0xFFFFFF;
        std::vector<std::uint32_t> row(static_cast<std::size_t>(count));
        for (auto& pixel : row) {
          const ColorValue c =
              random() % 9 == 0 ? EmptyColor : static_cast<ColorValue>(random()) & 0xFFFFFF;
          pixel = Picture::Stored(c);
        }
        std::vector<std::uint8_t> out(row.size());
        table->excess({Picture::Stored(ref), limit}, row.data(), count, out.data());
        for (std::size_t i = 0; i < row.size(); ++i) {
          const ColorValue c = Picture::Unstored(row[i]);
          const int largest = std::max({AbsDiff(Red(c), Red(ref)), AbsDiff(Green(c), Green(ref)),
                                        AbsDiff(Blue(c), Blue(ref))});
          // With limit 7, a largest difference of 10 gives 3 and one of 5 gives 0, not a wrapped
          // byte; EmptyColor stays 255 even at limit 255.
          const int expected =
              c == EmptyColor ? 255 : std::max(largest - static_cast<int>(limit), 0);
          ASSERT_EQ(out[i], expected) << "limit " << limit << " count " << count << " at " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zorven
