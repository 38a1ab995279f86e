#pragma once
#include <QString>

namespace kalvo::db {

// Turns a technical database message into the text a person should read, in the language of the
// installed translator (context kalvo::db::DatabaseMessages; Portuguese without one).
//
// Recognises SQLite's messages (constraint violations, missing objects, busy/locked, read-only,
// disk full, damaged files, syntax errors) and the equivalent PostgreSQL messages, with or without
// the Qt driver's additions ("Unable to fetch row", "QPSQL: ...", SQLSTATE/error codes), and names
// the table or column when the message does. A message it does not know comes back cleaned of
// that driver noise; it is never empty for a non-blank input. A null input gives a null result,
// a blank input an empty one.
//
// Backs the SQL service pkg_erro_mensagem_erro of the embedded database.
QString translateDatabaseMessage(const QString& message);

// One of the database layer's own texts (marked with QT_TRANSLATE_NOOP in the same context) in
// the language of the installed translator: what the library says when a database cannot be
// opened, created or upgraded reaches the host already in the session's language.
QString databaseText(const char* source);

} // namespace kalvo::db
