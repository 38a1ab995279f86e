/*
 * Scans SQL text once from left to right and turns each :name outside quotes and comments into a
 * '?'. Quoted text, comments and casts are copied as they stand, so a colon inside them starts no
 * parameter. The list of distinct names is drawn from the same scan, so both agree on what a
 * parameter is.
 */
#include "sql_parameters.h"

namespace kalvo::data {
namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

} // namespace

ParsedSql parseParameters(const QString& sql)
{
    ParsedSql out;
    out.positional.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {                       // literal or quoted identifier
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // Two quotes in a row stand for one inside the literal: 'it''s :X' is a single
                    // literal, and its :X stays text.
                    if (j + 1 < n && sql.at(j + 1) == c) { j += 2; continue; } // doubled quote
                    break;
                }
                ++j;
            }
            // An unclosed literal runs to the end of the text; the cap keeps j from passing it.
            j = qMin(j + 1, n);
            out.positional += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') { // line comment
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0) j = n;
            out.positional += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') { // block comment
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.positional += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && sql.at(i + 1) == u':') { // PostgreSQL cast
            out.positional += QLatin1String("::");
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameChar(sql.at(i + 1))
                   && !(i > 0 && sql.at(i - 1) == u':')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j))) ++j;
            // For "a = :OLD_ID", i is 4 and j is 11: the name is OLD_ID, and 4 is recorded before
            // the '?' is appended, so it is that mark's own index.
            out.names << sql.mid(i + 1, j - i - 1);
            out.at.append(out.positional.size());
            out.positional += u'?';
            i = j;
        } else {
            out.positional += c;
            ++i;
        }
    }
    return out;
}

QStringList distinctParameterNames(const QString& sql)
{
    QStringList result;
    for (const QString& name : parseParameters(sql).names) {
        if (!result.contains(name, Qt::CaseInsensitive)) result << name;
    }
    return result;
}

} // namespace kalvo::data
