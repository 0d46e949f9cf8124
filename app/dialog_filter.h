#pragma once

#include <QString>
#include <QStringList>

namespace zorven {

// Turns a filter written as "Description|patterns|Description|patterns|" (patterns separated by
// semicolons) into Qt's name filters, one "Description (pattern pattern)" each. Qt reads the
// patterns from the last parentheses of each entry and splits them at blanks only, so the
// description's own parenthesised list is replaced by the entry's patterns.
QStringList QtNameFilters(const QString& filter);

}  // namespace zorven
