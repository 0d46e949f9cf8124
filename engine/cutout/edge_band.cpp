// The band of a cut-out in three passes over bitmaps, each on two stripes of rows: the white
// pixels of the picture cut out; the border, looked for only where whiteness changes within a
// pixel's eight neighbours, spread along its row by the band's reach; and that spread across the
// rows within reach.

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

class BandFinder {
 public:
  BandFinder(EdgeBand& band, const Picture& object, std::int32_t edge_width)
      : band_(band),
        object_(object),
        reach_(edge_width - 1),
        last_valid_(band.width % 64 == 0 ? ~std::uint64_t{0}
                                         : (std::uint64_t{1} << (band.width % 64)) - 1),
        spread_(band.words * static_cast<std::size_t>(band.height) * sizeof(std::uint64_t)),
        spread_words_(static_cast<std::size_t>(band.height)) {}

  void Run() {
    const bool threads = object_.PixelCount() >= kPixelsWorthAThread;
    OverTwoStripes(band_.height, threads, [&](int, std::int32_t begin, std::int32_t end) {
      for (std::int32_t y = begin; y < end; ++y) {
        kWhiteWords(object_.Row(y), band_.width, Picture::kStoredEmpty, WhiteRow(y));
      }
    });
    OverTwoStripes(band_.height, threads, [&](int, std::int32_t begin, std::int32_t end) {
      for (std::int32_t y = begin; y < end; ++y)
        SpreadBorder(y);
    });
    OverTwoStripes(band_.height, threads, [&](int, std::int32_t begin, std::int32_t end) {
      for (std::int32_t y = begin; y < end; ++y)
        MarkRow(y);
    });
  }

 private:
  std::uint64_t* WhiteRow(std::int32_t y) {
    return band_.white + static_cast<std::size_t>(y) * band_.words;
  }
  std::uint64_t* SpreadRow(std::int32_t y) {
    return static_cast<std::uint64_t*>(spread_.Data()) + static_cast<std::size_t>(y) * band_.words;
  }
  std::uint64_t Valid(std::size_t k) const { return k + 1 == band_.words ? last_valid_ : ~0ull; }

  // Whether pixel x of row y is an object or backdrop pixel with a pixel of the other kind among
  // its eight neighbours, given that its neighbourhood holds white and non-white pixels.
  bool OnBorder(std::int32_t x, std::int32_t y) const {
    const std::uint8_t held = band_.HeldBy(x, y);
    // A backdrop pixel has a non-white neighbour, which is an object pixel.
    if (held != kObject) return held == kBackdrop;
    for (std::int32_t ny = std::max(0, y - 1); ny <= std::min(band_.height - 1, y + 1); ++ny) {
      for (std::int32_t nx = std::max(0, x - 1); nx <= std::min(band_.width - 1, x + 1); ++nx) {
        if (band_.HeldBy(nx, ny) == kBackdrop) return true;
      }
    }
    return false;
  }

  // The pixels of row y whose neighbourhood holds white and non-white pixels, in word k.
  struct Neighbourhood {
    std::uint64_t white = 0, other = 0;  // any white, any non-white in the column of three
  };
  Neighbourhood Column(std::int32_t y, std::size_t k) const {
    Neighbourhood n;
    for (std::int32_t row = std::max(0, y - 1); row <= std::min(band_.height - 1, y + 1); ++row) {
      const std::uint64_t w = band_.white[static_cast<std::size_t>(row) * band_.words + k];
      n.white |= w;
      n.other |= ~w;
    }
    n.other &= Valid(k);
    return n;
  }
  static std::uint64_t Widened(std::uint64_t before, std::uint64_t at, std::uint64_t after) {
    return at | at << 1 | before >> 63 | at >> 1 | after << 63;
  }

  // The border pixels of row y, each spread reach_ pixels both ways along the row.
  void SpreadBorder(std::int32_t y) {
    std::uint64_t* spread = SpreadRow(y);
    std::fill(spread, spread + band_.words, 0);
    WordSpan& span = spread_words_[static_cast<std::size_t>(y)];
    span = {band_.words, 0};
    Neighbourhood before, at = Column(y, 0);
    for (std::size_t k = 0; k < band_.words; ++k) {
      const Neighbourhood after = k + 1 < band_.words ? Column(y, k + 1) : Neighbourhood{};
      std::uint64_t candidates = Widened(before.white, at.white, after.white) &
                                 Widened(before.other, at.other, after.other) & Valid(k);
      before = at;
      at = after;
      std::uint64_t border = 0;
      for (; candidates != 0; candidates &= candidates - 1) {
        const int bit = std::countr_zero(candidates);
        if (OnBorder(static_cast<std::int32_t>(k * 64) + bit, y)) border |= std::uint64_t{1} << bit;
      }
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

  // Row y of the band: the spread border of the rows within reach, and its span.
  void MarkRow(std::int32_t y) {
    std::uint64_t* marked = band_.in_band + static_cast<std::size_t>(y) * band_.words;
    std::fill(marked, marked + band_.words, 0);
    WordSpan words{band_.words, 0};
    for (std::int32_t row = std::max(0, y - reach_); row <= std::min(band_.height - 1, y + reach_);
         ++row) {
      const WordSpan span = spread_words_[static_cast<std::size_t>(row)];
      const std::uint64_t* spread = SpreadRow(row);
      for (std::size_t k = span.begin; k < span.end; ++k)
        marked[k] |= spread[k];
      words = {std::min(words.begin, span.begin), std::max(words.end, span.end)};
    }
    // The band's white pixels are backdrop pixels unless the other picture is white there too.
    std::uint64_t* held = band_.held_in_band + static_cast<std::size_t>(y) * band_.words;
    std::fill(held, held + band_.words, 0);
    const std::uint64_t* white = WhiteRow(y);
    const std::uint32_t* backdrop = band_.backdrop.Row(y);
    for (std::size_t k = words.begin; k < words.end; ++k) {
      held[k] = marked[k];
      for (std::uint64_t bits = marked[k] & white[k]; bits != 0; bits &= bits - 1) {
        const std::size_t x = k * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (backdrop[x] == Picture::kStoredEmpty) held[k] &= ~(std::uint64_t{1} << (x % 64));
      }
    }
    while (words.begin < words.end && marked[words.begin] == 0)
      ++words.begin;
    while (words.end > words.begin && marked[words.end - 1] == 0)
      --words.end;
    if (words.begin >= words.end) return;
    band_.rows[static_cast<std::size_t>(y)] = {
        static_cast<std::int32_t>(words.begin * 64) + std::countr_zero(marked[words.begin]),
        static_cast<std::int32_t>(words.end * 64) - std::countl_zero(marked[words.end - 1])};
  }

  EdgeBand& band_;
  const Picture& object_;
  std::int32_t reach_;
  std::uint64_t last_valid_;
  // The border spread along its rows: needed only while the band is found.
  LargeBlock spread_;
  std::vector<WordSpan> spread_words_;
};

}  // namespace

EdgeBand FindEdgeBand(const Picture& object, const Picture& backdrop, std::int32_t edge_width) {
  RequireSameSize(object, backdrop);
  EdgeBand band;
  band.width = object.Width();
  band.height = object.Height();
  band.words = (static_cast<std::size_t>(band.width) + 63) / 64;
  const std::size_t words = band.words * static_cast<std::size_t>(band.height);
  band.storage = LargeBlock(3 * words * sizeof(std::uint64_t));
  band.white = static_cast<std::uint64_t*>(band.storage.Data());
  band.in_band = band.white + words;
  band.held_in_band = band.in_band + words;
  band.rows.resize(static_cast<std::size_t>(band.height));
  band.backdrop = backdrop;
  if (object.IsEmpty()) return band;
  BandFinder(band, object, edge_width).Run();
  return band;
}

}  // namespace zorven
