// The band of a cut-out in one pass over the rows, on two stripes of rows, each keeping the few
// rows its steps need in rings of bitmap rows that stay in the cache: the white pixels of the
// picture cut out; the backdrop pixels beside a pixel that is not white, the only place the
// other picture is read for the border; the border, spread along its row by the band's reach;
// and that spread across the rows within reach, which is the band.

#include "edge_band.h"

#include <algorithm>
#include <bit>

#include "engine/two_stripes.h"
#include "white_words.h"

namespace zorven {
namespace {

const cutout_kernels::WhiteWordsFn kWhiteWords = __builtin_cpu_supports("avx2")
                                                     ? cutout_kernels::WhiteWordsAvx2
                                                     : cutout_kernels::WhiteWordsSse2;

// The words [begin, end) of a row of the spread bitmap that may be nonzero.
struct WordSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Bitmap rows in a ring: row r in slot r mod count, for any r.
class RingRows {
 public:
  RingRows(std::int32_t count, std::size_t words)
      : count_(count), words_(words), bits_(static_cast<std::size_t>(count) * words) {}
  std::uint64_t* operator[](std::int32_t row) {
    return bits_.data() + static_cast<std::size_t>((row % count_ + count_) % count_) * words_;
  }

 private:
  std::int32_t count_;
  std::size_t words_;
  std::vector<std::uint64_t> bits_;
};

// Each pixel with one of `bits` among the pixels beside it in its row, or itself, in word k.
std::uint64_t Widened(const std::uint64_t* bits, std::size_t k, std::size_t words) {
  const std::uint64_t before = k > 0 ? bits[k - 1] : 0, after = k + 1 < words ? bits[k + 1] : 0;
  return bits[k] | bits[k] << 1 | before >> 63 | bits[k] >> 1 | after << 63;
}

class BandStripe {
 public:
  BandStripe(EdgeBand& band, std::int32_t edge_width)
      : band_(band),
        reach_(edge_width - 1),
        last_valid_(band.width % 64 == 0 ? ~std::uint64_t{0}
                                         : (std::uint64_t{1} << (band.width % 64)) - 1),
        white_(reach_ + 3, band.words),
        edge_backdrop_(3, band.words),
        spread_(2 * reach_ + 1, band.words),
        spread_words_(static_cast<std::size_t>(2 * reach_ + 1)),
        scratch_(band.words) {}

  // The band's rows [begin, end). Each row of a step is made just before the next step needs it:
  // the white pixels of row r, the backdrop beside a pixel that is not white in row r - 1, the
  // spread border of row r - 2 and the band of row r - 2 - reach.
  void Run(std::int32_t begin, std::int32_t end) {
    for (std::int32_t r = begin - reach_ - 2; r <= end + reach_ + 1; ++r) {
      White(r);
      if (const std::int32_t q = r - 1; q >= begin - reach_ - 1) EdgeBackdrop(q);
      const std::int32_t p = r - 2;
      if (p >= begin - reach_ && p < end + reach_) Spread(p);
      if (const std::int32_t m = p - reach_; m >= begin && m < end) Mark(m);
    }
  }

 private:
  bool Inside(std::int32_t y) const { return y >= 0 && y < band_.height; }
  std::uint64_t Valid(std::size_t k) const { return k + 1 == band_.words ? last_valid_ : ~0ull; }

  // Bit i of the word: whether pixel 64 k + i of row y of the other picture is white.
  std::uint64_t BackdropWhite(std::int32_t y, std::size_t k) const {
    std::uint64_t word = 0;
    const auto x = static_cast<std::int32_t>(k * 64);
    kWhiteWords(band_.backdrop.Row(y) + x, std::min(64, band_.width - x), Picture::kStoredEmpty,
                &word);
    return word;
  }

  // Rows beyond the picture are white, with nothing of either picture in them.
  void White(std::int32_t r) {
    std::uint64_t* white = white_[r];
    if (Inside(r)) {
      kWhiteWords(band_.object.Row(r), band_.width, Picture::kStoredEmpty, white);
    } else {
      std::fill(white, white + band_.words, ~std::uint64_t{0});
    }
  }

  // The backdrop pixels of row q with a pixel that is not white among their eight neighbours:
  // the border's pixels on the backdrop's side, and all its object pixels have one beside them.
  void EdgeBackdrop(std::int32_t q) {
    std::uint64_t* edge = edge_backdrop_[q];
    std::fill(edge, edge + band_.words, 0);
    if (!Inside(q)) return;
    const std::uint64_t* above = white_[q - 1];
    const std::uint64_t* white = white_[q];
    const std::uint64_t* below = white_[q + 1];
    for (std::size_t k = 0; k < band_.words; ++k)
      scratch_[k] = ~(above[k] & white[k] & below[k]) & Valid(k);
    for (std::size_t k = 0; k < band_.words; ++k) {
      if (white[k] == 0) continue;
      const std::uint64_t beside = white[k] & Widened(scratch_.data(), k, band_.words);
      if (beside != 0) edge[k] = beside & ~BackdropWhite(q, k);
    }
  }

  // The border pixels of row p, each spread reach pixels both ways along the row.
  void Spread(std::int32_t p) {
    std::uint64_t* spread = spread_[p];
    std::fill(spread, spread + band_.words, 0);
    WordSpan& span = SpreadWords(p);
    span = {band_.words, 0};
    if (!Inside(p)) return;
    const std::uint64_t* above = edge_backdrop_[p - 1];
    const std::uint64_t* edge = edge_backdrop_[p];
    const std::uint64_t* below = edge_backdrop_[p + 1];
    const std::uint64_t* white = white_[p];
    for (std::size_t k = 0; k < band_.words; ++k)
      scratch_[k] = above[k] | edge[k] | below[k];
    for (std::size_t k = 0; k < band_.words; ++k) {
      if (scratch_[k] == 0 && (k == 0 || scratch_[k - 1] == 0) &&
          (k + 1 == band_.words || scratch_[k + 1] == 0)) {
        continue;
      }
      const std::uint64_t border =
          edge[k] | (~white[k] & Valid(k) & Widened(scratch_.data(), k, band_.words));
      if (border == 0) continue;
      spread[k] |= border;
      for (std::int32_t s = 1; s <= reach_; ++s) {
        spread[k] |= border << s | border >> s;
        if (k > 0) spread[k - 1] |= border << (64 - s);
        if (k + 1 < band_.words) spread[k + 1] |= border >> (64 - s);
      }
      span.begin = std::min(span.begin, k > 0 && reach_ > 0 ? k - 1 : k);
      span.end = std::max(span.end, std::min(band_.words, k + (reach_ > 0 ? 2 : 1)));
    }
    if (span.begin < span.end) spread[band_.words - 1] &= last_valid_;
  }
  WordSpan& SpreadWords(std::int32_t p) {
    const auto count = static_cast<std::int32_t>(spread_words_.size());
    return spread_words_[static_cast<std::size_t>((p % count + count) % count)];
  }

  // Row m of the band: the spread border of the rows within reach, held by either picture, and
  // its span.
  void Mark(std::int32_t m) {
    std::uint64_t* held = band_.held_in_band + static_cast<std::size_t>(m) * band_.words;
    std::fill(held, held + band_.words, 0);
    WordSpan words{band_.words, 0};
    for (std::int32_t row = std::max(0, m - reach_); row <= std::min(band_.height - 1, m + reach_);
         ++row) {
      const WordSpan span = SpreadWords(row);
      const std::uint64_t* spread = spread_[row];
      for (std::size_t k = span.begin; k < span.end; ++k)
        held[k] |= spread[k];
      words = {std::min(words.begin, span.begin), std::max(words.end, span.end)};
    }
    while (words.begin < words.end && held[words.begin] == 0)
      ++words.begin;
    while (words.end > words.begin && held[words.end - 1] == 0)
      --words.end;
    if (words.begin >= words.end) return;
    band_.rows[static_cast<std::size_t>(m)] = {
        static_cast<std::int32_t>(words.begin * 64) + std::countr_zero(held[words.begin]),
        static_cast<std::int32_t>(words.end * 64) - std::countl_zero(held[words.end - 1])};
    // The band's white pixels are backdrop pixels unless the other picture is white there too.
    const std::uint64_t* white = white_[m];
    for (std::size_t k = words.begin; k < words.end; ++k) {
      if ((held[k] & white[k]) != 0) held[k] &= ~(white[k] & BackdropWhite(m, k));
    }
  }

  EdgeBand& band_;
  std::int32_t reach_;
  std::uint64_t last_valid_;
  RingRows white_;          // rows r - reach - 2 .. r
  RingRows edge_backdrop_;  // rows p - 1 .. p + 1
  RingRows spread_;         // rows m - reach .. m + reach
  std::vector<WordSpan> spread_words_;
  std::vector<std::uint64_t> scratch_;  // a row's words, within a step
};

}  // namespace

EdgeBand FindEdgeBand(const Picture& object, const Picture& backdrop, std::int32_t edge_width) {
  RequireSameSize(object, backdrop);
  EdgeBand band;
  band.width = object.Width();
  band.height = object.Height();
  band.words = (static_cast<std::size_t>(band.width) + 63) / 64;
  band.storage =
      LargeBlock(band.words * static_cast<std::size_t>(band.height) * sizeof(std::uint64_t));
  band.held_in_band = static_cast<std::uint64_t*>(band.storage.Data());
  band.rows.resize(static_cast<std::size_t>(band.height));
  band.object = object;
  band.backdrop = backdrop;
  if (object.IsEmpty()) return band;
  OverTwoStripes(band.height, object.PixelCount() >= kPixelsWorthAThread,
                 [&](int, std::int32_t begin, std::int32_t end) {
                   BandStripe(band, edge_width).Run(begin, end);
                 });
  return band;
}

}  // namespace zorven
