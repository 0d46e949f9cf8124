/*
 * Gives the base window its caption, place and start picture, then begins with both drawing flags
 * off.
 */
#include "picture_windows/source_window.h"

#include "resources/start_picture.h"

namespace zorven {

TForm2::TForm2(ControlState& form1)
    : TPictureForm(form1, {true, QStringLiteral("SOURCE"), QRect(-2, 256, 397, 302)},
                   MakeStartPicture()) {
  FormCreate();
}

void TForm2::FormCreate() {
  RubberBandActive = false;
  FreeDrawActive = false;
}

}  // namespace zorven
