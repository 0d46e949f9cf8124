#pragma once

// The scenes of the edge-quality benchmark: composites I = a * F + (1 - a) * B with a known alpha,
// made deterministically: shapes drawn at 8 x 8 samples a pixel and averaged, photo textures
// from tests/data as the object, smooth uneven backdrops.

#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/point.h"

namespace zorven {

struct QualityScene {
  std::string name;
  std::vector<double> alpha;  // the true alpha, row by row
  Picture object;             // F
  Picture backdrop;           // B
  Picture composite;          // I, as the program would open it (lossless or through JPEG)
  std::vector<Point> picks;   // backdrop points a user would double-click

  double Alpha(int x, int y) const {
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(composite.Width()) +
                 static_cast<std::size_t>(x)];
  }
};

// Every scene, lossless and as JPEG quality 90, the textures read from `data_dir`.
std::vector<QualityScene> MakeQualityScenes(const std::string& data_dir);

}  // namespace zorven
