#include "aux_windows/terms_window.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "toolkit/handler_guard.h"
#include "toolkit/vcl_look.h"

namespace zorven {

TForm5::TForm5(Platform& platform, HandlerGuard& guard)
    : TTextForm(platform, guard, {QStringLiteral("Terms and Conditions"), QRect(3, 1, 502, 559)}) {
  Label13 = CreateLink({128, 504, 245, 13});
  Label1 = Place<QLabel>(this, {152, 456, 216, 13},
                         QStringLiteral("Please use PageDown key to read all content"));
  // Our font sets this caption a little wider than the layout's font did; the label takes the
  // width its caption needs, as a label sized to its caption does.
  Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());
  Memo1 = CreateMemo({8, 8, 473, 441}, QStringLiteral(":/texts/terms.txt"));
  Button1 = Place<QPushButton>(this, {8, 472, 473, 25}, QStringLiteral("Close"));

  connect(Button1, &QPushButton::clicked, this, guard_.Slot(this, &TForm5::Button1Click));
}

void TForm5::Button1Click() {
  hide();
}

}  // namespace zorven
