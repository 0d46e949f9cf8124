#pragma once

#include <QIcon>
#include <QImage>

namespace zorven {

// The apple of the start picture, square, side x side pixels, 24 bits per pixel. The installed
// icons are this picture at the theme's sizes.
QImage ApplicationIconImage(int side);

// The one icon of every window: the picture above at 64 x 64 pixels.
QIcon ApplicationIcon();

}  // namespace zorven
