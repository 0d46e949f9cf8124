#pragma once

// Between 64 bytes and the 64 bits of a word, in SSE2: bit i of a word stands for byte i.
// For the join-depth flood (join_depth_flood_sse2.cpp) only, which keeps a key and a distance byte
// per pixel and sets of pixels as words.

#include <emmintrin.h>

#include <cstdint>

namespace zorven::byte_bits {

// The 16 byte masks of 16 bits: the low byte of the bits spread over bytes 0 to 7, the high
// byte over bytes 8 to 15, and each byte then tested for its own bit.
inline __m128i Expand(std::uint32_t bits16) {
  __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(bits16));
  bytes = _mm_unpacklo_epi8(bytes, bytes);
  bytes = _mm_unpacklo_epi16(bytes, bytes);
  bytes = _mm_unpacklo_epi32(bytes, bytes);
  const __m128i pattern = _mm_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
  return _mm_cmpeq_epi8(_mm_and_si128(bytes, pattern), pattern);
}

inline __m128i Load(const std::uint8_t* p, int chunk) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(p) + chunk);
}

// Bits of the bytes at p (64, 16-byte aligned) that are at most `limit` (all 16 lanes equal).
inline std::uint64_t AtMost(const std::uint8_t* p, __m128i limit) {
  std::uint64_t bits = 0;
  for (int chunk = 0; chunk < 4; ++chunk) {
    const __m128i v = Load(p, chunk);
    const auto m = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, limit), limit)));
    bits |= std::uint64_t{m} << (16 * chunk);
  }
  return bits;
}

// Bits of the bytes at p that equal `value`.
inline std::uint64_t EqualTo(const std::uint8_t* p, __m128i value) {
  std::uint64_t bits = 0;
  for (int chunk = 0; chunk < 4; ++chunk) {
    const auto m =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load(p, chunk), value)));
    bits |= std::uint64_t{m} << (16 * chunk);
  }
  return bits;
}

// The smallest of 16 bytes.
inline std::uint8_t Least(__m128i bytes) {
  bytes = _mm_min_epu8(bytes, _mm_srli_si128(bytes, 8));
  bytes = _mm_min_epu8(bytes, _mm_srli_si128(bytes, 4));
  bytes = _mm_min_epu8(bytes, _mm_srli_si128(bytes, 2));
  bytes = _mm_min_epu8(bytes, _mm_srli_si128(bytes, 1));
  return static_cast<std::uint8_t>(_mm_cvtsi128_si32(bytes));
}

// The smallest byte at p among those whose bit is set; 255 when none is.
inline std::uint8_t MinWhere(const std::uint8_t* p, std::uint64_t bits) {
  __m128i least = _mm_set1_epi8(-1);
  for (int chunk = 0; chunk < 4; ++chunk) {
    const auto part = static_cast<std::uint32_t>(bits >> (16 * chunk)) & 0xFFFF;
    if (part != 0)
      least = _mm_min_epu8(
          least, _mm_or_si128(Load(p, chunk), _mm_xor_si128(Expand(part), _mm_set1_epi8(-1))));
  }
  return Least(least);
}

struct EqualAndLeastResult {
  std::uint64_t equal;  // the bits of `among` whose byte equals the value
  std::uint8_t least;   // the smallest of the other bytes of `among`; 255 when there are none
};

// Both at once, for the bytes at p whose bit is set in `among`.
inline EqualAndLeastResult EqualAndLeast(const std::uint8_t* p, __m128i value,
                                         std::uint64_t among) {
  EqualAndLeastResult result{0, 255};
  __m128i least = _mm_set1_epi8(-1);
  for (int chunk = 0; chunk < 4; ++chunk) {
    const auto part = static_cast<std::uint32_t>(among >> (16 * chunk)) & 0xFFFF;
    if (part == 0) continue;
    const __m128i bytes = Load(p, chunk);
    const __m128i equal = _mm_cmpeq_epi8(bytes, value);
    const __m128i outside = _mm_xor_si128(Expand(part), _mm_set1_epi8(-1));
    result.equal |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(equal)) & part}
                    << (16 * chunk);
    least = _mm_min_epu8(least, _mm_or_si128(bytes, _mm_or_si128(equal, outside)));
  }
  result.least = Least(least);
  return result;
}

}  // namespace zorven::byte_bits
