#include "engine/cutout/white_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/picture.h"

namespace zorven::cutout_kernels {
namespace {

// The kernels' promise, a pixel at a time.
std::vector<std::uint64_t> PlainWhiteWords(const std::vector<std::uint32_t>& row,
                                           std::uint32_t white) {
  std::vector<std::uint64_t> words((row.size() + 63) / 64);
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] == white) words[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  return words;
}

// Pixels one bit away from white in each byte, the alpha byte too: none of them is white.
std::vector<std::uint32_t> NearlyWhite(std::uint32_t white) {
  return {white ^ 1u, white ^ 0x100u, white ^ 0x10000u, white ^ 0x80000000u};
}

struct RowCase {
  std::string what;
  std::vector<std::uint32_t> row;
};

// For widths on both sides of a word's and an AVX2 half's end: every pixel white, none white,
// white ending inside a word, and white at random among its near misses.
std::vector<RowCase> RowCases(std::uint32_t white) {
  std::mt19937 random(11);
  const std::vector<std::uint32_t> near = NearlyWhite(white);
  std::vector<RowCase> cases;
  for (const std::size_t width : {1, 5, 31, 32, 33, 63, 64, 65, 100, 127, 128, 129, 200, 257}) {
    const std::string at = " of " + std::to_string(width);
    cases.push_back({"all white" + at, std::vector<std::uint32_t>(width, white)});
    std::vector<std::uint32_t> none(width);
    for (std::size_t i = 0; i < width; ++i)
      none[i] = near[i % near.size()];
    cases.push_back({"none white" + at, none});
    // White from a third of the row to two pixels past a word's middle, the rest not.
    std::vector<std::uint32_t> run(width, near[0]);
    for (std::size_t i = width / 3; i < std::min(width, width / 3 + 34); ++i)
      run[i] = white;
    cases.push_back({"a run" + at, run});
    std::vector<std::uint32_t> mixed(width);
    for (auto& pixel : mixed) {
      const unsigned pick = random() % 3;
      pixel = pick == 0 ? white : pick == 1 ? near[random() % near.size()] : random();
    }
    cases.push_back({"mixed" + at, mixed});
  }
  return cases;
}

std::vector<std::pair<const char*, WhiteWordsFn>> Kernels() {
  std::vector<std::pair<const char*, WhiteWordsFn>> kernels{{"SSE2", WhiteWordsSse2}};
  if (__builtin_cpu_supports("avx2")) kernels.emplace_back("AVX2", WhiteWordsAvx2);
  return kernels;
}

TEST(WhiteWordsTest, EveryKernelFindsTheWhitePixelsOfEveryRowAndWritesNoFurther) {
  constexpr std::uint64_t kUntouched = 0x5A5A5A5A5A5A5A5Aull;
  for (const auto& [name, kernel] : Kernels()) {
    // The picture's own white, and another colour, which the kernels take as given.
    for (const std::uint32_t white : {Picture::kStoredEmpty, 0xFF203040u}) {
      for (const RowCase& c : RowCases(white)) {
        SCOPED_TRACE(std::string(name) + ", " + c.what);
        const std::vector<std::uint64_t> expected = PlainWhiteWords(c.row, white);
        std::vector<std::uint64_t> words(expected.size() + 1, kUntouched);
        kernel(c.row.data(), static_cast<std::int32_t>(c.row.size()), white, words.data());
        EXPECT_EQ(words.back(), kUntouched);
        words.pop_back();
        EXPECT_EQ(words, expected);
      }
    }
  }
}

}  // namespace
}  // namespace zorven::cutout_kernels
