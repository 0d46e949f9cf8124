/*
 * Defers a picture's load to a later event loop turn.
 */
#include "app/open_later.h"

#include <QTimer>

#include "app/control_window.h"

namespace zorven {

void OpenPictureSoon(TForm1& form1, const QString& file) {
  // The name is captured by copy: the caller's string may be gone by then.
  QTimer::singleShot(0, &form1, [&form1, file] {
    form1.guard().Run([&] { form1.OpenPictureFile(file, TForm1::KindBy::NameThenContent); });
  });
}

}  // namespace zorven
