#pragma once

// The file dialogs of the control window: filters in "Description|patterns|..." form and the
// extension added to a name typed without one.

namespace zorven {

struct PictureDialog {
  const char* filter;
  const char* default_extension;  // without the dot; empty for none
};

inline constexpr PictureDialog OpenPictureDialog1{
    "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp;|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|",
    ""};
inline constexpr PictureDialog SavePictureDialog1{"Bitmaps (*.bmp)|*.bmp", "bmp"};
inline constexpr PictureDialog SavePictureDialog2{
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg", "jpg"};

}  // namespace zorven
