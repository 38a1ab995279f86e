#pragma once
// A PostgreSQL cluster of the suite's own, in a folder of its own: a restart or a promotion here
// touches nobody else's server. The socket lives in the cluster's folder, so every cluster may use
// the same port number; as root the server runs as the system user postgres (it refuses root),
// which is why the folder above the clusters is handed to that user.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace kalvo::test {

class PrivateCluster {
public:
    // The newest installed server's programs folder; empty when the server is not installed.
    static QString programs();
    // A temporary folder for a suite's clusters, reachable for the user the server runs as.
    // Throws std::runtime_error when the server programs are not installed.
    static std::unique_ptr<QTemporaryDir> makeFolder();

    PrivateCluster(const QString& root, const QString& name);
    ~PrivateCluster();   // stops the server
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    // A new primary that may have a standby (wal_level replica, WAL senders, replication allowed
    // on the local socket), started, with the test login kalvo (creates databases, member of
    // kalvo_user) and the role posto (a role the login may switch to).
    void createPrimary();
    // A copy of the running primary (pg_basebackup -R) that follows it, started.
    void createStandbyOf(const PrivateCluster& primary);
    void start();
    void stop();      // fast: sessions are ended, as when the server is shut down for maintenance
    void restart();   // fast
    void promote();   // the standby becomes a primary that takes writes

    const QString& folder() const { return folder_; }
    // The test login's connection string to a database of this cluster.
    QString conninfo(const QString& database = QStringLiteral("postgres")) const;
    // Runs statements as the server's superuser; throws std::runtime_error on failure.
    void sql(const QString& statements, const QString& database = QStringLiteral("postgres")) const;

private:
    void run(const QString& program, const QStringList& arguments) const;
    void appendSettings(const QStringList& lines) const;

    QString root_;
    QString folder_;
    bool running_ = false;
};

} // namespace kalvo::test
