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

constexpr std::uint64_t kUntouchedMask = 0xA5A5A5A5A5A5A5A5ull;

std::size_t MaskWords(std::size_t words) {
  return (words + 63) / 64;
}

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
        const std::vector<std::uint64_t> before(expected.size());
        std::vector<std::uint64_t> changes(MaskWords(expected.size()));
        std::vector<std::uint64_t> before_changes(changes.size());
        RowAhead none;
        kernel(c.row.data(), static_cast<std::int32_t>(c.row.size()), white, before.data(),
               words.data(), changes.data(), before_changes.data(), none);
        EXPECT_EQ(words.back(), kUntouched);
        words.pop_back();
        EXPECT_EQ(words, expected);
      }
    }
  }
}

// The change bits a pixel at a time: word k changes where one of its pixels differs from the one
// to its left, or from the pixel above it in `before`.
std::vector<std::uint64_t> PlainChanges(const std::vector<std::uint32_t>& row,
                                        const std::vector<std::uint32_t>& before,
                                        std::uint32_t white, bool of_differences_only) {
  std::vector<std::uint64_t> changes(MaskWords((row.size() + 63) / 64));
  for (std::size_t i = 0; i < row.size(); ++i) {
    const bool is_white = row[i] == white;
    const bool apart = is_white != (before[i] == white);
    const bool from_left = i > 0 && is_white != (row[i - 1] == white);
    // The bits past the row's end are clear, so a word that ends the row white changes there.
    const bool at_end = i + 1 == row.size() && i % 64 != 63 && is_white;
    if (apart || (!of_differences_only && (from_left || at_end)))
      changes[i / 4096] |= std::uint64_t{1} << (i / 64 % 64);
  }
  return changes;
}

// Rows of many words with runs of white that start and end anywhere, also on a word's first or
// last pixel, over rows before that differ in a word here and there.
TEST(WhiteWordsTest, EveryKernelMarksTheWordsWhereWhitenessChangesAndKeepsTheMarksBefore) {
  std::mt19937 random(5);
  const std::uint32_t white = Picture::kStoredEmpty, other = 0xFF203040u;
  for (const std::size_t width : {1, 63, 64, 65, 128, 4095, 4096, 4097, 6000, 8192 + 64 * 3}) {
    for (int round = 0; round < 8; ++round) {
      std::vector<std::uint32_t> before(width, round % 2 == 0 ? white : other);
      std::vector<std::uint32_t> row = before;
      for (int run = 0; run < 6; ++run) {
        const std::size_t at = random() % width;
        const std::size_t length = std::min<std::size_t>(width - at, 1 + random() % 200);
        const std::uint32_t colour = random() % 2 == 0 ? white : other;
        std::fill(row.begin() + at, row.begin() + at + length, colour);
        if (random() % 2 == 0) std::fill(before.begin() + at, before.begin() + at + length, colour);
      }
      const std::vector<std::uint64_t> expected = PlainChanges(row, before, white, false);
      const std::vector<std::uint64_t> expected_before = PlainChanges(row, before, white, true);
      const auto count = static_cast<std::int32_t>(width);
      const std::vector<std::uint64_t> before_words = PlainWhiteWords(before, white);
      for (const auto& [name, kernel] : Kernels()) {
        SCOPED_TRACE(std::string(name) + ", width " + std::to_string(width) + ", round " +
                     std::to_string(round));
        std::vector<std::uint64_t> words(before_words.size());
        std::vector<std::uint64_t> changes(expected.size(), kUntouchedMask);
        // Marks made before stay.
        std::vector<std::uint64_t> before_changes(expected.size(), 1);
        // The row after it, asked for ahead, is another of the same width.
        RowAhead ahead;
        ahead.Start(before.data(), count);
        kernel(row.data(), count, white, before_words.data(), words.data(), changes.data(),
               before_changes.data(), ahead);
        EXPECT_EQ(words, PlainWhiteWords(row, white));
        EXPECT_EQ(changes, expected);
        std::vector<std::uint64_t> kept = expected_before;
        for (std::uint64_t& mask : kept)
          mask |= 1;
        EXPECT_EQ(before_changes, kept);
        // And from the words alone.
        std::fill(changes.begin(), changes.end(), kUntouchedMask);
        std::fill(before_changes.begin(), before_changes.end(), 1);
        WhiteChanges(words.data(), words.size(), before_words.data(), changes.data(),
                     before_changes.data());
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(before_changes, kept);
      }
    }
  }
}

}  // namespace
}  // namespace zorven::cutout_kernels
