/*
 * Turns a row into its differences from one of five predictors, choosing the predictor by trial.
 * Each is first run over the whole row only to add up a cost, with nothing stored; the cheapest is
 * then run again to write the output. Both runs share the same two residual functions, one for the
 * first pixel and one for the rest, so the bytes written are the bytes that were costed.
 */
#include "png_row_filter.h"

#include <array>
#include <cstdlib>

namespace zorven {
namespace {

// Each predictor guesses a byte from the byte a pixel to the left (a), the one above (b) and the
// one above-left (c); a filtered byte is the real one less the guess, modulo 256. Kept as plain
// byte loops that the compiler vectorises.
struct PredictNone {
  static constexpr std::uint8_t kType = 0;
  static int Guess(int, int, int) { return 0; }
};
struct PredictSub {
  static constexpr std::uint8_t kType = 1;
  static int Guess(int a, int, int) { return a; }
};
struct PredictUp {
  static constexpr std::uint8_t kType = 2;
  static int Guess(int, int b, int) { return b; }
};
struct PredictAverage {
  static constexpr std::uint8_t kType = 3;
  // The sum is an int, so it does not wrap at 256: 200 and 101 give 301 >> 1 = 150.
  static int Guess(int a, int b, int) { return (a + b) >> 1; }
};
struct PredictPaeth {
  static constexpr std::uint8_t kType = 4;
  static int Guess(int a, int b, int c) {
    // These are the distances of a + b - c from a, b and c, simplified. For a = 10, b = 20, c = 12
    // they are 8, 2 and 6, so b is the guess.
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    // Ties go to a, then b, then c, as the PNG format fixes it: a decoder repeats this choice and
    // would restore other pixels under another order.
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
  }
};

template <class Predict>
std::uint8_t Residual(const std::uint8_t* row, const std::uint8_t* above, std::size_t i,
                      std::size_t pixel_bytes) {
  return static_cast<std::uint8_t>(
      row[i] - Predict::Guess(row[i - pixel_bytes], above[i], above[i - pixel_bytes]));
}

// The first pixel has nothing to its left: a and c count as 0.
template <class Predict>
std::uint8_t FirstResidual(const std::uint8_t* row, const std::uint8_t* above, std::size_t i) {
  return static_cast<std::uint8_t>(row[i] - Predict::Guess(0, above[i], 0));
}

std::uint32_t Magnitude(std::uint8_t filtered) {
  // 255 stands for -1 and costs 1; 128 stands for -128 and costs the most.
  return filtered < 128 ? filtered : 256u - filtered;
}

template <class Predict>
std::uint32_t Cost(const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
                   std::size_t pixel_bytes) {
  std::uint32_t sum = 0;
  // This loop does not look at length, so a row must hold at least one whole pixel.
  for (std::size_t i = 0; i < pixel_bytes; ++i) {
    sum += Magnitude(FirstResidual<Predict>(row, above, i));
  }
  for (std::size_t i = pixel_bytes; i < length; ++i) {
    sum += Magnitude(Residual<Predict>(row, above, i, pixel_bytes));
  }
  return sum;
}

template <class Predict>
void Apply(const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
           std::size_t pixel_bytes, std::uint8_t* out) {
  *out++ = Predict::kType;
  for (std::size_t i = 0; i < pixel_bytes; ++i)
    out[i] = FirstResidual<Predict>(row, above, i);
  for (std::size_t i = pixel_bytes; i < length; ++i) {
    out[i] = Residual<Predict>(row, above, i, pixel_bytes);
  }
}

}  // namespace

void FilterPngRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
                  int pixel_bytes, std::uint8_t* out) {
  const auto bytes = static_cast<std::size_t>(pixel_bytes);
  const std::array costs{
      Cost<PredictNone>(row, above, length, bytes), Cost<PredictSub>(row, above, length, bytes),
      Cost<PredictUp>(row, above, length, bytes), Cost<PredictAverage>(row, above, length, bytes),
      Cost<PredictPaeth>(row, above, length, bytes)};
  std::size_t best = 0;
  for (std::size_t k = 1; k < costs.size(); ++k) {
    // Strictly less, so a tie keeps the lower type: a zero row below a zero row costs 0 five times
    // and stays None.
    if (costs[k] < costs[best]) best = k;
  }
  switch (best) {
    case 0:
      return Apply<PredictNone>(row, above, length, bytes, out);
    case 1:
      return Apply<PredictSub>(row, above, length, bytes, out);
    case 2:
      return Apply<PredictUp>(row, above, length, bytes, out);
    case 3:
      return Apply<PredictAverage>(row, above, length, bytes, out);
    default:
      return Apply<PredictPaeth>(row, above, length, bytes, out);
  }
}

}  // namespace zorven
