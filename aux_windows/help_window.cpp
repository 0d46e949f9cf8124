/*
 * Builds the help window on the shared text-window base, which makes the memo and the link, and
 * connects both buttons through the handler guard.
 */
#include "aux_windows/help_window.h"

#include <QPushButton>

#include "aux_windows/terms_window.h"
#include "toolkit/click_label.h"
#include "toolkit/handler_guard.h"
#include "toolkit/vcl_look.h"

namespace zorven {

TForm4::TForm4(Platform& platform, HandlerGuard& guard)
    : TTextForm(platform, guard, {QStringLiteral("Help"), QRect(1, 3, 730, 555)}) {
  Memo1 = CreateMemo({0, 8, 713, 401}, QStringLiteral(":/texts/help.txt"));
  Button1 = Place<QPushButton>(this, {16, 448, 233, 33}, QStringLiteral("Terms and Conditions"));
  Button2 = Place<QPushButton>(this, {296, 448, 153, 33}, QStringLiteral("Close"));
  Label13 = CreateLink({16, 489, 441, 25});
  Label13->setFont(WindowFont(21));

  connect(Button1, &QPushButton::clicked, this, guard_.Slot(this, &TForm4::Button1Click));
  connect(Button2, &QPushButton::clicked, this, guard_.Slot(this, &TForm4::Button2Click));
}

// Form5 starts null and must be set before the first click. If that window is already open,
// MakeVisible returns early and does not bring it forward.
void TForm4::Button1Click() {
  Form5->MakeVisible();
}

void TForm4::Button2Click() {
  hide();
}

}  // namespace zorven
