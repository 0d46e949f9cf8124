#pragma once

#include <QIcon>

namespace zorven {

// The one icon of every window: 64 x 64 pixels, 24 bits per pixel.
QIcon ApplicationIcon();

}  // namespace zorven
