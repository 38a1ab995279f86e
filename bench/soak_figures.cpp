/*
 * Compares what the workers journaled with the destinations' states before and after the soak, and
 * prints the result. computeFigures merges all journals first, because workers share destinations,
 * then sets the journaled saves of each destination against the rise of its counter and has
 * partialSave compare row and pair. This rests on each save adding exactly one to the priority.
 * Nothing is kept between calls; killReport is not filled here, and printFigures shows it only
 * when it holds text.
 */
#include "soak_figures.h"
#include <QSet>
#include <algorithm>
#include <numeric>

namespace soak {

namespace {

// A save writes its token into the row's description and into the pair with the plan's origin,
// and the pair's permitted flag follows the parity of the row's priority: a row and a pair that
// disagree were written by different saves.
QString partialSave(const DestinationState& s)
{
    const std::optional<SaveToken> rowToken = tokenFromDescription(s.description);
    // Points into s.pairs, which is not changed here. Pairs without a token or with another save's
    // token are passed over, so duplicates do no harm as long as one of them carries the row's
    // save.
    const WitnessPair* carrying = nullptr;
    bool pairWritten = false;
    for (const WitnessPair& p : s.pairs) {
        const std::optional<SaveToken> t = tokenFromClassifications(p.classifications);
        // Notes a token in any pair; this matters only when the row has none.
        pairWritten = pairWritten || t.has_value();
        if (rowToken && t && *t == *rowToken) carrying = &p;
    }
    // A row without a token is fine as long as no pair has one either: then no save reached this
    // destination.
    if (!rowToken)
        return pairWritten ? QStringLiteral("its pair holds a save whose row is not there") : QString();
    if (!carrying) return QStringLiteral("its row holds save \"%1\" without that save's pair").arg(s.description);
    // For counter 12 the flag has to be 0, for 11 it has to be 1. Equal tokens with the wrong flag
    // mean that counter and pair come from different saves.
    if (carrying->permitted != int(s.counter % 2))
        return QStringLiteral("the pair's permitted flag does not follow the row's priority %1").arg(s.counter);
    return {};
}

// Stops at 0, so that fewer rows than at the start cannot give a negative count and cancel out
// other failures.
int surplusOver(int after, int before)
{
    return std::max(0, after - before);
}

} // namespace

// The three lists run in step: before and after need an entry for each destination of the plan, as
// they are read by its index. Workers may be empty, and then only the counters, the rows and the
// pairs are judged.
Figures computeFigures(const Plan& plan, const QList<DestinationState>& before, const QList<DestinationState>& after,
                       const QList<WorkerOutcome>& workers, const IntegrityCounts& baseline,
                       const IntegrityCounts& integrityAfter)
{
    Figures f;
    f.baseline = baseline;
    f.after = integrityAfter;
    f.duplicates = surplusOver(integrityAfter.duplicates(), baseline.duplicates());
    f.orphans = surplusOver(integrityAfter.orphans(), baseline.orphans());

    QList<JournaledSave> saves;
    for (const WorkerOutcome& w : workers) {
        const WorkerJournal& j = w.journal;
        saves += j.saves;
        f.conflicts += j.conflicts;
        f.conflictsReloaded += j.conflictsReloaded;
        f.inUse += j.inUse;
        f.longestLockWaitMs = std::max(f.longestLockWaitMs, j.longestLockWaitMs);
        // Equal texts are counted together; a new one starts at 0.
        for (const QString& text : j.unexpected) ++f.unexpected[text];
        f.hung += w.hung ? 1 : 0;
        f.killed += w.killed ? 1 : 0;
        f.failed += w.failed ? 1 : 0;
        // Whoever ended before its end may have committed one save it never journaled.
        if (w.killed || w.hung || w.failed) ++f.unjournaledAllowed;
    }
    f.savesJournaled = int(saves.size());
    if (!saves.isEmpty()) {
        // Without any save the median keeps its -1. Only the middle element is put in place, not
        // the whole list sorted; with an even count it is the upper of the two middle ones, so 5,
        // 7, 9 and 20 ms give 9.
        QList<qint64> took;
        for (const JournaledSave& s : saves) took.append(s.tookMs);
        std::nth_element(took.begin(), took.begin() + took.size() / 2, took.end());
        f.medianSaveMs = took.at(took.size() / 2);
    }

    for (qsizetype i = 0; i < plan.destinations.size(); ++i) {
        DestinationOutcome d;
        d.target = plan.destinations.at(i);
        d.initial = before.at(i).counter;
        d.final = after.at(i).counter;
        // Collects the distinct values written here. Journaled counters 11, 12 and 11 leave two
        // values for three saves, so one save was lost even if the final counter seems to account
        // for all three.
        QSet<qint64> values;
        for (const JournaledSave& s : saves)
            if (s.destination == d.target.id) {
                ++d.journaled;
                values.insert(s.counter);
            }
        // A rise from 10 to 13 means three increments kept. It turns negative if the counter fell;
        // the lost figure then grows with it, while the total of committed saves below adds 0.
        const int committed = int(d.final - d.initial);
        // Two journaled saves that wrote the same value both started from the same one: the
        // later overwrote the earlier.
        d.lost = std::max({0, d.journaled - committed, d.journaled - int(values.size())});
        // Only the excess over the journaled saves shows: an unjournaled save that makes up for a
        // lost one is not seen, so this is a lower bound.
        d.unjournaled = std::max(0, committed - d.journaled);
        d.partial = partialSave(after.at(i));
        f.savesCommitted += std::max(0, committed);
        f.lostUpdates += d.lost;
        f.unjournaled += d.unjournaled;
        // Counts destinations, not saves: one with a reason text adds 1, however many saves ran on
        // it.
        f.partialSaves += d.partial.isEmpty() ? 0 : 1;
        f.destinations.append(d);
    }
    return f;
}

// Writes the main figures first, one to a line and also when they are 0, then the details that
// explain them. It only formats and changes nothing in the figures.
void printFigures(const Figures& f, std::FILE* out)
{
    // The text goes in as an argument of "%s", so a percent sign in a journaled message is not
    // taken for a format.
    auto line = [out](const QString& text) { std::fprintf(out, "%s\n", qPrintable(text)); };
    line(QStringLiteral("saves committed: %1").arg(f.savesCommitted));
    line(QStringLiteral("conflicts reported to the user: %1").arg(f.conflicts));
    line(QStringLiteral("record-in-use messages: %1").arg(f.inUse));
    line(QStringLiteral("lost updates found: %1").arg(f.lostUpdates));
    line(QStringLiteral("duplicates: %1").arg(f.duplicates));
    line(QStringLiteral("orphans: %1").arg(f.orphans));
    line(QStringLiteral("partial saves after a kill: %1").arg(f.partialSaves));
    // -1 means that no wait was measured during a save, which is not the same as a wait of 0 ms.
    line(QStringLiteral("longest lock wait (ms): %1").arg(f.longestLockWaitMs < 0 ? QStringLiteral("none") : QString::number(f.longestLockWaitMs)));
    line(QStringLiteral("processes that hung: %1").arg(f.hung));
    // Iterating a QMap gives its values, so this adds up the occurrences, not the different texts.
    line(QStringLiteral("unexpected errors: %1").arg(std::accumulate(f.unexpected.begin(), f.unexpected.end(), 0)));

    line(QStringLiteral("-- details"));
    line(QStringLiteral("saves journaled by the workers: %1 (median %2 ms from \"Grava\" to the window gone); "
                        "conflicts answered with reload: %3")
             .arg(f.savesJournaled).arg(f.medianSaveMs).arg(f.conflictsReloaded));
    for (const DestinationOutcome& d : f.destinations)
        line(QStringLiteral("destination %1 (%2): priority %3 -> %4, %5 saves journaled, %6 lost, %7 not journaled%8")
                 .arg(d.target.sigla).arg(d.target.id).arg(d.initial).arg(d.final).arg(d.journaled).arg(d.lost)
                 .arg(d.unjournaled).arg(d.partial.isEmpty() ? QString() : QStringLiteral("; partial save: ") + d.partial));
    line(QStringLiteral("saves committed but not journaled: %1 (a worker that ended before its end may leave one: %2 such worker(s))")
             .arg(f.unjournaled).arg(f.unjournaledAllowed));
    // With two workers ended early, two unjournaled saves are explained and a third is not. This
    // is printed as a remark and is no part of integrityFailures.
    if (f.unjournaled > f.unjournaledAllowed)
        line(QStringLiteral("  more than those workers explain: a save was stored although its window did not end as saved"));
    if (!f.killReport.isEmpty()) line(f.killReport);
    line(QStringLiteral("workers killed on purpose: %1; ended with an error of their own: %2").arg(f.killed).arg(f.failed));
    const IntegrityCounts& a = f.after;
    line(QStringLiteral("duplicate rows: pairs %1, abbreviations %2, country links %3; orphans: pairs %4, abbreviations %5, "
                        "Chile rows %6, country links %7")
             .arg(a.duplicatePairs).arg(a.duplicateAbbreviations).arg(a.duplicateCountryLinks).arg(a.orphanPairs)
             .arg(a.orphanAbbreviations).arg(a.orphanChileRows).arg(a.orphanCountryLinks));
    // The rows of the start are named apart, because the duplicate and orphan rows listed just
    // above include them.
    if (f.baseline.duplicates() + f.baseline.orphans() > 0)
        line(QStringLiteral("  the demo data started with %1 duplicate and %2 orphan rows, not counted above")
                 .arg(f.baseline.duplicates()).arg(f.baseline.orphans()));
    for (auto it = f.unexpected.begin(); it != f.unexpected.end(); ++it)
        line(QStringLiteral("unexpected (%1x): %2").arg(it.value()).arg(it.key()));
}

} // namespace soak
