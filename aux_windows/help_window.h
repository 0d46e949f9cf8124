#pragma once

#include "aux_windows/text_window.h"

class QPushButton;

namespace zorven {

class TForm5;

// Help: the user help, the way to the terms and a link to the maker's web page.
class TForm4 final : public TTextForm {
 public:
  TForm4(Platform& platform, HandlerGuard& guard);

  // The Terms window, created after this one; set once it exists.
  TForm5* Form5 = nullptr;

  QPushButton* Button1;  // "Terms and Conditions"
  QPushButton* Button2;  // "Close"

  void Button1Click();
  void Button2Click();
};

}  // namespace zorven
