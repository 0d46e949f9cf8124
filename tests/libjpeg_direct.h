#pragma once

// libjpeg called directly, to make test files in every colour space and scan layout and to decode
// files the plain way for comparison. Only for inputs known to be good: the library's default
// error handling ends the test program on a failure.

#include <cstdint>
#include <vector>

#include <stdio.h>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace zorven::test_support {

struct RawImage {
  int width = 0;
  int height = 0;
  int components = 3;
  std::vector<std::uint8_t> samples;  // rows of width x components bytes, top row first
};

struct JpegWriteOptions {
  J_COLOR_SPACE input_space = JCS_RGB;
  J_COLOR_SPACE file_space = JCS_YCbCr;
  bool adobe_marker = true;  // only read for CMYK and YCCK files
  bool progressive = false;
  bool arithmetic = false;
  int quality = 100;
  // A scan script of one scan per coefficient and component: 1 + 63 x components scans.
  bool one_scan_per_coefficient = false;
};

std::vector<std::uint8_t> EncodeWithLibjpeg(const RawImage& image, const JpegWriteOptions& options);

// Decodes to RGB with the library's defaults.
RawImage DecodeWithLibjpeg(const std::vector<std::uint8_t>& bytes);

}  // namespace zorven::test_support
