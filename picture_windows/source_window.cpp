/*
 * Sets up the SOURCE window: the common picture window with the start picture and no drag under
 * way.
 */
#include "picture_windows/source_window.h"

#include "picture_windows/start_picture.h"

namespace zorven {

TForm2::TForm2(TForm1& form1)
    : TPictureForm(form1, {true, QStringLiteral("SOURCE"), QRect(-2, 256, 397, 302)},
                   MakeStartPicture()) {
  FormCreate();
}

void TForm2::FormCreate() {
  RubberBandActive = false;
  FreeDrawActive = false;
}

}  // namespace zorven
