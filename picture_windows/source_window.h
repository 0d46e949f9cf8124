#pragma once

#include "picture_windows/picture_window.h"

namespace zorven {

// SOURCE: the picture that pixels are taken from; it shows the start picture until a picture is
// opened.
class TForm2 final : public TPictureForm {
 public:
  explicit TForm2(ControlState& form1);

 private:
  void FormCreate();
};

}  // namespace zorven
