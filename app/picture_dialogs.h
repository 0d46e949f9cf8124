#pragma once

// The file dialogs of the control window: filters in "Description|patterns|..." form and, for
// the save dialogs, what each entry of the filter stands for.

#include <span>

#include "files/picture_files.h"

namespace zorven {

// An entry of a save dialog's filter: the extension (without the dot) given to a name typed
// without one while the entry is chosen, and what the file is written as. The format follows the
// entry chosen, not the name.
struct SaveEntry {
  const char* default_extension;
  SaveFormat format;
};

struct PictureDialog {
  const char* filter;
  std::span<const SaveEntry> entries;  // one per entry of a save dialog's filter
};

// The classic entries, then one for the kinds read beyond them (read by their content).
inline constexpr PictureDialog OpenPictureDialog1{
    "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp;|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "PNG, TIFF and WebP pictures (*.png *.tif *.tiff *.webp)|*.png;*.tif;*.tiff;*.webp|",
    {}};

// Bitmaps as ever, then a PNG whose white is transparent: a cut-out to use elsewhere; then the
// same with soft edges against the other picture, which holds the backdrop.
inline constexpr SaveEntry kSavePictureDialog1Entries[] = {
    {"bmp", SaveFormat::Bmp}, {"png", SaveFormat::PngCutout}, {"png", SaveFormat::PngSoftCutout}};
inline constexpr PictureDialog SavePictureDialog1{
    "Bitmaps (*.bmp)|*.bmp|PNG cut-out, white transparent (*.png)|*.png|"
    "PNG cut-out, soft edges (*.png)|*.png",
    kSavePictureDialog1Entries};

// Both entries take the one default extension.
inline constexpr SaveEntry kSavePictureDialog2Entries[] = {{"jpg", SaveFormat::Jpeg},
                                                           {"jpg", SaveFormat::Jpeg}};
inline constexpr PictureDialog SavePictureDialog2{
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg", kSavePictureDialog2Entries};

}  // namespace zorven
