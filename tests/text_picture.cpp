/*
 * Lets tests write a picture as rows of characters and read one back as such rows, with both
 * directions sharing one legend. Rows of unequal length and characters outside the legend throw
 * when a picture is built. The way back never throws but writes '?', which the default legend
 * lacks, so such text cannot be turned into a picture again.
 */
#include "text_picture.h"

#include <stdexcept>

namespace zorven::test_support {

const Legend& DefaultLegend() {
  static const Legend legend = {
      {'.', EmptyColor},         {'#', Rgb(0, 0, 0)},       {'a', Rgb(200, 40, 40)},
      {'A', Rgb(208, 48, 32)},   {'b', Rgb(40, 160, 60)},   {'B', Rgb(32, 168, 52)},
      {'c', Rgb(50, 60, 190)},   {'C', Rgb(58, 52, 198)},   {'d', Rgb(120, 120, 120)},
      {'D', Rgb(128, 112, 128)}, {'e', Rgb(240, 240, 240)}, {'w', Rgb(255, 255, 254)},
  };
  return legend;
}

Picture PictureFromText(const std::vector<std::string>& rows, const Legend& legend) {
  const auto height = static_cast<std::int32_t>(rows.size());
  // No rows give a 0 x 0 picture, and rows[0] is not touched.
  const auto width = height == 0 ? 0 : static_cast<std::int32_t>(rows[0].size());
  Picture picture(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    if (static_cast<std::int32_t>(rows[y].size()) != width) {
      throw std::invalid_argument("rows of a text picture must have the same length");
    }
    for (std::int32_t x = 0; x < width; ++x)
      picture.SetPixel(x, y, legend.at(rows[y][x]));
  }
  return picture;
}

std::vector<std::string> TextFromPicture(const Picture& picture, const Legend& legend) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    std::string row;
    for (std::int32_t x = 0; x < picture.Width(); ++x) {
      char c = '?';
      for (const auto& [ch, colour] : legend) {
        // The search runs on after a match, so of two characters with the same colour the later
        // one in the map's order wins.
        if (colour == picture.Pixel(x, y)) c = ch;
      }
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zorven::test_support
