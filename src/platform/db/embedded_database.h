#pragma once
// The embedded (SQLite) backend of the enterprise database.
//
// One folder holds one database: main.db, one file per schema (kalvo.db, kalvo_pec.db,
// kalvo_pcp.db, kalvo_ven.db, kalvo_fis.db, attached under those names so that
// "kalvo_pec.destino_abate" is written as on a server) and sequences.db, which only the sequence
// service touches. The stored services the registry calls exist as SQL functions registered on
// each connection:
//   pkg_kalvo_set_empresa(n), pkg_kalvo_get_empresa(), pkg_kalvo_get_no_insert(),
//   pkg_kalvo_get_no_update(), pkg_kalvo_get_no_delete(), pkg_erro_mensagem_erro(text),
//   converte_numero_em_horas(x), set_nls_parameters(),
//   pkg_inconsistencia_contabil_grava_inconsistencia(),
//   pkg_inconsistencia_contabil_zera_inconsistencia(), nextval(name), kalvo_db_user(),
//   kalvo_set_role(role, password), kalvo_session_role().
//
// Threads: a connection and everything registered on it belong to the thread that opened it.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace kalvo::db {

// The database could not be opened or created. message() (and what(), in UTF-8) says in plain
// Portuguese what went wrong, followed by the technical cause. When the files themselves are the
// cause, kind() says how and fileName() which file, so that a program can say it in its own words.
class DatabaseSetupError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        ReadOnly,    // a file cannot be written (permissions, read-only medium)
        Locked,      // another program holds a file
        Damaged,     // a file's content is corrupt
        NotOurs,     // a file is not a database of this system
        ForeignDatabase, // a server database holds another application's objects, not ours
    };
    explicit DatabaseSetupError(const QString& message, Kind kind = Kind::Other, QString fileName = {},
                                QString cause = {});
    const QString& message() const noexcept { return message_; }
    Kind kind() const noexcept { return kind_; }
    const QString& fileName() const noexcept { return fileName_; }
    // What went wrong without the sentence around it (the readable text and SQLite's own).
    const QString& cause() const noexcept { return cause_; }

private:
    QString message_;
    Kind kind_;
    QString fileName_;
    QString cause_;
};

struct EmbeddedOptions {
    QString folder;                   // one folder per database
    QString user = QStringLiteral("KALVO"); // database user of this connection (kalvo_db_user(), permission row)
    bool createIfMissing = true;
    bool withDemoData = true;         // when creating
    // When creating: the password of the role KALVO_USER, which kalvo_set_role() then checks.
    // Only a salted hash of it is stored. Unset creates a database without that role; an existing
    // database keeps the role it was created with. Must not be empty when set.
    std::optional<QString> rolePassword;
    // Told, before an upgrade of an older database starts, what it will do, and afterwards what
    // it set aside (one text each time). An upgrade runs whether or not anybody listens.
    std::function<void(const QString&)> upgradeNotice;
};

// Opens the embedded database in options.folder and returns an open QSqlDatabase (driver QSQLITE)
// registered under connectionName. A missing or empty folder is created first (schema, sequences
// and, when asked, demo data); a failed creation removes everything it created. The connection
// has the five schemas attached, rollback journal (a transaction over several schemas commits
// atomically), foreign keys on, a busy timeout, every stored service registered and the change-log
// triggers installed. A database of an older schema version is first upgraded to this program's,
// in one transaction over all its files (see schema_upgrade.h); one of a newer version is refused.
// Programs given the same folder at once take turns (a lock file
// "<folder>.lock" beside it while one of them opens or creates): none sees a half-made database.
// The caller owns the connection: close it and QSqlDatabase::removeDatabase(connectionName) when
// done. Throws DatabaseSetupError (also when connectionName is already in use).
QSqlDatabase openEmbedded(const EmbeddedOptions& options, const QString& connectionName);

// Registers the stored services on an open SQLite connection (openEmbedded does this). `user` is
// what kalvo_db_user() answers (upper-cased; empty means KALVO) and whose permission row applies;
// `folder` is where sequences.db lives. The services' state (current company, the private
// sequence connection) lives until the connection closes. Throws DatabaseSetupError when `db` is
// not an open SQLite connection.
void registerServices(QSqlDatabase& db, const QString& user, const QString& folder);

// Adds `count` synthetic destinations and origins to kalvo_pec.destino_abate in one transaction
// (a savepoint, so it also works inside the caller's transaction), with ids taken as one block
// from kalvo_pec.sq_destino_abate. For benchmarks and volume tests. Throws DatabaseSetupError.
void insertSyntheticDestinations(QSqlDatabase& db, int count);

} // namespace kalvo::db
