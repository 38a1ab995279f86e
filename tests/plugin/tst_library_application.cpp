// The library's boundary: what DBSync makes of the session rows, the windows of modal and
// modeless calls, the clock check and LibExit.
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "data_module.h"
#include "db/embedded_database.h"
#include "db/sqlite_util.h"
#include "library_application.h"
#include "suite_main.h"
#include "tf_destino_abate.h"
#include "tf_destino_abate_detalhe.h"
#include "tf_erro.h"
#include "tf_pesquisa_global.h"
#include <QAbstractButton>
#include <QApplication>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>
#include <algorithm>
#include <optional>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_library_application {

using namespace kalvo;
using kalvo::plugin::LibraryApplication;

namespace {

// The host's side: its own connection to a fresh embedded database.
struct HostDatabase {
    QTemporaryDir dir;
    QString name = QStringLiteral("host-%1").arg(reinterpret_cast<quintptr>(this));
    QSqlDatabase db;
    // rolePassword: the database carries the role KALVO_USER under that password.
    explicit HostDatabase(const std::optional<QString>& rolePassword = std::nullopt)
    {
        db::EmbeddedOptions options;
        options.folder = dir.filePath("db");
        options.rolePassword = rolePassword;
        db = db::openEmbedded(options, name);
    }
    ~HostDatabase()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    void writeSession(const QList<QPair<QString, QVariant>>& rows)
    {
        QSqlQuery q(db);
        int order = 0;
        for (const auto& [name, value] : rows) {
            q.prepare("INSERT INTO kalvo.kalvo_session (NAME, C_VALUE, N_VALUE) VALUES (?, ?, ?)");
            q.addBindValue(name);
            q.addBindValue(value);
            q.addBindValue(++order);
            QVERIFY(q.exec());
        }
    }
    int sessionRows()
    {
        QSqlQuery q(db);
        q.exec("SELECT COUNT(*) FROM kalvo.kalvo_session");
        q.next();
        return q.value(0).toInt();
    }
};

// Closes the next modal window as soon as it is on screen.
void closeNextModal()
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            w->close();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace

class LibraryApplicationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadCreatesTheGlobalsAndLibExitFreesThem()
    {
        LibraryApplication app;
        QVERIFY(app.F_PesquisaGlobal2 && app.F_PesquisaGlobal5 && app.F_PesquisaGlobal5Report && app.F_Erro);
        QVERIFY(plugin::DataModule_Library());
        // LibExit without a DBSync frees the objects normally; the multi-select lookup stays for
        // the unload.
        app.LibExit();
        QVERIFY(!app.F_PesquisaGlobal2 && !app.F_PesquisaGlobal5 && !app.F_Erro);
        QVERIFY(app.F_PesquisaGlobal5Report);
        QVERIFY(!plugin::DataModule_Library());
        QVERIFY_THROWS_EXCEPTION(Error, app.DBSync(&app));
    }

    void dbSyncTakesTheSessionParameters_data()
    {
        QTest::addColumn<QVariant>("language");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing") << QVariant() << 1;
        QTest::newRow("empty") << QVariant("") << 1;
        QTest::newRow("not a number") << QVariant("abc") << 1;
        QTest::newRow("fraction") << QVariant("2.5") << 1;
        QTest::newRow("spanish") << QVariant("2") << 2;
        QTest::newRow("english") << QVariant("3") << 3;
    }
    void dbSyncTakesTheSessionParameters()
    {
        QFETCH(QVariant, language);
        QFETCH(int, expected);
        HostDatabase host;
        QList<QPair<QString, QVariant>> rows = {{"*BDE*DEFAULT COMPANY", "2"}};
        if (language.isValid()) rows.append({"*BDE*LANGUAGE", language});
        host.writeSession(rows);
        host.writeSession({{"OUTRO", "fica"}});

        LibraryApplication app;
        app.DBSync(&host.db);
        auto& module = *plugin::DataModule_Library();
        QStringList expectedLines = {"DEFAULT COMPANY=2"};
        if (language.isValid()) expectedLines << "LANGUAGE=" + language.toString();
        QCOMPARE(module.Database1.params(), expectedLines);
        QCOMPARE(module.siLangDispatcher_Main.activeLanguage(), expected);
        QCOMPARE(host.sessionRows(), 1);        // only the "*BDE*" rows go
        QVERIFY(module.Database1.isBorrowed());
        app.LibExit();
        QVERIFY(host.db.isOpen());              // the host's connection stays open
    }

    void languageReachesTheWindows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("exitCaption");
        QTest::newRow("portuguese") << "1" << "&Sair";
        QTest::newRow("spanish") << "2" << "&Salir";
        QTest::newRow("english") << "3" << "E&xit";
    }
    void languageReachesTheWindows()
    {
        QFETCH(QString, language);
        QFETCH(QString, exitCaption);
        HostDatabase host;
        LibraryApplication app;
        host.writeSession({{"*BDE*LANGUAGE", language}});
        app.DBSync(&host.db);
        app.Ex_F_DestinoAbate(false);
        auto* sair = app.F_DestinoAbate->findChild<QAbstractButton*>("B_Sair");
        QVERIFY(sair);
        QCOMPARE(sair->text(), exitCaption);
        // Switching back at run time reaches the open window too.
        plugin::DataModule_Library()->siLangDispatcher_Main.setActiveLanguage(1);
        QTRY_COMPARE(sair->text(), QStringLiteral("&Sair"));
    }

    void dbSyncWithoutRowsGivesAnEmptyListAndPortuguese()
    {
        HostDatabase host;
        LibraryApplication app;
        plugin::DataModule_Library()->siLangDispatcher_Main.setActiveLanguage(3);
        app.DBSync(&host.db);
        QVERIFY(plugin::DataModule_Library()->Database1.params().isEmpty());
        QCOMPARE(plugin::DataModule_Library()->siLangDispatcher_Main.activeLanguage(), 1);
    }

    void dbSyncFailureReachesTheCaller()
    {
        HostDatabase host;
        QSqlQuery(host.db).exec("DROP VIEW kalvo.kalvo_session");
        LibraryApplication app;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, app.DBSync(&host.db));
        // The handle is kept, the parameters are not replaced.
        auto& connection = plugin::DataModule_Library()->Database1;
        QVERIFY(connection.isAttached());
        QCOMPARE(connection.paramValue("DEFAULT COMPANY"), QStringLiteral("1"));
    }

    void modalCallsCreateAndFreeTheirOwnWindow()
    {
        HostDatabase host;
        LibraryApplication app;
        app.DBSync(&host.db);
        for (int call = 0; call < 2; ++call) {
            QPointer<TF_DestinoAbate> seen;
            QTimer::singleShot(0, [&] { seen = app.F_DestinoAbate; });
            closeNextModal();
            app.Ex_F_DestinoAbate(true);
            QVERIFY(!app.F_DestinoAbate);
            QVERIFY(!seen);     // freed at the end of the call
        }
    }

    void modelessCallsLeaveTheirWindowsAliveUntilClosed()
    {
        HostDatabase host;
        LibraryApplication app;
        app.DBSync(&host.db);
        app.Ex_F_DestinoAbate(false);
        QPointer<TF_DestinoAbate> first = app.F_DestinoAbate;
        app.Ex_F_DestinoAbate(false);
        QPointer<TF_DestinoAbate> second = app.F_DestinoAbate;
        QVERIFY(first && second && first != second);
        QVERIFY(first->isVisible() && second->isVisible());
        QVERIFY(second->MainTable.isActive());
        // A second DBSync closes the datasets of the windows that are still open.
        app.DBSync(&host.db);
        QVERIFY(!first->MainTable.isActive() && !second->MainTable.isActive());
        // A window closed is freed, with its detail window; the variable keeps naming the last
        // one while it lives.
        QPointer<QWidget> firstDetail = first->findChild<TF_DestinoAbateDetalhe*>();
        QVERIFY(firstDetail);
        first->close();
        QTRY_VERIFY(!first && !firstDetail);
        QCOMPARE(app.F_DestinoAbate.data(), second.data());
        second->B_Sair->click();
        QTRY_VERIFY(!second);
        QVERIFY(!app.F_DestinoAbate);
        app.LibExit();
    }

    // On the embedded database a list that is read only in part keeps a read lock on its file,
    // which stops every other workstation's commit. Closed, it lets go at once.
    void aClosedModelessListHoldsNoLock()
    {
        HostDatabase host;
        // More destinations than a list reads at first.
        QVERIFY(QSqlQuery(host.db).exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO kalvo_pec.destino_abate (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, ATIVO) "
            "SELECT 900000 + i, 'L' || i, 'Lista ' || i, 'D', 1 FROM n"));
        LibraryApplication app;
        app.DBSync(&host.db);
        for (int call = 0; call < 2; ++call) app.Ex_F_DestinoAbate(false);

        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other-workstation");
        other.setDatabaseName(host.dir.filePath("db/kalvo_pec.db"));
        other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        QVERIFY(other.open());
        const auto closeOther = qScopeGuard([&other] {
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase("other-workstation");
        });
        const auto commitsAtOnce = [&other] {
            QSqlQuery q(other);
            const bool committed = q.exec("BEGIN IMMEDIATE")
                                   && q.exec("UPDATE destino_abate SET descricao = descricao WHERE id_destino_abate = 900001")
                                   && q.exec("COMMIT");
            if (!committed) q.exec("ROLLBACK");
            return committed;
        };
        QVERIFY(!commitsAtOnce());   // the lists hold their file

        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows)
            if (auto* list = qobject_cast<TF_DestinoAbate*>(w)) list->close();
        QTRY_VERIFY(!app.F_DestinoAbate);
        const QWidgetList after = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(after.begin(), after.end(), [](QWidget* w) { return qobject_cast<TF_DestinoAbate*>(w) != nullptr; }));
        QVERIFY(commitsAtOnce());
        app.LibExit();
    }

    void serverTimeFailureStopsTheCall()
    {
        LibraryApplication app;   // never attached, and nowhere to connect to
        QVERIFY_THROWS_EXCEPTION(Error, app.Ex_F_DestinoAbate(false));
        QVERIFY_THROWS_EXCEPTION(Error, app.Ex_F_DestinoAbate(true));
        QVERIFY(!app.F_DestinoAbate);
    }

    // The time is read before the window is made: a database that fails then leaves no hidden
    // window behind in either mode.
    void serverTimeFailureLeavesNoWindow_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modeless") << false;
        QTest::newRow("modal") << true;
    }
    void serverTimeFailureLeavesNoWindow()
    {
        QFETCH(bool, modal);
        HostDatabase host;
        LibraryApplication app;
        app.DBSync(&host.db);
        // Only the server-time statement calls strftime with three arguments; this one fails.
        const int rc = sqlite3_create_function(
            db::sqlite::nativeHandle(host.db), "strftime", 3, SQLITE_UTF8, nullptr,
            [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_error(context, "relógio indisponível", -1); },
            nullptr, nullptr);
        QCOMPARE(rc, SQLITE_OK);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, app.Ex_F_DestinoAbate(modal));
        QVERIFY(!app.F_DestinoAbate);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(),
                             [](QWidget* w) { return qobject_cast<TF_DestinoAbate*>(w) != nullptr; }));
    }

    void clocksAgreeWithinThreeHours_data()
    {
        QTest::addColumn<int>("serverAheadSeconds");
        QTest::addColumn<bool>("agree");
        QTest::newRow("same") << 0 << true;
        QTest::newRow("3h ahead") << 3 * 3600 << true;
        QTest::newRow("3h behind") << -3 * 3600 << true;
        QTest::newRow("3h1s ahead") << 3 * 3600 + 1 << false;
        QTest::newRow("3h1s behind") << -3 * 3600 - 1 << false;
        QTest::newRow("5h") << 5 * 3600 << false;
    }
    void clocksAgreeWithinThreeHours()
    {
        QFETCH(int, serverAheadSeconds);
        QFETCH(bool, agree);
        // The local clock has milliseconds, the server's does not: they must not tip the balance.
        const QDateTime local(QDate(2026, 12, 15), QTime(10, 0, 0, 700));
        const QDateTime server = QDateTime(QDate(2026, 12, 15), QTime(10, 0)).addSecs(serverAheadSeconds);
        QCOMPARE(plugin::ClocksAgree(server, local), agree);
    }

    // A statement before DBSync connects through the installation's settings and prepares the
    // session: the role, and DEFAULT COMPANY current. (Without the role password it is refused
    // and closed again: tst_data_module.)
    void ownConnectionBeforeDbSync()
    {
        const QByteArray password = "TESTE-PAPEL-4K8M2Q";
        qputenv("KALVO_ROLE_PASSWORD", password);
        const auto restore = qScopeGuard([] { qunsetenv("KALVO_ROLE_PASSWORD"); });
        HostDatabase host(QString::fromLatin1(password));
        LibraryApplication app;
        auto& connection = plugin::DataModule_Library()->Database1;
        QStringList params = connection.params();
        params.replaceInStrings(QRegularExpression("^SERVER NAME=.*"), "SERVER NAME=" + host.dir.filePath("db"));
        params.replaceInStrings(QRegularExpression("^DEFAULT COMPANY=.*"), "DEFAULT COMPANY=2");
        connection.setParams(params);
        data::Query q(connection, "SELECT pkg_kalvo_get_empresa() AS EMPRESA, kalvo_session_role() AS PAPEL");
        q.open();
        QCOMPARE(q.fieldByName("EMPRESA").asInteger(), 2);
        QCOMPARE(q.fieldByName("PAPEL").asString(), QStringLiteral("KALVO_USER"));
        QVERIFY(connection.isAttached() && !connection.isBorrowed());
    }
};

KALVO_TEST_SUITE(LibraryApplicationTest)

} // namespace tst_library_application

#include "tst_library_application.moc"
