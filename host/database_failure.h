#pragma once
#include <QString>
#include <exception>

struct HostOptions;

// What the user reads when the session's database cannot be opened, in the session's language:
// one line naming the database, then the cause (the damaged, locked or read-only file by name; on
// a server, the server's own message and, when the login lacks the library's role or may not
// write, what the administrator grants). `detail` is the error as the database layer gave it, for
// IT (standard error only); empty when the message already says all of it.
struct DatabaseFailure {
    QString message;
    QString detail;
};

DatabaseFailure describeDatabaseFailure(const HostOptions& session, const std::exception& error);

// The server's own words in a driver's error text: the message after "ERROR:" or "FATAL:", or
// libpq's text when the connection itself failed; empty when there is neither.
QString serverMessage(const QString& driverText);
