#pragma once
// The sequences of the embedded database, kept in their own file (sequences.db).
//
// A working connection never attaches that file. Each SequenceStore holds a private connection to
// it and commits every advance on its own, so a number once handed out is never handed out again:
// not after the caller's transaction rolls back, not to another connection or process. The file
// lock is held only for the few microseconds of one advance; a busy timeout covers contention.
//
// Not thread-safe: one store belongs to one working connection (and so to that connection's thread).
#include <QString>
#include <stdexcept>

struct sqlite3;

namespace kalvo::db {

class SequenceError : public std::runtime_error {
public:
    explicit SequenceError(const QString& message);
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

class SequenceStore {
public:
    static QString fileName() { return QStringLiteral("sequences.db"); }

    // Nothing is opened until the first advance.
    explicit SequenceStore(QString path);
    ~SequenceStore();
    SequenceStore(const SequenceStore&) = delete;
    SequenceStore& operator=(const SequenceStore&) = delete;

    struct Block {
        qint64 first = 0;     // the first value handed out
        qint64 increment = 1; // distance between the values of the block
    };
    // Hands out `count` consecutive values of the named sequence (name compared without regard to
    // case, otherwise exactly as given) and commits. Throws SequenceError
    // "sequence <name> does not exist" for an unknown name, or with SQLite's text when the file
    // cannot be used.
    Block advance(const QString& name, qint64 count = 1);

    // Lifts the sequence so that its next value is above `value` (never lowers it).
    void raiseAbove(const QString& name, qint64 value);

    // Closes the private connection (the next advance reopens it).
    void close();

private:
    void open();

    QString path_;
    sqlite3* db_ = nullptr;
};

} // namespace kalvo::db
