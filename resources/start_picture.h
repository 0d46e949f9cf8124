#pragma once

#include "engine/picture.h"

namespace zorven {

// The picture SOURCE shows at start, 353 x 300: an apple sitting on grass under a sky. Sky and
// grass each stay within the start depth of any of their own pixels and differ from the apple
// by more, so a double click on the sky and one on the grass leave the apple alone in SOURCE.
// Made the same way every time; no pixel is white.
Picture MakeStartPicture();

// The rectangle that holds the whole apple: left, top, right and bottom, both ends included.
struct StartPictureBounds {
  int left, top, right, bottom;
};
inline constexpr StartPictureBounds kStartPictureApple{82, 60, 270, 233};

}  // namespace zorven
