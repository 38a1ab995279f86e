/*
 * Builds and drives throwaway PostgreSQL clusters by running the server's own command-line
 * programs. Each action, from initdb to psql, goes through run(), which picks the newest installed
 * programs, switches user when needed and turns a failure into an exception. A suite first takes a
 * folder from makeFolder(), then creates a primary and, while that runs, any standby copied from
 * it. running_ records whether a server was started and not yet stopped, and the destructor relies
 * on it.
 */
#include "private_cluster.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvo::test {

namespace {

constexpr int kPort = 5432;
constexpr int kCommandMs = 60000;

bool asRoot() { return ::geteuid() == 0; }

} // namespace

QString PrivateCluster::programs()
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compares as numbers, since as text "9" would sort after "16". A name that is not a number
    // counts as 0 and so is tried last.
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFile::exists(bin + QStringLiteral("/pg_ctl"))) return bin;
    }
    return {};
}

std::unique_ptr<QTemporaryDir> PrivateCluster::makeFolder()
{
    if (programs().isEmpty())
        throw std::runtime_error("The PostgreSQL server programs are not installed (Debian package postgresql)");
    auto root = std::make_unique<QTemporaryDir>();
    if (!root->isValid()) throw std::runtime_error("no temporary folder for the clusters");
    // QTemporaryDir creates the folder for its owner alone; 0755 lets other users pass through it.
    const QByteArray path = QFile::encodeName(root->path());
    ::chmod(path.constData(), 0755);
    // Without root the server runs as the current user, who already owns the folder.
    if (!asRoot()) return root;
    const passwd* owner = ::getpwnam("postgres");
    if (!owner || ::chown(path.constData(), owner->pw_uid, owner->pw_gid) != 0)
        throw std::runtime_error("the system user postgres cannot be given the clusters' folder");
    return root;
}

PrivateCluster::PrivateCluster(const QString& root, const QString& name)
    : root_(root), folder_(QDir(root).filePath(name)) {}

PrivateCluster::~PrivateCluster()
{
    if (!running_) return;
    try {
        // An immediate stop skips the shutdown checkpoint, which is affordable because the data is
        // not kept. The exception is caught here because one leaving a destructor would end the
        // program.
        run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), folder_, QStringLiteral("-m"), QStringLiteral("immediate"),
                                       QStringLiteral("-w"), QStringLiteral("stop")});
    } catch (const std::exception& e) {
        qWarning("Stopping the cluster in %s failed: %s", qPrintable(folder_), e.what());
    }
}

void PrivateCluster::run(const QString& program, const QStringList& arguments) const
{
    QString command = programs() + u'/' + program;
    QStringList args = arguments;
    // As root, "pg_ctl -D x" becomes "runuser -u postgres -- <programs>/pg_ctl -D x"; the "--"
    // keeps runuser from reading the program's options as its own.
    if (asRoot()) {
        args.prepend(command);
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + args;
        command = QStringLiteral("runuser");
    }
    QProcess process;
    // The user postgres may have no access to the caller's current directory, but it can enter
    // root_.
    process.setWorkingDirectory(root_);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command, args);
    // waitForFinished is also false when the program could not be started, so that case throws
    // too. Merged channels put the program's error output into the message.
    if (!process.waitForFinished(kCommandMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3")
                                     .arg(program, arguments.join(u' '), QString::fromLocal8Bit(process.readAll()))
                                     .toStdString());
}

void PrivateCluster::appendSettings(const QStringList& lines) const
{
    // Appending keeps the file the server's user's own, whoever writes.
    QFile conf(folder_ + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::Append | QIODevice::Text)) throw std::runtime_error("postgresql.conf cannot be written");
    // PostgreSQL takes the last value given for a setting, so appended lines override those above.
    // The leading newline keeps the first one off an unfinished last line.
    conf.write((QLatin1Char('\n') + lines.join(u'\n') + QLatin1Char('\n')).toUtf8());
}

void PrivateCluster::createPrimary()
{
    run(QStringLiteral("initdb"), {QStringLiteral("-D"), folder_, QStringLiteral("-U"), QStringLiteral("postgres"),
                                   QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"),
                                   QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")});
    // These must be written before start(), as the port, socket folder and WAL level are read only
    // at server start. An empty listen_addresses leaves the local socket as the only way in.
    appendSettings({QStringLiteral("listen_addresses = ''"),
                    QStringLiteral("unix_socket_directories = '%1'").arg(folder_),
                    QStringLiteral("port = %1").arg(kPort),
                    QStringLiteral("fsync = off"),
                    QStringLiteral("synchronous_commit = off"),
                    QStringLiteral("wal_level = replica"),
                    QStringLiteral("max_wal_senders = 4"),
                    QStringLiteral("max_connections = 60")});
    // initdb's trust entries let local sockets in for replication already; said here so that the
    // standby does not depend on initdb's defaults.
    QFile hba(folder_ + QStringLiteral("/pg_hba.conf"));
    if (!hba.open(QIODevice::Append | QIODevice::Text)) throw std::runtime_error("pg_hba.conf cannot be written");
    hba.write("local replication all trust\n");
    hba.close();
    start();
    sql(QStringLiteral("CREATE ROLE kalvo_user NOLOGIN;"
                       "CREATE ROLE kalvo LOGIN CREATEDB IN ROLE kalvo_user;"
                       "CREATE ROLE posto NOLOGIN;"
                       "GRANT posto TO kalvo;"
                       "GRANT SET ON PARAMETER log_parameter_max_length TO kalvo_user;"));
}

void PrivateCluster::createStandbyOf(const PrivateCluster& primary)
{
    // The primary must be running, as the copy is taken through its socket. -R writes the settings
    // that make the copy follow it, and -c fast avoids waiting for a spread-out checkpoint.
    run(QStringLiteral("pg_basebackup"), {QStringLiteral("-D"), folder_, QStringLiteral("-R"), QStringLiteral("-X"),
                                          QStringLiteral("stream"), QStringLiteral("-c"), QStringLiteral("fast"),
                                          QStringLiteral("-h"), primary.folder(), QStringLiteral("-p"),
                                          QString::number(kPort), QStringLiteral("-U"), QStringLiteral("postgres")});
    // The copy came with the primary's socket folder, and with the lock of its socket, which
    // lives in the same folder.
    appendSettings({QStringLiteral("unix_socket_directories = '%1'").arg(folder_)});
    // The copied lock names the primary's live process, and the new server would refuse to start
    // on finding it.
    QFile::remove(folder_ + QStringLiteral("/.s.PGSQL.%1.lock").arg(kPort));
    start();
}

void PrivateCluster::start()
{
    // -w waits until the server accepts connections, so callers may connect at once; -l sends its
    // output to a file instead of the pipe run() reads.
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), folder_, QStringLiteral("-l"), folder_ + QStringLiteral("/server.log"),
                                   QStringLiteral("-w"), QStringLiteral("start")});
    running_ = true;
}

void PrivateCluster::stop()
{
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), folder_, QStringLiteral("-m"), QStringLiteral("fast"),
                                   QStringLiteral("-w"), QStringLiteral("stop")});
    // Reached only when the stop succeeded; after a failure the destructor tries again.
    running_ = false;
}

void PrivateCluster::restart()
{
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), folder_, QStringLiteral("-l"), folder_ + QStringLiteral("/server.log"),
                                   QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("restart")});
    // pg_ctl restart also starts a server that was down, hence the flag is set here too.
    running_ = true;
}

void PrivateCluster::promote()
{
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), folder_, QStringLiteral("-w"), QStringLiteral("promote")});
}

QString PrivateCluster::conninfo(const QString& database) const
{
    // libpq takes a host that begins with a slash as a socket folder, not a machine name.
    return QStringLiteral("host=%1 port=%2 user=kalvo dbname=%3").arg(folder_).arg(kPort).arg(database);
}

void PrivateCluster::sql(const QString& statements, const QString& database) const
{
    // Statements in one -c string share a transaction, so a failure undoes them all, and a command
    // refused inside a transaction, such as ALTER SYSTEM, needs a call of its own. -X ignores any
    // personal psqlrc.
    run(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), folder_,
                                 QStringLiteral("-p"), QString::number(kPort), QStringLiteral("-U"),
                                 QStringLiteral("postgres"), QStringLiteral("-d"), database, QStringLiteral("-v"),
                                 QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"), statements});
}

} // namespace kalvo::test
