#include "database_failure.h"
#include "db/embedded_database.h"
#include "db/server_name.h"
#include "host_options.h"
#include "host_texts.h"
#include <QDir>

using kalvo::db::DatabaseSetupError;

namespace {

QString sentence(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString describeDatabaseFailure(const HostOptions& options, const std::exception& error)
{
    const bool onServer = !options.postgresConninfo.isEmpty();
    const QString where = onServer ? kalvo::db::withoutPassword(options.postgresConninfo)
                                   : QDir::toNativeSeparators(options.databaseFolder);
    const QString headline = tr(texts::databaseFailed).arg(where);
    const auto* setup = dynamic_cast<const DatabaseSetupError*>(&error);
    if (!setup) return headline + u'\n' + sentence(QString::fromUtf8(error.what()));
    const QString file = setup->fileName().isEmpty() ? where : setup->fileName();
    switch (setup->kind()) {
    case DatabaseSetupError::Kind::ReadOnly: return headline + u'\n' + tr(texts::databaseReadOnly).arg(file);
    case DatabaseSetupError::Kind::Locked: return headline + u'\n' + tr(texts::databaseLocked).arg(file);
    case DatabaseSetupError::Kind::Damaged: return headline + u'\n' + tr(texts::databaseDamaged).arg(file);
    case DatabaseSetupError::Kind::NotOurs: return headline + u'\n' + tr(texts::databaseNotOurs).arg(file);
    case DatabaseSetupError::Kind::Other: break;
    }
    return headline + u'\n' + sentence(setup->cause());
}
