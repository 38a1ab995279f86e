// The real plug-in driven through the real host, as a user's host would run it.
#include "host_process.h"
#include "suite_main.h"
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_host {

namespace {

using Run = kalvo::test::HostRun;

Run runHost(const QStringList& arguments) { return kalvo::test::runHost(arguments, {}, 60000); }

struct Outcome {
    int exitCode = -1;
    QString output;   // standard output and standard error
};

// The host as a user starts it: in a working folder of the test's, with the environment given
// (a null value removes the variable).
Outcome runIn(const QString& folder, const QStringList& arguments, const QMap<QString, QString>& environment = {},
              const QString& program = QStringLiteral(KALVO_HOST_PATH))
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        if (it.value().isNull()) env.remove(it.key());
        else env.insert(it.key(), it.value());
    }
    host.setProcessEnvironment(env);
    host.setWorkingDirectory(folder);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(program, arguments);
    if (!host.waitForFinished(60000)) {
        host.kill();
        host.waitForFinished();
        return {};
    }
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, QString::fromUtf8(host.readAll())};
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files))
        QVERIFY(QFile::copy(file.filePath(), QDir(to).filePath(file.fileName())));
}

} // namespace

class HostTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString pristine_;   // a demo database made once, copied by the cases that damage one

private Q_SLOTS:
    void initTestCase()
    {
        pristine_ = dir_.filePath("pristine");
        const Run run = runHost({"--database", pristine_, "--screenshot", dir_.filePath("pristine.png")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errorOutput));
        // Created, and then opened as it stands: the host leaves the database closed both times,
        // no journal, no write-ahead log of the sequences.
        QCOMPARE(QDir(pristine_).entryList({"*-wal", "*-shm", "*-journal"}, QDir::Files), QStringList());
        const Run again = runHost({"--database", pristine_, "--screenshot", dir_.filePath("pristine.png")});
        QVERIFY2(again.exitCode == 0, qPrintable(again.errorOutput));
        QCOMPARE(QDir(pristine_).entryList({"*-wal", "*-shm", "*-journal"}, QDir::Files), QStringList());
    }

    void pluginExportsExactlyTheThreeFunctions()
    {
        QProcess nm;
        nm.start("nm", {"-D", "--defined-only", QStringLiteral(KALVO_PLUGIN_PATH)});
        QVERIFY(nm.waitForFinished());
        QStringList names;
        for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            names << line.section(' ', -1);
        names.sort();
        QCOMPARE(names, (QStringList{"DBSync", "Ex_F_DestinoAbate", "LibExit"}));
    }

    void opensTheRegistryOnANewDemoDatabase_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("modal") << QStringList{};
        QTest::newRow("modeless") << QStringList{"--modeless"};
        QTest::newRow("english, company 2") << QStringList{"--language", "3", "--company", "2"};
    }
    void opensTheRegistryOnANewDemoDatabase()
    {
        QFETCH(QStringList, options);
        const QString folder = dir_.filePath(QString("db-%1").arg(QTest::currentDataTag()));
        const QString png = dir_.filePath(QString("shot-%1.png").arg(QTest::currentDataTag()));
        const Run run = runHost(QStringList{"--database", folder, "--screenshot", png} + options);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errorOutput));
        // The host's options are its own: Qt does not take --plugin for one of its plug-ins.
        QVERIFY2(!run.errorOutput.contains("No such plugin"), qPrintable(run.errorOutput));
        const QImage shot(png);
        QVERIFY(!shot.isNull());
        QVERIFY(shot.width() >= 600 && shot.height() >= 400);

        // The library read and deleted the host's session rows; the demo data is there.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
            db.setDatabaseName(folder + "/kalvo.db");
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT COUNT(*) FROM KALVO_SESSION_DADOS WHERE NAME LIKE '*BDE*%'"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            db.close();
        }
        QSqlDatabase::removeDatabase("check");
    }

    // A folder that cannot hold the database is described in the session's language, code 2.
    void refusesWhatIsNotADatabaseFolder_data()
    {
        QTest::addColumn<QString>("database");   // under the test's folder, which holds file.txt and other/
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");   // %1: the database's path
        QTest::newRow("a file") << "file.txt" << "1" << "%1 não é uma pasta: informe em --database a pasta do banco de dados.";
        QTest::newRow("cannot be created") << "file.txt/db" << "3"
            << "The folder %1 could not be created: check that the folder";
        QTest::newRow("someone else's folder") << "other" << "2"
            << "La carpeta %1 no está vacía y no contiene una base de datos de este sistema (falta el archivo main.db)";
    }
    void refusesWhatIsNotADatabaseFolder()
    {
        QFETCH(QString, database);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QTemporaryDir work;
        QFile f(work.filePath("file.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nada");
        f.close();
        QVERIFY(QDir(work.path()).mkpath("other/fotos"));
        const Outcome run = runIn(work.path(), {"--database", work.filePath(database), "--language", language});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.output.contains(expected.arg(work.filePath(database))), qPrintable(run.output));
        QCOMPARE(QDir(work.filePath("other")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"fotos"});
    }

    // Every mistake gets one message in the session's language and code 1, and nothing is
    // created: not in the working folder, not anywhere else.
    void refusesBadCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");   // %1: a folder that exists
        QTest::addColumn<QString>("message");
        QTest::newRow("empty database") << QStringList{"--database", ""} << "O valor da opção --database não pode ser vazio.";
        QTest::newRow("blank database") << QStringList{"--database=  "} << "O valor da opção --database não pode ser vazio.";
        QTest::newRow("help-all") << QStringList{"--help-all"} << "Opção desconhecida: --help-all";
        QTest::newRow("unknown") << QStringList{"--databse", "x"} << "Opção desconhecida: --databse";
        QTest::newRow("unknown short") << QStringList{"-x"} << "Opção desconhecida: -x";
        QTest::newRow("unknown, spanish") << QStringList{"--language", "2", "--nada"} << "Opción desconocida: --nada";
        QTest::newRow("unknown, english") << QStringList{"--nothing", "--language=3"} << "Unknown option: --nothing";
        QTest::newRow("missing value") << QStringList{"--modeless", "--database"} << "Falta o valor da opção --database.";
        QTest::newRow("value on a switch") << QStringList{"--modeless=1"} << "A opção --modeless não aceita valor.";
        QTest::newRow("stray argument") << QStringList{"demo-db"} << "Argumento inesperado: demo-db";
        QTest::newRow("both databases") << QStringList{"-d", "x", "--postgres", "host=y"} << "Use --database ou --postgres, não os dois.";
        QTest::newRow("empty user") << QStringList{"--user", " "} << "O valor da opção --user não pode ser vazio.";
        QTest::newRow("empty company") << QStringList{"--company="} << "O valor da opção --company não pode ser vazio.";
        QTest::newRow("company not a code") << QStringList{"--company", "matriz"}
            << "O valor da opção --company deve ser um código de empresa (número inteiro): matriz";
        QTest::newRow("company not a code, english") << QStringList{"--company", "2.5", "--language", "3"}
            << "The value of the option --company must be a company code (a whole number): 2.5";
        QTest::newRow("screenshot folder missing") << QStringList{"--screenshot", "/nao-existe-kalvo/x.png"}
            << "A imagem não pode ser gravada em /nao-existe-kalvo/x.png: a pasta /nao-existe-kalvo não existe.";
        QTest::newRow("screenshot is a folder") << QStringList{"--screenshot", "%1"} << "A imagem não pode ser gravada em %1: é uma pasta.";
        QTest::newRow("screenshot, english") << QStringList{"--language", "3", "--screenshot", "%1"}
            << "The picture cannot be saved to %1: it is a folder.";
        QTest::newRow("backup and restore") << QStringList{"--backup", "a", "--restore", "b", "-d", "c"}
            << "Use --backup ou --restore, não os dois.";
        QTest::newRow("backup of a server") << QStringList{"--postgres", "host=y", "--backup", "a"}
            << "--backup é para o banco embarcado (--database). Num servidor, use pg_dump e pg_restore (veja o README).";
        QTest::newRow("restore without its target, spanish") << QStringList{"--restore", "a", "--language", "2"}
            << "--restore necesita --database con la carpeta (nueva o vacía) donde restaurar.";
        QTest::newRow("empty backup") << QStringList{"--backup="} << "O valor da opção --backup não pode ser vazio.";
    }
    void refusesBadCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir work;
        const QString existing = dir_.path();
        for (QString& a : arguments)
            if (a.contains("%1")) a = a.arg(existing);
        if (message.contains("%1")) message = message.arg(existing);
        const Outcome run = runIn(work.path(), arguments);
        QCOMPARE(run.exitCode, 1);
        // The message and where to find the options, and nothing else.
        QVERIFY2(run.output.trimmed().split('\n').size() == 2 && run.output.startsWith(message + "\n"), qPrintable(run.output));
        QVERIFY(QDir(work.path()).isEmpty());
    }

    void helpInTheSessionsLanguage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("portuguese") << QStringList{"--help"} << QStringList{"Uso: kalvo_host [opções]", "Opções:", "-d, --database <DIR>",
                                                                            "--backup <DIR>", "--restore <DIR>"};
        QTest::newRow("spanish") << QStringList{"-h", "--language", "2"} << QStringList{"Uso: kalvo_host [opciones]", "Opciones:",
                                                                                     "Guarda una copia de seguridad"};
        QTest::newRow("english") << QStringList{"--language=3", "--help"} << QStringList{"Usage: kalvo_host [options]", "Options:",
                                                                                      "Restores the backup in this folder"};
    }
    void helpInTheSessionsLanguage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        // Help needs no display.
        const Outcome run = runIn(dir_.path(), arguments, {{"QT_QPA_PLATFORM", {}}, {"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}});
        QCOMPARE(run.exitCode, 0);
        for (const QString& text : expected) QVERIFY2(run.output.contains(text), qPrintable(run.output));
        QVERIFY2(!run.output.contains("executable_name") && !run.output.contains("help-all"), qPrintable(run.output));
    }

    // Without a display, or with one that cannot be reached, the host says which and how to do
    // without one, and ends with code 6 having created nothing (Qt alone would abort).
    void explainsAMissingDisplay_data()
    {
        QTest::addColumn<QString>("display");   // DISPLAY; empty: none
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "" << "1" << "nem DISPLAY nem WAYLAND_DISPLAY";
        QTest::newRow("unreachable") << ":97" << "1" << "Não foi possível abrir a tela (DISPLAY=:97)";
        QTest::newRow("unreachable, english") << ":97" << "3" << "The display (DISPLAY=:97) could not be opened";
    }
    void explainsAMissingDisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        if (!display.isEmpty() && QFile::exists("/tmp/.X11-unix/X97")) QSKIP("an X server answers on :97 here");
        QTemporaryDir work;
        const Outcome run = runIn(work.path(), {"--database", work.filePath("db"), "--language", language},
                                  {{"QT_QPA_PLATFORM", {}}, {"DISPLAY", display.isEmpty() ? QString() : display},
                                   {"WAYLAND_DISPLAY", {}}});
        QCOMPARE(run.exitCode, 6);
        QVERIFY2(run.output.contains(expected), qPrintable(run.output));
        QVERIFY2(run.output.contains("QT_QPA_PLATFORM=offscreen") && run.output.contains("--screenshot"), qPrintable(run.output));
        QVERIFY(QDir(work.path()).isEmpty());
    }

    // "--version" needs neither a display nor a database.
    void printsItsVersion()
    {
        QTemporaryDir work;
        const Outcome run = runIn(work.path(), {"--version"}, {{"QT_QPA_PLATFORM", {}}, {"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(QRegularExpression("^kalvo_host \\d+\\.\\d+(\\.\\d+)*\n$").match(run.output).hasMatch(), qPrintable(run.output));
        QVERIFY(QDir(work.path()).isEmpty());
    }

    // Where the embedded database goes: a leading "~" is the home folder even after "=", where
    // the shell leaves it; without --database it is the user's data folder, which the help names.
    void theDatabaseFolderIsWhereTheUserMeansIt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");   // under the test's home
        QTest::newRow("tilde after =") << QStringList{"--database=~/kalvo"} << "home/kalvo";
        QTest::newRow("tilde, quoted") << QStringList{"-d", "~/kalvo db"} << "home/kalvo db";
        QTest::newRow("no database") << QStringList{} << "data/Kalvo/demo-db";
    }
    void theDatabaseFolderIsWhereTheUserMeansIt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkpath("home") && QDir(work.path()).mkpath("cwd"));
        const QMap<QString, QString> environment{{"HOME", work.filePath("home")}, {"XDG_DATA_HOME", work.filePath("data")}};
        const Outcome run = runIn(work.filePath("cwd"), arguments + QStringList{"--screenshot=~/shot.png"}, environment);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(QFile::exists(work.filePath(folder + "/kalvo.db")), qPrintable(run.output));
        QVERIFY(QFile::exists(work.filePath("home/shot.png")));
        QVERIFY(QDir(work.filePath("cwd")).isEmpty());   // no folder named "~"
        if (arguments.isEmpty()) {
            const Outcome help = runIn(work.filePath("cwd"), {"--help"}, environment);
            QVERIFY2(help.output.contains(work.filePath(folder)), qPrintable(help.output));
        }
    }

    // An unreadable grid-translation file beside the host fails the library's load: the host says
    // so with code 4, where the process used to abort, the library's words in the session's language.
    void anUnreadableGridTranslationEndsWithCode4_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");   // %1: the file
        QTest::newRow("portuguese") << "1"
            << QString::fromUtf8("O cadastro de destinos de abate não pôde ser aberto:\nNão foi possível ler o arquivo de tradução \"%1\"");
        QTest::newRow("english") << "3"
            << "The slaughter-destination registry could not be opened:\nCould not read the translation file \"%1\"";
    }
    void anUnreadableGridTranslationEndsWithCode4()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QTemporaryDir work;
        const QString bin = work.filePath("bin");
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(work.filePath("out")));
        QVERIFY(QFile::copy(QStringLiteral(KALVO_HOST_PATH), bin + "/kalvo_host"));
        QFile ini(bin + "/traducaodevexpress.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[1046]\n");
        ini.close();
        QVERIFY(QFile::setPermissions(ini.fileName(), {}));
        const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(work.path(), open);
        QFile::setPermissions(bin, open);
        QFile::setPermissions(work.filePath("out"), open | QFile::WriteOther);
        QStringList arguments{"--plugin", QStringLiteral(KALVO_PLUGIN_PATH), "--database", work.filePath("out/db"),
                              "--screenshot", work.filePath("out/never.png"), "--language", language};
        QString program = bin + "/kalvo_host";
        if (geteuid() == 0) {
            // Root reads whatever the permissions say: the host runs as nobody.
            arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + arguments;
            program = "setpriv";
        }
        const Outcome run = runIn(work.path(), arguments, {{"HOME", work.filePath("out")}}, program);
        QCOMPARE(run.exitCode, 4);
        QVERIFY2(run.output.contains(expected.arg(ini.fileName())), qPrintable(run.output));
        QVERIFY2(!run.output.contains("terminate"), qPrintable(run.output));
        QVERIFY(!QFile::exists(work.filePath("out/never.png")));
    }

    // A database the host cannot use gets one message naming the file and the cause, in the
    // session's language, and code 2.
    void databaseFailuresAreNamed_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("damaged page") << "damaged" << "1"
            << QStringList{"Não foi possível abrir o banco de dados em", "O arquivo kalvo_pec.db está danificado. Restaure-o"};
        QTest::newRow("damaged page, english") << "damaged" << "3"
            << QStringList{"The database in", "could not be opened.", "The file kalvo_pec.db is damaged."};
        QTest::newRow("locked") << "locked" << "1" << QStringList{"Não foi possível abrir", "O arquivo kalvo.db está bloqueado por outro programa."};
        QTest::newRow("locked, spanish") << "locked" << "2" << QStringList{"No se pudo abrir", "está bloqueado por otro programa"};
        QTest::newRow("read-only") << "read-only" << "1" << QStringList{"Não foi possível abrir", "é somente leitura: verifique as permissões"};
        // The database layer's own reading of a failure follows the session's language too.
        QTest::newRow("no session view, english") << "no session view" << "3"
            << QStringList{"could not be opened.", "The table KALVO.KALVO_SESSION does not exist in the database."};
        QTest::newRow("not ours") << "foreign" << "1" << QStringList{"Não foi possível abrir", "O arquivo kalvo_fis.db não é um banco de dados deste sistema."};
        // The opening's own causes, which the library words, follow the session's language too.
        QTest::newRow("newer file, english") << "newer" << "3"
            << QStringList{"could not be opened.", "the file kalvo_ven.db was created by a newer version of the system (version 99, expected "};
        QTest::newRow("missing file, spanish") << "missing" << "2"
            << QStringList{"No se pudo abrir", "Falta el archivo kalvo_ven.db de la base de datos"};
    }
    void databaseFailuresAreNamed()
    {
        QFETCH(QString, damage);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        QTemporaryDir work;
        const QString folder = work.filePath("db");
        copyFolder(pristine_, folder);
        QMap<QString, QString> environment;
        QString program = QStringLiteral(KALVO_HOST_PATH);
        QSqlDatabase locker;
        if (damage == "damaged") {
            // Every page of the destinations file overwritten with noise; the header stays.
            QFile file(folder + "/kalvo_pec.db");
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 3 * 4096);
            file.seek(0);
            QByteArray header = file.read(100);
            file.seek(0);
            QByteArray noise(int(file.size()), '\x5a');
            noise.replace(0, 100, header);    // the header stays: the file still looks like SQLite
            file.write(noise);
        } else if (damage == "locked") {
            locker = QSqlDatabase::addDatabase("QSQLITE", "locker");
            locker.setDatabaseName(folder + "/kalvo.db");
            QVERIFY(locker.open());
            QVERIFY(QSqlQuery(locker).exec("BEGIN EXCLUSIVE"));
            QVERIFY(QSqlQuery(locker).exec("UPDATE KALVO_SESSION_DADOS SET NAME = NAME"));
        } else if (damage == "read-only") {
            // Files and folder that the host's user may read but not write.
            for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
                QFile::setPermissions(f.filePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            QFile::setPermissions(work.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            if (geteuid() == 0) {
                // Root writes whatever the permissions say: run the host as nobody.
                program = "setpriv";
            }
        } else if (damage == "no session view") {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "view");
            db.setDatabaseName(folder + "/kalvo.db");
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("DROP VIEW KALVO_SESSION"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("view");
        } else if (damage == "newer") {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "newer");
            other.setDatabaseName(folder + "/kalvo_ven.db");
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec("PRAGMA user_version = 99"));
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase("newer");
        } else if (damage == "missing") {
            QVERIFY(QFile::remove(folder + "/kalvo_ven.db"));
        } else if (damage == "foreign") {
            QFile::remove(folder + "/kalvo_fis.db");
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            other.setDatabaseName(folder + "/kalvo_fis.db");
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec("CREATE TABLE alheia (x)"));
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase("foreign");
        }
        QStringList arguments{"--database", folder, "--language", language, "--plugin", QStringLiteral(KALVO_PLUGIN_PATH)};
        if (program == "setpriv")
            arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", QStringLiteral(KALVO_HOST_PATH)} + arguments;
        const Outcome run = runIn(work.path(), arguments, environment, program);
        if (locker.isValid()) {
            locker.close();
            locker = QSqlDatabase();
            QSqlDatabase::removeDatabase("locker");
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(run.exitCode, 2);
        for (const QString& text : expected) QVERIFY2(run.output.contains(text), qPrintable(run.output));
        // One message: its first line is not said twice, and no raw database text.
        QCOMPARE(run.output.count(expected.first()), 1);
        QCOMPARE(run.output.count(folder), 1);
        QVERIFY2(!run.output.contains("database") || language == "3", qPrintable(run.output));
        QVERIFY2(!run.output.contains("syntax") && !run.output.contains("sintaxe"), qPrintable(run.output));
    }

    // A picture the host's user may not write: refused before anything is opened, with code 1.
    void refusesAScreenshotItMayNotWrite()
    {
        QTemporaryDir work;
        QVERIFY(QDir().mkpath(work.filePath("shots")));
        QFile::setPermissions(work.filePath("shots"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(work.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        const QString png = work.filePath("shots/x.png");
        QStringList arguments{"--database", work.filePath("db"), "--screenshot", png};
        QString program = QStringLiteral(KALVO_HOST_PATH);
        if (geteuid() == 0) {
            // Root writes whatever the permissions say: the host runs as nobody.
            arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + arguments;
            program = "setpriv";
        }
        const Outcome run = runIn(work.path(), arguments, {}, program);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.startsWith(QString("A imagem não pode ser gravada em %1: sem permissão de escrita.").arg(png)),
                 qPrintable(run.output));
        QVERIFY(!QFile::exists(png) && !QFile::exists(work.filePath("db")));
    }

    // The host makes --company current on its own connection before DBSync, so the detail window
    // reads that company's parameters. Company 2's row is set apart here from company 1's and from
    // a company without a row (both 0), which is what every run read while nothing made a company
    // current.
    void theDetailWindowReadsTheCompanyOfTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << QStringList{} << "EMPRESA=1 LOCAL_IMP_ETQ_RASTREABILIDADE=1 MODO_CLASSIFICACAO_FINAL=0";
        QTest::newRow("company 2") << QStringList{"--company", "2"}
                                   << "EMPRESA=2 LOCAL_IMP_ETQ_RASTREABILIDADE=0 MODO_CLASSIFICACAO_FINAL=1";
        QTest::newRow("company without parameters") << QStringList{"--company", " 7 "}
                                                    << "EMPRESA=7 LOCAL_IMP_ETQ_RASTREABILIDADE=0 MODO_CLASSIFICACAO_FINAL=0";
    }
    void theDetailWindowReadsTheCompanyOfTheCommandLine()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        QTemporaryDir work;
        const QString folder = work.filePath("db");
        copyFolder(pristine_, folder);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "parameters");
            db.setDatabaseName(folder + "/kalvo_pec.db");
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("UPDATE parametros SET modo_classificacao_final = 1 WHERE codigo_empresa = 2"));
            QCOMPARE(q.numRowsAffected(), 1);
            db.close();
        }
        QSqlDatabase::removeDatabase("parameters");
        const Outcome run = runIn(work.path(), QStringList{"--database", folder, "--plugin", QStringLiteral(KALVO_COMPANY_PROBE_PATH)} + options);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(expected + "\n"), qPrintable(run.output));
    }

    // DBSync cannot delete the session rows: the library's error reaches the host, which says so
    // and ends with code 4, no window shown.
    void libraryFailureEndsWithCode4()
    {
        QTemporaryDir work;
        const QString folder = work.filePath("db");
        copyFolder(pristine_, folder);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "trigger");
            db.setDatabaseName(folder + "/kalvo.db");
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("CREATE TRIGGER recusa BEFORE DELETE ON KALVO_SESSION_DADOS "
                                       "BEGIN SELECT RAISE(ABORT, 'sessao protegida pelo teste'); END"));
            db.close();
        }
        QSqlDatabase::removeDatabase("trigger");
        const QString png = work.filePath("never.png");
        const Run run = runHost({"--database", folder, "--screenshot", png});
        QCOMPARE(run.exitCode, 4);
        QVERIFY2(run.errorOutput.contains(QString::fromUtf8("O cadastro de destinos de abate não pôde ser aberto:\n")),
                 qPrintable(run.errorOutput));
        QVERIFY2(run.errorOutput.contains(QString::fromUtf8("aberto:\nsessao protegida pelo teste\n")), qPrintable(run.errorOutput));
        QVERIFY(!QFile::exists(png));
    }

    // One damaged page that only the list reads: the database opens, the error box comes up in
    // front of the list and is the window grabbed; the list behind it must not keep the host
    // waiting for a person.
    void anErrorInFrontOfTheListStillEnds()
    {
        QTemporaryDir work;
        const QString folder = work.filePath("db");
        copyFolder(pristine_, folder);
        int rootPage = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "pages");
            db.setDatabaseName(folder + "/kalvo_pec.db");
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT rootpage FROM sqlite_master WHERE upper(name) = 'DESTINO_ABATE'") && q.next());
            rootPage = q.value(0).toInt();
            db.close();
        }
        QSqlDatabase::removeDatabase("pages");
        QVERIFY(rootPage > 1);
        QFile file(folder + "/kalvo_pec.db");
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(rootPage - 1) * 4096));
        QVERIFY(file.write(QByteArray(200, '\xff')) == 200);
        file.close();

        const QString png = work.filePath("erro.png");
        const Run run = runHost({"--database", folder, "--screenshot", png});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QImage(png).width() > 0);
    }

    void refusesAMissingPlugin()
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(KALVO_HOST_PATH), {"--database", dir_.filePath("db-x"), "--plugin", dir_.filePath("nope.so")});
        QVERIFY(host.waitForFinished(60000));
        QCOMPARE(host.exitCode(), 3);
    }
};

KALVO_TEST_SUITE_GUILESS(HostTest)

} // namespace tst_host

#include "tst_host.moc"
