// The band's rows in one pass over the picture's rows, each step a row or so behind the one before
// it, on rings of the few rows each needs, which stay in the cache: the white pixels of the
// picture cut out; those with a pixel that is not white beside them; which of them the other
// picture holds (the backdrop beside the object), the only place it is read for the border; the
// border, spread along its row by the band's reach; that spread across the rows within reach,
// which is the band; and the band's white pixels that the other picture holds. The other picture
// is read a row after its places are known, so that the waits for memory overlap the work.

#include <algorithm>
#include <bit>

#include "edge_band.h"
#include "ring_slots.h"
#include "white_words.h"

namespace zorven {
namespace {

const cutout_kernels::WhiteWordsFn kWhiteWords = __builtin_cpu_supports("avx2")
                                                     ? cutout_kernels::WhiteWordsAvx2
                                                     : cutout_kernels::WhiteWordsSse2;

// The words [begin, end) of a row that may be nonzero.
struct WordSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Bitmap rows in a ring.
class RingRows {
 public:
  RingRows(std::int32_t count, std::size_t words)
      : slots_(count), words_(words), bits_(slots_.Size() * words) {}
  std::uint64_t* operator[](std::int32_t row) { return bits_.data() + slots_(row) * words_; }

 private:
  RingSlots slots_;
  std::size_t words_;
  std::vector<std::uint64_t> bits_;
};

// The pixels with one of `at`'s bits among the pixels beside them, or themselves, given the
// words before and after it.
std::uint64_t Widened(std::uint64_t before, std::uint64_t at, std::uint64_t after) {
  return at | at << 1 | before >> 63 | at >> 1 | after << 63;
}

class BandStripe {
 public:
  BandStripe(const Picture& object, const Picture& backdrop, std::int32_t edge_width,
             BandRowSink& sink, RowAhead& ahead)
      : object_(object),
        backdrop_(backdrop),
        sink_(sink),
        ahead_(ahead),
        width_(object.Width()),
        height_(object.Height()),
        words_((static_cast<std::size_t>(width_) + 63) / 64),
        reach_(edge_width - 1),
        last_valid_(width_ % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (width_ % 64)) - 1),
        mask_words_((words_ + 63) / 64),
        white_(reach_ + 5, words_),
        beside_(2, words_),
        edge_(3, words_),
        white_active_(reach_ + 5, mask_words_),
        beside_active_(2, mask_words_),
        edge_active_(3, mask_words_),
        near_(mask_words_),
        spread_(2 * reach_ + 1, words_),
        marked_(2, words_),
        spread_active_(2 * reach_ + 1, mask_words_),
        marked_active_(2, mask_words_),
        spread_rows_(static_cast<std::size_t>(2 * reach_ + 1)),
        marked_words_(2),
        held_(words_) {}

  // The band's rows [begin, end), each step's row made just before the next step needs it: at
  // row r, the white pixels of row r, those beside a pixel that is not white in row r - 1, the
  // backdrop's among them in row r - 2, the spread border of row r - 3, the band of row
  // r - 3 - reach and its held pixels of the row before; until the sink wants no more.
  void Run(std::int32_t begin, std::int32_t end) {
    const std::int32_t first = begin - reach_ - 2;
    AheadOn(first + 1);
    for (std::int32_t r = first; r <= end + reach_ + 4; ++r) {
      if (r <= end + reach_ + 1) White(r);
      if (const std::int32_t n = r - 1; n >= begin - reach_ - 1 && n <= end + reach_) Beside(n);
      if (const std::int32_t q = r - 2; q >= begin - reach_ - 1 && q <= end + reach_) Edge(q);
      if (const std::int32_t p = r - 3; p >= begin - reach_ && p < end + reach_) Spread(p);
      const std::int32_t m = r - 3 - reach_;
      if (m >= begin && m < end) Mark(m);
      if (m - 1 >= begin && m - 1 < end && !Held(m - 1)) return;
    }
  }

 private:
  // The other picture is read in lines of this many pixels, where the band needs them.
  static constexpr std::int32_t kLine = 16;
  // How many lines of the row ahead (see White) each word the steps look at asks for: spread
  // thin over their work, since requests in bursts stall as a row asked for at once does (eight
  // a word were slower).
  static constexpr int kAheadLinesAWord = 4;
  static constexpr std::uint64_t kLineBits = (std::uint64_t{1} << kLine) - 1;

  bool Inside(std::int32_t y) const { return y >= 0 && y < height_; }
  std::uint64_t Valid(std::size_t k) const { return k + 1 == words_ ? last_valid_ : ~0ull; }

  // The lines of word k of row y of the other picture that hold a bit of `needed`, asked for
  // a row before they are read: they lie where the border happens to be, too scattered for the
  // hardware to see coming.
  void Prefetch(std::int32_t y, std::size_t k, std::uint64_t needed) const {
    for (std::int32_t line = 0; line < 64; line += kLine) {
      if ((needed >> line & kLineBits) != 0) __builtin_prefetch(backdrop_.Row(y) + k * 64 + line);
    }
  }

  // Bit i: whether pixel 64 k + i of row y of the other picture is white, for the lines of word
  // k that hold a bit of `needed`.
  std::uint64_t BackdropWhite(std::int32_t y, std::size_t k, std::uint64_t needed) const {
    std::uint64_t word = 0;
    for (std::int32_t line = 0; line < 64; line += kLine) {
      if ((needed >> line & kLineBits) == 0) continue;
      const auto x = static_cast<std::int32_t>(k * 64) + line;
      const std::uint32_t* pixels = backdrop_.Row(y) + x;
      word |= (x + kLine <= width_
                   ? std::uint64_t{cutout_kernels::WhiteBits16(pixels, Picture::kStoredEmpty)}
                   : cutout_kernels::WhiteTail(pixels, width_ - x, Picture::kStoredEmpty))
              << line;
    }
    return word;
  }

  // Rows beyond the picture are white, with nothing of either picture in them. The words where
  // whiteness changes, within the word, at its end or from the row before, are marked: all
  // that the later steps find lies in or beside them. Rows are asked for two ahead: `ahead_` is
  // on row r + 1, of which this row's pass asks for what is left, and then moves on to row r + 2,
  // for the work before the next pass, and that pass, to ask for.
  void White(std::int32_t r) {
    std::uint64_t* white = white_[r];
    std::uint64_t* active = white_active_[r];
    std::uint64_t* active_before = white_active_[r - 1];
    const std::uint64_t* before = white_[r - 1];
    if (Inside(r)) {
      kWhiteWords(object_.Row(r), width_, Picture::kStoredEmpty, before, white, active,
                  active_before, ahead_);
    } else {
      for (std::size_t k = 0; k < words_; ++k)
        white[k] = Valid(k);
      cutout_kernels::WhiteChanges(white, words_, before, active, active_before);
    }
    AheadOn(r + 2);
  }
  // Moves the row ahead on to row y, or to none beyond the picture.
  void AheadOn(std::int32_t y) { ahead_.Start(Inside(y) ? object_.Row(y) : nullptr, width_); }

  static void MarkWord(std::uint64_t* mask, std::size_t k) {
    mask[k / 64] |= std::uint64_t{1} << (k % 64);
  }
  // Calls fn(k) for each word k marked in `mask`, in order.
  template <class Fn>
  void ForMarkedWords(const std::uint64_t* mask, Fn&& fn) const {
    for (std::size_t j = 0; j < mask_words_; ++j) {
      for (std::uint64_t bits = mask[j]; bits != 0; bits &= bits - 1)
        fn(j * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }
  }
  // Clears the marked words of a row, and the marks: a row's other words are clear already, or,
  // where the next step looks only at the marked ones, left as they are.
  void ClearMarked(std::uint64_t* row, std::uint64_t* mask) const {
    ForMarkedWords(mask, [&](std::size_t k) { row[k] = 0; });
    std::fill(mask, mask + mask_words_, 0);
  }
  // Calls fn(k) for each word k in or beside one of the three rows' marked words, in order.
  template <class Fn>
  void ForWordsNear(const std::uint64_t* a, const std::uint64_t* b, const std::uint64_t* c,
                    Fn&& fn) {
    for (std::size_t j = 0; j < mask_words_; ++j)
      near_[j] = a[j] | b[j] | c[j];
    for (std::size_t j = 0; j < mask_words_; ++j) {
      const std::uint64_t at = near_[j];
      const std::uint64_t before = j > 0 ? near_[j - 1] : 0;
      const std::uint64_t after = j + 1 < mask_words_ ? near_[j + 1] : 0;
      for (std::uint64_t bits = Widened(before, at, after); bits != 0; bits &= bits - 1) {
        const std::size_t k = j * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (k < words_) fn(k);
      }
    }
  }

  // The white pixels of row n with a pixel that is not white among their eight neighbours:
  // where the other picture holds them, the border's pixels on the backdrop's side, and all its
  // object pixels have one of those beside them.
  void Beside(std::int32_t n) {
    // Edge reads only the marked words: the others are left as they are.
    std::uint64_t* beside = beside_[n];
    std::uint64_t* active = beside_active_[n];
    std::fill(active, active + mask_words_, 0);
    if (!Inside(n)) return;
    const std::uint64_t* above = white_[n - 1];
    const std::uint64_t* white = white_[n];
    const std::uint64_t* below = white_[n + 1];
    const auto other = [&](std::size_t k) {
      return k < words_ ? ~(above[k] & white[k] & below[k]) & Valid(k) : 0;
    };
    ForWordsNear(white_active_[n - 1], white_active_[n], white_active_[n + 1], [&](std::size_t k) {
      ahead_.Ask(kAheadLinesAWord);
      const std::uint64_t word =
          white[k] & Widened(k > 0 ? other(k - 1) : 0, other(k), other(k + 1));
      if (word == 0) return;
      beside[k] = word;
      MarkWord(active, k);
      Prefetch(n, k, word);
    });
  }

  // Those the other picture holds, in row q: the border's pixels on the backdrop's side.
  void Edge(std::int32_t q) {
    const std::uint64_t* beside = beside_[q];
    const std::uint64_t* beside_active = beside_active_[q];
    std::uint64_t* edge = edge_[q];
    std::uint64_t* active = edge_active_[q];
    ClearMarked(edge, active);
    ForMarkedWords(beside_active, [&](std::size_t k) {
      edge[k] = beside[k] & ~BackdropWhite(q, k, beside[k]);
      if (edge[k] != 0) MarkWord(active, k);
    });
  }

  // The border pixels of row p, each spread reach pixels both ways along the row.
  void Spread(std::int32_t p) {
    std::uint64_t* spread = spread_[p];
    std::uint64_t* active = spread_active_[p];
    ClearMarked(spread, active);
    if (!Inside(p)) return;
    const std::uint64_t* above = edge_[p - 1];
    const std::uint64_t* edge = edge_[p];
    const std::uint64_t* below = edge_[p + 1];
    const std::uint64_t* white = white_[p];
    const auto near = [&](std::size_t k) { return k < words_ ? above[k] | edge[k] | below[k] : 0; };
    ForWordsNear(edge_active_[p - 1], edge_active_[p], edge_active_[p + 1], [&](std::size_t k) {
      const std::uint64_t border =
          edge[k] | (~white[k] & Valid(k) & Widened(k > 0 ? near(k - 1) : 0, near(k), near(k + 1)));
      if (border == 0) return;
      spread[k] |= border;
      for (std::int32_t s = 1; s <= reach_; ++s) {
        spread[k] |= border << s | border >> s;
        if (k > 0) spread[k - 1] |= border << (64 - s);
        if (k + 1 < words_) spread[k + 1] |= border >> (64 - s);
      }
      MarkWord(active, k);
      if (reach_ > 0 && k > 0) MarkWord(active, k - 1);
      if (reach_ > 0 && k + 1 < words_) MarkWord(active, k + 1);
    });
    spread[words_ - 1] &= last_valid_;
  }

  // Row m of the band: the spread border of the rows within reach. The other picture's lines
  // under it and the line to either side within its word are asked for: the next step reads its
  // white pixels there, and the estimate's rays read all of those lines a row or so later, also
  // where the object holds the pixels and nothing before them reads the other picture.
  void Mark(std::int32_t m) {
    std::uint64_t* marked = marked_[m];
    std::uint64_t* active = marked_active_[m];
    const std::int32_t first = std::max(0, m - reach_), last = std::min(height_ - 1, m + reach_);
    std::fill(active, active + mask_words_, 0);
    std::size_t rows = 0;
    for (std::int32_t row = first; row <= last; ++row) {
      const std::uint64_t* spread_active = spread_active_[row];
      for (std::size_t j = 0; j < mask_words_; ++j)
        active[j] |= spread_active[j];
      spread_rows_[rows++] = spread_[row];
    }
    // Only the marked words are looked at later: the others are left as they are.
    WordSpan words{words_, 0};
    ForMarkedWords(active, [&](std::size_t k) {
      std::uint64_t word = 0;
      for (std::size_t i = 0; i < rows; ++i)
        word |= spread_rows_[i][k];
      marked[k] = word;
      ahead_.Ask(kAheadLinesAWord);
      if (word == 0) return;
      words = {std::min(words.begin, k), k + 1};
      Prefetch(m, k, word | word << kLine | word >> kLine);
    });
    marked_words_[m & 1] = words;
  }

  // Row h of the band, the white pixels that neither picture holds taken out, to the sink;
  // whether it wants more.
  bool Held(std::int32_t h) {
    const std::uint64_t* marked = marked_[h];
    const std::uint64_t* active = marked_active_[h];
    const WordSpan words = marked_words_[h & 1];
    if (words.begin >= words.end) return sink_.Take(h, held_.data(), {});
    const std::uint64_t* white = white_[h];
    ForMarkedWords(active, [&](std::size_t k) {
      const std::uint64_t white_in_band = marked[k] & white[k];
      held_[k] = white_in_band == 0
                     ? marked[k]
                     : marked[k] & ~(white_in_band & BackdropWhite(h, k, white_in_band));
    });
    const bool more = sink_.Take(
        h, held_.data(),
        {static_cast<std::int32_t>(words.begin * 64) + std::countr_zero(marked[words.begin]),
         static_cast<std::int32_t>(words.end * 64) - std::countl_zero(marked[words.end - 1])});
    // Clear again for the next row, at the words written here.
    ForMarkedWords(active, [&](std::size_t k) { held_[k] = 0; });
    return more;
  }

  const Picture& object_;
  const Picture& backdrop_;
  BandRowSink& sink_;
  RowAhead& ahead_;
  std::int32_t width_, height_;
  std::size_t words_;
  std::int32_t reach_;
  std::uint64_t last_valid_;
  std::size_t mask_words_;  // a row's words, a bit each
  RingRows white_;          // rows r - reach - 4 .. r
  RingRows beside_;         // rows q .. q + 1
  RingRows edge_;           // rows p - 1 .. p + 1
  // The words of those rows that may be nonzero, or, for the white pixels, near a change.
  RingRows white_active_;
  RingRows beside_active_;
  RingRows edge_active_;
  std::vector<std::uint64_t> near_;
  RingRows spread_;  // rows m - reach .. m + reach
  RingRows marked_;  // rows m - 1 .. m
  // The words of those rows that may be nonzero; all that may be nonzero are marked.
  RingRows spread_active_;
  RingRows marked_active_;
  std::vector<const std::uint64_t*> spread_rows_;  // those Mark takes
  std::vector<WordSpan> marked_words_;             // rows m - 1 .. m, at m & 1, the nonzero ones
  std::vector<std::uint64_t> held_;                // the row handed to the sink, clear between
};

}  // namespace

void FindBandRows(const Picture& object, const Picture& backdrop, std::int32_t edge_width,
                  std::int32_t begin, std::int32_t end, BandRowSink& sink, RowAhead& ahead) {
  RequireSameSize(object, backdrop);
  if (object.IsEmpty()) return;
  BandStripe(object, backdrop, edge_width, sink, ahead).Run(begin, end);
}

}  // namespace zorven
