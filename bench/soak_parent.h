#pragma once
// The soak's parent: prepares a fresh database, runs the workstations against it, and checks
// what they left (see soak_workstations.cpp for the whole design).
#include <QString>

namespace soak {

struct ParentOptions {
    QString postgresAdmin;   // a server's administrative connection string, or
    QString databaseFolder;  // a new embedded folder; neither: one in a temporary folder
    int workers = 3;
    int seconds = 20;
    int destinations = 3;
    bool kill = false;
    // In the middle of the run the server restarts, or its standby is promoted in its place: on
    // PostgreSQL clusters the soak starts for itself.
    enum class Outage { None, Restart, Failover } outage = Outage::None;
    quint32 seed = 0;
};

// Exit codes: 0 integrity kept, 1 integrity broken, 2 the soak could not run (or proved nothing:
// no save went through).
enum ParentExit { IntegrityKept = 0, IntegrityBroken = 1, SoakFailed = 2 };

int runParent(int argc, char** argv, const ParentOptions& options);

} // namespace soak
