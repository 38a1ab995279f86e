#pragma once
// The three kinds of failure the whole library speaks:
//  - Abort: a silent cancel. A validation that has already told the user what is wrong throws it
//    to stop the pending operation; the handler guard swallows it without a second message.
//  - DatabaseError: the database refused a statement; carries the database's own text.
//  - Error: anything else, with a message meant for a person.
#include <QString>
#include <stdexcept>

namespace kalvo {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

class DatabaseError : public Error {
public:
    // databaseText is exactly what the database said; sql is the statement that failed (for the
    // technical details of the error window, never shown as the main message).
    DatabaseError(const QString& databaseText, const QString& sql = {}, const QString& nativeCode = {});
    const QString& databaseText() const noexcept { return databaseText_; }
    const QString& sql() const noexcept { return sql_; }
    const QString& nativeCode() const noexcept { return nativeCode_; }

private:
    QString databaseText_;
    QString sql_;
    QString nativeCode_;
};

// A write found its row changed or removed by another workstation since this one read it (the
// row's version no longer matches, or the row is gone). The caller may offer to read it again.
class ConflictError : public DatabaseError {
public:
    explicit ConflictError(const QString& table, const QString& sql = {});
    const QString& table() const noexcept { return table_; }

private:
    QString table_;
};

// The connection went while a COMMIT was under way: the transaction may have committed or not.
// Carries the driver's text, which reads as the lost connection; the caller that can tell by the
// data (a row's version) decides.
class CommitOutcomeUnknown : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Throws the silent abort; reads better at call sites than a bare throw.
[[noreturn]] void abortSilently();

} // namespace kalvo
