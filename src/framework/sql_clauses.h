#pragma once
// The two comment lines at the end of a screen's SQL text, and the only code that edits the text
// around them. Everything from the WHERE marker on is the current filter or search condition,
// everything from the ORDER BY marker on is the current sort. A query that takes these lines must
// end in an outer SELECT with no WHERE or ORDER BY of its own.
#include <QString>
#include <QStringList>

namespace kalvo::data {
class Dialect;
}

namespace kalvo::framework::clauses {

QString whereMarker();    // "/* Clausula WHERE */"
QString orderByMarker();  // "/* Clausula ORDER BY */"

// "ORDER BY " + quoted column (+ " " + direction when given), quoting through the dialect.
QString orderByLine(const kalvo::data::Dialect& dialect, const QString& sqlName, const QString& direction = {});

// Whether a sort also lays down the WHERE marker, and when: the list form looks for any WHERE
// marker, the detail form only asks whether the text was ever sorted, lookups never add one.
enum class WhereMarkerRule { WhenNoWhereMarker, WhenNoOrderByMarker, Never };

// Title-click sort: drops everything from the last ORDER BY marker line (when that line is not the
// first), then appends the WHERE marker according to the rule, the ORDER BY marker and the line.
void setOrderBy(QStringList& sql, const QString& orderByLine, WhereMarkerRule rule);

// Replaces the filter section (from the last WHERE marker up to the ORDER BY section) by the WHERE
// marker followed by whereLines, keeping the ORDER BY section last. Empty whereLines removes the
// filter altogether: no marker line is added.
void setWhere(QStringList& sql, const QStringList& whereLines);

// The text without its ORDER BY section (from the last ORDER BY marker line on, when not the first).
QStringList withoutOrderBy(const QStringList& sql);

// Index of the last line containing marker, or -1.
qsizetype lastLineContaining(const QStringList& sql, const QString& marker);

} // namespace kalvo::framework::clauses
