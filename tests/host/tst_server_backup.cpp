// A backup of the server database and its restore, as the README tells IT to make them: pg_dump
// by the database's owner, pg_restore into a new empty database of another name by the same
// owner. The copy keeps who owns what and what the library's role may do, the real host opens it
// as a plant's login, and a change saved there continues the history, the row versions and the
// numbering. Runs in the suites' server pass only, with the server's own pg_dump and pg_restore.
#include "data/connection.h"
#include "data/sql_dataset.h"
#include "host_process.h"
#include "plant_login.h"
#include "suite_main.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <QtTest>
#include <algorithm>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_server_backup {

using kalvo::test::ScopedConnection;
using kalvo::test::ServerDatabase;

namespace {

// A PostgreSQL client program of the newest version installed (a dump needs a pg_dump at least as
// new as the server), else the one on the PATH; empty when there is none.
QString pgProgram(const QString& name)
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString& version : versions) {
        const QString path = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(version, name);
        if (QFileInfo(path).isExecutable()) return path;
    }
    return QStandardPaths::findExecutable(name);
}

struct Run {
    int exitCode = -1;
    QString output;
};

Run runProgram(const QString& name, const QStringList& arguments)
{
    const QString program = pgProgram(name);
    if (program.isEmpty()) return {-1, name + QStringLiteral(" is not installed (Debian package postgresql)")};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, program + QStringLiteral(" did not finish")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Who owns each object of the registry, which functions run as their owner, and every right
// given on them (an object's default rights written out, as a dump leaves them implicit): what a
// restore must keep for the library's role to work as before.
QStringList rightsOf(QSqlDatabase& db)
{
    const QString ours = QStringLiteral("('kalvo', 'kalvo_pec', 'kalvo_pcp', 'kalvo_ven', 'kalvo_fis')");
    QStringList lines;
    for (const QString& sql : {
             "SELECT n.nspname || '.' || c.relname || ' ' || c.relkind::text || ' ' || pg_get_userbyid(c.relowner) || ' ' || "
             "COALESCE(c.relacl, acldefault(CASE c.relkind WHEN 'S' THEN 's' ELSE 'r' END::\"char\", c.relowner))::text FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
             "WHERE n.nspname IN " + ours + " AND c.relkind IN ('r', 'v', 'S')",
             "SELECT n.nspname || '.' || p.proname || ' ' || pg_get_userbyid(p.proowner) || ' ' || p.prosecdef || ' ' || "
             "COALESCE(array_to_string(p.proconfig, ','), '') || ' ' || COALESCE(p.proacl, acldefault('f', p.proowner))::text "
             "FROM pg_proc p "
             "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname IN " + ours,
             "SELECT n.nspname || ' ' || pg_get_userbyid(n.nspowner) || ' ' || COALESCE(n.nspacl, acldefault('n', n.nspowner))::text "
             "FROM pg_namespace n WHERE n.nspname IN " + ours}) {
        QSqlQuery q = kalvo::test::exec(db, sql);
        while (q.next()) lines << q.value(0).toString();
    }
    lines.sort();
    return lines;
}

qint64 number(QSqlDatabase& db, const QString& sql) { return kalvo::test::scalarOf(db, sql).toLongLong(); }

} // namespace

class ServerBackupTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase()
    {
        if (!kalvo::test::onPostgres()) QSKIP("backs up a server database: runs in the server pass");
    }

    void aDumpRestoredUnderAnotherNameWorksOn()
    {
        ServerDatabase source(kalvo::test::serverTemplate());
        {
            ScopedConnection owner;
            owner.adopt(source.connect(ScopedConnection::uniqueName("owner-")));
            kalvo::test::storePlantRolePassword(owner.get());
        }
        // The plant worked before the backup: the history holds its change.
        {
            kalvo::test::PlantLibrary library(source, "operador");
            library.connection().execute("UPDATE kalvo_pec.destino_abate SET descricao = 'Antes da cópia' "
                                         "WHERE id_destino_abate = (SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate)");
        }
        const QString dump = dir_.filePath("kalvo.dump");
        const Run dumped = runProgram("pg_dump", {"--format=custom", "--file=" + dump, "--dbname=" + source.conninfo()});
        QVERIFY2(dumped.exitCode == 0, qPrintable(dumped.output));
        // What IT looks at to check a backup: its table of contents.
        const Run listed = runProgram("pg_restore", {"--list", dump});
        QVERIFY2(listed.exitCode == 0, qPrintable(listed.output));
        for (const char* entry : {"TABLE DATA kalvo_pec destino_abate_historico", "TRIGGER kalvo_pec destino_abate trg_destino_abate_historico",
                                  "SEQUENCE SET kalvo_pec sq_destino_abate ", "ACL kalvo_pec TABLE destino_abate "})
            QVERIFY2(listed.output.contains(QLatin1String(entry)), entry);

        ServerDatabase copy(std::nullopt);   // new, empty, another name
        const Run restored = runProgram("pg_restore", {"--exit-on-error", "--single-transaction", "--dbname=" + copy.conninfo(), dump});
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.output));

        ScopedConnection original, owner;
        original.adopt(source.connect(ScopedConnection::uniqueName("original-")));
        owner.adopt(copy.connect(ScopedConnection::uniqueName("copy-")));
        QCOMPARE(rightsOf(owner.get()), rightsOf(original.get()));
        const qint64 lastHistory = number(owner.get(), "SELECT MAX(id_destino_abate_historico) FROM kalvo_pec.destino_abate_historico");
        QCOMPARE(lastHistory, number(original.get(), "SELECT MAX(id_destino_abate_historico) FROM kalvo_pec.destino_abate_historico"));
        const qint64 lastCountry = number(owner.get(), "SELECT MAX(id_destino_abate_pais) FROM kalvo_pec.destino_abate_pais");
        const qint64 destino = number(owner.get(), "SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate");
        const qint64 version = number(owner.get(), QStringLiteral("SELECT versao_registro FROM kalvo_pec.destino_abate "
                                                                  "WHERE id_destino_abate = %1").arg(destino));

        // The real host opens the copy as a plant's login: its session, the role's password from
        // the copy, the services without the database's own search path.
        QProcessEnvironment env;
        env.insert("KALVO_ROLE_PASSWORD", kalvo::test::kPlantRolePassword);
        const QString png = dir_.filePath("copy.png");
        const kalvo::test::HostRun host = kalvo::test::runHost({"--postgres", copy.conninfo("operador"), "--screenshot", png}, env);
        QVERIFY2(host.exitCode == 0, qPrintable(host.errorOutput));
        QVERIFY(QFileInfo::exists(png));

        // A change saved there, through the library's own connection as that login.
        {
            kalvo::test::PlantLibrary library(copy, "operador");
            auto& c = library.connection();
            c.execute(QStringLiteral("UPDATE kalvo_pec.destino_abate SET descricao = 'Depois da cópia' WHERE id_destino_abate = %1")
                          .arg(destino));
            c.execute(QStringLiteral("INSERT INTO kalvo_pec.destino_abate_pais (id_destino_abate_pais, id_destino_abate, id_pais) "
                                     "VALUES (nextval('kalvo_pec.sq_destino_abate_pais'), %1, 990001)").arg(destino));
        }
        QCOMPARE(number(owner.get(), QStringLiteral("SELECT versao_registro FROM kalvo_pec.destino_abate WHERE id_destino_abate = %1")
                                         .arg(destino)), version + 1);
        QVERIFY(number(owner.get(), "SELECT id_destino_abate_pais FROM kalvo_pec.destino_abate_pais WHERE id_pais = 990001") > lastCountry);
        QSqlQuery history = kalvo::test::exec(owner.get(), QStringLiteral(
            "SELECT nome_campo, valor_anterior, valor_novo, usuario FROM kalvo_pec.destino_abate_historico "
            "WHERE id_destino_abate_historico > %1 AND nome_tabela = 'KALVO_PEC.DESTINO_ABATE'").arg(lastHistory));
        QVERIFY(history.next());
        QCOMPARE(history.value(0).toString(), QStringLiteral("DESCRICAO"));
        QCOMPARE(history.value(1).toString(), QStringLiteral("Antes da cópia"));
        QCOMPARE(history.value(2).toString(), QStringLiteral("Depois da cópia"));
        QCOMPARE(history.value(3).toString(), QStringLiteral("OPERADOR"));
        QCOMPARE(number(owner.get(), QStringLiteral("SELECT COUNT(*) FROM kalvo_pec.destino_abate_historico WHERE "
                                                    "id_destino_abate_historico > %1 AND nome_tabela = 'KALVO_PEC.DESTINO_ABATE_PAIS'")
                                         .arg(lastHistory)), 3);
    }
};

KALVO_TEST_SUITE_GUILESS(ServerBackupTest)

} // namespace tst_server_backup

#include "tst_server_backup.moc"
