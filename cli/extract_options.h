#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/picture_files.h"
#include "engine/point.h"

namespace zorven {

// What zorven-extract was asked to do.
struct ExtractOptions {
  QString input;
  std::vector<Point> picks;
  std::int32_t depth = 60;
  bool whole_image = false;
  QString source_out;  // empty: not written
  QString result_out;
  PictureFormat source_format = PictureFormat::Bmp;
  PictureFormat result_format = PictureFormat::Bmp;
};

// The result of reading the command line: options to run, or the help to show, or a complaint
// about the arguments (shown with the usage).
struct ParsedCommandLine {
  std::optional<ExtractOptions> options;
  bool help = false;
  QString error;
  QString help_text;
};

ParsedCommandLine ParseExtractCommandLine(const QStringList& arguments);

}  // namespace zorven
