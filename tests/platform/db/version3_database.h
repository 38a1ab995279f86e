/*
 * Builds a version-3 database from script files, adds hand-made rows to it and hands out
 * connections, either raw ones that leave it as it is or opened ones that go through the program's
 * upgrade. Version3Database chooses the backend once, in its constructor, and its later calls
 * follow that choice. The embedded build writes separate SQLite files and attaches them under the
 * schema names, while the server build creates real schemas in one transaction; a name such as
 * kalvo_pec.DESTINO_ABATE therefore works on both. The tables must exist before the rows go in,
 * and the embedded sequences are raised last, from the data then present.
 */
#pragma once
// A database as the version-3 program left it, built with that program's own scripts (fixtures/v3,
// copied from the commit that shipped them), with rows that the keys of version 4 refuse beside
// rows they keep, on the backend under test. For the upgrade suites of the library and the host.
#include "db/embedded_database.h"
#include "db/postgres_database.h"
#include "db/sequence_store.h"
#include "db/sqlite_util.h"
#include "test_session.h"
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlRecord>
#include <cmath>
#include <sqlite3.h>

namespace kalvo::test::v3 {

using kalvo::test::ScopedConnection;

// Each name serves as schema name, as file name before ".db" and as script name before ".sql", so
// a change here must be matched in the fixtures and in the file list of buildEmbeddedVersion3.
inline const QStringList kSchemas{"kalvo", "kalvo_pec", "kalvo_pcp", "kalvo_ven", "kalvo_fis"};
// The tables of kalvo_pec in which addRowsTheNewKeysRefuse leaves rows without a parent. The names
// carry no schema.
inline const QStringList kRetainedTables{"DESTINO_ABATE_PROCEDENCIA", "SIGLA_IDENT_RASTREABILIDADE", "DESTINO_ABATE_PAIS",
                                  "DESTINO_ABATE_CLASS_CARCACA"};
// Rows of the test's own take their keys from here upwards: 9000 to 9002 in the child tables, 9000
// and 9100 in DESTINO_ABATE. The demo data must not use these keys.
constexpr int kFirstTestKey = 9000;
// A parent key that no row added here has, well away from 9000 and 9100.
constexpr int kGoneParent = 99999;

// KALVO_V3_FIXTURES must be a string literal, since it is joined to the slash at compile time. A
// missing file throws, because an empty script would build a database that silently lacks its
// tables.
inline QString v3Script(const QString& relative)
{
    QFile file(QStringLiteral(KALVO_V3_FIXTURES "/") + relative);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("fixture missing: " + relative).toStdString());
    return QString::fromUtf8(file.readAll());
}

inline void exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    // Without values the SQL goes to the driver unprepared, which lets the server build pass whole
    // scripts of many statements. With values it is prepared as a single statement, and they are
    // bound to the question marks in order.
    QSqlQuery q(db);
    bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    // After a failed prepare the statement is not run, so the error thrown below is the one from
    // the prepare.
    if (!values.isEmpty()) ok = ok && q.exec();
    if (!ok) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
}

inline QVariant value(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    // No row gives an invalid QVariant, and MAX over an empty table gives a null one; isNull() is
    // true for both.
    return q.next() ? q.value(0) : QVariant();
}

// Turns each row into one string for easy comparison: 9000, NULL and 'A' become "9000|<null>|A",
// so a null is told from an empty text. The order is that of the query, so a caller comparing
// lists needs an ORDER BY.
inline QStringList rows(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    // Has to be set before the query runs to take effect.
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    QStringList out;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        out << fields.join(u'|');
    }
    return out;
}

// Rows the new keys refuse, beside rows they keep, in every table the upgrade rebuilds or keys:
// a destination and an origin of the test's own, a later copy of a pair, an abbreviation and a
// country link, and child rows whose destination or origin was deleted (version 3 kept those).
inline void addRowsTheNewKeysRefuse(QSqlDatabase& db)
{
    // Destination 9000 and origin 9100 live in the same table, told apart by TIPO_DESTINO 'D' and
    // 'P'. They go in first because the child rows below point to them.
    const int destino = kFirstTestKey, origem = kFirstTestKey + 100;
    exec(db, "INSERT INTO kalvo_pec.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, ATIVO, PRIORIDADE) "
             "VALUES (?, 'UPG', 'Destino da atualização', 'D', 1, 1)", {destino});
    exec(db, "INSERT INTO kalvo_pec.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, ATIVO, PRIORIDADE) "
             "VALUES (?, 'UPGP', 'Procedência da atualização', 'P', 1, 1)", {origem});
    const QString pair = "INSERT INTO kalvo_pec.DESTINO_ABATE_PROCEDENCIA (ID_DESTINO_ABATE_PROCEDENCIA, ID_DESTINO_ABATE, "
                         "ID_DESTINO_PROCEDENCIA, PERMITIR, CLASSIFICACOES_PERMITIDAS) VALUES (?, ?, ?, ?, ?)";
    // Row 9001 repeats the pair (9000, 9100) of row 9000 under another key, and 9002 points to the
    // absent parent 99999. PERMITIR and the letters A, B and C differ, so a test can tell which
    // row survived.
    exec(db, pair, {kFirstTestKey, destino, origem, 1, "A"});
    exec(db, pair, {kFirstTestKey + 1, destino, origem, 0, "B"});
    exec(db, pair, {kFirstTestKey + 2, destino, kGoneParent, 1, "C"});
    const QString sigla = "INSERT INTO kalvo_pec.SIGLA_IDENT_RASTREABILIDADE (ID_SIGLA_IDENT_RASTREABILIDADE, SIGLA, "
                          "IDENTIFICACAO_SIGLA, ID_DESTINO_PROCEDENCIA) VALUES (?, 'NR', ?, ?)";
    // The same pattern for the abbreviation: 'NR' twice for origin 9100, then once for the absent
    // one. The identification text names the part each row plays.
    exec(db, sigla, {kFirstTestKey, "primeira", origem});
    exec(db, sigla, {kFirstTestKey + 1, "copia", origem});
    exec(db, sigla, {kFirstTestKey + 2, "orfa", kGoneParent});
    const QString pais = "INSERT INTO kalvo_pec.DESTINO_ABATE_PAIS (ID_DESTINO_ABATE_PAIS, ID_DESTINO_ABATE, ID_PAIS) "
                         "VALUES (?, ?, 1)";
    // Rows 9000 and 9001 link the same destination to country 1, and 9002 has no parent.
    exec(db, pais, {kFirstTestKey, destino});
    exec(db, pais, {kFirstTestKey + 1, destino});
    exec(db, pais, {kFirstTestKey + 2, kGoneParent});
    const QString chile = "INSERT INTO kalvo_pec.DESTINO_ABATE_CLASS_CARCACA (ID_DESTINO_ABATE_CLASS_CARCACA, "
                          "ID_DESTINO_ABATE, ID_IDADE, SEXO, PESO_INICIAL, PESO_FINAL) VALUES (?, ?, 1, 'M', 100.5, 200)";
    // No duplicate here, just one row with a parent and one without.
    exec(db, chile, {kFirstTestKey, origem});
    exec(db, chile, {kFirstTestKey + 1, kGoneParent});
    const QString report = "INSERT INTO kalvo_fis.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                           "DOCUMENTO, DESCRICAO_ERRO) VALUES (1, ?, ?, 'NF', ?, 'conta inexistente')";
    // The two rows differ in DATA, CHAVE and DOCUMENTO, so neither is a copy of the other.
    exec(db, report, {QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 11, "123"});
    exec(db, report, {QDateTime(QDate(2024, 3, 2), QTime(9, 30)), 12, "124"});
}

// Version 3's embedded files, built as its createFiles and loadDemoData built them.
inline void buildEmbeddedVersion3(const QString& folder)
{
    QDir().mkpath(folder);
    // main.db has no script but is listed all the same, so that it is created and stamped like the
    // others.
    const QList<std::pair<QString, QStringList>> files = {
        {"main.db", {}},
        {"kalvo.db", {"sqlite/kalvo.sql", "sqlite/session.sql"}},
        {"kalvo_pec.db", {"sqlite/kalvo_pec.sql"}},
        {"kalvo_pcp.db", {"sqlite/kalvo_pcp.sql"}},
        {"kalvo_ven.db", {"sqlite/kalvo_ven.sql"}},
        {"kalvo_fis.db", {"sqlite/kalvo_fis.sql"}},
        {"sequences.db", {"sqlite/sequences.sql"}},
    };
    for (const auto& [file, scripts] : files) {
        // Each file is opened on its own, so names that a script leaves unqualified land in that
        // file.
        sqlite3* raw = nullptr;
        sqlite3_open(QDir(folder).filePath(file).toUtf8().constData(), &raw);
        // Closes the handle at the end of each turn, also when a script throws, so the file is
        // free before it is attached below.
        const auto close = qScopeGuard([raw] { sqlite3_close(raw); });
        for (const QString& script : scripts) db::sqlite::exec(raw, v3Script(script));
        // The stamp covers every file in the list. user_version is the number that versions()
        // reads back.
        db::sqlite::exec(raw, QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = 3").arg(0x4B4C564F));
    }
    sqlite3* raw = nullptr;
    sqlite3_open(QDir(folder).filePath("main.db").toUtf8().constData(), &raw);
    const auto close = qScopeGuard([raw] { sqlite3_close(raw); });
    // Attached under the schema name, so that the demo scripts can address tables as schema.table
    // across the files.
    for (const QString& schema : kSchemas)
        db::sqlite::exec(raw, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QDir(folder).filePath(schema + ".db"), schema));
    db::sqlite::exec(raw, "BEGIN");
    // The order is written out rather than taken from kSchemas: kalvo_pec loads last, as it does
    // in the server build.
    for (const QString& schema : QStringList{"kalvo", "kalvo_fis", "kalvo_pcp", "kalvo_ven", "kalvo_pec"})
        db::sqlite::exec(raw, v3Script("demo/" + schema + ".sql"));
    db::sqlite::exec(raw, "COMMIT");
}

// The sequences start above the data, as version 3's raiseSequencesAboveData left them.
inline void raiseEmbeddedSequences(const QString& folder, QSqlDatabase& db)
{
    // The store works on sequences.db by itself, while the maxima come through db, which must have
    // the schema files attached.
    db::SequenceStore store(QDir(folder).filePath(db::SequenceStore::fileName()));
    // Picks triples of quoted names out of the script: sequence, table, key column. For example
    // ('a.s', 'a.t', 'ID') leads to SELECT MAX(ID) FROM a.t and raises a.s.
    static const QRegularExpression entry(R"re(\(\s*'([\w.]+)'\s*,\s*'([\w.]+)'\s*,\s*'(\w+)'\s*\))re");
    for (auto it = entry.globalMatch(v3Script("sqlite/sequences.sql")); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QVariant highest = value(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(m.captured(3), m.captured(2)));
        // An empty table leaves its sequence as the script set it. A fractional key is rounded up,
        // 41.2 to 42, so that the sequence does not start below it.
        if (!highest.isNull()) store.raiseAbove(m.captured(1), qint64(std::ceil(highest.toDouble())));
    }
}

// Version 3's server schema, built as its createPostgresSchema built it.
inline void buildServerVersion3(QSqlDatabase& db)
{
    // One transaction holds the whole build: a script that throws leaves nothing committed, and
    // the SET LOCAL statements below last until the commit.
    if (!db.transaction()) throw std::runtime_error("BEGIN");
    for (const QString& schema : kSchemas) exec(db, "CREATE SCHEMA " + schema);
    for (const QString& schema : kSchemas) {
        // New tables land in the first schema of the path, and kalvo behind it resolves names that
        // the other schemas borrow from it.
        exec(db, QStringLiteral("SET LOCAL search_path TO %1, kalvo").arg(schema));
        // The tables come from the same scripts as the embedded files, rewritten into server
        // statements and run one by one.
        for (const QString& statement : db::detail::postgresTableStatements(v3Script("sqlite/" + schema + ".sql")))
            exec(db, statement);
    }
    exec(db, "SET LOCAL search_path TO kalvo, public");
    QStringList scripts{"postgres/services.sql", "postgres/session.sql", "postgres/messages.sql"};
    for (const QString& schema : QStringList{"kalvo", "kalvo_fis", "kalvo_pcp", "kalvo_ven", "kalvo_pec"})
        scripts << "demo/" + schema + ".sql";
    for (const QString& script : scripts) exec(db, v3Script(script));
    static const QRegularExpression entry(R"re(\(\s*'([\w.]+)'\s*,\s*'([\w.]+)'\s*,\s*'(\w+)'\s*\))re");
    for (auto it = entry.globalMatch(v3Script("sqlite/sequences.sql")); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        exec(db, "CREATE SEQUENCE " + m.captured(1));
        // With false as last argument, setval makes the next call return this very number: a
        // maximum of 41 gives 42, and an empty table gives 1.
        exec(db, QStringLiteral("SELECT setval('%1', (COALESCE((SELECT MAX(%2) FROM %3), 0) + 1)::bigint, false)")
                     .arg(m.captured(1), m.captured(3), m.captured(2)));
    }
    for (const QString& schema : kSchemas) {
        // The grants follow the tables and sequences because ON ALL covers just the objects that
        // exist at that moment.
        exec(db, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO kalvo_user").arg(schema));
        exec(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO kalvo_user").arg(schema));
        exec(db, QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO kalvo_user").arg(schema));
    }
    // These must come after the grants above, which would otherwise hand the rights back.
    exec(db, "REVOKE ALL ON kalvo.kalvo_papel FROM kalvo_user");
    exec(db, "REVOKE ALL ON kalvo.kalvo_session_dados FROM kalvo_user");
    // Applies to sessions opened later. The present one loses its SET LOCAL path at the commit,
    // which is why the constructor sets the path again.
    exec(db, QStringLiteral("ALTER DATABASE %1 SET search_path = kalvo, public").arg(db.databaseName()));
    if (!db.commit()) throw std::runtime_error("COMMIT");
}

// A database as the version-3 program left it, with the rows above, on the backend under test.
class Version3Database {
public:
    Version3Database()
    {
        if (test::onPostgres()) {
            // From here on a non-null server_ is what tells the other methods which backend they
            // serve.
            server_ = std::make_unique<test::ServerDatabase>(std::nullopt);
            ScopedConnection builder;
            builder.adopt(server_->connect(ScopedConnection::uniqueName("v3-")));
            buildServerVersion3(builder.get());
            exec(builder.get(), "SET search_path TO kalvo, public");
            addRowsTheNewKeysRefuse(builder.get());
        } else {
            buildEmbeddedVersion3(folder());
            ScopedConnection builder;
            builder.adopt(raw());
            addRowsTheNewKeysRefuse(builder.get());
            // Comes after the added rows, so a sequence listed for one of their tables is raised
            // past the keys from 9000 on as well.
            raiseEmbeddedSequences(folder(), builder.get());
        }
    }

    // A subfolder that buildEmbeddedVersion3 creates; on the server it is not made at all. It goes
    // with dir_ when the object is destroyed.
    QString folder() const { return dir_.filePath("db"); }

    // A connection that upgrades nothing: the embedded files attached by hand, or the server.
    QSqlDatabase raw() const
    {
        // Qt replaces a connection when a name is used twice, hence a fresh name per call. The
        // connection stays registered after the handle is gone, so the caller has to take charge
        // of it, as versions() does with a ScopedConnection.
        const QString name = ScopedConnection::uniqueName("raw-");
        if (server_) {
            QSqlDatabase db = server_->connect(name);
            exec(db, "SET search_path TO kalvo, public");
            return db;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QDir(folder()).filePath("main.db"));
        if (!db.open()) throw std::runtime_error("main.db");
        // sequences.db is left out here; versions() attaches it for itself.
        for (const QString& schema : kSchemas)
            exec(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), {QDir(folder()).filePath(schema + ".db")});
        return db;
    }

    // Opened by this program, which upgrades it; `notices` gets what it announced.
    QSqlDatabase open(QStringList* notices = nullptr) const
    {
        // The pointer is copied into the lambda, so the list must live as long as notices can
        // arrive. A null pointer drops them.
        const auto notice = [notices](const QString& text) { if (notices) *notices << text; };
        const QString name = ScopedConnection::uniqueName("open-");
        if (server_) {
            db::PostgresOptions options;
            options.conninfo = server_->conninfo();
            options.upgradeNotice = notice;
            return db::openPostgres(options, name);
        }
        db::EmbeddedOptions options;
        options.folder = folder();
        // The upgrade is to meet the files built by the constructor, not a database made on the
        // spot.
        options.createIfMissing = false;
        options.upgradeNotice = notice;
        return db::openEmbedded(options, name);
    }

    // The schema version every part of the database carries.
    QList<qint64> versions() const
    {
        ScopedConnection db;
        // Reads through raw(), so that asking for the versions does not itself start an upgrade.
        db.adopt(raw());
        // The server gives a list of one. The embedded list has seven entries: main, the five of
        // kSchemas in their order, then sequences.
        if (server_) return {db::postgresSchemaVersion(db.get())};
        QList<qint64> out;
        for (const QString& schema : QStringList{"main"} + kSchemas)
            out << value(db.get(), QStringLiteral("PRAGMA %1.user_version").arg(schema)).toLongLong();
        exec(db.get(), "ATTACH DATABASE ? AS sequences", {QDir(folder()).filePath(db::SequenceStore::fileName())});
        out << value(db.get(), "PRAGMA sequences.user_version").toLongLong();
        return out;
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<test::ServerDatabase> server_;
};

} // namespace kalvo::test::v3
