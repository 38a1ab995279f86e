#pragma once
// Text matching on the embedded database as the server does it: upper() and lower() map every
// letter of Unicode (SQLite's own change only A-Z), and LIKE tells capitals from small letters,
// takes '_' for one character and '\' as its escape unless ESCAPE names another (SQLite's own
// ignores the case of A-Z and has no escape by default). Functions of the same names replace the
// built-in ones on the connection.
struct sqlite3;

namespace kalvo::db {

// Throws sqlite::SqliteError when SQLite refuses a function.
void registerTextMatching(sqlite3* handle);

} // namespace kalvo::db
