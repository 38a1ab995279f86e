// A database made by the version-3 program (its own scripts, kept in fixtures/v3) opened by this
// one, on both backends: upgraded in one transaction to the current version with every row kept
// (rows the new keys refuse set aside, not deleted), the same schema a new database gets, and the
// registry saving through its real windows. A failure in the middle leaves version 3 as it was;
// a newer database is refused. Schemas are created only in an empty database unless asked.
#include "error_capture.h"
#include "fixture_registry.h"
#include "radio_group.h"
#include "suite_main.h"
#include "ui/speed_button.h"
#include "test_session.h"
#include "tf_destino_abate.h"
#include "tf_destino_abate_detalhe.h"
#include "ui/message_service.h"
#include "version3_database.h"
#include <QDir>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>
#include <sqlite3.h>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_schema_upgrade {

using namespace kalvo;
using test::ScopedConnection;

namespace {

using namespace kalvo::test::v3;

// Names of the real tables of one schema, in upper case and without the schema, so that both
// backends give the same keys. Views are left out on both sides: PostgreSQL through the BASE TABLE
// type, SQLite through type = 'table'.
QStringList tablesOf(QSqlDatabase& db, const QString& schema)
{
    if (db.driverName() == "QPSQL")
        return rows(db, QStringLiteral("SELECT upper(table_name) FROM information_schema.tables WHERE table_schema = '%1' "
                                       "AND table_type = 'BASE TABLE' ORDER BY 1").arg(schema));
    // Each attached SQLite database has a catalogue of its own, reached through the schema's name.
    // The NOT LIKE drops SQLite's internal tables, which are not part of what the program stores.
    return rows(db, QStringLiteral("SELECT upper(name) FROM %1.sqlite_schema WHERE type = 'table' "
                                   "AND name NOT LIKE 'sqlite_%' ORDER BY 1").arg(schema));
}

// Column names in table order. The condition 1 = 0 returns no row, but the query's record still
// describes the columns, which works alike on both backends. Upper case evens out PostgreSQL,
// which folds unquoted names to lower case. A table that cannot be read throws, so a missing table
// is not mistaken for one without columns.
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

// Keys look like kalvo_pec.DESTINO_ABATE. The rows of a table are sorted as text because a SELECT
// without ORDER BY promises no order, and they are kept in a list, so two equal rows count as two.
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
    // Works through the tables in before, not those in the database now, so tables the upgrade
    // added do not enter. Reading just the columns in v3Columns keeps added columns out as well;
    // with them no row text would equal its old one.
    Census out;
    for (auto it = before.keyBegin(); it != before.keyEnd(); ++it) {
        const QString& name = *it;
        const QString columns = v3Columns.value(name).join(", ");
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, name);
        // The report's old rows are looked for in the _DADOS table under the session ATUALIZACAO,
        // so rows of other sessions would not be counted as kept.
        if (name == "kalvo_fis.INCONSISTENCIA_CONTABILIZACAO")
            sql = QStringLiteral("SELECT %1 FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO_DADOS WHERE SESSAO = 'ATUALIZACAO'")
                      .arg(columns);
        // For DESTINO_ABATE_PAIS the query goes on with the rows of RETIDO_DESTINO_ABATE_PAIS. It
        // has to be UNION ALL: a plain UNION would merge equal rows, and a lost or doubled row
        // could go unnoticed.
        for (const QString& table : kRetainedTables)
            if (name == "kalvo_pec." + table)
                sql += QStringLiteral(" UNION ALL SELECT %1 FROM kalvo_pec.RETIDO_%2").arg(columns, table);
        QStringList all = rows(db, sql);
        all.sort();
        out.insert(name, all);
    }
    return out;
}

// Uses the same map type for column names instead of rows. It must run while the database is still
// at version 3, since censusAfter relies on it for the old columns.
Census columnsByTable(QSqlDatabase& db, const Census& tables)
{
    Census out;
    for (auto it = tables.keyBegin(); it != tables.keyEnd(); ++it) out.insert(*it, columnsOf(db, *it));
    return out;
}

// What a schema is made of, as text lines that two equal schemas share.
QStringList fingerprint(QSqlDatabase& db)
{
    // Collects the lines from the catalogues of the backend in use, so two fingerprints can be
    // compared only when both come from the same backend. The set-aside tables are filtered out
    // because a new database has none.
    QStringList lines;
    // The backslash makes the underscore literal; bare, it would match any character. PostgreSQL
    // takes the backslash as escape by default, while SQLite has no default and needs the ESCAPE
    // clause used further down.
    const QString notRetained = QStringLiteral(" NOT LIKE 'retido\\_%'");
    if (db.driverName() == "QPSQL") {
        // Builds the list for IN: kalvo_pec and kalvo_fis, for example, come out as ('kalvo_pec',
        // 'kalvo_fis').
        const QString ours = QStringLiteral("('%1')").arg(kSchemas.join("', '"));
        // ordinal_position makes the order of the columns count, so a column the upgrade adds must
        // end up in the same place as in a new database.
        lines << rows(db, "SELECT 'column', table_schema, table_name, ordinal_position, column_name, data_type, "
                          "character_maximum_length, numeric_precision, is_nullable, column_default, is_identity "
                          "FROM information_schema.columns WHERE table_schema IN " + ours
                          + " AND lower(table_name)" + notRetained);
        lines << rows(db, "SELECT 'constraint', n.nspname, c.conname, pg_get_constraintdef(c.oid) FROM pg_constraint c "
                          "JOIN pg_namespace n ON n.oid = c.connamespace WHERE n.nspname IN " + ours);
        lines << rows(db, "SELECT 'index', schemaname, indexname, indexdef FROM pg_indexes WHERE schemaname IN " + ours
                          + " AND indexname" + notRetained);
        // Internal triggers are left out: PostgreSQL creates them itself to enforce foreign keys,
        // and their generated names differ from one database to another.
        lines << rows(db, "SELECT 'trigger', t.tgname, pg_get_triggerdef(t.oid) FROM pg_trigger t JOIN pg_class c "
                          "ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE NOT t.tgisinternal "
                          "AND n.nspname IN " + ours);
        lines << rows(db, "SELECT 'view', schemaname, viewname, pg_get_viewdef((schemaname || '.' || viewname)::regclass) "
                          "FROM pg_views WHERE schemaname IN " + ours);
        // The hash of the body stands in for its text, which keeps a line short while any change
        // in the body, even a blank, still shows.
        lines << rows(db, "SELECT 'function', n.nspname, p.proname, md5(p.prosrc) FROM pg_proc p JOIN pg_namespace n "
                          "ON n.oid = p.pronamespace WHERE n.nspname IN " + ours);
        lines << rows(db, "SELECT 'grant', table_schema, table_name, privilege_type FROM information_schema.role_table_grants "
                          "WHERE grantee = 'kalvo_user' AND lower(table_name)" + notRetained);
        // These are rows and not structure, but they belong to the version of the program, so the
        // upgrade must leave the same rules a new database has.
        lines << rows(db, "SELECT 'message', ordem, padrao, texto FROM kalvo.erro_mensagem_regra");
    } else {
        // Takes the schema off a stored definition, so "CREATE VIEW kalvo_pec.X" and "CREATE VIEW
        // X" give the same line. It expects single blanks, which is why simplified() runs first.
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
                // index_list gives an index's name and kind but not its columns; those come from
                // here, with their order, direction and collation.
                if (type == "index")
                    for (const QString& row : rows(db, QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(schema, name)))
                        lines << QStringLiteral("%1.%2 index: %3").arg(schema, name, row);
            }
        }
    }
    // The catalogue queries set no order, so without the sort two equal schemas could compare as
    // different.
    lines.sort();
    return lines;
}

// The lines only one side has, for a readable failure.
QStringList difference(const QStringList& a, const QStringList& b)
{
    // With the new database as a and the upgraded one as b, "- " marks what the upgrade failed to
    // make and "+ " what it has in excess. It serves the failure text; the verdict comes from
    // comparing the whole lists.
    QStringList out;
    for (const QString& line : a) if (!b.contains(line)) out << "- " + line;
    for (const QString& line : b) if (!a.contains(line)) out << "+ " + line;
    return out;
}

// A database made now by this program, with the same demo data.
QStringList freshFingerprint()
{
    // Follows the backend of the test run, so that the result can be compared with the upgraded
    // database's. On the server the database is made from the template; on SQLite opening an empty
    // folder creates it. The fingerprint is taken before either is thrown away.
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
        // The connection is taken over first, because the module is only lent it and must find it
        // open.
        connection_.adopt(std::move(db));
        module_ = std::make_unique<plugin::TDataModule_Library>();
        module_->Database1.attachBorrowed(connection_.get());
    }
    ~Registry()
    {
        // The reverse order of the constructor: the module holds a borrowed connection, so it has
        // to go while that connection still exists.
        module_.reset();
        connection_.reset();
    }
    QSqlDatabase& db() { return connection_.get(); }

private:
    ScopedConnection connection_;
    std::unique_ptr<plugin::TDataModule_Library> module_;
};

} // namespace

// Each test builds its own database, so none depends on what another left behind. Version3Database
// gives two ways in: raw() connects without upgrading, for looking at version 3 or planting a
// fault, and open() runs the upgrade.
class TestSchemaUpgrade : public QObject {
    Q_OBJECT

private slots:
    // Takes a census through a raw connection, upgrades, and accounts for the old rows in their
    // tables or set-aside tables. It then checks the reasons, the schema against a new database's,
    // the keys and a second opening.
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
        // Guards the comparison below: with empty tables it would hold without proving anything.
        QVERIFY(before.value("kalvo_pec.DESTINO_ABATE_PROCEDENCIA").size() > 3);
        QCOMPARE(before.value("kalvo_fis.INCONSISTENCIA_CONTABILIZACAO").size(), 2);

        QStringList notices;
        Registry registry(v3.open(&notices));
        // The version is not written here as a fixed number, so the test goes on working when the
        // schema moves on; the next line just sets a floor.
        const qint64 current = test::onPostgres() ? db::postgresSchemaVersion(registry.db()) : v3.versions().first();
        QVERIFY(current >= 5);
        // versions() returns a list, and all its entries must have moved together. With three
        // entries and a current version of 5, {5, 5, 3} fails against {5, 5, 5}.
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
        // Compared table by table, so that a failure names the table whose rows were lost or
        // changed.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        for (const QString& table : kRetainedTables) {
            const bool repeats = table != "DESTINO_ABATE_CLASS_CARCACA";
            const QString key = table == "SIGLA_IDENT_RASTREABILIDADE" ? "ID_SIGLA_IDENT_RASTREABILIDADE" : "ID_" + table;
            QStringList expected;
            // The first test key is the row that stays. The next is its repetition and the one
            // after has no destination, so with a first key of 9001 the rows are 9002|REPETIDO and
            // 9003|SEM_DESTINO. The carcass class table has no repetition, and there the row
            // without a destination takes key 9002.
            if (repeats) expected << QStringLiteral("%1|REPETIDO").arg(kFirstTestKey + 1) << QStringLiteral("%1|SEM_DESTINO").arg(kFirstTestKey + 2);
            else expected << QStringLiteral("%1|SEM_DESTINO").arg(kFirstTestKey + 1);
            // The cast makes the key print as a plain whole number whatever type the column has on
            // either backend.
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
        // A second connection while the first is still open: the database is already current, so
        // no notice may be given.
        ScopedConnection again;
        again.adopt(v3.open(&notices));
        QVERIFY(notices.isEmpty());
    }

    // Goes through the list and its detail window as a user would, then reads the database
    // directly. In the last check 0 means no origin is repeated: 4 rows with 4 different origins
    // give 0, with 3 different origins they give 1. The 1 after it is PERMITIR of the row whose
    // key the upgrade kept, which would be null if that row had been replaced under a new key.
    void theRegistrySavesOnTheUpgradedDatabase()
    {
        Version3Database v3;
        Registry registry(v3.open());
        QStringList errors;
        test::ErrorCapture capture(errors);
        TF_DestinoAbate lista;
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        // Both filters are set before the click handler is called, and the locate below then has
        // to find the test row among the rows listed.
        lista.grbTipo->setItemIndex(2);
        lista.rdgSituacao->setItemIndex(0);
        lista.rdgSituacaoClick();
        QVERIFY(lista.MainTable.locate("ID_DESTINO_ABATE", double(kFirstTestKey)));
        bool saved = false;
        // The click does not return while the detail window is open, so the work on that window is
        // done in the second function. A failed QVERIFY in there leaves that function alone; saved
        // then stays false and the check after the call fails the test.
        QVERIFY(test::whileModal([&] { lista.B_Altera->click(); }, [&](QWidget& modal) {
            auto* detail = qobject_cast<TF_DestinoAbateDetalhe*>(&modal);
            QVERIFY(detail);
            lista.MainTable.fieldByName("DESCRICAO").setValue("Destino depois da atualização");
            detail->B_Grava->click();
            // A window that has closed is the sign of a successful save.
            saved = !detail->isVisible();
            if (!saved) {
                // The answer must be ready before close(), which may ask about the unsaved change.
                // Without it the window could stay open and the test would hang instead of
                // failing.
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

    // Plants a trigger that refuses the delete in the last table, so the upgrade fails after much
    // of its work is done. Versions, rows and columns must then be those of version 3, and the
    // database must still upgrade once the trigger is gone.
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
                // PostgreSQL needs a function for the trigger to run, while SQLite takes the body
                // in the trigger itself. Both raise the same text, which the check below looks
                // for.
                exec(raw.get(), "CREATE FUNCTION kalvo_pec.falha_teste() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN RAISE EXCEPTION 'falha forcada pelo teste'; END $$");
                exec(raw.get(), "CREATE TRIGGER falha_teste BEFORE DELETE ON kalvo_pec.destino_abate_class_carcaca "
                                "FOR EACH ROW EXECUTE FUNCTION kalvo_pec.falha_teste()");
            } else {
                exec(raw.get(), "CREATE TRIGGER kalvo_pec.FALHA_TESTE BEFORE DELETE ON DESTINO_ABATE_CLASS_CARCACA "
                                "BEGIN SELECT RAISE(ABORT, 'falha forcada pelo teste'); END");
            }
        }
        // Read after the fault is planted and before the upgrade is tried, to compare with the
        // versions after the failure.
        const QList<qint64> versions = v3.versions();
        try {
            ScopedConnection opened;
            opened.adopt(v3.open());
            QFAIL("the upgrade did not fail");
        } catch (const db::DatabaseSetupError& e) {
            // The planted text must be in the error, or an upgrade that failed for some other
            // reason would pass for the one meant here.
            QVERIFY2(e.message().contains("falha forcada pelo teste"), qPrintable(e.message()));
        }
        QCOMPARE(v3.versions(), versions);
        // raw() and not open(), which would try the upgrade again and hide the state the failure
        // left.
        ScopedConnection raw;
        raw.adopt(v3.raw());
        QCOMPARE(census(raw.get()), before);
        // The rows alone would not show it: a column added before the failure must be gone too, so
        // the changes of structure are undone with the rest.
        QCOMPARE(columnsOf(raw.get(), "kalvo_pec.DESTINO_ABATE").contains("VERSAO_REGISTRO"), false);

        // Without the fault the same database upgrades.
        exec(raw.get(), test::onPostgres() ? "DROP TRIGGER falha_teste ON kalvo_pec.destino_abate_class_carcaca"
                                           : "DROP TRIGGER kalvo_pec.FALHA_TESTE");
        // The raw connection is given up before the database is opened for the upgrade.
        raw.reset();
        ScopedConnection opened;
        opened.adopt(v3.open());
        QVERIFY(v3.versions().first() > 3);
    }

    // Makes a current database, raises its version by hand and opens it again; the refusal must
    // come as a DatabaseSetupError that speaks of a newer version.
    void aNewerDatabaseIsRefused()
    {
        QTemporaryDir dir;
        // Declared outside the block below because the server database must outlive the connection
        // that made it: the second opening needs it.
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
                // One above the current version is enough, and it stays newer however far the
                // schema moves on.
                exec(made.get(), "UPDATE kalvo.versao_esquema SET versao = versao + 1");
            } else {
                made.adopt(db::openEmbedded(embedded, ScopedConnection::uniqueName("made-")));
                // SQLite keeps user_version in each database file, so main and all the attached
                // schemas are marked; otherwise their versions would disagree.
                for (const QString& schema : QStringList{"main"} + kSchemas)
                    exec(made.get(), QStringLiteral("PRAGMA %1.user_version = 99").arg(schema));
            }
        }
        try {
            ScopedConnection opened;
            const QString name = ScopedConnection::uniqueName("newer-");
            // server is set just on PostgreSQL, so it also tells which of the two databases was
            // made above.
            opened.adopt(server ? db::openPostgres(onServer, name) : db::openEmbedded(embedded, name));
            QFAIL("a database of a newer version was opened");
        } catch (const db::DatabaseSetupError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("versão mais nova")), qPrintable(e.message()));
        }
    }
};

// This suite shows real windows, so it cannot use the GUILESS form.
KALVO_TEST_SUITE(TestSchemaUpgrade)

} // namespace tst_schema_upgrade

#include "tst_schema_upgrade.moc"
