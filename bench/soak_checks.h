#pragma once
// What the parent reads from the database before and after the workers: the plan's targets,
// the state of each destination the workers change, and the rows that break the registry's
// rules of uniqueness and reference (all in schema kalvo_pec).
#include "soak_plan.h"
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace soak {

// The first `count` active destinations (kind 'D') with an abbreviation no other listed row
// shares, and the first active origin in the order of the permitted-origins grid.
QList<Target> chooseDestinations(QSqlDatabase& db, int count);
Target firstActiveOrigin(QSqlDatabase& db);

struct WitnessPair {
    QString classifications;
    int permitted = 0;
};

struct DestinationState {
    qint64 counter = 0;        // the priority; none reads as 0
    QString description;
    QList<WitnessPair> pairs;  // the destination's pairs with the plan's origin
};

DestinationState readDestination(QSqlDatabase& db, qint64 destination, qint64 origin);

struct IntegrityCounts {
    // Surplus rows: a key that occurs three times counts two.
    int duplicatePairs = 0;           // (destination, origin)
    int duplicateAbbreviations = 0;   // (origin, abbreviation)
    int duplicateCountryLinks = 0;    // (destination, country)
    int orphanPairs = 0;              // destination or origin gone
    int orphanAbbreviations = 0;
    int orphanChileRows = 0;
    int orphanCountryLinks = 0;
    int duplicates() const { return duplicatePairs + duplicateAbbreviations + duplicateCountryLinks; }
    int orphans() const { return orphanPairs + orphanAbbreviations + orphanChileRows + orphanCountryLinks; }
};

IntegrityCounts countIntegrity(QSqlDatabase& db);

} // namespace soak
