// The control window's ways to the help and to the maker's web page.

#include "app/control_window.h"
#include "aux_windows/help_window.h"
#include "toolkit/web_page.h"

namespace zorven {

void TForm1::Button1Click() {
  Form4->MakeVisible();
}

void TForm1::Label4Click() {
  OpenWebPage(platform());
}

}  // namespace zorven
