#pragma once
// What the parent hands every worker: the database, the destinations to change and the origin
// whose pair each save also writes. Kept in a file of the run's folder (it may hold a server
// connection string), named on the worker's command line.
#include <QList>
#include <QString>

namespace soak {

struct Target {
    qint64 id = 0;
    QString sigla;
};

struct Plan {
    QString databaseFolder;     // the embedded database, or
    QString postgresConninfo;   // the server's scratch database
    QList<Target> destinations;
    Target witness;             // the origin whose permitted-origin pair every save writes
};

// Both throw std::runtime_error when the file cannot be written or read.
void writePlan(const Plan& plan, const QString& path);
Plan readPlan(const QString& path);

} // namespace soak
