/*
 * Reads and writes integers byte by byte, lowest byte first, so the result depends on neither the
 * machine's byte order nor alignment.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zorven {

// Little-endian fields of a byte buffer. The caller has checked that the bytes are present.
inline std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
inline std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  // Each byte is widened before shifting; as a promoted int, a top byte of 0x80 or more would
  // shift into the sign bit.
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
inline std::int32_t LeSigned32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(Le32(b, at));
}

inline void PutLe16(std::uint8_t* out, std::uint16_t v) {
  out[0] = static_cast<std::uint8_t>(v);
  out[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutLe32(std::uint8_t* out, std::uint32_t v) {
  // 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace zorven
