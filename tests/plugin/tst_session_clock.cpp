// The clocks of a workstation and a server that keep different time zones: the workstation keeps
// Manaus time (UTC-4, the whole run); the host's session on the server keeps Tokyo time (UTC+9).
// The modal call opens; the server time, the deactivation stamp it gives and the change-log
// dates are the workstation's wall time; only a server clock that really reads another time is
// refused, in the session's language. On the embedded database the server is this process.
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "data_module.h"
#include "db/embedded_database.h"
#include "db/sqlite_util.h"
#include "library_application.h"
#include "session_time_zone.h"
#include "shared_routines.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_destino_abate.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>
#include <ctime>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_session_clock {

using namespace kalvo;
using kalvo::plugin::LibraryApplication;
using kalvo::test::ScopedConnection;

namespace {

constexpr char kWorkstationZone[] = "America/Manaus";

// The host's side: its own connection to a fresh database, without the library.
struct HostSession {
    QTemporaryDir dir;
    std::unique_ptr<test::ServerDatabase> server;
    ScopedConnection connection;

    HostSession()
    {
        const QString name = ScopedConnection::uniqueName("host-");
        if (test::onPostgres()) {
            server = std::make_unique<test::ServerDatabase>(test::serverTemplate());
            connection.adopt(server->connect(name));
        } else {
            db::EmbeddedOptions options;
            options.folder = dir.filePath("db");
            connection.adopt(db::openEmbedded(options, name));
        }
    }
    QSqlDatabase& db() { return connection.get(); }
    void exec(const QString& sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql)) QFAIL(qPrintable(sql + ": " + q.lastError().text()));
    }
    // The host's session keeps another zone than the workstation (on the server).
    void keepTokyoTime()
    {
        if (server) exec("SET TIME ZONE 'Asia/Tokyo'");
    }
};

bool closeToNow(const QDateTime& t)
{
    return qAbs(t.secsTo(QDateTime::currentDateTime())) <= 60;
}

// Runs a modal call; true when the list window came up (it is closed at once).
bool modalListShown(LibraryApplication& app)
{
    bool shown = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* list = qobject_cast<TF_DestinoAbate*>(QApplication::activeModalWidget())) {
            shown = true;
            list->close();
        }
    });
    closer.start();
    app.Ex_F_DestinoAbate(true);
    return shown;
}

} // namespace

class SessionClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theModalCallOpensWhateverZoneTheServerKeeps()
    {
        HostSession host;
        host.keepTokyoTime();
        LibraryApplication app;
        app.DBSync(&host.db());
        ui::MessageScript messages;
        QVERIFY(modalListShown(app));
        QCOMPARE(messages.shown().size(), 0);
    }

    // What the screens stamp a deactivation with, and what the database's trigger writes into the
    // change log, are the wall time of the workstation.
    void stampsAreTheWorkstationsWallTime()
    {
        HostSession host;
        host.keepTokyoTime();
        LibraryApplication app;
        app.DBSync(&host.db());
        const QDateTime server = plugin::DataHoraServidor();
        QVERIFY2(closeToNow(server), qPrintable(server.toString(Qt::ISODate)));

        auto& connection = plugin::Data_Base();
        connection.execute("UPDATE kalvo_pec.sigla_ident_rastreabilidade SET identificacao_sigla = 'RELOGIO' "
                           "WHERE id_sigla_ident_rastreabilidade = "
                           "(SELECT MIN(id_sigla_ident_rastreabilidade) FROM kalvo_pec.sigla_ident_rastreabilidade)");
        data::Query log(connection, "SELECT MAX(data_alteracao) AS QUANDO FROM kalvo.parametro_log "
                                    "WHERE valor_atual = 'RELOGIO'");
        log.open();
        const QDateTime logged = log.fieldByName("QUANDO").asDateTime();
        QVERIFY2(closeToNow(logged), qPrintable(logged.toString(Qt::ISODate)));
    }

    // A server clock that reads another time is refused, in the language of the session. On the
    // server the host's session goes back to Tokyo time after DBSync (the server's wall time then
    // reads 13 hours ahead); on the embedded database the server's time is made to read 5 hours
    // ahead.
    void aClockThatReadsAnotherTimeIsRefusedInTheSessionsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("warning");
        QTest::newRow("portuguese") << "1" << QString::fromUtf8("Data/hora do servidor é muito diferente do computador local.");
        QTest::newRow("spanish") << "2" << "La fecha/hora del servidor es muy diferente de la de la computadora local.";
        QTest::newRow("english") << "3" << "The server date/time is very different from the local computer's.";
    }
    void aClockThatReadsAnotherTimeIsRefusedInTheSessionsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, warning);
        HostSession host;
        QSqlQuery row(host.db());
        QVERIFY(row.prepare("INSERT INTO kalvo.kalvo_session (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', ?, 1)"));
        row.addBindValue(language);
        QVERIFY(row.exec());
        LibraryApplication app;
        app.DBSync(&host.db());
        if (host.server) {
            host.keepTokyoTime();
        } else {
            const int rc = sqlite3_create_function(
                db::sqlite::nativeHandle(host.db()), "strftime", 3, SQLITE_UTF8, nullptr,
                [](sqlite3_context* context, int, sqlite3_value**) {
                    const QByteArray ahead = QDateTime::currentDateTime().addSecs(5 * 3600).toString("yyyy-MM-dd HH:mm:ss").toUtf8();
                    sqlite3_result_text(context, ahead.constData(), int(ahead.size()), SQLITE_TRANSIENT);
                },
                nullptr, nullptr);
            QCOMPARE(rc, SQLITE_OK);
        }
        ui::MessageScript messages;
        QVERIFY(!modalListShown(app));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().style, ui::MessageScript::Style::Advertencia);
        QCOMPARE(messages.shown().first().text, warning);
        QVERIFY(!app.F_DestinoAbate);
    }

    // The offsets a server takes when it does not know the workstation's zone by name.
    void posixTimeZoneOfAnOffset_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("zone");
        QTest::newRow("Manaus") << -4 * 3600 << "<-04>+04";
        QTest::newRow("UTC") << 0 << "<+00>-00";
        QTest::newRow("India") << 5 * 3600 + 1800 << "<+0530>-05:30";
        QTest::newRow("Newfoundland") << -(3 * 3600 + 1800) << "<-0330>+03:30";
        QTest::newRow("Kiribati") << 14 * 3600 << "<+14>-14";
    }
    void posixTimeZoneOfAnOffset()
    {
        QFETCH(int, offset);
        QFETCH(QString, zone);
        QCOMPARE(plugin::posixTimeZone(offset), zone);
        if (!test::onPostgres()) return;
        HostSession host;
        QSqlQuery q(host.db());
        QVERIFY(q.prepare("SELECT set_config('TimeZone', ?, false), EXTRACT(TIMEZONE FROM now())"));
        q.addBindValue(zone);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(1).toInt(), offset);
    }

    // The host's session is the host's: the library takes the workstation's zone for its own work
    // and gives the session its zone back when it lets go of it, at LibExit or at a second DBSync.
    void theHostsSessionGetsItsZoneBack()
    {
        if (!test::onPostgres()) QSKIP("the embedded database has no session zone");
        HostSession host;
        host.keepTokyoTime();
        auto zone = [&host] {
            QSqlQuery q(host.db());
            return q.exec("SELECT current_setting('TimeZone')") && q.next() ? q.value(0).toString() : QString();
        };
        LibraryApplication app;
        app.DBSync(&host.db());
        QCOMPARE(zone(), QString(kWorkstationZone));
        app.DBSync(&host.db());
        QCOMPARE(zone(), QString(kWorkstationZone));
        app.LibExit();
        QCOMPARE(zone(), QStringLiteral("Asia/Tokyo"));
    }

    // A workstation zone the server does not know by name: the session takes its offset, and
    // DBSync goes on.
    void aZoneTheServerDoesNotKnowGivesItsOffset()
    {
        if (!test::onPostgres()) QSKIP("the embedded database has no session zone");
        HostSession host;
        host.keepTokyoTime();
        qputenv("TZ", "Kalvo/Nenhum");   // no such zone: the C library keeps UTC
        tzset();
        const auto restore = qScopeGuard([] {
            qputenv("TZ", kWorkstationZone);
            tzset();
        });
        LibraryApplication app;
        app.DBSync(&host.db());
        QSqlQuery q(host.db());
        QVERIFY(q.exec("SELECT EXTRACT(TIMEZONE FROM now())") && q.next());
        QCOMPARE(q.value(0).toInt(), QDateTime::currentDateTime().offsetFromUtc());
        QVERIFY(closeToNow(plugin::DataHoraServidor()));
    }
};

int runSessionClock(int argc, char** argv)
{
    qputenv("TZ", kWorkstationZone);
    tzset();
    QApplication app(argc, argv);
    SessionClockTest test;
    return QTest::qExec(&test, argc, argv);
}
KALVO_TEST_SUITE_MAIN(runSessionClock)

} // namespace tst_session_clock

#include "tst_session_clock.moc"
