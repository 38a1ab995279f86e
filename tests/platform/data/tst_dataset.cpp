// The dataset: states, events, cached updates written through update statements, lazy reading.
#include "data/connection.h"
#include "data/data_source.h"
#include "data/errors.h"
#include "data/memory_table.h"
#include "data/sql_dataset.h"
#include "suite_main.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include "db/message_translation.h"
#include "db/postgres_database.h"
#include "test_session.h"
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_dataset {

using namespace kalvo;
using namespace kalvo::data;

namespace {

// Carries no ORDER BY. itemDataset() appends ORDER BY ID, and the tests that move by row position
// depend on that order.
const QString kSelect = QStringLiteral("SELECT * FROM item");

// A plain name such as :ID binds the field's new value and :OLD_ID the value the row was read
// with. A key changed from 1 to 100 therefore becomes SET ID = 100 WHERE ID = 1 and still finds
// its row. CRIADO, FOTO and OBS are in none of the three statements, so a change to those fields
// does not reach the table through them.
UpdateStatements itemStatements()
{
    UpdateStatements u;
    u.modifySql = {"UPDATE item SET", "ID = :ID, NOME = :NOME, QTD = :QTD, PRECO = :PRECO", "WHERE ID = :OLD_ID"};
    u.insertSql = {"INSERT INTO item (ID, NOME, QTD, PRECO)", "VALUES (:ID, :NOME, :QTD, :PRECO)"};
    u.deleteSql = {"DELETE FROM item", "WHERE ID = :OLD_ID"};
    return u;
}

} // namespace

// Each test function, and each row of its data, gets a fresh table of three items from init() and
// loses it in cleanup(). The datasets work through connection_, while countRows() and column() ask
// db_ directly. Both share one database session, so the direct queries also see work that is not
// committed yet, and an unchanged table there proves that nothing was written at all. The same
// tests run on the embedded database and on PostgreSQL; server_ tells which one it is.
class DatasetTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // The session that connection_ borrows. Tests also use it to act as the host, beginning and
    // ending transactions behind the connection's back.
    QSqlDatabase db_;
    std::unique_ptr<Connection> connection_;
    // Null on the embedded database. Besides owning the server database it is the switch for
    // expectations that differ between the two engines, such as open cursors.
    std::unique_ptr<kalvo::test::ServerDatabase> server_;   // the suite's run on PostgreSQL

    // The condition is pasted into the SQL as it stands; the default 1=1 counts the whole table.
    int countRows(const QString& where = QStringLiteral("1=1"))
    {
        QSqlQuery q(db_);
        q.exec("SELECT COUNT(*) FROM item WHERE " + where);
        q.next();
        return q.value(0).toInt();
    }
    // Gives the first column of the first row. When no row matches, the result is an invalid
    // QVariant, which isNull() reports just as it does a stored NULL.
    QVariant column(const QString& sql)
    {
        QSqlQuery q(db_);
        q.exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    // Items 10..10+count-1 beside the three of the fixture.
    void addItems(int count)
    {
        // One transaction around all the inserts saves a commit per row. QTD runs from 0 to 6 and
        // is not null in these rows, while PRECO and the other columns not named stay null.
        connection_->startTransaction();
        Query ins(*connection_, "INSERT INTO item (ID, NOME, QTD) VALUES (:id, :nome, :qtd)");
        for (int i = 10; i < 10 + count; ++i) {
            ins.param("id").setAsFloat(i);
            ins.param("nome").setAsString(QStringLiteral("Item %1").arg(i));
            ins.param("qtd").setAsInteger(i % 7);
            ins.execSql();
        }
        connection_->commit();
    }
    // The sum of all IDs after addItems(count): the fixture's 1 + 2 + 3 plus the series from 10 to
    // 9 + count. For 1000 items that is 6 + (10 + 1009) * 1000 / 2 = 509506.
    static double itemSum(int count) { return 1.0 + 2 + 3 + (10.0 + 9 + count) * count / 2; }
    // pg_cursors shows the cursors of the asking session, so this has to go through connection_.
    // The embedded database has no such view and answers 0, which lets a test expect 0 on both
    // engines without a branch.
    int openServerCursors()
    {
        if (!server_) return 0;
        // The question runs in a cursor of its own, which it sees too.
        Query q(*connection_, "SELECT COUNT(*) - 1 AS n FROM pg_cursors");
        q.open();
        return static_cast<int>(q.fieldByName("N").asInteger());
    }
    // Returns the list already open on its first row, ID 1. With cached false a post() writes to
    // the table at once; with true it waits for applyUpdates(). The dataset keeps a plain pointer
    // to the connection, so it must be gone before cleanup() resets connection_; as a local of the
    // test it is.
    std::unique_ptr<SqlDataset> itemDataset(bool cached = true)
    {
        auto d = std::make_unique<SqlDataset>(connection_.get());
        d->setSqlText(kSelect + " ORDER BY ID");
        d->updateStatements = itemStatements();
        d->setCachedUpdates(cached);
        d->open();
        return d;
    }

private Q_SLOTS:
    // Leaves db_ open with the three items in the table and connection_ attached to it. The steps
    // build on each other: database, table, rows, and the connection last.
    void init()
    {
        QVERIFY(dir_.isValid());
        // The counter makes every run's connection name unique, and on the embedded database its
        // file too (t1.db, t2.db and so on in the shared directory), so CREATE TABLE does not meet
        // a table left by an earlier test.
        static int n = 0;
        const QString name = QStringLiteral("t%1").arg(++n);
        // The table is written once, in the embedded database's types; on the server it goes
        // through the same translation the schema creation uses.
        QString createItem = "CREATE TABLE item (ID NUMBER PRIMARY KEY, NOME VARCHAR(40) NOT NULL, QTD INTEGER,"
                             " PRECO NUMBER(12,2), CRIADO DATE, FOTO BLOB, OBS CLOB)";
        if (kalvo::test::onPostgres()) {
            // No template is given, so the database starts empty and the table has to be created
            // here as well.
            server_ = std::make_unique<kalvo::test::ServerDatabase>(std::nullopt);
            db_ = server_->connect(name);
            createItem = kalvo::db::detail::postgresTableStatements(createItem + ";").first();
        } else {
            db_ = QSqlDatabase::addDatabase("QSQLITE", name);
            db_.setDatabaseName(dir_.filePath(name + ".db"));
            QVERIFY(db_.open());
        }
        QSqlQuery q(db_);
        QVERIFY2(q.exec(createItem), qPrintable(q.lastError().text()));
        // The values stand in the column order of CREATE TABLE, because the INSERT names no
        // columns. Nulls are typed, so each binds with its column's type. Tests count on these
        // rows: QTD is 10, 5 and null, row 2 has a date at exactly midnight, and row 3 is null
        // wherever the table allows it.
        const QVariantList rows[] = {
            {1, "Picanha", 10, 59.9, QDateTime(QDate(2026, 1, 31), QTime(8, 15)), QByteArray("\x01\x02", 2), "a"},
            {2, "Alcatra", 5, 39.5, QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QVariant(QMetaType::fromType<QByteArray>()),
             QVariant(QMetaType::fromType<QString>())},
            {3, "Fraldinha", QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<double>()),
             QVariant(QMetaType::fromType<QDateTime>()), QVariant(QMetaType::fromType<QByteArray>()),
             QVariant(QMetaType::fromType<QString>())}};
        for (const QVariantList& row : rows) {
            QVERIFY(q.prepare("INSERT INTO item VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // The embedded database gets a date as text, so 31 January 8:15 is stored as
            // 2026-01-31 08:15:00; the server gets the date value itself. A null date keeps its
            // typed null on both.
            for (const QVariant& v : row)
                q.addBindValue(v.metaType().id() == QMetaType::QDateTime && !v.isNull() && !server_
                                   ? QVariant(v.toDateTime().toString("yyyy-MM-dd HH:mm:ss"))
                                   : v);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        connection_ = std::make_unique<Connection>();
        connection_->attachBorrowed(db_);
    }
    // The order matters. The connection goes first because it uses db_. The name is read while the
    // handle still has it, and the handle is replaced by an empty one before removeDatabase(),
    // since Qt warns about a connection still in use while a copy of it lives. The server database
    // goes last, when this session on it is closed.
    void cleanup()
    {
        connection_.reset();
        const QString name = db_.connectionName();
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        server_.reset();
    }

    // The kind follows the column's declaration and not the value found: ID holds a whole 1 but is
    // declared NUMBER, so it is a Float. The three expressions have no declared column behind them
    // and still have to come out as Integer, Text and Float.
    void fieldKindsComeFromDeclaredTypes()
    {
        Query q(*connection_, "SELECT i.*, 1+1 AS calc, 'x' AS txt, 2.5 AS real_expr FROM item i WHERE ID = 1");
        q.open();
        const QList<QPair<QString, FieldKind>> expected = {
            {"ID", FieldKind::Float},   {"NOME", FieldKind::Text},     {"QTD", FieldKind::Integer},
            {"PRECO", FieldKind::Float}, {"CRIADO", FieldKind::DateTime}, {"FOTO", FieldKind::Blob},
            {"OBS", FieldKind::Text},   {"CALC", FieldKind::Integer},  {"TXT", FieldKind::Text},
            {"REAL_EXPR", FieldKind::Float}};
        QCOMPARE(q.fieldCount(), expected.size());
        for (const auto& [name, kind] : expected) QCOMPARE(kindName(q.fieldByName(name).kind()), kindName(kind));
        // The name is given in lower case on purpose of the check: the lookup does not mind the
        // case.
        QCOMPARE(q.fieldByName("criado").asDateTime(), QDateTime(QDate(2026, 1, 31), QTime(8, 15)));
        QCOMPARE(q.fieldByName("ID").value().metaType().id(), QMetaType::Double);
        QCOMPARE(q.fieldByName("FOTO").asBlob(), QByteArray("\x01\x02", 2));
        // The text comes from the number and not from the declared scale: 59.9 with a point, not
        // 59.90, even though the column is NUMBER(12,2).
        QCOMPARE(q.fieldByName("PRECO").asString(), QStringLiteral("59.9"));
        QVERIFY_THROWS_EXCEPTION(Error, q.fieldByName("NAO_EXISTE"));
    }

    // Edge values go through the engine's cursor and the packed rows and come back whole, for the
    // current value, the null test, the text form and the value as read.
    void edgeValuesReadBackAsWritten_data()
    {
        // Five values in the order of the INSERT and of the names list in the test below; the
        // three orders must be changed together.
        QTest::addColumn<QVariantList>("row");   // NOME, QTD, PRECO, FOTO, OBS
        const QVariant nullInt(QMetaType::fromType<int>());
        const QVariant nullDouble(QMetaType::fromType<double>());
        const QVariant nullBytes(QMetaType::fromType<QByteArray>());
        const QVariant nullText(QMetaType::fromType<QString>());
        QTest::newRow("nulls") << QVariantList{"N", nullInt, nullDouble, nullBytes, nullText};
        // Zero, an empty text and a blob of a single zero byte must each stay distinct from null.
        QTest::newRow("empty texts, zeros")
            << QVariantList{"Z", 0, 0.0, QByteArray("\0", 1), QString("")};
        // -9999999999.99 is the lowest value twelve digits with two decimals can hold. The long
        // text has 100000 characters that take two bytes each in UTF-8, so a length counted in
        // characters where bytes are meant would cut it in half.
        QTest::newRow("negative extremes")
            << QVariantList{"Ação Ñandú 中文 😀", std::numeric_limits<qint32>::min(), -9999999999.99,
                            QByteArray(300, '\xff'), QString(100000, QChar(u'ç'))};
        // The name fills the declared 40 characters exactly, and the zero byte in the middle of
        // the blob must not end it.
        QTest::newRow("positive extremes")
            << QVariantList{QString(40, u'x'), std::numeric_limits<qint32>::max(), 20000.0,
                            QByteArray("\x01\x00\x02", 3), QStringLiteral("linha 1\nlinha 2")};
    }
    void edgeValuesReadBackAsWritten()
    {
        QFETCH(QVariantList, row);
        QSqlQuery q(db_);
        QVERIFY(q.prepare("INSERT INTO item (ID, NOME, QTD, PRECO, FOTO, OBS) VALUES (10, ?, ?, ?, ?, ?)"));
        for (const QVariant& v : row) q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));

        auto d = itemDataset();
        QVERIFY(d->locate("ID", 10));
        const QStringList names = {"NOME", "QTD", "PRECO", "FOTO", "OBS"};
        // Runs once in browse and once in edit. A failing QCOMPARE returns from this lambda only:
        // the failure is recorded, but the test function goes on with its next step.
        const auto check = [&](bool editing) {
            for (int i = 0; i < names.size(); ++i) {
                const Field& f = d->fieldByName(names[i]);
                const QVariant& written = row[i];
                QCOMPARE(f.isNull(), written.isNull());
                QCOMPARE(f.oldValue().isNull(), written.isNull());
                if (written.isNull()) continue;
                // Each kind is compared through its own accessor. Text fields also compare the
                // content of the old value; for the other kinds only its null state is checked
                // above.
                switch (f.kind()) {
                case FieldKind::Integer: QCOMPARE(f.asInteger(), written.toLongLong()); break;
                case FieldKind::Float: QCOMPARE(f.asFloat(), written.toDouble()); break;
                case FieldKind::Blob: QCOMPARE(f.asBlob(), written.toByteArray()); break;
                default:
                    QCOMPARE(f.asString(), written.toString());
                    QCOMPARE(f.oldValue().toString(), written.toString());
                    break;
                }
            }
            QCOMPARE(d->isEditing(), editing);
        };
        check(false);
        d->edit();   // in edit the values come from the edit buffer, the old ones still from the row
        check(true);
        d->cancel();
    }

    // Runs without cached updates, so post() and deleteRecord() reach the table at once and
    // countRows() can confirm each step. The log is cleared before each group, so that every
    // comparison holds the events of one operation alone.
    void stateMachineAndEventOrder()
    {
        auto d = itemDataset(false);
        QStringList log;
        auto logger = [&log](const char* name) { return [&log, name](Dataset&) { log << name; }; };
        d->events.beforeInsert = logger("beforeInsert");
        // Fills the key while the record is being created, between beforeInsert and afterInsert.
        // The handler stays installed, so the second insert further down gets ID 10 again; by then
        // the first record with that key is deleted.
        d->events.onNewRecord = [&log](Dataset& ds) { log << "onNewRecord"; ds.fieldByName("ID").setAsFloat(10); };
        d->events.afterInsert = logger("afterInsert");
        d->events.beforePost = logger("beforePost");
        d->events.afterPost = logger("afterPost");
        d->events.beforeEdit = logger("beforeEdit");
        d->events.afterEdit = logger("afterEdit");
        d->events.beforeCancel = logger("beforeCancel");
        d->events.afterCancel = logger("afterCancel");
        d->events.beforeDelete = logger("beforeDelete");
        d->events.afterDelete = logger("afterDelete");

        QCOMPARE(d->state(), DatasetState::Browse);
        QVERIFY_THROWS_EXCEPTION(Error, d->fieldByName("NOME").setAsString("x"));  // browse: no writes

        d->insert();
        QCOMPARE(d->state(), DatasetState::Insert);
        QCOMPARE(log, (QStringList{"beforeInsert", "onNewRecord", "afterInsert"}));
        QCOMPARE(d->fieldByName("ID").asInteger(), 10);
        d->fieldByName("NOME").setAsString("Cupim");
        log.clear();
        d->post();
        QCOMPARE(log, (QStringList{"beforePost", "afterPost"}));
        QCOMPARE(d->state(), DatasetState::Browse);
        QCOMPARE(countRows("ID = 10"), 1);   // no cache: written at once

        log.clear();
        d->edit();
        d->fieldByName("NOME").setAsString("Cupim Especial");
        d->cancel();
        QCOMPARE(log, (QStringList{"beforeEdit", "afterEdit", "beforeCancel", "afterCancel"}));
        // The cancelled edit falls back to the posted name, and the record stays current, so the
        // delete that follows hits ID 10.
        QCOMPARE(d->fieldByName("NOME").asString(), QStringLiteral("Cupim"));

        log.clear();
        d->deleteRecord();
        QCOMPARE(log, (QStringList{"beforeDelete", "afterDelete"}));
        QCOMPARE(countRows("ID = 10"), 0);

        // A silent abort in beforePost keeps the record in insert state with what was typed.
        d->events.beforePost = [](Dataset&) { abortSilently(); };
        d->insert();
        d->fieldByName("NOME").setAsString("Maminha");
        QVERIFY_THROWS_EXCEPTION(Abort, d->post());
        QCOMPARE(d->state(), DatasetState::Insert);
        QCOMPARE(d->fieldByName("NOME").asString(), QStringLiteral("Maminha"));
        // Cancelling an insert drops the new record altogether, which brings the count back to the
        // three items of the fixture.
        d->cancel();
        QCOMPARE(d->recordCount(), 3);
    }

    // One change of each sort goes into the cache: row 1 gets a new key and name, row 2 is
    // deleted, row 4 is added. The table must look untouched until applyUpdates(), and the cache
    // counts as pending until commitUpdates().
    void cachedUpdatesWriteOnlyWhenApplied()
    {
        auto d = itemDataset();
        d->edit();                                  // row 1: change, also its key
        d->fieldByName("ID").setAsFloat(100);
        d->fieldByName("NOME").setAsString("Picanha Premium");
        d->post();
        // Posting into the cache does not move the old value. It still has to name the row as the
        // table holds it, for the WHERE of the coming update.
        QCOMPARE(d->fieldByName("NOME").oldValue().toString(), QStringLiteral("Picanha"));
        d->next();
        d->deleteRecord();                          // row 2 goes
        d->append();
        d->fieldByName("ID").setAsFloat(4);
        d->fieldByName("NOME").setAsString("Costela");
        d->post();
        QVERIFY(d->updatesPending());
        QCOMPARE(countRows(), 3);
        QCOMPARE(column("SELECT NOME FROM item WHERE ID = 1").toString(), QStringLiteral("Picanha"));

        // The update runs as SET ID = 100 WHERE ID = 1. Binding the new key in the WHERE would
        // match no row.
        d->applyUpdates();
        QCOMPARE(column("SELECT NOME FROM item WHERE ID = 100").toString(), QStringLiteral("Picanha Premium"));
        QCOMPARE(countRows("ID IN (1, 2)"), 0);
        QCOMPARE(countRows("ID = 4"), 1);
        QVERIFY(d->updatesPending());               // until committed
        d->commitUpdates();
        QVERIFY(!d->updatesPending());
        d->first();
        // After the commit the new values become the old ones, so the next save looks for ID 100.
        // The record is still first in the list: the cache is not sorted again, although 100 is
        // above the other keys.
        QCOMPARE(d->fieldByName("ID").oldValue().toDouble(), 100.0);
    }

    // A number reaches the database as the decimal it is, through a save's update statements
    // and through a bound parameter alike, so SQL compares it with the same literal exactly.
    void decimalsAreStoredAsTheyAreWritten_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("literal");
        QTest::newRow("pH 5.4") << 5.4 << "5.4";
        QTest::newRow("pH 5.8") << 5.8 << "5.8";
        QTest::newRow("pH 6.1") << 6.1 << "6.1";
        QTest::newRow("weight 250.3") << 250.3 << "250.3";
        QTest::newRow("a tenth") << 0.1 << "0.1";
        QTest::newRow("negative") << -1234567.891 << "-1234567.891";
        QTest::newRow("tiny") << 0.000001 << "0.000001";
    }
    // A double holds 5.4 only approximately. The row is found by the literal 5.4 when the number
    // was sent in its short decimal form, and an exact numeric column would miss it if the binary
    // remainder had been sent along. The key column is used because the count then shows a match
    // directly.
    void decimalsAreStoredAsTheyAreWritten()
    {
        QFETCH(double, value);
        QFETCH(QString, literal);
        auto d = itemDataset();
        d->append();
        d->fieldByName("ID").setAsFloat(value);
        d->fieldByName("NOME").setAsString("Novo");
        d->post();
        d->applyUpdates();
        d->commitUpdates();
        QCOMPARE(countRows("ID = " + literal), 1);

        // The second path is a bound parameter without a dataset. Adding 1000 keeps the new key
        // apart from the one just stored: 5.4 becomes 1005.4.
        Query change(*connection_, "UPDATE item SET ID = :novo WHERE ID = 3");
        change.param("novo").setAsFloat(value + 1000);
        change.execSql();
        // The shortest digits that read back as the same double, so the literal in the SQL is the
        // sum as it would be written by hand.
        const QString shifted = QString::number(value + 1000, 'g', QLocale::FloatingPointShortest);
        QCOMPARE(countRows("ID = " + shifted), 1);
    }

    // The first change is valid and the second breaks NOT NULL, so the first has to be undone with
    // it. Since no transaction was running, the apply must also end the one it worked in.
    void failedApplyKeepsCacheAndWritesNothing()
    {
        auto d = itemDataset();
        d->edit();
        d->fieldByName("NOME").setAsString("Picanha Maturada");
        d->post();
        d->append();
        d->fieldByName("ID").setAsFloat(5);          // NOME left null: the database refuses it
        d->fieldByName("QTD").setAsInteger(7);
        d->post();

        // The two engines word this error differently; the test compares the translated message,
        // which has to contain the same phrase for both.
        try {
            d->applyUpdates();
            QFAIL("apply should fail");
        } catch (const DatabaseError& e) {
            QVERIFY2(kalvo::db::translateDatabaseMessage(e.databaseText()).contains("preenchimento obrigatório"),
                     qPrintable(e.databaseText()));
        }
        QCOMPARE(column("SELECT NOME FROM item WHERE ID = 1").toString(), QStringLiteral("Picanha"));
        QCOMPARE(countRows("ID = 5"), 0);
        QVERIFY(!connection_->inTransaction());
        QVERIFY(d->updatesPending());

        // Back in edit: the record still holds what was typed, and a second attempt succeeds.
        d->edit();
        QCOMPARE(d->state(), DatasetState::Edit);
        QCOMPARE(d->fieldByName("QTD").asInteger(), 7);
        d->fieldByName("NOME").setAsString("Acém");
        d->applyUpdates();                          // posts, then writes both changes
        d->commitUpdates();
        QCOMPARE(column("SELECT NOME FROM item WHERE ID = 1").toString(), QStringLiteral("Picanha Maturada"));
        QCOMPARE(column("SELECT NOME FROM item WHERE ID = 5").toString(), QStringLiteral("Acém"));
    }

    // The apply fails inside a transaction the caller began, so it may undo its own work but not
    // the caller's. On PostgreSQL a failed statement blocks the whole transaction until a rollback
    // to a savepoint, so the query for QTD would not even run if the failure had not been
    // contained.
    void failedApplyInsideTransactionKeepsItUsable()
    {
        auto d = itemDataset();
        connection_->startTransaction();
        connection_->execute("UPDATE item SET QTD = 99 WHERE ID = 3");
        d->append();
        d->fieldByName("ID").setAsFloat(1);          // duplicate key
        d->fieldByName("NOME").setAsString("Duplicado");
        d->post();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d->applyUpdates());
        QVERIFY(connection_->inTransaction());
        QCOMPARE(column("SELECT QTD FROM item WHERE ID = 3").toInt(), 99);   // earlier work kept
        connection_->rollback();
        // The caller's own rollback takes the 99 away again: row 3 had no QTD in the fixture.
        QVERIFY(column("SELECT QTD FROM item WHERE ID = 3").isNull());
        QVERIFY(d->updatesPending());
    }

    void cancelUpdatesRestoresEverything()
    {
        auto d = itemDataset();
        d->edit();
        d->fieldByName("NOME").setAsString("Mudado");
        d->post();
        // Positions count from zero, so this is Fraldinha with ID 3, and the row deleted next is
        // Alcatra.
        d->moveTo(2);
        const Bookmark third = d->bookmark();
        d->moveTo(1);
        d->deleteRecord();
        d->append();
        d->fieldByName("ID").setAsFloat(9);
        d->fieldByName("NOME").setAsString("Novo");
        d->post();
        // Three rows, less the deleted one, plus the added one. The equal count says nothing about
        // the content, which is why the names are compared after the cancel.
        QCOMPARE(d->recordCount(), 3);

        d->cancelUpdates();
        QVERIFY(!d->updatesPending());
        QCOMPARE(d->recordCount(), 3);
        QStringList names;
        for (d->first(); !d->eof(); d->next()) names << d->fieldByName("NOME").asString();
        QCOMPARE(names, (QStringList{"Picanha", "Alcatra", "Fraldinha"}));
        // The bookmark names the record and not its position, so it still leads to ID 3 after rows
        // were removed and brought back around it.
        d->gotoBookmark(third);
        QCOMPARE(d->fieldByName("ID").asInteger(), 3);
    }

    // An UPDATE that matches no row is no error to the database. The apply has to notice the count
    // of zero itself and raise the error, keeping the change in the cache.
    void updateOfVanishedRowFails()
    {
        auto d = itemDataset();
        d->edit();
        d->fieldByName("NOME").setAsString("X");
        d->post();
        connection_->execute("DELETE FROM item WHERE ID = 1");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d->applyUpdates());
        QVERIFY(d->updatesPending());
    }

    // Statements stay prepared between runs (on the embedded database): each run binds its own
    // values, a table rebuilt between two runs is the one written, a failed run leaves the text
    // usable, and more texts than are kept prepared all run right.
    void repeatedStatementsFollowEveryChange()
    {
        const QString insert = "INSERT INTO item (ID, NOME) VALUES (:ID, :NOME)";
        // Returns the number of rows the statement touched, so each call checks that exactly one
        // was written.
        auto run = [&](const QString& sql, int id, const QString& nome) {
            ParamList p;
            p.add("ID", FieldKind::Float).setValue(id);
            p.add("NOME", FieldKind::Text).setValue(nome);
            return connection_->execute(sql, &p);
        };
        // A missing row gives an empty QString, the value expected for the old rows once the table
        // is rebuilt.
        auto nomeOf = [&](int id) {
            Query q(*connection_, QStringLiteral("SELECT NOME FROM item WHERE ID = %1").arg(id));
            q.open();
            return q.isEmpty() ? QString() : q.field(0).asString();
        };
        for (int id = 100; id < 103; ++id) QCOMPARE(run(insert, id, QStringLiteral("N%1").arg(id)), 1);
        QCOMPARE(nomeOf(101), QStringLiteral("N101"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, run(insert, 100, "again"));   // the key exists
        QCOMPARE(run(insert, 103, "N103"), 1);

        connection_->execute("DROP TABLE item");
        // EXTRA now stands between ID and NOME, so the position of NOME has moved. The same insert
        // text must write to the new table by column name, not by anything remembered of the old
        // one.
        connection_->execute("CREATE TABLE item (ID NUMERIC PRIMARY KEY, EXTRA INTEGER, NOME VARCHAR(40) NOT NULL)");
        QCOMPARE(run(insert, 7, "depois"), 1);
        QCOMPARE(nomeOf(7), QStringLiteral("depois"));
        QCOMPARE(nomeOf(100), QString());

        // The condition compares a number with itself, so it changes the text 80 times but not the
        // result: each version updates row 7. Afterwards the insert from the start of the test
        // must still run.
        for (int i = 0; i < 80; ++i) {
            const QString update = QStringLiteral("UPDATE item SET NOME = :NOME WHERE ID = :ID AND %1 = %1").arg(i);
            QCOMPARE(run(update, 7, QStringLiteral("V%1").arg(i)), 1);
            QCOMPARE(nomeOf(7), QStringLiteral("V%1").arg(i));
        }
        QCOMPARE(run(insert, 8, "ainda"), 1);
        QCOMPARE(nomeOf(8), QStringLiteral("ainda"));
    }

    void parametersSurviveSqlChanges()
    {
        SqlDataset d(connection_.get());
        d.setSql({"SELECT * FROM (", "SELECT * FROM item WHERE QTD >= :minimo", ") t"});
        // The text says :minimo, so parameter names match in any case. With 6 as the minimum just
        // Picanha qualifies (QTD 10, 5 and null).
        d.param("MINIMO").setAsFloat(6);
        d.open();
        QCOMPARE(d.recordCount(), 1);
        // The sort marker and clause are appended as lines, the column quoted as the database
        // reported it; the parameter keeps kind and value.
        const QString nome = connection_->dialect().quoteIdentifier(d.fieldByName("NOME").sqlName());
        d.addSqlLine("/* Clausula ORDER BY */");
        d.addSqlLine("ORDER BY " + nome);
        // Changing the SQL closes the dataset; it has to be opened again to show the new order.
        // With the minimum lowered to 1, Picanha and Alcatra qualify, and Alcatra comes first by
        // name.
        QVERIFY(!d.isActive());
        QCOMPARE(d.param("minimo").kind(), FieldKind::Float);
        d.param("minimo").setAsFloat(1);
        d.open();
        QCOMPARE(d.fieldByName("NOME").asString(), QStringLiteral("Alcatra"));
        QCOMPARE(d.sql().size(), 5);
        // A parameter that the text no longer names is gone; an unbound one is refused clearly.
        d.setSql({"SELECT * FROM item WHERE NOME = :nome"});
        QVERIFY(!d.params().find("minimo"));
        // A cleared parameter is bound as null. In SQL no name equals null, so the query runs and
        // returns no row.
        d.params().at(0).clear();
        d.open();
        QVERIFY(d.isEmpty());
    }

    // The inserts make 10000 rows with IDs 10 to 10009, so the walk must meet 10003 with the
    // fixture's three. Comparing the sum as well as the count catches a batch read twice in place
    // of another.
    void readsLargeResultsLazily()
    {
        connection_->startTransaction();
        SqlDataset ins(connection_.get());
        ins.setSqlText("INSERT INTO item (ID, NOME, QTD) VALUES (:id, :nome, :qtd)");
        for (int i = 10; i < 10010; ++i) {
            ins.param("id").setAsFloat(i);
            ins.param("nome").setAsString(QStringLiteral("Item %1").arg(i));
            ins.param("qtd").setAsInteger(i % 7);
            ins.execSql();
        }
        connection_->commit();

        SqlDataset d(connection_.get());
        d.setSqlText("SELECT * FROM item ORDER BY ID");
        d.fetchSize = 100;
        d.open();
        // Opening loads a single batch; the rest comes as next() reaches the end of what is
        // loaded.
        QCOMPARE(d.loadedCount(), 100);
        QVERIFY(d.canFetchMore());
        int seen = 0;
        double sum = 0;
        for (d.first(); !d.eof(); d.next()) {
            ++seen;
            sum += d.fieldByName("ID").asFloat();
        }
        QCOMPARE(seen, 10003);
        QCOMPARE(sum, 1.0 + 2 + 3 + (10.0 + 10009) * 10000 / 2);
        QVERIFY(!d.canFetchMore());

        // Writing while a result is half read lets the result finish reading first: it shows the
        // rows as they were when it was opened.
        d.close();
        d.open();
        connection_->startTransaction();
        connection_->execute("DELETE FROM item WHERE ID >= 5000");
        connection_->rollback();
        QCOMPARE(d.recordCount(), 10003);
        // This row was among those deleted and rolled back while the list was half read.
        QVERIFY(d.locate("NOME", "Item 9999"));
        QCOMPARE(d.fieldByName("ID").asInteger(), 9999);
    }

    // Several results read side by side with other statements in between: each gets every row,
    // in its own order, whatever ran beside it.
    void interleavedResultsLoseNoRow()
    {
        addItems(1000);
        SqlDataset up(connection_.get()), down(connection_.get());
        up.setSqlText("SELECT ID, NOME FROM item ORDER BY ID");
        // Row 3 has no QTD, and a comparison with null would leave it out; the IS NULL part keeps
        // both lists at 1003 rows, so they can be compared with the same sum.
        down.setSqlText("SELECT ID FROM item WHERE QTD IS NULL OR QTD >= :zero ORDER BY ID DESC");
        down.param("zero").setAsInteger(0);
        for (SqlDataset* d : {&up, &down}) {
            d->fetchSize = 10;
            d->open();
        }
        up.first();
        down.first();
        double upSum = 0, downSum = 0;
        int upRows = 0, downRows = 0, lookups = 0;
        // Start values outside the range of IDs, 1 to 1009, so the first row passes the order
        // check in both directions. The strict comparison also catches a row delivered twice.
        double previousUp = -1, previousDown = 1e9;
        while (!up.eof() || !down.eof()) {
            if (!up.eof()) {
                const double id = up.fieldByName("ID").asFloat();
                QVERIFY(id > previousUp);
                previousUp = id;
                upSum += id;
                ++upRows;
                up.next();
            }
            if (!down.eof()) {
                const double id = down.fieldByName("ID").asFloat();
                QVERIFY(id < previousDown);
                previousDown = id;
                downSum += id;
                ++downRows;
                down.next();
            }
            // Both lists advance by one row each round, so this is true 143 times in 1003 rounds,
            // at 7, 14 and so on up to 1001.
            if ((upRows % 7) == 0) {
                // A lookup and a write beside the two half-read lists.
                Query lookup(*connection_, "SELECT NOME FROM item WHERE ID = :id");
                // Stays between 10 and 1009, IDs that addItems() created, so an empty lookup means
                // a lost result.
                lookup.param("id").setAsFloat(10 + upRows % 1000);
                lookup.open();
                QVERIFY(!lookup.isEmpty());
                connection_->execute("UPDATE item SET QTD = QTD WHERE ID = 1");
                ++lookups;
            }
        }
        QCOMPARE(upRows, 1003);
        QCOMPARE(downRows, 1003);
        QCOMPARE(upSum, itemSum(1000));
        QCOMPARE(downSum, itemSum(1000));
        QVERIFY(lookups > 100);
    }

    // Closing or refreshing a half-read list frees its result without reading the rest, and the
    // list reads afresh afterwards.
    void closingHalfReadResultFreesIt()
    {
        addItems(3000);
        SqlDataset d(connection_.get());
        d.setSqlText("SELECT * FROM item ORDER BY ID");
        d.fetchSize = 50;
        d.open();
        QCOMPARE(openServerCursors(), server_ ? 1 : 0);
        // Position 120 is the 121st row, which takes three batches of 50.
        d.moveTo(120);
        QCOMPARE(d.loadedCount(), 150);
        // The refresh reads the query anew up to the former position, and no further than the
        // batches this needs.
        d.refresh();
        QCOMPARE(d.currentRow(), 120);
        QCOMPARE(d.loadedCount(), 150);
        d.close();
        QCOMPARE(d.loadedCount(), 0);
        QCOMPARE(openServerCursors(), 0);
        connection_->execute("DELETE FROM item WHERE ID >= 100");
        d.open();
        d.last();
        // The fixture's 3 and the 90 items from 10 to 99 are left.
        QCOMPARE(d.recordCount(), 93);
        // A result read to its end frees its cursor by itself, without close().
        QCOMPARE(openServerCursors(), 0);
    }

    // A list opened inside a transaction: after a commit it reads on to its end; after a
    // rollback it either reads every row or says that it cannot, never ends early as if complete.
    void resultOpenedInsideTransaction_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit") << true;
        QTest::newRow("rollback") << false;
    }
    // With 10 rows loaded out of 1003, the transaction the list was opened in ends under it.
    // Commit must lead to a full read on both engines; rollback does so on the embedded database,
    // while the server's list must raise an error.
    void resultOpenedInsideTransaction()
    {
        QFETCH(bool, commit);
        addItems(1000);
        connection_->startTransaction();
        connection_->execute("UPDATE item SET QTD = 100 WHERE ID = 2");
        SqlDataset d(connection_.get());
        d.setSqlText("SELECT ID, QTD FROM item ORDER BY ID");
        d.fetchSize = 10;
        d.open();
        QCOMPARE(d.fieldByName("ID").asInteger(), 1);
        d.next();
        QCOMPARE(d.fieldByName("QTD").asInteger(), 100);   // sees its own transaction
        if (commit) connection_->commit();
        else connection_->rollback();
        QVERIFY(!connection_->inTransaction());

        int rows = 0;
        bool refused = false;
        try {
            // Starts over from the first row, so the count covers the batch loaded before the
            // transaction ended as well.
            for (d.first(); !d.eof(); d.next()) ++rows;
        } catch (const Error&) {
            refused = true;
        }
        if (commit || !server_) {
            QVERIFY(!refused);
            QCOMPARE(rows, 1003);
        } else {
            // The server dropped the cursor with the transaction that declared it.
            QVERIFY(refused);
            // The first batch stays loaded; the failed fetch adds nothing to it.
            QCOMPARE(d.loadedCount(), 10);
        }
        QVERIFY(!d.canFetchMore() || commit);
        // The connection goes on working, without any transaction left over.
        QCOMPARE(connection_->execute("UPDATE item SET QTD = 1 WHERE ID = 3"), 1);
        QVERIFY(!connection_->inTransaction());
        QCOMPARE(openServerCursors(), 0);
    }

    // A transaction the host began on the shared connection is seen: a failing step inside it
    // undoes only its own work and leaves the host's transaction running.
    void seesTheHostsTransaction()
    {
        QVERIFY(!connection_->inTransaction());
        QVERIFY(db_.transaction());
        QVERIFY(connection_->inTransaction());
        QSqlQuery host(db_);
        QVERIFY(host.exec("UPDATE item SET QTD = 42 WHERE ID = 1"));
        // The duplicate key throws before scope.commit() is reached, so leaving the block undoes
        // the change to row 2 as well. The lambda is called on the spot to keep the scope's end
        // inside the check.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, [&] {
            TransactionScope scope(*connection_);
            connection_->execute("UPDATE item SET QTD = 43 WHERE ID = 2");
            connection_->execute("INSERT INTO item (ID, NOME) VALUES (1, 'Duplicado')");
            scope.commit();
        }());
        QVERIFY(connection_->inTransaction());
        QCOMPARE(column("SELECT QTD FROM item WHERE ID = 1").toInt(), 42);
        QVERIFY(column("SELECT QTD FROM item WHERE ID = 2").toInt() != 43);
        // The host's own call ends the transaction and takes back the 42, which shows that the
        // failed scope had neither committed nor ended it.
        QVERIFY(db_.rollback());
        QVERIFY(!connection_->inTransaction());
        QCOMPARE(column("SELECT QTD FROM item WHERE ID = 1").toInt(), 10);

        // A plain BEGIN through Qt counts as well.
        QVERIFY(host.exec("BEGIN"));
        QVERIFY(connection_->inTransaction());
        QVERIFY(host.exec("COMMIT"));
        QVERIFY(!connection_->inTransaction());
    }

    void displayFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // The kinds travel through the data table as plain integers and are cast back in the test.
        const int f = int(FieldKind::Float), i = int(FieldKind::Integer), d = int(FieldKind::DateTime);
        QTest::newRow("two decimals") << QVariant(5.8) << f << "0.00" << "5,80";
        // The format is written with English separators, a comma for groups and a point for
        // decimals; the output uses the locale's. 12345.6789 is rounded to three decimals and
        // becomes 12.345,679.
        QTest::newRow("grouped three decimals") << QVariant(12345.6789) << f << "#,##0.000" << "12.345,679";
        QTest::newRow("count with prefix") << QVariant(qint64(1234)) << i << "Total:,0" << "Total:1.234";
        QTest::newRow("no format keeps integers whole") << QVariant(7.0) << f << "" << "7";
        QTest::newRow("no format fraction") << QVariant(0.25) << f << "" << "0,25";
        QTest::newRow("date") << QVariant(QDateTime(QDate(2026, 3, 9), QTime(14, 5)))
                              << d << "dd/mm/yyyy" << "09/03/2026";
        // Minutes are written nn in these formats, because mm stands for the month.
        QTest::newRow("date and minutes") << QVariant(QDateTime(QDate(2026, 3, 9), QTime(14, 5)))
                                          << d << "dd/mm/yyyy hh:nn" << "09/03/2026 14:05";
        QTest::newRow("null") << QVariant() << f << "0.00" << "";
    }
    void displayFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(int, kind);
        QFETCH(QString, format);
        QFETCH(QString, text);
        // The regional separators of a Brazilian workstation.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE(formatValue(value, static_cast<FieldKind>(kind), format), text);
        // The default locale belongs to the whole process, so it is set back for the tests that
        // run afterwards.
        QLocale::setDefault(QLocale::c());
    }

    void dataSourceFollowsItsDataset()
    {
        auto list = itemDataset();
        auto other = itemDataset();
        // Declared after both datasets, so it is destroyed before either of them.
        DataSource source(list.get());
        QSignalSpy records(&source, &DataSource::recordChanged);
        QSignalSpy states(&source, &DataSource::stateChanged);
        QSignalSpy fields(&source, &DataSource::fieldChanged);
        list->next();
        QCOMPARE(records.count(), 1);
        list->edit();
        list->fieldByName("QTD").setAsInteger(3);
        // Writing a field raises fieldChanged, with the field's index, and no further state change
        // beside the one from edit().
        QCOMPARE(states.count(), 1);
        QCOMPARE(fields.count(), 1);
        QCOMPARE(fields.first().first().toInt(), list->fieldByName("QTD").index());
        list->cancel();
        // Swapping the dataset moves every listener along; the old one is no longer heard.
        source.setDataset(other.get());
        // Cleared after the swap, so the counts below hold just what the two next() calls cause.
        records.clear();
        list->next();
        QCOMPARE(records.count(), 0);
        other->next();
        QCOMPARE(records.count(), 1);
    }

    void memoryTableHasTheSameInterface()
    {
        MemoryTable t;
        t.addFieldDef("ID", FieldKind::Float);
        t.addFieldDef("SIGLA", FieldKind::Text, 5);
        t.addFieldDef("PERMITIR", FieldKind::Integer);
        QVERIFY_THROWS_EXCEPTION(Error, t.open() ; t.addFieldDef("X", FieldKind::Text));
        t.close();
        t.createDataset();
        QVERIFY(t.isEmpty());
        for (int i = 1; i <= 3; ++i) {
            t.append();
            t.fieldByName("ID").setAsFloat(i);
            // ORIGEM1 has seven characters and the field takes five, so the value is cut without
            // an error. All three records end up with ORIGE.
            t.fieldByName("SIGLA").setAsString(QStringLiteral("ORIGEM%1").arg(i));
            // The text is converted to the field's kind when it is set, and is read back as an
            // integer.
            t.fieldByName("PERMITIR").setAsString("1");
            t.post();
        }
        QCOMPARE(t.recordCount(), 3);
        t.first();
        QCOMPARE(t.fieldByName("SIGLA").asString(), QStringLiteral("ORIGE"));   // size limit
        QCOMPARE(t.fieldByName("PERMITIR").value().metaType().id(), QMetaType::LongLong);
        t.next();
        const Bookmark b = t.bookmark();
        t.last();
        t.gotoBookmark(b);
        QCOMPARE(t.fieldByName("ID").asInteger(), 2);
        t.edit();
        // A text that is no number is refused by a numeric field, in contrast to the overlong text
        // above.
        QVERIFY_THROWS_EXCEPTION(Error, t.fieldByName("ID").setAsString("doze"));
        t.cancel();
        t.emptyDataset();
        QVERIFY(t.isActive());
        QCOMPARE(t.recordCount(), 0);
        // Emptying keeps the table open but removes the row the bookmark stood for, and the
        // bookmark must say so.
        QVERIFY(!t.bookmarkValid(b));
    }
};

KALVO_TEST_SUITE_GUILESS(DatasetTest)

} // namespace tst_dataset

#include "tst_dataset.moc"
