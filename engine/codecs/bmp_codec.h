#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/picture.h"

namespace zorven {

// Decodes a Windows or OS/2 bitmap held in memory: core, info, V4 and V5 headers (and the rarer
// 16-, 52-, 56- and 64-byte ones); 1, 2, 4 and 8 bits with a palette, RLE4 and RLE8; 16 and 32
// bits with or without bit fields; 24 bits; bottom-up and top-down. Alpha is ignored. Pixels that
// RLE data skips are white. Throws CodecError for anything else or for damaged data, before it
// allocates the picture when the sizes are at fault.
Picture DecodeBmp(std::span<const std::uint8_t> bytes);

// Encodes a picture as a 24-bit uncompressed bottom-up bitmap with a 40-byte info header.
// Throws CodecError for a picture without pixels, which no bitmap can hold.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture);
// The same into `out`, resized to the file's size: a caller that encodes again and again keeps
// its memory.
void EncodeBmp(const Picture& picture, std::vector<std::uint8_t>& out);

}  // namespace zorven
