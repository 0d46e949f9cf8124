#pragma once

#include "picture_windows/picture_window.h"

namespace zorven {

class TForm2;

// RESULT: the picture that pixels are moved into; it starts empty at SOURCE's size.
class TForm3 final : public TPictureForm {
 public:
  TForm3(ControlState& form1, TForm2& source);

 private:
  void FormCreate(const TForm2& source);
};

}  // namespace zorven
