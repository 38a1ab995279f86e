// The soak's detector on states made by hand: a soak that finds nothing proves something only if
// the same arithmetic finds lost updates and partial saves where there are some.
#include "soak_figures.h"
#include <QTest>

using namespace soak;

// The data columns and QFETCH pass these types through Qt's meta-type system, which has to know
// them; a QList of a declared type is then known as well.
Q_DECLARE_METATYPE(soak::DestinationState)
Q_DECLARE_METATYPE(soak::WorkerOutcome)

namespace {

const Target kDestination{1, QStringLiteral("MI")};

// A save on the one destination of these tests. The 5 ms only fill in the duration, which no check
// here looks at.
JournaledSave saved(qint64 counter, int worker, int save)
{
    return {kDestination.id, counter, SaveToken{worker, save}, 5};
}

// The destination after the given save: its row and its pair with the plan's origin.
DestinationState stateAfter(qint64 counter, const SaveToken& rowToken, const SaveToken& pairToken, int permitted)
{
    return {counter, descriptionToken(rowToken), {{classificationToken(pairToken), permitted}}};
}

// Sets killed and finished as opposites, since a killed worker never gets to write its last line.
// computeFigures goes by killed and does not read journal.finished.
WorkerOutcome worker(QList<JournaledSave> saves, bool killed = false)
{
    WorkerOutcome w;
    w.journal.saves = std::move(saves);
    w.journal.finished = !killed;
    w.killed = killed;
    return w;
}

} // namespace

class SoakDetectorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tokensReadBackAsWritten();
    void findsWhatTheDatabaseLost_data();
    void findsWhatTheDatabaseLost();
    void countsOnlyRowsBeyondTheDemoData();
};

void SoakDetectorTest::tokensReadBackAsWritten()
{
    // The last token lies near the end of the range: 300000 * 100000 + 12 is 30000000012, and 15
    // letters of five kinds give 5^15 = 30517578125 values. 99999 is the highest save number that
    // comes back unchanged.
    for (const SaveToken t : {SaveToken{1, 1}, SaveToken{7, 99999}, SaveToken{300000, 12}}) {
        QCOMPARE(tokenFromDescription(descriptionToken(t)), std::optional<SaveToken>(t));
        const QString letters = classificationToken(t);
        QVERIFY(letters.size() <= 30);   // the column's width
        QCOMPARE(tokenFromClassifications(letters), std::optional<SaveToken>(t));
    }
    // What the demo data and the users write is no token.
    QVERIFY(!tokenFromClassifications(QStringLiteral("V;C;U")));
    QVERIFY(!tokenFromDescription(QStringLiteral("Mercado Interno")));
}

// The expected figures are worked out by hand from the journals and the final state. The flag
// given to stateAfter fits the counter's parity, 0 for 12 and 1 for 11, except in rows about a
// partial save.
void SoakDetectorTest::findsWhatTheDatabaseLost_data()
{
    QTest::addColumn<QList<WorkerOutcome>>("workers");
    QTest::addColumn<DestinationState>("after");
    QTest::addColumn<int>("lost");
    QTest::addColumn<int>("unjournaled");
    QTest::addColumn<bool>("partial");

    // The priority starts at 10 in every row.
    QTest::newRow("every save kept") << QList{worker({saved(11, 1, 1), saved(12, 2, 1)})}
                                     << stateAfter(12, {2, 1}, {2, 1}, 0) << 0 << 0 << false;
    // From 10 to 11 is one increment for two journaled saves, so one is lost.
    QTest::newRow("two saves from the same value") << QList{worker({saved(11, 1, 1)}), worker({saved(11, 2, 1)})}
                                                   << stateAfter(11, {2, 1}, {2, 1}, 1) << 1 << 0 << false;
    QTest::newRow("a killed worker's save not journaled")
        << QList{worker({saved(11, 1, 1)}), worker({}, true)} << stateAfter(12, {2, 1}, {2, 1}, 0) << 0 << 1 << false;
    // Three journaled saves and a rise from 10 to 13 seem to agree, because the killed worker's
    // save fills the gap. The written values give it away: 11, 12 and 11 are two values for three
    // saves.
    QTest::newRow("a lost update behind a killed worker's save")
        << QList{worker({saved(11, 1, 1), saved(12, 1, 2)}), worker({saved(11, 2, 1)}), worker({}, true)}
        << stateAfter(13, {3, 1}, {3, 1}, 1) << 1 << 0 << false;
    // The increments add up, 10 to 12 for two saves; it is the tokens that disagree.
    QTest::newRow("row without its pair") << QList{worker({saved(11, 1, 1), saved(12, 1, 2)})}
                                          << stateAfter(12, {1, 2}, {1, 1}, 1) << 0 << 0 << true;
    QTest::newRow("pair without its row")
        << QList{worker({}, true)}
        << DestinationState{10, QStringLiteral("Mercado Interno"), {{classificationToken({1, 1}), 1}}} << 0 << 0 << true;
    // Counter 11 is odd and needs flag 1. The tokens agree, so the 0 alone makes this partial.
    QTest::newRow("flag of another save") << QList{worker({saved(11, 1, 1)})} << stateAfter(11, {1, 1}, {1, 1}, 0) << 0
                                          << 0 << true;
    // The pair without a token comes first, so the search has to go on to the one that carries the
    // row's save.
    QTest::newRow("the row's pair among duplicates")
        << QList{worker({saved(11, 1, 1)})}
        << DestinationState{11, descriptionToken({1, 1}), {{QStringLiteral("V;C"), 0}, {classificationToken({1, 1}), 1}}}
        << 0 << 0 << false;
}

void SoakDetectorTest::findsWhatTheDatabaseLost()
{
    QFETCH(QList<WorkerOutcome>, workers);
    QFETCH(DestinationState, after);
    const Plan plan{{}, {}, {kDestination}, {2, QStringLiteral("C30")}};
    const DestinationState before{10, QStringLiteral("Mercado Interno"), {}};
    const Figures f = computeFigures(plan, {before}, {after}, workers, {}, {});
    QTEST(f.lostUpdates, "lost");
    QTEST(f.unjournaled, "unjournaled");
    QTEST(f.partialSaves > 0, "partial");
    // No surplus rows and no hung worker are passed in, so a failure can come only from these two;
    // an unjournaled save or a killed worker must not count as one.
    QCOMPARE(f.integrityFailures() > 0, f.lostUpdates > 0 || f.partialSaves > 0);
}

// The 2 orphans of the start must not count: 3 after less 2 before leaves 1. The destination does
// not change and no worker ran, so the two surplus rows are the only failures.
void SoakDetectorTest::countsOnlyRowsBeyondTheDemoData()
{
    IntegrityCounts demo;
    demo.orphanCountryLinks = 2;
    IntegrityCounts after = demo;
    after.duplicatePairs = 1;
    after.orphanChileRows = 1;
    const Plan plan{{}, {}, {kDestination}, {2, QStringLiteral("C30")}};
    const DestinationState unchanged{10, QStringLiteral("Mercado Interno"), {}};
    const Figures f = computeFigures(plan, {unchanged}, {unchanged}, {}, demo, after);
    QCOMPARE(f.duplicates, 1);
    QCOMPARE(f.orphans, 1);
    QCOMPARE(f.integrityFailures(), 2);
}

QTEST_GUILESS_MAIN(SoakDetectorTest)
#include "soak_detector_test.moc"
