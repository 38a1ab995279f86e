#pragma once
struct HostOptions;

// --backup and --restore: copies the embedded database (see db/embedded_backup.h) and says what
// was done, or why not, in the session's language. Needs no display. Returns the exit code:
// 0 done; 2 the database to copy cannot be read as a whole database of this system (missing,
// incomplete, unreadable, files of different versions, damaged, held by another program too
// long); 7 the copy cannot be written (the target is not empty or cannot be made, the disk is full).
int runDatabaseCopy(const HostOptions& options);
