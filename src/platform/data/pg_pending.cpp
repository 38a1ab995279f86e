#include "pg_pending.h"
#include "errors.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>
#include <vector>

namespace kalvo::data {
namespace {

struct Pending {
    PGconn* conn = nullptr;
    QByteArray sql;
    PgPendingDone done;
    std::unique_ptr<QSocketNotifier> notifier;
};

// Events that only draw what is there: they may run while a command is pending, so that a list's
// first rows get painted. Everything else may be host code that uses the connection.
bool onlyPaints(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Expose:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::ShowToParent:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::StyleChange:
    case QEvent::PlatformSurface:
    case QEvent::WinIdChange:
        return true;
    default:
        return false;
    }
}

// The library's own objects are in its namespace, or belong to one that is (a grid's viewport,
// the buttons of a window).
bool isLibraryObject(const QObject* o)
{
    for (; o; o = o->parent())
        if (qstrncmp(o->metaObject()->className(), "kalvo::", 7) == 0) return true;
    return false;
}

class PendingCommands : public QObject {
public:
    static PendingCommands& instance()
    {
        static PendingCommands commands;
        return commands;
    }

    Pending* find(PGconn* conn)
    {
        const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p->conn == conn; });
        return it == pending_.end() ? nullptr : it->get();
    }

    void add(std::unique_ptr<Pending> p)
    {
        if (QCoreApplication* app = QCoreApplication::instance(); app && pending_.empty()) app->installEventFilter(this);
        pending_.push_back(std::move(p));
    }

    // Takes the command out of the slot (a done that sends again finds the slot free).
    std::unique_ptr<Pending> take(PGconn* conn)
    {
        std::unique_ptr<Pending> out;
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if ((*it)->conn == conn) {
                out = std::move(*it);
                pending_.erase(it);
                break;
            }
        if (pending_.empty())
            if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
        return out;
    }

    std::vector<PGconn*> connections() const
    {
        std::vector<PGconn*> out;
        for (const auto& p : pending_) out.push_back(p->conn);
        return out;
    }

    bool isNotifier(const QObject* o) const
    {
        return std::any_of(pending_.begin(), pending_.end(), [&](const auto& p) { return p->notifier.get() == o; });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!pending_.empty() && !onlyPaints(event->type()) && !isNotifier(receiver) && !receiver->isWindowType()
            && !isLibraryObject(receiver))
            pgSettleAll();
        return false;
    }

private:
    std::vector<std::unique_ptr<Pending>> pending_;
};

// Reads every result of the command (it is done once libpq says so) and hands over the outcome.
void finish(std::unique_ptr<Pending> p)
{
    p->notifier.reset();
    std::unique_ptr<DatabaseError> failure;
    while (PGresult* r = PQgetResult(p->conn)) {
        const ExecStatusType status = PQresultStatus(r);
        if (!failure && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
            QString text = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            if (state) text += QStringLiteral("(%1)").arg(QLatin1String(state));
            failure = std::make_unique<DatabaseError>(text, QString::fromUtf8(p->sql), QString::fromLatin1(state));
        }
        PQclear(r);
    }
    if (PQstatus(p->conn) != CONNECTION_OK && !failure)
        failure = std::make_unique<DatabaseError>(QString::fromUtf8(PQerrorMessage(p->conn)).trimmed(),
                                                  QString::fromUtf8(p->sql));
    if (p->done) p->done(failure.get());
}

// The result has come in (or part of it): finish when the whole is there.
void readAvailable(PGconn* conn)
{
    if (PQconsumeInput(conn) == 0 || PQisBusy(conn) == 0) finish(PendingCommands::instance().take(conn));
}

// A cancel request is a connection to the server of its own, which costs a few milliseconds:
// a command about to finish is cheaper to wait for.
constexpr int kPatienceMs = 5;

bool answeredWithin(PGconn* conn, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (PQconsumeInput(conn) != 0 && PQisBusy(conn) != 0) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0) return false;
        pollfd socket{PQsocket(conn), POLLIN, 0};
        if (::poll(&socket, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    }
    return true;   // a broken connection answers too: with its failure
}

} // namespace

void pgSendPending(PGconn* conn, const QByteArray& sql, PgPendingDone done)
{
    pgSettle(conn);
    if (PQsendQuery(conn, sql.constData()) == 0)
        throw DatabaseError(QString::fromUtf8(PQerrorMessage(conn)).trimmed(), QString::fromUtf8(sql));
    auto p = std::make_unique<Pending>();
    p->conn = conn;
    p->sql = sql;
    p->done = std::move(done);
    if (QCoreApplication::instance()) {
        p->notifier = std::make_unique<QSocketNotifier>(PQsocket(conn), QSocketNotifier::Read);
        QObject::connect(p->notifier.get(), &QSocketNotifier::activated, [conn] { readAvailable(conn); });
    }
    PendingCommands::instance().add(std::move(p));
}

bool pgIsPending(PGconn* conn) { return conn && PendingCommands::instance().find(conn); }

void pgSettle(PGconn* conn)
{
    if (!conn) return;
    if (std::unique_ptr<Pending> p = PendingCommands::instance().take(conn)) finish(std::move(p));
}

void pgSettleAll()
{
    for (PGconn* conn : PendingCommands::instance().connections()) pgSettle(conn);
}

void pgCancelPending(PGconn* conn)
{
    if (!pgIsPending(conn)) return;
    // Answered already, or about to be: nothing to stop.
    if (!answeredWithin(conn, kPatienceMs)) {
        if (PGcancel* cancel = PQgetCancel(conn)) {
            char message[256];
            PQcancel(cancel, message, sizeof message);
            PQfreeCancel(cancel);
        }
    }
    pgSettle(conn);
}

void pgForgetPending(PGconn* conn)
{
    if (!conn) return;
    if (std::unique_ptr<Pending> p = PendingCommands::instance().take(conn)) {
        p->notifier.reset();
        p->done = {};
    }
}

} // namespace kalvo::data
