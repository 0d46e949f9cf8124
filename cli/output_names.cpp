/*
 * Takes input names apart, puts output names together from patterns, and looks through a batch for
 * outputs that would meet on one file. It works on names and paths only and opens no file.
 */
#include "output_names.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace zorven {
namespace {

// Matches a pair of braces with no brace between them, so "{{stem}}" holds the placeholder {stem}
// inside two plain braces. Built once, at the first call.
const QRegularExpression& Placeholder() {
  static const QRegularExpression placeholder(R"(\{([^{}]*)\})");
  return placeholder;
}

// One spelling per file, whatever way it was named ("./a.png", "out/../a.png").
QString FileKey(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

struct Claim {
  QString option;
  QString input;
};

}  // namespace

InputNameParts NamePartsOf(const QString& input) {
  const QFileInfo info(input);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf('.');
  // Covers both no dot (-1) and a leading dot (0).
  if (dot <= 0) return {info.path(), name, {}};
  return {info.path(), name.left(dot), name.mid(dot + 1)};
}

QString ExpandOutputPattern(const QString& pattern, const InputNameParts& parts) {
  QString expanded;
  qsizetype done = 0;
  // Goes over the pattern once and never over the text put in, so an input whose own name contains
  // "{ext}" keeps it as it is.
  for (const QRegularExpressionMatch& m : Placeholder().globalMatch(pattern)) {
    expanded += pattern.mid(done, m.capturedStart() - done);
    const QString name = m.captured(1);
    expanded += name == "dir"    ? parts.dir
                : name == "stem" ? parts.stem
                : name == "ext"  ? parts.ext
                                 : m.captured(0);
    done = m.capturedEnd();
  }
  return expanded + pattern.mid(done);
}

std::optional<QString> UnknownPlaceholder(const QString& pattern) {
  for (const QRegularExpressionMatch& m : Placeholder().globalMatch(pattern)) {
    const QString name = m.captured(1);
    if (name != "dir" && name != "stem" && name != "ext") return m.captured(0);
  }
  return std::nullopt;
}

// Returns the first clash as a finished message, or nullopt.
std::optional<QString> OutputClash(const std::vector<BatchItem>& items) {
  // Filled before any output is looked at, because an output may hit an input that comes later in
  // the list.
  QHash<QString, QString> input_of;  // file key of each input
  for (const BatchItem& item : items)
    input_of.insert(FileKey(item.input), item.input);
  QHash<QString, Claim> claimed;
  for (const BatchItem& item : items) {
    for (const auto& [option, out] : {std::pair{"--source-out", &item.source_out},
                                      std::pair{"--result-out", &item.result_out}}) {
      if (!*out) continue;
      const QString key = FileKey((*out)->path);
      if (const auto earlier = claimed.constFind(key); earlier != claimed.cend()) {
        return QString("%1 would be written twice: by %2 for %3 and by %4 for %5")
            .arg((*out)->path, earlier->option, earlier->input, option, item.input);
      }
      // An output may replace its own input, but not another one.
      if (input_of.contains(key) && FileKey(item.input) != key) {
        // Most often the output of an earlier run over the same folder.
        return QString(
                   "%1 for %2 would write over the INPUT %3 (outputs in a folder of their own, "
                   "such as 'clean/{stem}.{ext}', never meet the INPUTs)")
            .arg(option, item.input, (*out)->path);
      }
      claimed.insert(key, {option, item.input});
    }
  }
  return std::nullopt;
}

}  // namespace zorven
