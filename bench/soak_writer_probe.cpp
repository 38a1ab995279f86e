/*
 * Finds from outside who is in a write transaction, by two routes behind one interface: a lock
 * query on the embedded file, or a query of the server's activity view. Each probe opens its file
 * or connection once, in its constructor, which throws std::runtime_error when that fails, and
 * keeps it for repeated writer() calls. The embedded route yields a process id and the server
 * route a backend id, which is why the constructors pass different flags to the base class.
 */
#include "soak_writer_probe.h"
#include "db/conninfo.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace soak {

namespace {

// SQLite's unix locking bytes (os_unix.c): the reserved lock is the byte after the pending one.
constexpr off_t kPendingByte = 0x40000000;
// This is offset 1073741825, usually far past the end of the file; a POSIX lock may cover bytes
// that do not exist.
constexpr off_t kReservedByte = kPendingByte + 1;

class EmbeddedProbe : public WriterProbe {
public:
    explicit EmbeddedProbe(const QString& folder) : WriterProbe(false)
    {
        const QByteArray path = (folder + QStringLiteral("/kalvo_pec.db")).toLocal8Bit();
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) throw std::runtime_error("cannot open kalvo_pec.db to watch its locks");
    }
    // Closing any descriptor of a file drops all POSIX locks its process holds on it, so this
    // process must not be using the same database through SQLite meanwhile.
    ~EmbeddedProbe() override { ::close(fd_); }

    qint64 writer() override
    {
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kReservedByte;
        lock.l_len = 1;
        // F_GETLK places no lock: it overwrites the structure with a conflicting holder, or sets
        // F_UNLCK when there is none. A failed call also counts as no writer.
        if (::fcntl(fd_, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) return 0;
        return lock.l_pid;
    }
    QString evidence() const override { return QStringLiteral("it held the write lock of kalvo_pec.db"); }

private:
    int fd_ = -1;
};

class ServerProbe : public WriterProbe {
public:
    explicit ServerProbe(const QString& conninfo)
        : WriterProbe(true), name_(QStringLiteral("soak-probe-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        kalvo::db::applyConninfo(db, conninfo);
        if (!db.open()) {
            const QString error = db.lastError().text();
            // The handle is let go before the connection is removed, because Qt expects no copy in
            // use then; the error text was read first.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw std::runtime_error(("server: " + error).toStdString());
        }
        query_ = std::make_unique<QSqlQuery>(db);
        // The view lists the whole server, hence the filter on the current database; LIMIT 1
        // returns an arbitrary one of several writers.
        query_->prepare(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                       "AND backend_xid IS NOT NULL AND pid <> pg_backend_pid() LIMIT 1"));
    }
    ~ServerProbe() override
    {
        // The query goes first, then the connection closes, then its name is removed; false keeps
        // the lookup from reopening it.
        query_.reset();
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }

    qint64 writer() override
    {
        if (!query_->exec() || !query_->next()) return 0;
        const qint64 pid = query_->value(0).toLongLong();
        query_->finish();
        return pid;
    }
    QString evidence() const override { return QStringLiteral("the server had given its transaction an id, which it does at the first write"); }

private:
    QString name_;
    std::unique_ptr<QSqlQuery> query_;
};

} // namespace

std::unique_ptr<WriterProbe> WriterProbe::embedded(const QString& folder)
{
    return std::make_unique<EmbeddedProbe>(folder);
}

std::unique_ptr<WriterProbe> WriterProbe::server(const QString& conninfo)
{
    return std::make_unique<ServerProbe>(conninfo);
}

} // namespace soak
