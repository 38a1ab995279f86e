#include "postgres_database.h"
#include "conninfo.h"
#include "embedded_database_p.h"
#include "message_translation.h"
#include "schema_upgrade.h"
#include "data/errors.h"
#include "data/param_list.h"
#include "data/pg_statement.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

namespace kalvo::db {

namespace {

// What the statements run() runs are part of: a creation, or an upgrade.
// The text of run()'s failures, which names the action ("%1": what was being done, "%2": the server's words).
const char* const kCreating = QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível criar o banco de dados no servidor (%1): %2");
const char* const kUpgrading = QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível atualizar o banco de dados no servidor (%1): %2");

const char*& currentAction()
{
    static thread_local const char* action = kCreating;
    return action;
}

// Sets the action named in run()'s failures for as long as it lives.
class ActionScope {
public:
    explicit ActionScope(const char* action) : previous_(currentAction()) { currentAction() = action; }
    ~ActionScope() { currentAction() = previous_; }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    const char* previous_;
};

// Runs one statement; a failure carries the server's own text and what was being done.
void run(QSqlDatabase& db, const QString& sql, const QString& what, const QVariantList& values = {})
{
    QSqlQuery query(db);
    bool ok;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        for (const QVariant& v : values) query.addBindValue(v);
        ok = ok && query.exec();
    }
    if (!ok)
        throw DatabaseSetupError(databaseText(currentAction()).arg(what, query.lastError().text()));
}

QVariant scalar(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível consultar o servidor: %1")).arg(query.lastError().text()));
    return query.value(0);
}

// The sequences of the embedded database's list, each started above the data of the column it feeds.
void createSequences(QSqlDatabase& db)
{
    static const QRegularExpression entry(QStringLiteral(R"re(\(\s*'([\w.]+)'\s*,\s*'([\w.]+)'\s*,\s*'(\w+)'\s*\))re"));
    const QString script = detail::sqlResource(QStringLiteral("sqlite/sequences.sql"));
    for (auto it = entry.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString sequence = m.captured(1).toLower(), table = m.captured(2).toLower(), column = m.captured(3).toLower();
        run(db, QStringLiteral("CREATE SEQUENCE %1").arg(sequence), sequence);
        run(db, QStringLiteral("SELECT setval('%1', (COALESCE((SELECT MAX(%2) FROM %3), 0) + 1)::bigint, false)")
                    .arg(sequence, column, table), sequence);
    }
}

// What the library's role may do, stated whole after every creation and upgrade (see the script).
void grantToLibraryRole(QSqlDatabase& db)
{
    run(db, detail::sqlResource(QStringLiteral("postgres/rights.sql")), QStringLiteral("permissões"));
}

void loadDemoData(QSqlDatabase& db)
{
    for (const char* schema : {"kalvo", "kalvo_fis", "kalvo_pcp", "kalvo_ven", "kalvo_pec"}) {
        const QString path = QStringLiteral("demo/%1.sql").arg(QLatin1String(schema));
        run(db, detail::sqlResource(path), path);
    }
    run(db, QStringLiteral("UPDATE kalvo_fis.empresa SET logotipo = ? WHERE codigo_empresa = 1"),
        QStringLiteral("logotipo"), {detail::demoCompanyLogoPng()});
}

// The version mark of the server's schemas: one row, written in the transaction that creates or
// upgrades them. A table rather than a comment on a schema: plain SQL reads and writes it inside
// that transaction, any program can ask it, and the library's role may read it but not change it.
void writeVersionMark(QSqlDatabase& db)
{
    const QString what = QStringLiteral("versao_esquema");
    run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS kalvo.versao_esquema ("
                           " versao integer NOT NULL,"
                           " atualizado_em timestamp(0) NOT NULL DEFAULT localtimestamp(0))"), what);
    run(db, QStringLiteral("DELETE FROM kalvo.versao_esquema"), what);
    run(db, QStringLiteral("INSERT INTO kalvo.versao_esquema (versao) VALUES (%1)").arg(detail::schemaVersion()), what);
}

// The password travels only as a bind parameter, kept out of the server's log as well.
void storeRolePassword(QSqlDatabase& db, const QString& password)
{
    data::ParamList params;
    params.add(QStringLiteral("password"), data::FieldKind::Text).setValue(password);
    try {
        data::pgExecuteWithSecret(data::postgresHandle(db), QStringLiteral("SELECT kalvo.kalvo_store_role('KALVO_USER', :password)"),
                                  &params);
    } catch (const Error& e) {
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível criar o banco de dados no servidor (papel): %1")).arg(e.message()));
    }
}

// Hosts started together on an empty database create the schemas one at a time: the first holds
// this lock until its creation commits, the others then find the schemas there and only open them.
constexpr qint64 kCreationLockKey = 0x4B4C564F;   // "KLVO", as the embedded files' mark

// Everything of the registry in the database, inside the caller's transaction.
void createObjects(QSqlDatabase& db, bool withDemoData, const std::optional<QString>& rolePassword)
{
    for (const QString& schema : detail::schemaNames())
        run(db, QStringLiteral("CREATE SCHEMA %1").arg(schema), schema);
    for (const QString& schema : detail::schemaNames()) {
        run(db, QStringLiteral("SET LOCAL search_path TO %1, kalvo").arg(schema), schema);
        const QString path = QStringLiteral("sqlite/%1.sql").arg(schema);
        for (const QString& statement : detail::postgresTableStatements(detail::sqlResource(path)))
            run(db, statement, path);
    }
    run(db, QStringLiteral("SET LOCAL search_path TO kalvo, public"), QStringLiteral("search_path"));
    run(db, detail::sqlResource(QStringLiteral("postgres/services.sql")), QStringLiteral("serviços"));
    run(db, detail::sqlResource(QStringLiteral("postgres/session.sql")), QStringLiteral("sessão"));
    run(db, detail::sqlResource(QStringLiteral("postgres/messages.sql")), QStringLiteral("mensagens de erro"));
    run(db, detail::sqlResource(QStringLiteral("postgres/historico.sql")), QStringLiteral("histórico"));
    run(db, detail::sqlResource(QStringLiteral("postgres/parametro_log.sql")), QStringLiteral("log de parâmetros"));
    if (withDemoData) loadDemoData(db);
    createSequences(db);
    writeVersionMark(db);
    grantToLibraryRole(db);
    if (rolePassword) storeRolePassword(db, *rolePassword);
    // For other programs' sessions (psql, reports): the library's own set the search path
    // themselves (preparePostgresSession), since a restored copy of the database lacks this.
    const QString name = scalar(db, QStringLiteral("SELECT quote_ident(current_database())")).toString();
    run(db, QStringLiteral("ALTER DATABASE %1 SET search_path = kalvo, public").arg(name), QStringLiteral("search_path"));
}

// Runs the steps inside the caller's transaction; answers what was set aside.
QStringList runUpgradeSteps(QSqlDatabase& db, const std::vector<detail::UpgradeStep>& steps)
{
    const ActionScope upgrading(kUpgrading);
    const detail::UpgradeSql sql{
        [&db](const QString& text) { run(db, text, QStringLiteral("registros recusados pelas novas chaves")); },
        [&db](const QString& text) { return scalar(db, text).toLongLong(); }};
    QStringList setAside;
    run(db, QStringLiteral("SET LOCAL search_path TO kalvo, public"), QStringLiteral("search_path"));
    for (const detail::UpgradeStep& step : steps) {
        if (step.setsAsideRows) {
            // Rows moved aside are no change a user made to the abbreviations: the change log
            // stays what people did (on the embedded database its triggers are the program's
            // connections', which the upgrade does not install).
            const QString log = QStringLiteral("TRIGGER trg_sigla_ident_rastreab_log");
            run(db, QStringLiteral("ALTER TABLE kalvo_pec.sigla_ident_rastreabilidade DISABLE ") + log, log);
            setAside << detail::setAsideRowsRefusedByKeys(sql);
            run(db, QStringLiteral("ALTER TABLE kalvo_pec.sigla_ident_rastreabilidade ENABLE ") + log, log);
        }
        for (const detail::StepScript& script : step.postgres)
            run(db, detail::sqlResource(script.resource), script.resource);
    }
    writeVersionMark(db);
    // Whatever a step created is granted as a creation grants it.
    grantToLibraryRole(db);
    return setAside;
}

// Brings older schemas up to this program's version, in one transaction; the first of several
// hosts that start together does it, the others wait and find it done.
void upgradeIfOlder(QSqlDatabase& db, const std::function<void(const QString&)>& notice)
{
    const int version = postgresSchemaVersion(db);
    const int current = detail::schemaVersion();
    if (version > current)
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
            "O banco de dados do servidor é de uma versão mais nova do sistema (versão %1, esperada %2): use a "
            "versão do programa que o atualizou.")).arg(version).arg(current));
    if (version == current) return;
    std::vector<detail::UpgradeStep> steps;
    try {
        steps = detail::stepsBetween(version, current);
    } catch (const std::runtime_error& e) {
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível atualizar o banco de dados no servidor: %1"))
                                     .arg(QString::fromUtf8(e.what())));
    }
    const QString where = QStringLiteral("\"%1\"").arg(db.databaseName());
    if (!db.transaction())
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível iniciar a transação: %1")).arg(db.lastError().text()));
    QStringList setAside;
    bool upgraded = false;
    try {
        run(db, QStringLiteral("SET LOCAL lock_timeout = '120s'"), QStringLiteral("lock_timeout"));
        run(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kCreationLockKey), QStringLiteral("pg_advisory_xact_lock"));
        // Another host may have upgraded while this one waited.
        if (postgresSchemaVersion(db) == version) {
            if (notice) notice(detail::upgradeAnnouncement(where, version, current, steps));
            setAside = runUpgradeSteps(db, steps);
            upgraded = true;
        }
        if (!db.commit())
            throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível confirmar a atualização: %1")).arg(db.lastError().text()));
    } catch (...) {
        db.rollback();
        throw;
    }
    if (upgraded && notice)
        notice((QStringList{databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Banco de dados atualizado para a versão %1.")).arg(current)} + setAside).join(u'\n'));
}

void closeAndRemove(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace

namespace detail {

QStringList postgresTableStatements(const QString& sqliteScript)
{
    static const QRegularExpression comment(QStringLiteral(R"re(--[^\n]*)re"));
    static const QList<std::pair<QRegularExpression, QString>> mapping = {
        {QRegularExpression(QStringLiteral(R"re(\bINTEGER\s+PRIMARY\s+KEY\b)re")), QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")},
        {QRegularExpression(QStringLiteral(R"re(\bNUMBER\b)re")), QStringLiteral("NUMERIC")},
        {QRegularExpression(QStringLiteral(R"re(\bDATE\b)re")), QStringLiteral("TIMESTAMP(0)")},
        {QRegularExpression(QStringLiteral(R"re(\bCLOB\b)re")), QStringLiteral("TEXT")},
        {QRegularExpression(QStringLiteral(R"re(\bBLOB\b)re")), QStringLiteral("BYTEA")},
        {QRegularExpression(QStringLiteral(R"re(\s+COLLATE\s+NOCASE\b)re")), QString()},
    };
    QStringList statements;
    QString pending;
    const QString text = QString(sqliteScript).remove(comment);
    for (const QString& line : text.split(u'\n')) {
        pending += line + u'\n';
        // SQLite's own notion of a complete statement, so that a trigger body's semicolons do not split it.
        if (!sqlite3_complete(pending.toUtf8().constData())) continue;
        QString statement = pending.trimmed();
        pending.clear();
        if (statement.endsWith(u';')) statement.chop(1);
        if (statement.isEmpty()) continue;
        if (statement.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive)) continue;
        for (const auto& [pattern, replacement] : mapping) statement.replace(pattern, replacement);
        statements << statement;
    }
    return statements;
}

} // namespace detail

bool hasPostgresSchema(QSqlDatabase& db)
{
    return !scalar(db, QStringLiteral("SELECT to_regclass('kalvo_pec.destino_abate')")).isNull();
}

bool isEmptyPostgresDatabase(QSqlDatabase& db)
{
    // Schemas other than those every database has, and relations or functions in public. Objects
    // of extensions count as well: an extension is somebody's choice for this database. Our own
    // schemas do not: another host may just have created them.
    return scalar(db, QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_namespace"
        "         WHERE nspname NOT IN ('public', 'information_schema', %1) AND nspname NOT LIKE 'pg\\_%')"
        "     + (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        "         WHERE n.nspname = 'public')"
        "     + (SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
        "         WHERE n.nspname = 'public')").arg(QStringLiteral("'%1'").arg(detail::schemaNames().join(QStringLiteral("', '")))))
               .toLongLong() == 0;
}

int postgresSchemaVersion(QSqlDatabase& db)
{
    if (!scalar(db, QStringLiteral("SELECT to_regclass('kalvo.versao_esquema')")).isNull())
        return scalar(db, QStringLiteral("SELECT max(versao) FROM kalvo.versao_esquema")).toInt();
    // Made before the mark: its tables tell the version.
    if (!scalar(db, QStringLiteral("SELECT to_regclass('kalvo_fis.inconsistencia_contabilizacao_dados')")).isNull())
        return 5;
    const bool rowVersions = scalar(db, QStringLiteral(
        "SELECT count(*) FROM information_schema.columns WHERE table_schema = 'kalvo_pec'"
        "   AND table_name = 'destino_abate' AND column_name = 'versao_registro'")).toInt() > 0;
    return rowVersions ? 4 : 3;
}

void createPostgresSchema(QSqlDatabase& db, bool withDemoData, const std::optional<QString>& rolePassword)
{
    if (rolePassword && rolePassword->isEmpty())
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A senha do papel KALVO_USER não pode ser vazia")));
    if (scalar(db, QStringLiteral("SELECT to_regrole('kalvo_user')")).isNull())
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
            "O papel kalvo_user não existe no servidor. O administrador deve criá-lo (CREATE ROLE kalvo_user NOLOGIN) "
            "e torná-lo papel dos usuários do sistema (GRANT kalvo_user TO <usuário>).")));
    if (!db.transaction())
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível iniciar a transação: %1")).arg(db.lastError().text()));
    try {
        // Another host's creation takes seconds and is worth waiting for, whatever lock wait the
        // server sets for ordinary work.
        run(db, QStringLiteral("SET LOCAL lock_timeout = '120s'"), QStringLiteral("lock_timeout"));
        run(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kCreationLockKey), QStringLiteral("pg_advisory_xact_lock"));
        if (!hasPostgresSchema(db)) createObjects(db, withDemoData, rolePassword);
        if (!db.commit())
            throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível confirmar a criação: %1")).arg(db.lastError().text()));
    } catch (...) {
        db.rollback();
        throw;
    }
}

void preparePostgresSession(QSqlDatabase& db)
{
    run(db, QStringLiteral("SET search_path TO kalvo, public"), QStringLiteral("search_path"));
}

QSqlDatabase openPostgres(const PostgresOptions& options, const QString& connectionName)
{
    if (QSqlDatabase::contains(connectionName))
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A conexão %1 já existe")).arg(connectionName));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O driver QPSQL do PostgreSQL não está instalado (pacote libqt6sql6-psql)")));
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        applyConninfo(db, options.conninfo);
        if (!db.open())
            throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível conectar ao servidor PostgreSQL: %1"))
                                         .arg(db.lastError().text()));
        preparePostgresSession(db);
        if (!hasPostgresSchema(db)) {
            if (!options.createIfEmpty && !options.createInNonEmptyDatabase)
                throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
                    "O banco de dados do servidor não contém as tabelas do sistema (esquema kalvo_pec)")));
            if (!options.createInNonEmptyDatabase && !isEmptyPostgresDatabase(db))
                throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
                    "O banco de dados %1 do servidor não contém as tabelas do sistema e não está vazio (guarda "
                    "objetos de outra aplicação): as tabelas do sistema só são criadas nele quando isso é "
                    "pedido expressamente.")).arg(db.databaseName()), DatabaseSetupError::Kind::ForeignDatabase);
            createPostgresSchema(db, options.withDemoData, options.rolePassword);
        }
        upgradeIfOlder(db, options.upgradeNotice);
        return db;
    } catch (...) {
        closeAndRemove(connectionName);
        throw;
    }
}

} // namespace kalvo::db
