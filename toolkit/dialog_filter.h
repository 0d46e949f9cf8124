#pragma once

#include <QString>
#include <QStringList>

namespace zorven {

// Turns a filter written as "Description|patterns|Description|patterns|" (patterns separated by
// semicolons) into Qt's name filters, one "Description (pattern pattern)" each. Qt reads the
// patterns from the last parentheses of each entry and splits them at blanks only, so the
// description's own parenthesised list is replaced by the entry's patterns.
QStringList QtNameFilters(const QString& filter);

// A file name as a save dialog gives it back: `extension` (without the dot) is added when the
// name's last part has none. Qt's dialog does this itself; doing it here as well makes it hold
// for every dialog the program is given.
QString WithDefaultExtension(const QString& name, const QString& extension);

}  // namespace zorven
