#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "output_files.h"

namespace zorven {

// What output name patterns take from an input's name: {dir} its folder ("." for a bare name),
// {stem} its file name without the last extension, {ext} that extension without the dot. For
// scans/page.1.jpg: {dir} scans, {stem} page.1, {ext} jpg. A leading dot marks a hidden file and
// starts no extension: .scan has the stem .scan and no extension.
struct InputNameParts {
  QString dir;
  QString stem;
  QString ext;
};

InputNameParts NamePartsOf(const QString& input);

QString ExpandOutputPattern(const QString& pattern, const InputNameParts& parts);

// A placeholder other than {dir}, {stem} and {ext} in the pattern, e.g. "{name}".
std::optional<QString> UnknownPlaceholder(const QString& pattern);

// One file written for one input.
struct OutputFile {
  QString path;
  OutputFormat format = OutputFormat::Bmp;
};

// One input of a batch and what is written for it.
struct BatchItem {
  QString input;
  std::optional<OutputFile> source_out;
  std::optional<OutputFile> result_out;
  // Why its outputs cannot be named, known from its name alone: it fails without being read.
  std::optional<QString> failure;
};

// Why the batch's outputs cannot all be written as asked, before any of them is: two outputs
// naming one file (a literal name given several inputs, or a pattern without {stem}), or an
// output naming an input other than its own, which would be read after it was overwritten.
std::optional<QString> OutputClash(const std::vector<BatchItem>& items);

}  // namespace zorven
