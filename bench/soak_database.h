#pragma once
// The soak's own database, fresh with the demo data: an embedded folder made by the platform's
// creation routine, or a scratch database on a server, created from an administrative connection
// string and dropped again when this object goes (also when the soak fails on the way).
#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace soak {

class SoakDatabase {
public:
    // folder: must not exist yet or be empty. Throws on failure.
    static std::unique_ptr<SoakDatabase> createEmbedded(const QString& folder);
    // adminConninfo: a login that may create databases. Throws on failure, leaving no database.
    static std::unique_ptr<SoakDatabase> createOnServer(const QString& adminConninfo);
    ~SoakDatabase();
    SoakDatabase(const SoakDatabase&) = delete;
    SoakDatabase& operator=(const SoakDatabase&) = delete;

    bool onServer() const { return !conninfo_.isEmpty(); }
    const QString& folder() const { return folder_; }
    const QString& conninfo() const { return conninfo_; }   // the scratch database
    QString describe() const;                               // without any password
    // A connection of the parent's own; the caller closes and removes it.
    QSqlDatabase connect(const QString& connectionName) const;

private:
    SoakDatabase() = default;
    void dropScratch();

    QString folder_;
    QString conninfo_;
    QString adminConnection_;   // registered name of the open administrative connection
    QString scratchName_;
};

// Closes and unregisters a connection of the parent when it goes.
class ScopedConnection {
public:
    explicit ScopedConnection(QSqlDatabase db) : db_(std::move(db)) {}
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    QSqlDatabase& get() { return db_; }

private:
    QSqlDatabase db_;
};

} // namespace soak
