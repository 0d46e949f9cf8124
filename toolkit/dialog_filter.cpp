/*
 * Rewrites dialog filters and file names as text, without looking at the disk.
 */
#include "toolkit/dialog_filter.h"

#include <QFileInfo>

namespace zorven {

QStringList QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  // A part without a partner, such as the empty one after the closing bar, is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    if (description.endsWith(u')')) {
      const qsizetype open = description.lastIndexOf(u'(');
      if (open >= 0) description = description.left(open).trimmed();
    }
    const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    filters.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
  }
  return filters;
}

QString WithDefaultExtension(const QString& name, const QString& extension) {
  // Only the text after the last dot counts: "a.b" stays, "a" gains the extension.
  if (extension.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
  return name + u'.' + extension;
}

}  // namespace zorven
