/*
 * Builds the icon by cutting a square around the apple from the start picture and shrinking it.
 */
#include "app/application_icon.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>

#include "picture_windows/start_picture.h"

namespace zorven {

QIcon ApplicationIcon() {
  // Must outlive the QImage below, which reads these pixels in place.
  const Picture start = MakeStartPicture();
  // The apple, cut square from the start picture and scaled down.
  const QImage picture(reinterpret_cast<const uchar*>(start.Bits()), start.Width(), start.Height(),
                       static_cast<qsizetype>(start.Width()) * 4, QImage::Format_RGBX8888);
  const StartPictureBounds& box = kStartPictureApple;
  // Both edges are inclusive: left 10 and right 19 give a width of 10.
  const int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
  const int side = std::max(width, height);
  // The shorter side is centred: a 10 by 6 box starts 2 rows above its top.
  const QImage apple =
      picture.copy(box.left - (side - width) / 2, box.top - (side - height) / 2, side, side);
  return QIcon(
      QPixmap::fromImage(apple.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888)));
}

}  // namespace zorven
