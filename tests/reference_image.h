#pragma once

// Compares a decoded picture with a reference rendering (PNG or JPEG) read by Qt. Only tests use
// Qt's image reader: the program decodes everything itself.

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/picture.h"
#include "test_data.h"

namespace zorven::test_support {

struct ImageDifference {
  bool same_size = false;
  int max_channel_diff = 0;  // over the pixels compared
  long compared = 0;
};

// What the reference's pixels of alpha 0 stand for.
enum class Transparent {
  Compared,  // nothing special: their colour is compared like any other
  AsWhite,   // pixels a decoder skipped: they must be white
  Skipped,   // their colour is undefined in the rendering: not compared
};

// Alpha is ignored except as `transparent` says.
inline ImageDifference CompareWithReference(const Picture& picture, const std::string& reference,
                                            Transparent transparent = Transparent::Compared) {
  QImage image(QString::fromStdString(TestDataPath("bmpsuite/reference/" + reference)));
  if (image.isNull()) throw std::runtime_error("cannot read reference " + reference);
  image = image.convertToFormat(QImage::Format_ARGB32);
  ImageDifference d;
  d.same_size = image.width() == picture.Width() && image.height() == picture.Height();
  if (!d.same_size) return d;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb ref = image.pixel(x, y);
      const ColorValue c = picture.Pixel(x, y);
      const bool clear = qAlpha(ref) == 0;
      if (clear && transparent == Transparent::Skipped) continue;
      const bool white = clear && transparent == Transparent::AsWhite;
      const int r = white ? 255 : qRed(ref);
      const int g = white ? 255 : qGreen(ref);
      const int b = white ? 255 : qBlue(ref);
      d.max_channel_diff = std::max({d.max_channel_diff, std::abs(Red(c) - r),
                                     std::abs(Green(c) - g), std::abs(Blue(c) - b)});
      ++d.compared;
    }
  }
  return d;
}

}  // namespace zorven::test_support
