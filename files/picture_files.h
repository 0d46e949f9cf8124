#pragma once

// Picture files at the edge of the program, shared by the desktop program and zorven-extract: a
// file is read whole and then decoded from memory, and a picture is encoded in memory and then
// written so that the file is replaced completely or not at all.

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/picture.h"

namespace zorven {

// The kinds of picture read. WritePictureFile writes BMP and JPEG; PNG is written by png_file.h.
enum class PictureFormat { Bmp, Jpeg, Png, Tiff, Webp };

// The largest file we read: a picture at the pixel limit stored as a 32-bit bitmap, with room for
// its headers.
inline constexpr std::int64_t kMaxPictureFileBytes =
    Picture::kMaxPixels * 4 + (std::int64_t{1} << 20);

// Reads the whole file (regular files only; directories, FIFOs and devices refused; at most
// `max_bytes`). Throws std::runtime_error with a one-line reason fit for a user.
std::vector<std::uint8_t> ReadWholeFile(const QString& path,
                                        std::int64_t max_bytes = kMaxPictureFileBytes);

// Reads the whole file and decodes it as `format`. Throws std::runtime_error (or a subclass)
// whose what() is a one-line reason fit for a user, e.g. libjpeg's own text for a damaged JPEG.
// When `note` is given, it receives a remark for a user about what of the file the picture leaves
// out (the pages after the first of a TIFF file), or is cleared.
Picture ReadPictureFile(const QString& path, PictureFormat format, std::string* note = nullptr);

// The format of a file by its first bytes, if it is one that is read.
std::optional<PictureFormat> FormatOfContent(std::span<const std::uint8_t> bytes);

// The format of the file by its first bytes; none when it is no kind that is read or cannot be
// read (a folder, a device, a pipe).
std::optional<PictureFormat> FormatOfFileContent(const QString& path);

// Recognises every kind read by content (for zorven-extract and zorven-mask); `note` as above.
Picture ReadPictureFileAnyFormat(const QString& path, std::string* note = nullptr);

// Writes `bytes` through QSaveFile: the file is replaced completely or not at all; on failure
// throws std::runtime_error with the system's reason and leaves an existing file as it was.
void WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes);

// Encodes in memory first, then writes through QSaveFile: the file is replaced completely or not
// at all; on failure throws with the system's reason and leaves an existing file as it was. BMP and
// JPEG only: other formats throw std::invalid_argument.
void WritePictureFile(const QString& path, const Picture& picture, PictureFormat format);

// What the program's save dialogs write: a picture format, a PNG cut-out whose white is
// transparent, or one with soft edges against the other picture (files/png_file.h).
enum class SaveFormat { Bmp, Jpeg, PngCutout, PngSoftCutout };

// Writes as WritePictureFile does, in the format a save dialog's entry stands for. `other` is the
// other picture's same block, the backdrop of a soft cut-out; the other formats ignore it.
void WriteSavedPicture(const QString& path, const Picture& picture, SaveFormat format,
                       const Picture& other);

}  // namespace zorven
