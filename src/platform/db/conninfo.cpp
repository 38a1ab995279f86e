#include "conninfo.h"
#include "embedded_database.h"   // DatabaseSetupError
#include "message_translation.h"
#include "server_name.h"
#include <QSqlDatabase>
#include <libpq-fe.h>
#include <memory>

namespace kalvo::db {

namespace {

struct OptionsDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

QString quoted(const QString& value)
{
    QString v = value;
    v.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + v + u'\'';
}

ConninfoEntries requireEntries(const QString& conninfo)
{
    std::optional<ConninfoEntries> entries = parseConninfo(conninfo);
    if (!entries)
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
            "A cadeia de conexão do PostgreSQL não é válida (use \"host=... dbname=... user=...\" ou "
            "\"postgresql://usuário@servidor:porta/banco\")")));
    return *entries;
}

} // namespace

std::optional<ConninfoEntries> parseConninfo(const QString& conninfo)
{
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, OptionsDeleter> options(PQconninfoParse(conninfo.toUtf8().constData(), &error));
    // The message may quote parts of the string, a password among them: it is not passed on.
    if (error) PQfreemem(error);
    if (!options) return std::nullopt;
    ConninfoEntries entries;
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (o->val) entries.append({QString::fromUtf8(o->keyword), QString::fromUtf8(o->val)});
    return entries;
}

QString formatConninfo(const ConninfoEntries& entries)
{
    QStringList parts;
    for (const auto& [keyword, value] : entries) parts << keyword + u'=' + quoted(value);
    return parts.join(u' ');
}

QString conninfoWith(const QString& conninfo, const QString& keyword, const QString& value)
{
    ConninfoEntries entries = requireEntries(conninfo);
    bool found = false;
    for (auto& entry : entries)
        if (entry.first == keyword) { entry.second = value; found = true; }
    if (!found) entries.append({keyword, value});
    return formatConninfo(entries);
}

QString withoutPassword(const QString& conninfo)
{
    const std::optional<ConninfoEntries> entries = parseConninfo(conninfo);
    // What libpq cannot read is not shown at all: where a password stands in it is unknown.
    if (!entries) return databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "(cadeia de conexão inválida)"));
    ConninfoEntries shown;
    for (const auto& entry : *entries)
        if (entry.first != QLatin1String("password")) shown.append(entry);
    return formatConninfo(shown);
}

void applyConninfo(QSqlDatabase& db, const QString& conninfo)
{
    QStringList options;
    for (const auto& [keyword, value] : requireEntries(conninfo)) {
        if (keyword == QLatin1String("host")) db.setHostName(value);
        else if (keyword == QLatin1String("dbname")) db.setDatabaseName(value);
        else if (keyword == QLatin1String("user")) db.setUserName(value);
        else if (keyword == QLatin1String("password")) db.setPassword(value);
        else if (keyword == QLatin1String("port") && value.toInt() > 0) db.setPort(value.toInt());
        else options << keyword + u'=' + quoted(value);
    }
    db.setConnectOptions(options.join(u' '));
}

} // namespace kalvo::db
