#include "session_parameters.h"
#include "data_module.h"
#include "data/sql_dataset.h"

namespace kalvo::plugin {

namespace {

// LIKE takes the asterisks literally on both backends, but SQLite's LIKE ignores the case of
// ASCII letters, and "*bde*" rows are not ours: the prefix is compared exactly as well.
const QString kSessionRowsCondition =
    QStringLiteral("WHERE name LIKE '*BDE*%' AND substr(name, 1, 5) = '*BDE*'");

const QString kPrefix = QStringLiteral("*BDE*");

} // namespace

QString LeParametrosSessao()
{
    kalvo::data::Query q(Data_Base());
    // The enterprise database sorts rows without an order number after the others; SQLite
    // would put them first.
    q.setSql({QStringLiteral("SELECT name, c_value FROM kalvo.kalvo_session"),
              kSessionRowsCondition,
              QStringLiteral("ORDER BY CASE WHEN n_value IS NULL THEN 1 ELSE 0 END, n_value")});
    q.open();
    QString text;
    const kalvo::data::Field& name = q.fieldByName(QStringLiteral("NAME"));
    const kalvo::data::Field& value = q.fieldByName(QStringLiteral("C_VALUE"));
    for (q.first(); !q.eof(); q.next()) {
        QString line = name.asString();
        line.remove(kPrefix, Qt::CaseSensitive);
        text += line + u'=' + value.asString() + QLatin1String("\r\n");
    }
    q.setSql({QStringLiteral("DELETE FROM kalvo.kalvo_session"), kSessionRowsCondition});
    q.execSql();
    return text;
}

QStringList sessionParameterLines(const QString& text)
{
    QStringList lines = text.split(QLatin1String("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

int languageParameter(const QString& value)
{
    bool ok = false;
    const int language = value.trimmed().toInt(&ok);
    return ok ? language : 1;
}

} // namespace kalvo::plugin
