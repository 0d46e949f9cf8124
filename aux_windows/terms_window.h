#pragma once

#include "aux_windows/text_window.h"

class QLabel;
class QPushButton;

namespace zorven {

// Terms and Conditions: the maker's terms of use and a link to the maker's web page.
class TForm5 final : public TTextForm {
 public:
  TForm5(Platform& platform, HandlerGuard& guard);

  QLabel* Label1;        // the hint to page through the text
  QPushButton* Button1;  // "Close"

  void Button1Click();
};

}  // namespace zorven
