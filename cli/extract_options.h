#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/cutout/soft_cutout.h"
#include "engine/point.h"
#include "output_names.h"

namespace zorven {

// What zorven-extract was asked to do: the same picks on every input, in turn.
struct ExtractOptions {
  std::vector<BatchItem> items;
  std::vector<std::optional<Point>> picks;  // none: --pick auto, the backdrop the border shows
  std::int32_t depth = 60;
  bool whole_image = false;
  bool transparent = false;  // PNG outputs only: EmptyColor pixels get alpha 0
  // PNG outputs only: a cut-out with soft edges against the other picture, edge_width pixels on
  // each side of the border.
  bool soft_edge = false;
  std::int32_t edge_width = kDefaultEdgeWidth;
  bool quiet = false;  // no progress lines on a terminal
};

// The result of reading the command line: options to run, or the help or the version to show, or
// a one-line complaint about the arguments. Everything that can be refused is refused here, before
// any file is read or written.
struct ParsedCommandLine {
  std::optional<ExtractOptions> options;
  bool help = false;
  bool version = false;
  QString error;
  QString help_text;
};

ParsedCommandLine ParseExtractCommandLine(const QStringList& arguments);

}  // namespace zorven
