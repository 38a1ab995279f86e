/*
 * Holds the list of upgrade steps, and selects, announces and prepares them for the backend that
 * runs their scripts. stepsBetween checks the chain of versions and copies it out, and
 * upgradeAnnouncement turns such steps into text for the user. For a step marked setsAsideRows,
 * setAsideRowsRefusedByKeys has to run before the scripts add the keys; it builds its SQL from the
 * childTables entries and reaches the database through the two UpgradeSql callbacks. No
 * transaction is opened here, so the caller's must cover the moves and the scripts together.
 */
#include "schema_upgrade.h"
#include "message_translation.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace kalvo::db::detail {

namespace {

// The lowest version must stay first, because oldestUpgradableVersion reads the front entry.
// stepsBetween looks steps up by number, so a gap in the list makes an upgrade across it fail. The
// list is built once, on first use, so its descriptions stay untranslated rather than fixed in the
// language of that moment.
const std::vector<UpgradeStep>& allSteps()
{
    static const std::vector<UpgradeStep> steps = {
        {4, QString::fromUtf8(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
                "versão de registro, chaves únicas e chaves estrangeiras com exclusão em cascata no cadastro "
                "de destinos e procedências")),
         true,
         {{QStringLiteral("sqlite/upgrade_4.sql"), {}}},
         {{QStringLiteral("postgres/upgrade_4.sql"), {}}}},
        {5, QString::fromUtf8(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "relatório de inconsistências contábeis próprio de cada sessão")),
         false,
         {{QStringLiteral("sqlite/upgrade_5.sql"), {}}},
         {{QStringLiteral("postgres/upgrade_5.sql"), {}}}},
        // The history's own creation scripts: they create and grant only, so they run as they are
        // on a database that holds data. Its triggers are the connection's (TEMP) on the embedded
        // database, installed at every opening.
        {6, QString::fromUtf8(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "histórico das alterações do cadastro")),
         false,
         {{QStringLiteral("sqlite/historico.sql"), QStringLiteral("kalvo_pec")}},
         {{QStringLiteral("postgres/historico.sql"), {}}}},
        // The server's change logs become the database's alone: their trigger functions run as the
        // owner, with absolute times and a session identity no session sets; the library's role
        // keeps only the rights its statements need. The embedded database has no logins: its
        // files only take the version.
        {7, QString::fromUtf8(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
                "registros de alteração escritos só pelo banco de dados, com data e hora absolutas, e permissões "
                "mínimas do papel do sistema no servidor")),
         false,
         {},
         {{QStringLiteral("postgres/upgrade_7.sql"), {}},
          {QStringLiteral("postgres/session.sql"), {}},
          {QStringLiteral("postgres/parametro_log.sql"), {}},
          {QStringLiteral("postgres/historico.sql"), {}}}},
    };
    return steps;
}

// A child table of DESTINO_ABATE as version 4 keys it.
struct ChildTable {
    QString name;
    // Must differ for each row: it decides which copy stays, and it selects the rows to delete
    // once they are copied.
    QString key;
    QStringList parents;   // columns that must name a stored destination or origin
    QStringList unique;    // columns that are unique together (empty: none)
};

// Parents are looked up only in DESTINO_ABATE, which the set-aside pass never changes, so moving
// rows out of one table cannot orphan rows of another.
const std::vector<ChildTable>& childTables()
{
    static const std::vector<ChildTable> tables = {
        {QStringLiteral("DESTINO_ABATE_PROCEDENCIA"), QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA"),
         {QStringLiteral("ID_DESTINO_ABATE"), QStringLiteral("ID_DESTINO_PROCEDENCIA")},
         {QStringLiteral("ID_DESTINO_ABATE"), QStringLiteral("ID_DESTINO_PROCEDENCIA")}},
        {QStringLiteral("SIGLA_IDENT_RASTREABILIDADE"), QStringLiteral("ID_SIGLA_IDENT_RASTREABILIDADE"),
         {QStringLiteral("ID_DESTINO_PROCEDENCIA")},
         {QStringLiteral("ID_DESTINO_PROCEDENCIA"), QStringLiteral("SIGLA")}},
        {QStringLiteral("DESTINO_ABATE_PAIS"), QStringLiteral("ID_DESTINO_ABATE_PAIS"),
         {QStringLiteral("ID_DESTINO_ABATE")},
         {QStringLiteral("ID_DESTINO_ABATE"), QStringLiteral("ID_PAIS")}},
        {QStringLiteral("DESTINO_ABATE_CLASS_CARCACA"), QStringLiteral("ID_DESTINO_ABATE_CLASS_CARCACA"),
         {QStringLiteral("ID_DESTINO_ABATE")},
         {}},
    };
    return tables;
}

// The parts are joined by OR, so one missing parent is enough: a DESTINO_ABATE_PROCEDENCIA row
// whose destination exists but whose origin is gone is selected. A NULL parent column equals no
// key, so that row counts as an orphan too. The query using this must alias the child table as T.
QString orphanCondition(const ChildTable& table)
{
    QStringList missing;
    for (const QString& column : table.parents)
        missing << QStringLiteral("NOT EXISTS (SELECT 1 FROM kalvo_pec.DESTINO_ABATE D WHERE D.ID_DESTINO_ABATE = T.%1)")
                       .arg(column);
    return missing.join(QStringLiteral(" OR "));
}

// A row with the same values and a lower key exists: this one is the later copy.
QString repeatCondition(const ChildTable& table)
{
    // With keys 5, 8 and 9 holding equal values, 8 and 9 match because 5 is lower, while 5 matches
    // nothing and stays. A NULL in a compared column makes the equality unknown, so such a row is
    // not a repeat.
    QStringList same;
    for (const QString& column : table.unique) same << QStringLiteral("O.%1 = T.%1").arg(column);
    return QStringLiteral("EXISTS (SELECT 1 FROM kalvo_pec.%1 O WHERE %2 AND O.%3 < T.%3)")
        .arg(table.name, same.join(QStringLiteral(" AND ")), table.key);
}

} // namespace

// The first step leads to version 4, so this gives 3.
int oldestUpgradableVersion() { return allSteps().front().version - 1; }

std::vector<UpgradeStep> stepsBetween(int from, int to)
{
    if (from < oldestUpgradableVersion())
        throw std::runtime_error(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
                                     "a versão %1 do banco de dados é antiga demais para ser atualizada "
                                     "(a mais antiga que este programa atualiza é a %2)"))
                                     .arg(from).arg(oldestUpgradableVersion()).toStdString());
    std::vector<UpgradeStep> steps;
    // From 5 to 7 this collects steps 6 and 7. When the database is already at the target or
    // beyond it, the loop does not run and the result is empty.
    for (int version = from + 1; version <= to; ++version) {
        const auto step = std::find_if(allSteps().begin(), allSteps().end(),
                                       [version](const UpgradeStep& s) { return s.version == version; });
        // Throwing drops the steps collected so far, so the caller gets the complete chain or none
        // of it.
        if (step == allSteps().end())
            throw std::runtime_error(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
                                         "este programa não sabe atualizar o banco de dados para a versão %1"))
                                         .arg(version).toStdString());
        steps.push_back(*step);
    }
    return steps;
}

QString upgradeAnnouncement(const QString& where, int from, int to, const std::vector<UpgradeStep>& steps)
{
    QString text = databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
                                                  "O banco de dados em %1 é da versão %2 e será atualizado para a versão %3, numa "
                                                  "única transação (tudo ou nada; se algo falhar, fica como está):"))
                       .arg(where).arg(from).arg(to);
    // The steps keep their Portuguese source, translated here, when the session's translator is in place.
    for (const UpgradeStep& step : steps)
        text += QStringLiteral("\n  ") + databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "versão %1: %2"))
                            .arg(step.version).arg(databaseText(step.description.toUtf8().constData()));
    return text;
}

QStringList setAsideRowsRefusedByKeys(const UpgradeSql& sql)
{
    QStringList report;
    for (const ChildTable& table : childTables()) {
        const QString retained = QStringLiteral("kalvo_pec.RETIDO_") + table.name;
        qint64 moved = 0;
        QStringList reasons;
        const auto setAside = [&](const QString& condition, const QString& reason, const QString& words) {
            const QString selection = QStringLiteral("FROM kalvo_pec.%1 T WHERE %2").arg(table.name, condition);
            const qint64 rows = sql.count(QStringLiteral("SELECT COUNT(*) ") + selection);
            if (rows == 0) return;
            // While moved is 0 the retained table has not been created in this pass. WHERE 1 = 0
            // copies the columns but no rows, and the cast gives the reason column a width that
            // holds either reason, not just the first one used.
            if (moved == 0)
                sql.execute(QStringLiteral("CREATE TABLE %1 AS SELECT T.*, CAST('%2' AS VARCHAR(20)) AS MOTIVO_RETENCAO "
                                           "FROM kalvo_pec.%3 T WHERE 1 = 0")
                                .arg(retained, reason, table.name));
            sql.execute(QStringLiteral("INSERT INTO %1 SELECT T.*, '%2' %3").arg(retained, reason, selection));
            // Deletes by the keys found in the retained table instead of testing the condition
            // again, so a row leaves only after its copy is there. Keys retained by the earlier
            // call are already gone and match nothing.
            sql.execute(QStringLiteral("DELETE FROM kalvo_pec.%1 WHERE %2 IN (SELECT %2 FROM %3)")
                            .arg(table.name, table.key, retained));
            moved += rows;
            reasons << QStringLiteral("%1 %2").arg(rows).arg(words);
        };
        // Orphans go first, so a row that is both orphan and repeat is moved and counted once. If
        // keys 5 and 8 name the same missing destination, both leave as SEM_DESTINO and the repeat
        // check no longer finds them.
        setAside(orphanCondition(table), QStringLiteral("SEM_DESTINO"),
                 databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "sem o destino ou a procedência, que já tinha sido excluído")));
        // Without unique columns the repeat condition would have an empty comparison and be
        // invalid SQL, so DESTINO_ABATE_CLASS_CARCACA is checked for orphans only.
        if (!table.unique.isEmpty())
            setAside(repeatCondition(table), QStringLiteral("REPETIDO"),
                     databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "repetida(s) (ficou a de menor %1)")).arg(table.key));
        if (moved > 0)
            report << databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
                                                     "kalvo_pec.%1: %2 linha(s) guardada(s) em %3 em vez de recusadas pelas novas chaves: %4"))
                          .arg(table.name).arg(moved).arg(retained, reasons.join(QStringLiteral("; ")));
    }
    return report;
}

QString qualifyDefinitions(const QString& script, const QString& schema)
{
    // Group 1 keeps the CREATE words and group 2 takes the name, so with schema kalvo_pec, CREATE
    // TABLE IF NOT EXISTS X becomes CREATE TABLE IF NOT EXISTS kalvo_pec.X. The script's names
    // must be unqualified, since an existing prefix would be taken for the name and prefixed
    // again. Names after ON or REFERENCES are left alone.
    static const QRegularExpression definition(QStringLiteral(
        R"re(\b(CREATE\s+(?:UNIQUE\s+)?(?:TABLE|INDEX|VIEW|TRIGGER)\s+(?:IF\s+NOT\s+EXISTS\s+)?)(\w+)\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    QString qualified = script;
    qualified.replace(definition, QStringLiteral("\\1%1.\\2").arg(schema));
    return qualified;
}

} // namespace kalvo::db::detail
