#pragma once
// A command sent to the server whose result nobody waits for yet: the COMMIT that makes a list's
// held cursor outlive the transaction it was declared in, which is where the server computes the
// rest of the list. The list shows its first rows meanwhile.
//
// One slot per connection. Until the command's result is in, the connection is busy, and:
//  - every statement sent through pg_statement.h (all of the library's) waits for it first;
//  - the host never finds it busy: while anything is pending, an event filter on the application
//    waits for it before any event reaches an object outside the library, except the events that
//    only paint (so the first rows get painted); the plug-in's exports wait for it before they
//    return (pgSettleAll).
// The result arrives through a socket notifier when the event loop runs, or when somebody waits.
// Single thread: the GUI thread, like the connection itself.
#include <QByteArray>
#include <functional>

struct pg_conn;
using PGconn = pg_conn;

namespace kalvo {
class DatabaseError;
}

namespace kalvo::data {

// Called once with the command's failure, or null when it succeeded.
using PgPendingDone = std::function<void(const DatabaseError* failure)>;

// Sends sql (simple protocol, no parameters) without waiting. Waits first for a command still
// pending there. Throws DatabaseError when it cannot be sent.
void pgSendPending(PGconn* conn, const QByteArray& sql, PgPendingDone done);
bool pgIsPending(PGconn* conn);
// Waits for the pending command's result, if any, and hands it to its done.
void pgSettle(PGconn* conn);
// The same for every connection: before control goes back to the host.
void pgSettleAll();
// Asks the server to stop the pending command (a cancel request, which costs a connection to the
// server but not the rest of the command's work), then settles it. A command that had already
// finished keeps its result.
void pgCancelPending(PGconn* conn);
// The connection is being closed or was replaced: forgets its command without touching it.
void pgForgetPending(PGconn* conn);

} // namespace kalvo::data
