/*
 * Cuts the apple out of a freshly made start picture and scales it to a square icon.
 */
#include "resources/application_icon.h"

#include <QPixmap>
#include <algorithm>

#include "resources/start_picture.h"

namespace zorven {

QImage ApplicationIconImage(int side) {
  // The QImage below only views these pixels, so they must live until copy() has taken its own.
  const Picture start = MakeStartPicture();
  // The apple, cut square from the start picture and scaled.
  const QImage picture(reinterpret_cast<const uchar*>(start.Bits()), start.Width(), start.Height(),
                       static_cast<qsizetype>(start.Width()) * 4, QImage::Format_RGBX8888);
  const StartPictureBounds& box = kStartPictureApple;
  // Both ends count: 189 wide and 174 high, so the square is 189 and starts 7 rows above the box.
  const int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
  const int square = std::max(width, height);
  const QImage apple = picture.copy(box.left - (square - width) / 2,
                                    box.top - (square - height) / 2, square, square);
  return apple.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB888);
}

QIcon ApplicationIcon() {
  return QIcon(QPixmap::fromImage(ApplicationIconImage(64)));
}

}  // namespace zorven
