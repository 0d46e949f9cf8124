#pragma once

#include <QString>

#include <optional>

#include "engine/picture.h"

namespace zorven {

// The formats zorven-extract writes: BMP and JPEG through our codecs, PNG through Qt's image
// writer (the one of them that can hold transparency; files/png_file.h).
enum class OutputFormat { Bmp, Jpeg, Png };

// The format of an output by its extension (.bmp, .jpg, .jpeg, .png, any case).
std::optional<OutputFormat> OutputFormatOfName(const QString& name);

// Creates the file's folder when missing, encodes in memory, then replaces the file completely or
// not at all. Throws std::runtime_error with a one-line reason fit for a user.
void WriteOutputFile(const QString& path, const Picture& picture, OutputFormat format,
                     bool transparent);

}  // namespace zorven
