#pragma once

// The first bytes that tell a picture file's kind, whatever its name.

#include <cstdint>
#include <span>

namespace zorven {

inline bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> start,
                       std::size_t at = 0) {
  if (bytes.size() < at + start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (bytes[at + i] != start[i]) return false;
  }
  return true;
}

inline bool IsPngSignature(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return StartsWith(bytes, kSignature);
}

// Little- and big-endian TIFF, and BigTIFF (43 in place of 42), which libtiff reads as well.
inline bool IsTiffSignature(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kStarts[][4] = {
      {'I', 'I', 42, 0}, {'M', 'M', 0, 42}, {'I', 'I', 43, 0}, {'M', 'M', 0, 43}};
  for (const auto& start : kStarts) {
    if (StartsWith(bytes, start)) return true;
  }
  return false;
}

// A RIFF container holding WebP: "RIFF", the size, "WEBP".
inline bool IsWebpSignature(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kRiff[] = {'R', 'I', 'F', 'F'};
  static constexpr std::uint8_t kWebp[] = {'W', 'E', 'B', 'P'};
  return StartsWith(bytes, kRiff) && StartsWith(bytes, kWebp, 8);
}

}  // namespace zorven
