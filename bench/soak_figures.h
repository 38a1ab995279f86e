#pragma once
// The soak's findings: what the workers journaled held against what the database kept.
#include "soak_checks.h"
#include "soak_journal.h"
#include <QList>
#include <QMap>
#include <QString>
#include <cstdio>

namespace soak {

struct DestinationOutcome {
    Target target;
    qint64 initial = 0;
    qint64 final = 0;
    int journaled = 0;
    int lost = 0;          // journaled saves the counter does not hold
    int unjournaled = 0;   // increments no journal explains
    QString partial;       // why the row and its pair come from different saves; empty: they agree
};

// How one worker ended, with what it journaled.
struct WorkerOutcome {
    WorkerJournal journal;
    bool killed = false;   // on purpose
    bool hung = false;
    bool failed = false;   // ended with an error or a crash of its own, or before its end
};

struct Figures {
    int savesCommitted = 0;
    int savesJournaled = 0;
    int conflicts = 0;
    int conflictsReloaded = 0;
    int inUse = 0;
    qint64 longestLockWaitMs = -1;
    int lostUpdates = 0;
    int duplicates = 0;      // beyond those the database started with
    int orphans = 0;         // idem
    int partialSaves = 0;
    int hung = 0;
    int killed = 0;          // killed on purpose
    int failed = 0;          // ended with an error or a crash of their own
    int unjournaled = 0;
    int unjournaledAllowed = 0;   // one per worker that ended without reaching its end
    qint64 medianSaveMs = -1;
    QMap<QString, int> unexpected;
    IntegrityCounts baseline;
    IntegrityCounts after;
    QList<DestinationOutcome> destinations;
    QString killReport;

    int integrityFailures() const { return lostUpdates + duplicates + orphans + partialSaves + hung; }
};

// before and after: the state of each of the plan's destinations, in the plan's order.
Figures computeFigures(const Plan& plan, const QList<DestinationState>& before, const QList<DestinationState>& after,
                       const QList<WorkerOutcome>& workers, const IntegrityCounts& baseline,
                       const IntegrityCounts& integrityAfter);
void printFigures(const Figures& figures, std::FILE* out);

} // namespace soak
