#pragma once
// Internals of the embedded backend shared between its own files and its tests.
#include "embedded_database.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

class QLockFile;
struct sqlite3;

namespace kalvo::db::detail {

// Schemas attached to every connection, in attach order; each lives in "<name>.db".
const QStringList& schemaNames();
// Every file of a database: main.db, the schemas' files in attach order, sequences.db last.
QStringList databaseFileNames();

// Whether the file attached as `schema` carries this system's mark, and its schema version.
struct FileMark {
    bool ours = false;
    qint64 version = 0;
};
FileMark readFileMark(sqlite3* db, const QString& schema);

// Programs given the same folder take turns while one of them creates, upgrades or copies it: the
// lock file "<folder>.lock" beside it. Waits up to a minute for another program's turn (creating
// the parent folder first when `mayCreate`); throws DatabaseSetupError (Kind::Locked) when it ends.
QString turnFileFor(const QString& folder);
void waitForTurn(QLockFile& turn, const QString& folder, bool mayCreate);

// Text of a SQL file shipped in the library's resources, e.g. "sqlite/kalvo_pec.sql".
QString sqlResource(const QString& relativePath);

// Runs in the middle of a creation, after the demo data, so a test can make a creation fail and
// check that nothing is left behind.
struct CreationHooks {
    std::function<void(QSqlDatabase&)> afterData;
};
QSqlDatabase openEmbedded(const EmbeddedOptions& options, const QString& connectionName,
                          const CreationHooks& hooks);

// Loads the demo data into a freshly created database (within the caller's transaction).
void loadDemoData(sqlite3* db);
// The PNG logo of the first demo company, drawn here rather than stored in the SQL files.
QByteArray demoCompanyLogoPng();

// Creates the TEMP triggers that write KALVO.PARAMETRO_LOG and KALVO_PEC.DESTINO_ABATE_HISTORICO;
// needs the schemas attached.
void installChangeLogTriggers(sqlite3* db);

// PBKDF2 with HMAC-SHA256 (RFC 8018): `length` bytes derived from the password and the salt.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// Stores `role` in kalvo.KALVO_PAPEL with a fresh random salt and the PBKDF2 hash of `password`
// (within the caller's transaction); kalvo_set_role() checks against it. Throws
// sqlite::SqliteError, also for an empty password.
void storeRole(sqlite3* db, const QString& role, const QString& password);

} // namespace kalvo::db::detail
