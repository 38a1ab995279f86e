// A database made by the version-3 program (its own scripts, kept in fixtures/v3) opened by this
// one, on both backends: upgraded in one transaction to the current version with every row kept
// (rows the new keys refuse set aside, not deleted), the same schema a new database gets, and the
// registry saving through its real windows. A failure in the middle leaves version 3 as it was;
// a newer database is refused. Schemas are created only in an empty database unless asked.
#include "db/embedded_database.h"
#include "db/postgres_database.h"
#include "db/sequence_store.h"
#include "db/sqlite_util.h"
#include "error_capture.h"
#include "fixture_registry.h"
#include "radio_group.h"
#include "ui/speed_button.h"
#include "test_session.h"
#include "tf_destino_abate.h"
#include "tf_destino_abate_detalhe.h"
#include "ui/message_service.h"
#include <QDir>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>
#include <sqlite3.h>

using namespace kalvo;
using test::ScopedConnection;

namespace {

const QStringList kSchemas{"kalvo", "kalvo_pec", "kalvo_pcp", "kalvo_ven", "kalvo_fis"};
const QStringList kRetainedTables{"DESTINO_ABATE_PROCEDENCIA", "SIGLA_IDENT_RASTREABILIDADE", "DESTINO_ABATE_PAIS",
                                  "DESTINO_ABATE_CLASS_CARCACA"};
constexpr int kFirstTestKey = 9000;
constexpr int kGoneParent = 99999;

QString v3Script(const QString& relative)
{
    QFile file(QStringLiteral(KALVO_V3_FIXTURES "/") + relative);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("fixture missing: " + relative).toStdString());
    return QString::fromUtf8(file.readAll());
}

void exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!values.isEmpty()) ok = ok && q.exec();
    if (!ok) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
}

QVariant value(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    return q.next() ? q.value(0) : QVariant();
}

QStringList rows(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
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
void addRowsTheNewKeysRefuse(QSqlDatabase& db)
{
    const int destino = kFirstTestKey, origem = kFirstTestKey + 100;
    exec(db, "INSERT INTO kalvo_pec.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, ATIVO, PRIORIDADE) "
             "VALUES (?, 'UPG', 'Destino da atualização', 'D', 1, 1)", {destino});
    exec(db, "INSERT INTO kalvo_pec.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, ATIVO, PRIORIDADE) "
             "VALUES (?, 'UPGP', 'Procedência da atualização', 'P', 1, 1)", {origem});
    const QString pair = "INSERT INTO kalvo_pec.DESTINO_ABATE_PROCEDENCIA (ID_DESTINO_ABATE_PROCEDENCIA, ID_DESTINO_ABATE, "
                         "ID_DESTINO_PROCEDENCIA, PERMITIR, CLASSIFICACOES_PERMITIDAS) VALUES (?, ?, ?, ?, ?)";
    exec(db, pair, {kFirstTestKey, destino, origem, 1, "A"});
    exec(db, pair, {kFirstTestKey + 1, destino, origem, 0, "B"});
    exec(db, pair, {kFirstTestKey + 2, destino, kGoneParent, 1, "C"});
    const QString sigla = "INSERT INTO kalvo_pec.SIGLA_IDENT_RASTREABILIDADE (ID_SIGLA_IDENT_RASTREABILIDADE, SIGLA, "
                          "IDENTIFICACAO_SIGLA, ID_DESTINO_PROCEDENCIA) VALUES (?, 'NR', ?, ?)";
    exec(db, sigla, {kFirstTestKey, "primeira", origem});
    exec(db, sigla, {kFirstTestKey + 1, "copia", origem});
    exec(db, sigla, {kFirstTestKey + 2, "orfa", kGoneParent});
    const QString pais = "INSERT INTO kalvo_pec.DESTINO_ABATE_PAIS (ID_DESTINO_ABATE_PAIS, ID_DESTINO_ABATE, ID_PAIS) "
                         "VALUES (?, ?, 1)";
    exec(db, pais, {kFirstTestKey, destino});
    exec(db, pais, {kFirstTestKey + 1, destino});
    exec(db, pais, {kFirstTestKey + 2, kGoneParent});
    const QString chile = "INSERT INTO kalvo_pec.DESTINO_ABATE_CLASS_CARCACA (ID_DESTINO_ABATE_CLASS_CARCACA, "
                          "ID_DESTINO_ABATE, ID_IDADE, SEXO, PESO_INICIAL, PESO_FINAL) VALUES (?, ?, 1, 'M', 100.5, 200)";
    exec(db, chile, {kFirstTestKey, origem});
    exec(db, chile, {kFirstTestKey + 1, kGoneParent});
    const QString report = "INSERT INTO kalvo_fis.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                           "DOCUMENTO, DESCRICAO_ERRO) VALUES (1, ?, ?, 'NF', ?, 'conta inexistente')";
    exec(db, report, {QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 11, "123"});
    exec(db, report, {QDateTime(QDate(2024, 3, 2), QTime(9, 30)), 12, "124"});
}

// Version 3's embedded files, built as its createFiles and loadDemoData built them.
void buildEmbeddedVersion3(const QString& folder)
{
    QDir().mkpath(folder);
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
        sqlite3* raw = nullptr;
        sqlite3_open(QDir(folder).filePath(file).toUtf8().constData(), &raw);
        const auto close = qScopeGuard([raw] { sqlite3_close(raw); });
        for (const QString& script : scripts) db::sqlite::exec(raw, v3Script(script));
        db::sqlite::exec(raw, QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = 3").arg(0x4B4C564F));
    }
    sqlite3* raw = nullptr;
    sqlite3_open(QDir(folder).filePath("main.db").toUtf8().constData(), &raw);
    const auto close = qScopeGuard([raw] { sqlite3_close(raw); });
    for (const QString& schema : kSchemas)
        db::sqlite::exec(raw, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QDir(folder).filePath(schema + ".db"), schema));
    db::sqlite::exec(raw, "BEGIN");
    for (const QString& schema : {"kalvo", "kalvo_fis", "kalvo_pcp", "kalvo_ven", "kalvo_pec"})
        db::sqlite::exec(raw, v3Script("demo/" + schema + ".sql"));
    db::sqlite::exec(raw, "COMMIT");
}

// The sequences start above the data, as version 3's raiseSequencesAboveData left them.
void raiseEmbeddedSequences(const QString& folder, QSqlDatabase& db)
{
    db::SequenceStore store(QDir(folder).filePath(db::SequenceStore::fileName()));
    static const QRegularExpression entry(R"re(\(\s*'([\w.]+)'\s*,\s*'([\w.]+)'\s*,\s*'(\w+)'\s*\))re");
    for (auto it = entry.globalMatch(v3Script("sqlite/sequences.sql")); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QVariant highest = value(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(m.captured(3), m.captured(2)));
        if (!highest.isNull()) store.raiseAbove(m.captured(1), qint64(std::ceil(highest.toDouble())));
    }
}

// Version 3's server schema, built as its createPostgresSchema built it.
void buildServerVersion3(QSqlDatabase& db)
{
    if (!db.transaction()) throw std::runtime_error("BEGIN");
    for (const QString& schema : kSchemas) exec(db, "CREATE SCHEMA " + schema);
    for (const QString& schema : kSchemas) {
        exec(db, QStringLiteral("SET LOCAL search_path TO %1, kalvo").arg(schema));
        for (const QString& statement : db::detail::postgresTableStatements(v3Script("sqlite/" + schema + ".sql")))
            exec(db, statement);
    }
    exec(db, "SET LOCAL search_path TO kalvo, public");
    QStringList scripts{"postgres/services.sql", "postgres/session.sql", "postgres/messages.sql"};
    for (const QString& schema : {"kalvo", "kalvo_fis", "kalvo_pcp", "kalvo_ven", "kalvo_pec"})
        scripts << "demo/" + schema + ".sql";
    for (const QString& script : scripts) exec(db, v3Script(script));
    static const QRegularExpression entry(R"re(\(\s*'([\w.]+)'\s*,\s*'([\w.]+)'\s*,\s*'(\w+)'\s*\))re");
    for (auto it = entry.globalMatch(v3Script("sqlite/sequences.sql")); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        exec(db, "CREATE SEQUENCE " + m.captured(1));
        exec(db, QStringLiteral("SELECT setval('%1', (COALESCE((SELECT MAX(%2) FROM %3), 0) + 1)::bigint, false)")
                     .arg(m.captured(1), m.captured(3), m.captured(2)));
    }
    for (const QString& schema : kSchemas) {
        exec(db, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO kalvo_user").arg(schema));
        exec(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO kalvo_user").arg(schema));
        exec(db, QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO kalvo_user").arg(schema));
    }
    exec(db, "REVOKE ALL ON kalvo.kalvo_papel FROM kalvo_user");
    exec(db, "REVOKE ALL ON kalvo.kalvo_session_dados FROM kalvo_user");
    exec(db, QStringLiteral("ALTER DATABASE %1 SET search_path = kalvo, public").arg(db.databaseName()));
    if (!db.commit()) throw std::runtime_error("COMMIT");
}

// A database as the version-3 program left it, with the rows above, on the backend under test.
class Version3Database {
public:
    Version3Database()
    {
        if (test::onPostgres()) {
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
            raiseEmbeddedSequences(folder(), builder.get());
        }
    }

    QString folder() const { return dir_.filePath("db"); }

    // A connection that upgrades nothing: the embedded files attached by hand, or the server.
    QSqlDatabase raw() const
    {
        const QString name = ScopedConnection::uniqueName("raw-");
        if (server_) {
            QSqlDatabase db = server_->connect(name);
            exec(db, "SET search_path TO kalvo, public");
            return db;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QDir(folder()).filePath("main.db"));
        if (!db.open()) throw std::runtime_error("main.db");
        for (const QString& schema : kSchemas)
            exec(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), {QDir(folder()).filePath(schema + ".db")});
        return db;
    }

    // Opened by this program, which upgrades it; `notices` gets what it announced.
    QSqlDatabase open(QStringList* notices = nullptr) const
    {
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
        options.createIfMissing = false;
        options.upgradeNotice = notice;
        return db::openEmbedded(options, name);
    }

    // The schema version every part of the database carries.
    QList<qint64> versions() const
    {
        ScopedConnection db;
        db.adopt(raw());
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

QStringList tablesOf(QSqlDatabase& db, const QString& schema)
{
    if (db.driverName() == "QPSQL")
        return rows(db, QStringLiteral("SELECT upper(table_name) FROM information_schema.tables WHERE table_schema = '%1' "
                                       "AND table_type = 'BASE TABLE' ORDER BY 1").arg(schema));
    return rows(db, QStringLiteral("SELECT upper(name) FROM %1.sqlite_schema WHERE type = 'table' "
                                   "AND name NOT LIKE 'sqlite_%' ORDER BY 1").arg(schema));
}

QStringList columnsOf(QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table))) throw std::runtime_error(table.toStdString());
    QStringList names;
    for (int i = 0; i < q.record().count(); ++i) names << q.record().fieldName(i).toUpper();
    return names;
}

// Every row of every table, by table, as the values of the columns version 3 had.
using Census = QMap<QString, QStringList>;

Census census(QSqlDatabase& db)
{
    Census out;
    for (const QString& schema : kSchemas)
        for (const QString& table : tablesOf(db, schema)) {
            const QString name = schema + u'.' + table;
            QStringList all = rows(db, QStringLiteral("SELECT %1 FROM %2").arg(columnsOf(db, name).join(", "), name));
            all.sort();
            out.insert(name, all);
        }
    return out;
}

// The same rows after the upgrade: where they are now (the table itself, its set-aside rows,
// the report's table under its new name).
Census censusAfter(QSqlDatabase& db, const Census& before, const Census& v3Columns)
{
    Census out;
    for (auto it = before.keyBegin(); it != before.keyEnd(); ++it) {
        const QString& name = *it;
        const QString columns = v3Columns.value(name).join(", ");
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, name);
        if (name == "kalvo_fis.INCONSISTENCIA_CONTABILIZACAO")
            sql = QStringLiteral("SELECT %1 FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO_DADOS WHERE SESSAO = 'ATUALIZACAO'")
                      .arg(columns);
        for (const QString& table : kRetainedTables)
            if (name == "kalvo_pec." + table)
                sql += QStringLiteral(" UNION ALL SELECT %1 FROM kalvo_pec.RETIDO_%2").arg(columns, table);
        QStringList all = rows(db, sql);
        all.sort();
        out.insert(name, all);
    }
    return out;
}

Census columnsByTable(QSqlDatabase& db, const Census& tables)
{
    Census out;
    for (auto it = tables.keyBegin(); it != tables.keyEnd(); ++it) out.insert(*it, columnsOf(db, *it));
    return out;
}

// What a schema is made of, as text lines that two equal schemas share.
QStringList fingerprint(QSqlDatabase& db)
{
    QStringList lines;
    const QString notRetained = QStringLiteral(" NOT LIKE 'retido\\_%'");
    if (db.driverName() == "QPSQL") {
        const QString ours = QStringLiteral("('%1')").arg(kSchemas.join("', '"));
        lines << rows(db, "SELECT 'column', table_schema, table_name, ordinal_position, column_name, data_type, "
                          "character_maximum_length, numeric_precision, is_nullable, column_default, is_identity "
                          "FROM information_schema.columns WHERE table_schema IN " + ours
                          + " AND lower(table_name)" + notRetained);
        lines << rows(db, "SELECT 'constraint', n.nspname, c.conname, pg_get_constraintdef(c.oid) FROM pg_constraint c "
                          "JOIN pg_namespace n ON n.oid = c.connamespace WHERE n.nspname IN " + ours);
        lines << rows(db, "SELECT 'index', schemaname, indexname, indexdef FROM pg_indexes WHERE schemaname IN " + ours
                          + " AND indexname" + notRetained);
        lines << rows(db, "SELECT 'trigger', t.tgname, pg_get_triggerdef(t.oid) FROM pg_trigger t JOIN pg_class c "
                          "ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE NOT t.tgisinternal "
                          "AND n.nspname IN " + ours);
        lines << rows(db, "SELECT 'view', schemaname, viewname, pg_get_viewdef((schemaname || '.' || viewname)::regclass) "
                          "FROM pg_views WHERE schemaname IN " + ours);
        lines << rows(db, "SELECT 'function', n.nspname, p.proname, md5(p.prosrc) FROM pg_proc p JOIN pg_namespace n "
                          "ON n.oid = p.pronamespace WHERE n.nspname IN " + ours);
        lines << rows(db, "SELECT 'grant', table_schema, table_name, privilege_type FROM information_schema.role_table_grants "
                          "WHERE grantee = 'kalvo_user' AND lower(table_name)" + notRetained);
        lines << rows(db, "SELECT 'message', ordem, padrao, texto FROM kalvo.erro_mensagem_regra");
    } else {
        static const QRegularExpression qualified("^(CREATE (?:VIEW|TRIGGER) )\\w+\\.");
        for (const QString& schema : kSchemas) {
            QSqlQuery objects(db);
            objects.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_schema WHERE name NOT LIKE 'RETIDO\\_%' "
                                        "ESCAPE '\\'").arg(schema));
            while (objects.next()) {
                const QString type = objects.value(0).toString(), name = objects.value(1).toString();
                lines << QStringList{schema, type, name, objects.value(2).toString()}.join(u'|');
                if (type == "view" || type == "trigger")
                    lines << objects.value(3).toString().simplified().replace(qualified, "\\1");
                if (type == "table") {
                    for (const char* pragma : {"table_xinfo", "foreign_key_list", "index_list"})
                        for (const QString& row : rows(db, QStringLiteral("PRAGMA %1.%2(%3)").arg(schema, pragma, name)))
                            lines << QStringLiteral("%1.%2 %3: %4").arg(schema, name, pragma, row);
                }
                if (type == "index")
                    for (const QString& row : rows(db, QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(schema, name)))
                        lines << QStringLiteral("%1.%2 index: %3").arg(schema, name, row);
            }
        }
    }
    lines.sort();
    return lines;
}

// The lines only one side has, for a readable failure.
QStringList difference(const QStringList& a, const QStringList& b)
{
    QStringList out;
    for (const QString& line : a) if (!b.contains(line)) out << "- " + line;
    for (const QString& line : b) if (!a.contains(line)) out << "+ " + line;
    return out;
}

// A database made now by this program, with the same demo data.
QStringList freshFingerprint()
{
    ScopedConnection fresh;
    if (test::onPostgres()) {
        test::ServerDatabase server(test::serverTemplate());
        fresh.adopt(server.connect(ScopedConnection::uniqueName("fresh-")));
        return fingerprint(fresh.get());
    }
    QTemporaryDir dir;
    db::EmbeddedOptions options;
    options.folder = dir.filePath("db");
    fresh.adopt(db::openEmbedded(options, ScopedConnection::uniqueName("fresh-")));
    return fingerprint(fresh.get());
}

// The registry on a given connection, as DBSync attaches the host's.
class Registry {
public:
    explicit Registry(QSqlDatabase db)
    {
        connection_.adopt(std::move(db));
        module_ = std::make_unique<plugin::TDataModule_Library>();
        module_->Database1.attachBorrowed(connection_.get());
    }
    ~Registry()
    {
        module_.reset();
        connection_.reset();
    }
    QSqlDatabase& db() { return connection_.get(); }

private:
    ScopedConnection connection_;
    std::unique_ptr<plugin::TDataModule_Library> module_;
};

} // namespace

class TestSchemaUpgrade : public QObject {
    Q_OBJECT

private slots:
    void version3IsUpgradedKeepingEveryRow()
    {
        Version3Database v3;
        Census before, v3Columns;
        {
            ScopedConnection raw;
            raw.adopt(v3.raw());
            before = census(raw.get());
            v3Columns = columnsByTable(raw.get(), before);
        }
        QVERIFY(before.value("kalvo_pec.DESTINO_ABATE_PROCEDENCIA").size() > 3);
        QCOMPARE(before.value("kalvo_fis.INCONSISTENCIA_CONTABILIZACAO").size(), 2);

        QStringList notices;
        Registry registry(v3.open(&notices));
        const qint64 current = test::onPostgres() ? db::postgresSchemaVersion(registry.db()) : v3.versions().first();
        QVERIFY(current >= 5);
        QCOMPARE(v3.versions(), QList<qint64>(v3.versions().size(), current));

        // Said before, and what was set aside after.
        QCOMPARE(notices.size(), 2);
        QVERIFY2(notices[0].contains("versão 3") && notices[0].contains(QStringLiteral("versão %1").arg(current)), qPrintable(notices[0]));
        QVERIFY2(notices[1].contains("kalvo_pec.RETIDO_DESTINO_ABATE_PAIS"), qPrintable(notices[1]));

        // Every row is where it was, or beside it with the reason; of a repeated row the first
        // stays. (The server's message rules are the program's own, compared with a new
        // database's below.)
        before.remove("kalvo.ERRO_MENSAGEM_REGRA");
        const Census after = censusAfter(registry.db(), before, v3Columns);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        for (const QString& table : kRetainedTables) {
            const bool repeats = table != "DESTINO_ABATE_CLASS_CARCACA";
            const QString key = table == "SIGLA_IDENT_RASTREABILIDADE" ? "ID_SIGLA_IDENT_RASTREABILIDADE" : "ID_" + table;
            QStringList expected;
            if (repeats) expected << QStringLiteral("%1|REPETIDO").arg(kFirstTestKey + 1) << QStringLiteral("%1|SEM_DESTINO").arg(kFirstTestKey + 2);
            else expected << QStringLiteral("%1|SEM_DESTINO").arg(kFirstTestKey + 1);
            QCOMPARE(rows(registry.db(), QStringLiteral("SELECT CAST(%1 AS INTEGER), MOTIVO_RETENCAO FROM kalvo_pec.RETIDO_%2 "
                                                        "ORDER BY 1").arg(key, table)), expected);
            QCOMPARE(value(registry.db(), QStringLiteral("SELECT COUNT(*) FROM kalvo_pec.%1 WHERE %2 = %3")
                                              .arg(table, key).arg(kFirstTestKey)).toInt(), 1);
        }

        // The schema a new database gets (the set-aside tables apart).
        const QStringList upgraded = fingerprint(registry.db());
        const QStringList fresh = freshFingerprint();
        QVERIFY2(upgraded == fresh, qPrintable(difference(fresh, upgraded).join(u'\n')));

        // The keys now hold: a second copy of a kept pair is refused.
        QVERIFY(!QSqlQuery(registry.db()).exec(QStringLiteral(
            "INSERT INTO kalvo_pec.DESTINO_ABATE_PROCEDENCIA (ID_DESTINO_ABATE_PROCEDENCIA, ID_DESTINO_ABATE, "
            "ID_DESTINO_PROCEDENCIA) VALUES (9100, %1, %2)").arg(kFirstTestKey).arg(kFirstTestKey + 100)));

        // Opening it again changes nothing and says nothing.
        notices.clear();
        ScopedConnection again;
        again.adopt(v3.open(&notices));
        QVERIFY(notices.isEmpty());
    }

    void theRegistrySavesOnTheUpgradedDatabase()
    {
        Version3Database v3;
        Registry registry(v3.open());
        QStringList errors;
        test::ErrorCapture capture(errors);
        TF_DestinoAbate lista;
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        lista.grbTipo->setItemIndex(2);
        lista.rdgSituacao->setItemIndex(0);
        lista.rdgSituacaoClick();
        QVERIFY(lista.MainTable.locate("ID_DESTINO_ABATE", double(kFirstTestKey)));
        bool saved = false;
        QVERIFY(test::whileModal([&] { lista.B_Altera->click(); }, [&](QWidget& modal) {
            auto* detail = qobject_cast<TF_DestinoAbateDetalhe*>(&modal);
            QVERIFY(detail);
            lista.MainTable.fieldByName("DESCRICAO").setValue("Destino depois da atualização");
            detail->B_Grava->click();
            saved = !detail->isVisible();
            if (!saved) {
                ui::MessageScript discard;
                discard.answer(ui::MessageResult::No);
                detail->close();
            }
        }));
        QVERIFY2(saved && errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(rows(registry.db(), QStringLiteral("SELECT DESCRICAO, VERSAO_REGISTRO FROM kalvo_pec.DESTINO_ABATE "
                                                    "WHERE ID_DESTINO_ABATE = %1").arg(kFirstTestKey)),
                 QStringList{"Destino depois da atualização|2"});
        // The save wrote the destination's pairs over the one the upgrade kept, once per origin.
        QCOMPARE(rows(registry.db(), QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT ID_DESTINO_PROCEDENCIA), "
                                                    "SUM(CASE WHEN ID_DESTINO_ABATE_PROCEDENCIA = %1 THEN PERMITIR END) "
                                                    "FROM kalvo_pec.DESTINO_ABATE_PROCEDENCIA WHERE ID_DESTINO_ABATE = %1")
                                         .arg(kFirstTestKey)),
                 QStringList{"0|1"});
    }

    void aFailureInTheMiddleLeavesVersion3AsItWas()
    {
        Version3Database v3;
        Census before;
        {
            ScopedConnection raw;
            raw.adopt(v3.raw());
            before = census(raw.get());
            // The last rows set aside are the Chile rows without their origin: by then three
            // tables have had rows moved and their set-aside tables made.
            if (test::onPostgres()) {
                exec(raw.get(), "CREATE FUNCTION kalvo_pec.falha_teste() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN RAISE EXCEPTION 'falha forcada pelo teste'; END $$");
                exec(raw.get(), "CREATE TRIGGER falha_teste BEFORE DELETE ON kalvo_pec.destino_abate_class_carcaca "
                                "FOR EACH ROW EXECUTE FUNCTION kalvo_pec.falha_teste()");
            } else {
                exec(raw.get(), "CREATE TRIGGER kalvo_pec.FALHA_TESTE BEFORE DELETE ON DESTINO_ABATE_CLASS_CARCACA "
                                "BEGIN SELECT RAISE(ABORT, 'falha forcada pelo teste'); END");
            }
        }
        const QList<qint64> versions = v3.versions();
        try {
            ScopedConnection opened;
            opened.adopt(v3.open());
            QFAIL("the upgrade did not fail");
        } catch (const db::DatabaseSetupError& e) {
            QVERIFY2(e.message().contains("falha forcada pelo teste"), qPrintable(e.message()));
        }
        QCOMPARE(v3.versions(), versions);
        ScopedConnection raw;
        raw.adopt(v3.raw());
        QCOMPARE(census(raw.get()), before);
        QCOMPARE(columnsOf(raw.get(), "kalvo_pec.DESTINO_ABATE").contains("VERSAO_REGISTRO"), false);

        // Without the fault the same database upgrades.
        exec(raw.get(), test::onPostgres() ? "DROP TRIGGER falha_teste ON kalvo_pec.destino_abate_class_carcaca"
                                           : "DROP TRIGGER kalvo_pec.FALHA_TESTE");
        raw.reset();
        ScopedConnection opened;
        opened.adopt(v3.open());
        QVERIFY(v3.versions().first() > 3);
    }

    void aNewerDatabaseIsRefused()
    {
        QTemporaryDir dir;
        std::unique_ptr<test::ServerDatabase> server;
        db::EmbeddedOptions embedded;
        embedded.folder = dir.filePath("db");
        db::PostgresOptions onServer;
        {
            ScopedConnection made;
            if (test::onPostgres()) {
                server = std::make_unique<test::ServerDatabase>(test::serverTemplate());
                onServer.conninfo = server->conninfo();
                made.adopt(server->connect(ScopedConnection::uniqueName("made-")));
                exec(made.get(), "UPDATE kalvo.versao_esquema SET versao = versao + 1");
            } else {
                made.adopt(db::openEmbedded(embedded, ScopedConnection::uniqueName("made-")));
                for (const QString& schema : QStringList{"main"} + kSchemas)
                    exec(made.get(), QStringLiteral("PRAGMA %1.user_version = 99").arg(schema));
            }
        }
        try {
            ScopedConnection opened;
            const QString name = ScopedConnection::uniqueName("newer-");
            opened.adopt(server ? db::openPostgres(onServer, name) : db::openEmbedded(embedded, name));
            QFAIL("a database of a newer version was opened");
        } catch (const db::DatabaseSetupError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("versão mais nova")), qPrintable(e.message()));
        }
    }
};

QTEST_MAIN(TestSchemaUpgrade)
#include "tst_schema_upgrade.moc"
