#pragma once
#include <QString>
#include <exception>

struct HostOptions;

// Why the session's database could not be opened, in the session's language: one line naming
// the database, then the cause (the damaged, locked or read-only file by name).
QString describeDatabaseFailure(const HostOptions& options, const std::exception& error);
