/*
 * Edits a statement held as lines, in which a marker line opens the WHERE section and another the
 * ORDER BY section, which runs to the end. Each change cuts the text at a marker and appends the
 * new section, so the WHERE section has to stay ahead of the sort.
 */
#include "sql_clauses.h"
#include "data/sql_markers.h"

#include "data/dialect.h"

namespace kalvo::framework::clauses {

QString whereMarker() { return kalvo::data::whereMarker(); }
QString orderByMarker() { return kalvo::data::orderByMarker(); }

QString orderByLine(const kalvo::data::Dialect& dialect, const QString& sqlName, const QString& direction)
{
    QString line = QStringLiteral("ORDER BY ") + dialect.quoteIdentifier(sqlName);
    if (!direction.isEmpty())
        line += QLatin1Char(' ') + direction;
    return line;
}

// Searched from the end, so the last of several markers counts.
qsizetype lastLineContaining(const QStringList& sql, const QString& marker)
{
    for (qsizetype i = sql.size() - 1; i >= 0; --i)
        if (sql.at(i).contains(marker))
            return i;
    return -1;
}

namespace {

// A marker on the very first line is part of the screen's own text, never a section of ours.
qsizetype sectionStart(const QStringList& sql, const QString& marker)
{
    const qsizetype at = lastLineContaining(sql, marker);
    return at > 0 ? at : -1;
}

bool anyLineContains(const QStringList& sql, const QString& marker)
{
    return lastLineContaining(sql, marker) >= 0;
}

} // namespace

QStringList withoutOrderBy(const QStringList& sql)
{
    const qsizetype orderBy = sectionStart(sql, orderByMarker());
    return orderBy < 0 ? sql : sql.mid(0, orderBy);
}

void setOrderBy(QStringList& sql, const QString& line, WhereMarkerRule rule)
{
    // Decided before withoutOrderBy cuts the text: afterwards the ORDER BY marker would be gone
    // and WhenNoOrderByMarker would always add a WHERE marker.
    bool addWhereMarker = false;
    switch (rule) {
    case WhereMarkerRule::WhenNoWhereMarker: addWhereMarker = !anyLineContains(sql, whereMarker()); break;
    case WhereMarkerRule::WhenNoOrderByMarker: addWhereMarker = !anyLineContains(sql, orderByMarker()); break;
    case WhereMarkerRule::Never: break;
    }
    sql = withoutOrderBy(sql);
    if (addWhereMarker)
        sql.append(whereMarker());
    sql.append(orderByMarker());
    sql.append(line);
}

// The sort is set aside first and put back last. Empty whereLines remove the section together with
// its marker, so select, marker, WHERE, marker, ORDER BY becomes select, marker, ORDER BY.
void setWhere(QStringList& sql, const QStringList& whereLines)
{
    const qsizetype orderBy = sectionStart(sql, orderByMarker());
    const QStringList sort = orderBy < 0 ? QStringList{} : sql.mid(orderBy);
    QStringList text = orderBy < 0 ? sql : sql.mid(0, orderBy);
    const qsizetype where = sectionStart(text, whereMarker());
    if (where >= 0)
        text.resize(where);
    if (!whereLines.isEmpty()) {
        text.append(whereMarker());
        text.append(whereLines);
    }
    sql = text + sort;
}

} // namespace kalvo::framework::clauses
