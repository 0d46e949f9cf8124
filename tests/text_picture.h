#pragma once

// Small pictures written as text: one character per pixel, mapped to colours by a legend.

#include <map>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/picture.h"

namespace zorven::test_support {

using Legend = std::map<char, ColorValue>;

// '.' is EmptyColor, '#' black, and the letters are colours far apart from each other, except
// that each capital letter lies within 10 of its small letter in every channel.
const Legend& DefaultLegend();

Picture PictureFromText(const std::vector<std::string>& rows,
                        const Legend& legend = DefaultLegend());
// Colours missing from the legend are written as '?'.
std::vector<std::string> TextFromPicture(const Picture& picture,
                                         const Legend& legend = DefaultLegend());

}  // namespace zorven::test_support
