#pragma once

// The screen picture of a whole source at a scale, as a view paints it, for tests that compare
// what is shown with what it should be.

#include "engine/picture.h"
#include "engine/zoom/pixel_source.h"
#include "engine/zoom/reduced_copies.h"
#include "engine/zoom/scale.h"

namespace zorven::test_support {

// Through `copies`, which keep what they worked out for the next call.
Picture Render(const PixelSource& source, ReducedCopies& copies, Scale scale);
// Worked out afresh.
Picture Render(const Picture& picture, Scale scale);

}  // namespace zorven::test_support
