#pragma once

#include <QString>

#include <optional>

#include "engine/cutout/soft_cutout.h"
#include "engine/picture.h"

namespace zorven {

// The formats zorven-extract writes: BMP and JPEG through our codecs, PNG through Qt's image
// writer (the one of them that can hold transparency; files/png_file.h).
enum class OutputFormat { Bmp, Jpeg, Png };

// The format of an output by its extension (.bmp, .jpg, .jpeg, .png, any case).
std::optional<OutputFormat> OutputFormatOfName(const QString& name);

// What a PNG output holds: the picture opaque, a cut-out whose white is transparent, or (with a
// backdrop, the other picture) a cut-out with soft edges against it.
struct PngContent {
  bool transparent = false;
  const Picture* soft_backdrop = nullptr;
  std::int32_t edge_width = kDefaultEdgeWidth;
};

// Creates the file's folder when missing, encodes in memory, then replaces the file completely or
// not at all. Throws std::runtime_error with a one-line reason fit for a user.
void WriteOutputFile(const QString& path, const Picture& picture, OutputFormat format,
                     const PngContent& png);

}  // namespace zorven
