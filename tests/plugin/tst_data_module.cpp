// The data module: session parameters, the preparation of a session the component opens by
// itself, the company, the grid translations and the module's lifetime.
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "data/sql_parameters.h"
#include "data_module.h"
#include "own_connection.h"
#include "db/role_password.h"
#include "suite_main.h"
#include "test_session.h"
#include "session_parameters.h"
#include "shared_routines.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_data_module {

using kalvo::plugin::TDataModule_Library;
using kalvo::test::EmbeddedSession;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // Both the presence and the value are read before the body changes anything. qgetenv() gives
    // an empty array for an unset variable as well as for an empty one, so had_ is what lets the
    // destructor tell the two apart.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)),
                                                           old_(qgetenv(name))
    {
        // A null array removes the variable, while an empty one that is not null goes to
        // qputenv(). The data rows use QByteArray() for "not configured".
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass constants.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Shaped like an installation's role password; made up for these tests.
const QByteArray kRolePassword = "TEIQM0P1Z9Y5W5T2R1Z2U0I9O6J2N";

// Connects the way the component does by itself: a new connection to the same database, whose
// kalvo_set_role() checks the password against the role the database was created with.
kalvo::data::Connection::Connector ownConnector(const QString& serverName)
{
    // The server name is captured by value because the connector runs later, when the component
    // first needs a connection. The list handed to it is ignored, so the "SERVER NAME=x" of a data
    // row cannot lead the test to another database.
    return [serverName](const QStringList&) {
        return kalvo::plugin::openOwnConnection({QStringLiteral("SERVER NAME=") + serverName});
    };
}

// The role the session of the module's connection has enabled; null while none.
QVariant sessionRole(kalvo::data::Connection& connection)
{
    kalvo::data::Query q(connection, QStringLiteral("SELECT kalvo_session_role()"));
    q.open();
    // A null field is turned into a null QVariant, not an empty string, so that "no role enabled"
    // stays distinct from a role name in the comparisons.
    return q.field(0).isNull() ? QVariant() : QVariant(q.field(0).asString());
}

} // namespace

// QtTest runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending.
class tst_DataModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionParametersAreReadInOrderAndDeleted();
    void sessionParametersWithoutRows();
    void sessionParameterHelpers();
    void ownConnectionPreparesTheSession_data();
    void ownConnectionPreparesTheSession();
    void ownConnectionRefused_data();
    void ownConnectionRefused();
    void rolePasswordSources();
    void roleStatementKeepsThePasswordOutOfTheText();
    void rolePasswordStaysOutOfTheServerLog();
    void setEmpresaMakesTheCompanyCurrent();
    void lifetimeAndAccessors();
    void gridTranslationsBesideTheHost();
};

void tst_DataModule::sessionParametersAreReadInOrderAndDeleted()
{
    EmbeddedSession s;
    const QString insert = QStringLiteral("INSERT INTO kalvo.kalvo_session (name, c_value, n_value) VALUES (:p1, :p2, :p3)");
    // The rows go in with n_value 20 before 10, so the expected order can only come from sorting
    // by n_value, not from the order of insertion.
    s.exec(insert, {"*BDE*LANGUAGE", "3", 20});
    s.exec(insert, {"*BDE*SERVER NAME", "srv", 10});
    // The marker is removed wherever it stands in the name, not just at the front: this row gives
    // X, and the next one, *BDE*A*BDE*B*BDE*, gives AB.
    s.exec(insert, {"*BDE*X*BDE*", "v", 30});
    s.exec(insert, {"*BDE*A*BDE*B*BDE*", "ab", 40});
    // A null value still yields a line, "EMPTY=", with nothing after the equals sign.
    s.exec(insert, {"*BDE*EMPTY", QVariant(), 50});
    // A row without an order number must come last. SQLite sorts nulls first by default and
    // PostgreSQL last, so the reading has to settle this itself to give the same text on both.
    s.exec(insert, {"*BDE*UNORDERED", "u", QVariant()});
    // The prefix is matched with regard to case, which a plain LIKE in SQLite would not do. The
    // row after it has the marker in the middle of the name, which does not count either.
    s.exec(insert, {"*bde*LOWER", "not ours", 1});
    s.exec(insert, {"OTHER*BDE*", "not ours either", 2});

    QCOMPARE(kalvo::plugin::LeParametrosSessao(),
             QStringLiteral("SERVER NAME=srv\r\nLANGUAGE=3\r\nX=v\r\nAB=ab\r\nEMPTY=\r\nUNORDERED=u\r\n"));

    // Reading consumes the parameters: the six matching rows are gone, and the two that did not
    // match must survive untouched.
    kalvo::data::Query left(s.connection(), QStringLiteral("SELECT name FROM kalvo.kalvo_session ORDER BY n_value"));
    left.open();
    QStringList names;
    for (; !left.eof(); left.next()) names << left.field(0).asString();
    QCOMPARE(names, (QStringList{"*bde*LOWER", "OTHER*BDE*"}));
}

void tst_DataModule::sessionParametersWithoutRows()
{
    EmbeddedSession s;
    s.exec(QStringLiteral("INSERT INTO kalvo.kalvo_session (name, c_value, n_value) VALUES ('HOST', 'x', 1)"));
    // With no matching row the result is empty text, without even a line break, and the unrelated
    // HOST row is still there afterwards.
    QCOMPARE(kalvo::plugin::LeParametrosSessao(), QString());
    kalvo::data::Query left(s.connection(), QStringLiteral("SELECT count(*) FROM kalvo.kalvo_session"));
    left.open();
    QCOMPARE(left.field(0).asInteger(), 1);
}

void tst_DataModule::sessionParameterHelpers()
{
    // The line break after the last parameter must not produce an extra empty entry, while a
    // parameter with an empty value is kept as "X=".
    QCOMPARE(kalvo::plugin::sessionParameterLines(QStringLiteral("LANGUAGE=3\r\nX=\r\n")),
             (QStringList{"LANGUAGE=3", "X="}));
    QCOMPARE(kalvo::plugin::sessionParameterLines(QString()), QStringList());
    QCOMPARE(kalvo::plugin::languageParameter(QStringLiteral("3")), 3);
    QCOMPARE(kalvo::plugin::languageParameter(QString()), 1);
    // Text that is not a whole number falls back to language 1; "2.5" is not cut down to 2.
    QCOMPARE(kalvo::plugin::languageParameter(QStringLiteral("2.5")), 1);
    QCOMPARE(kalvo::plugin::languageParameter(QStringLiteral("abc")), 1);
}

void tst_DataModule::ownConnectionPreparesTheSession_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<int>("company");
    QTest::newRow("declared") << TDataModule_Library::declaredDatabaseParams() << 1;
    QTest::newRow("empty") << QStringList{"DEFAULT COMPANY="} << 1;
    QTest::newRow("not a number") << QStringList{"DEFAULT COMPANY=abc"} << 1;
    QTest::newRow("missing") << QStringList{"LANGUAGE=2"} << 1;
    // The blanks around the number are tolerated: " 2 " selects company 2, whereas the empty,
    // non-numeric and missing values above all fall back to 1.
    QTest::newRow("two") << QStringList{"SERVER NAME=x", "DEFAULT COMPANY= 2 "} << 2;
}

void tst_DataModule::ownConnectionPreparesTheSession()
{
    QFETCH(QStringList, params);
    QFETCH(int, company);
    // Set before the first statement, because the password is looked up when the component opens
    // its connection, and kept until the test ends.
    const ScopedEnv password(kalvo::db::kRolePasswordVariable, kRolePassword);

    EmbeddedSession host(QString::fromLatin1(kRolePassword));   // creates the database with the role
    TDataModule_Library& module = host.module();
    // The session starts on the host's connection. Letting go of it forces the next statement
    // through the connector, which is the path under test.
    module.Database1.detach();
    module.Database1.setConnector(ownConnector(host.serverName()));
    module.Database1.setParams(params);

    // This call is the first to need a connection, so it opens one, enables the role and sets the
    // company before it answers. The checks below look at the state it left behind.
    QCOMPARE(kalvo::plugin::RetornaEmpresaAtual(), QVariant(company));
    QVERIFY(module.Database1.isAttached());
    QVERIFY(!module.Database1.isBorrowed());
    QCOMPARE(sessionRole(module.Database1), QVariant(QStringLiteral("KALVO_USER")));
}

void tst_DataModule::ownConnectionRefused_data()
{
    QTest::addColumn<QByteArray>("configured");   // null: no password in the installation
    QTest::addColumn<QString>("mustMention");
    QTest::newRow("no password configured") << QByteArray() << "KALVO_ROLE_PASSWORD";
    QTest::newRow("wrong password") << QByteArray("TESTE0000000000000000000000000")
                                    << "Senha inválida para o papel KALVO_USER";
}

void tst_DataModule::ownConnectionRefused()
{
    QFETCH(QByteArray, configured);
    QFETCH(QString, mustMention);
    QTemporaryDir empty;
    const ScopedEnv password(kalvo::db::kRolePasswordVariable, configured);
    // The settings file is a second source for the password. Pointing it at a file that does not
    // exist in an empty folder keeps an installation on this machine from supplying one.
    const ScopedEnv settings(kalvo::db::kSettingsFileVariable, empty.filePath("none.ini").toUtf8());

    EmbeddedSession host(QString::fromLatin1(kRolePassword));
    TDataModule_Library& module = host.module();
    module.Database1.detach();
    module.Database1.setConnector(ownConnector(host.serverName()));

    // Taken after the detach, so it holds the connections that must remain; one more name after a
    // refusal would mean that a half-prepared connection was left registered.
    const QStringList connectionsBefore = QSqlDatabase::connectionNames();
    // Every statement meets the same refusal: none runs on a connection without the role and the
    // company, and none is left open between them.
    for (int statement = 0; statement < 2; ++statement) {
        try {
            kalvo::plugin::RetornaEmpresaAtual();
            QFAIL("a session without the role must not be used");
        } catch (const kalvo::Error& e) {
            QVERIFY2(e.message().contains(mustMention), qPrintable(e.message()));
            // With no password configured there is nothing to look for, and searching for empty
            // text would match every message and fail the check.
            if (!configured.isNull())
                QVERIFY(!e.message().contains(QString::fromLatin1(configured)));
        }
        QVERIFY(!module.Database1.isAttached());
        QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);
    }
}

void tst_DataModule::rolePasswordSources()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("kalvo.ini");
    {
        // The inner block destroys the QFile, and so flushes it to disk, before the file is read
        // as settings.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[database]\nrolePassword = FROMINI123\n");
    }
    {
        const ScopedEnv settings(kalvo::db::kSettingsFileVariable, ini.toUtf8());
        // Both sources hold a password here, and the environment wins over the file.
        const ScopedEnv env(kalvo::db::kRolePasswordVariable, "FROMENV456");
        QCOMPARE(kalvo::db::rolePassword(), std::optional<QString>(QStringLiteral("FROMENV456")));
    }
    {
        const ScopedEnv settings(kalvo::db::kSettingsFileVariable, ini.toUtf8());
        // A variable holding only blanks counts as not set, so the file's password is used.
        const ScopedEnv env(kalvo::db::kRolePasswordVariable, "  ");
        QCOMPARE(kalvo::db::rolePassword(), std::optional<QString>(QStringLiteral("FROMINI123")));
    }
    {
        const ScopedEnv settings(kalvo::db::kSettingsFileVariable, dir.filePath("missing.ini").toUtf8());
        const ScopedEnv env(kalvo::db::kRolePasswordVariable, QByteArray());
        QVERIFY(!kalvo::db::rolePassword());
    }
}

void tst_DataModule::roleStatementKeepsThePasswordOutOfTheText()
{
    using kalvo::data::Backend;
    using kalvo::data::Dialect;
    const kalvo::plugin::RoleStatement sqlite = kalvo::plugin::roleStatement(Dialect(Backend::Sqlite));
    QVERIFY(sqlite.needsPassword);
    // The password appears as a named parameter to be bound, so the statement's text holds only
    // its name.
    QCOMPARE(kalvo::data::distinctParameterNames(sqlite.sql), (QStringList{"role", "password"}));
    const kalvo::plugin::RoleStatement postgres = kalvo::plugin::roleStatement(Dialect(Backend::Postgres));
    QVERIFY(postgres.needsPassword);
    QCOMPARE(postgres.sql, sqlite.sql);
    // PostgreSQL takes a quoted name exactly as written, so the lower case matters here.
    QCOMPARE(postgres.switchRole, QStringLiteral("SET ROLE \"kalvo_user\""));
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, kalvo::plugin::roleStatement(Dialect(Backend::Other)));
}

namespace {

// The server's log file as this login can find it: the test cluster writes server.log into its
// data folder. Empty when it cannot be read (a server of one's own may log elsewhere).
QString serverLogPath(QSqlDatabase& db)
{
    // PostgreSQL shows data_directory only to superusers and members of pg_read_all_settings. For
    // other logins the query fails and the path comes back empty, which makes the caller skip.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT current_setting('data_directory') || '/server.log'")) || !q.next()) return {};
    const QString path = q.value(0).toString();
    return QFileInfo(path).isReadable() ? path : QString();
}

// Returns empty text when the file cannot be read. The caller therefore checks first for
// statements that must be present, since the checks for absent passwords would pass on empty text.
QString logSince(const QString& path, qint64 offset)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset)) return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

// With every statement logged, enabling the role (accepted and refused) and storing it on
// creation write the statements into the server's log, but never the password.
void tst_DataModule::rolePasswordStaysOutOfTheServerLog()
{
    if (!kalvo::test::onPostgres()) QSKIP("only the server keeps a statement log");
    // Each of the three passwords is different, so every path, accepted, refused and creation, can
    // be searched for separately.
    const QByteArray wrongPassword = "TESTE-ERRADA-7Q4W1E8R5T2Y9U6I";
    const QString creationPassword = QStringLiteral("TESTE-CRIACAO-4K8J2H6G0F3D");
    EmbeddedSession host(QString::fromLatin1(kRolePassword));
    const QString log = serverLogPath(host.db());
    if (log.isEmpty()) QSKIP("the server's log file is not readable here (needs pg_read_all_settings)");
    QSqlQuery admin(host.db());
    // ALTER DATABASE takes no bound parameters, so the server's format() builds the statement with
    // the name and the value quoted, and the result is then executed. The setting applies only to
    // sessions opened afterwards, such as those the module opens below.
    if (!admin.exec(QStringLiteral("SELECT format('ALTER DATABASE %I SET log_statement = %L', current_database(), 'all')"))
        || !admin.next() || !QSqlQuery(host.db()).exec(admin.value(0).toString()))
        QSKIP("this login may not turn statement logging on (GRANT SET ON PARAMETER log_statement)");
    // Only what is written from here on is examined; creating the host's database lies before this
    // mark.
    const qint64 mark = QFileInfo(log).size();

    TDataModule_Library& module = host.module();
    module.Database1.detach();
    module.Database1.setConnector(ownConnector(host.serverName()));
    {
        const ScopedEnv password(kalvo::db::kRolePasswordVariable, kRolePassword);
        QCOMPARE(kalvo::plugin::RetornaEmpresaAtual(), QVariant(1));
        QCOMPARE(sessionRole(module.Database1), QVariant(QStringLiteral("KALVO_USER")));
    }
    // Ends the accepted session, since otherwise the next call would reuse it and never present
    // the wrong password.
    module.Database1.detach();
    {
        const ScopedEnv password(kalvo::db::kRolePasswordVariable, wrongPassword);
        QVERIFY_THROWS_EXCEPTION(kalvo::Error, kalvo::plugin::RetornaEmpresaAtual());
    }
    module.Database1.detach();

    // Creation of a database that carries the role, with this session's statements logged.
    kalvo::test::ServerDatabase empty(std::nullopt);
    kalvo::test::ScopedConnection creating;
    creating.adopt(empty.connect(kalvo::test::ScopedConnection::uniqueName("create-")));
    // The ALTER DATABASE above covers the host's database alone, so this session on another
    // database turns logging on for itself.
    QVERIFY(QSqlQuery(creating.get()).exec(QStringLiteral("SET log_statement = 'all'")));
    kalvo::db::createPostgresSchema(creating.get(), false, creationPassword);

    const QString written = logSince(log, mark);
    // Proves that logging worked before the absence of the passwords is given any meaning. The $1
    // and $2 show that the values travelled apart from the text.
    QVERIFY2(written.contains(QStringLiteral("kalvo_set_role($1, $2)")), "statement logging was not on");
    QVERIFY(written.contains(QStringLiteral("Senha inválida para o papel KALVO_USER")));
    QVERIFY(written.contains(QStringLiteral("kalvo_store_role('KALVO_USER', $1)")));
    QVERIFY(!written.contains(QString::fromLatin1(kRolePassword)));
    QVERIFY(!written.contains(QString::fromLatin1(wrongPassword)));
    QVERIFY(!written.contains(creationPassword));
}

void tst_DataModule::setEmpresaMakesTheCompanyCurrent()
{
    EmbeddedSession s;
    s.module().SetEmpresa(2);
    QCOMPARE(kalvo::plugin::RetornaEmpresaAtual(), QVariant(2));
    // Switching back shows that the company follows each call and does not stay at the first one
    // set.
    s.module().SetEmpresa(1);
    QCOMPARE(kalvo::plugin::RetornaEmpresaAtual(), QVariant(1));
}

void tst_DataModule::lifetimeAndAccessors()
{
    // Before any module exists the two accessors differ: the module's gives null, while the
    // database's throws, as it has no reference to return.
    QVERIFY(!kalvo::plugin::DataModule_Library());
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, kalvo::plugin::Data_Base());
    {
        TDataModule_Library module;
        QCOMPARE(kalvo::plugin::DataModule_Library(), &module);
        QCOMPARE(&kalvo::plugin::Data_Base(), &module.Database1);
        QCOMPARE(module.Database1.aliasName(), QStringLiteral("Data_Base"));
        QCOMPARE(module.Database1.paramValue(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
        QCOMPARE(module.siLangDispatcher_Main.activeLanguage(), 1);
        // Only one module may live at a time. The refused second one must also leave the first
        // registered, which the next line checks.
        QVERIFY_THROWS_EXCEPTION(kalvo::Error, TDataModule_Library());
        QCOMPARE(kalvo::plugin::DataModule_Library(), &module);
    }
    QVERIFY(!kalvo::plugin::DataModule_Library());
}

void tst_DataModule::gridTranslationsBesideTheHost()
{
    // Nothing beside the test executable: created normally, grids keep their own texts.
    QVERIFY(!QFile::exists(TDataModule_Library::gridTranslationFilePath()));
    TDataModule_Library module;
    QVERIFY(!module.cxLocalizer.isActive());

    QTemporaryDir dir;
    const QString path = dir.filePath("traducaodevexpress.ini");
    // A missing file is no error: the call returns normally and the localizer stays inactive.
    module.loadGridTranslations(path);
    QVERIFY(!module.cxLocalizer.isActive());

    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[1046]\nsGroupBy=Agrupar\n[3082]\nsGroupBy=Agrupar por\n[1033]\nsGroupBy=Group by\n");
    // Closing writes out the buffered text, so the load below sees the whole file.
    f.close();
    module.loadGridTranslations(path);
    QVERIFY(module.cxLocalizer.isActive());
    // The chosen section is the middle of the three, so simply taking the first or the last would
    // fail here. The "-" passed below would show up if the key were not found.
    QCOMPARE(module.cxLocalizer.selectedLocale(), 3082);
    QCOMPARE(kalvo::ui::GridLocalizer::translate(QStringLiteral("sGroupBy"), QStringLiteral("-")),
             QStringLiteral("Agrupar por"));
}

KALVO_TEST_SUITE(tst_DataModule)

} // namespace tst_data_module

#include "tst_data_module.moc"
