#pragma once
// Named parameters (:NAME, :1, :OLD_NAME) are our own syntax on every backend: the text is
// rewritten to positional '?' placeholders once, and the names are bound in order of occurrence.
#include <QString>
#include <QStringList>

namespace kalvo::data {

struct ParsedSql {
    QString positional;     // the statement with every :name replaced by '?'
    QStringList names;      // one entry per placeholder, in order, spelled as written
    QList<qsizetype> at;    // where each placeholder stands in `positional`
};

// Skips string literals, quoted identifiers, comments and PostgreSQL '::' casts.
ParsedSql parseParameters(const QString& sql);

// Distinct names in order of first occurrence, compared without regard to case.
QStringList distinctParameterNames(const QString& sql);

} // namespace kalvo::data
