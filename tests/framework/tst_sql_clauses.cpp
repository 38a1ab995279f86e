// The marker-line edits behind sorting, filtering and searching: whatever order they come in,
// the text is the screen's own lines, then one filter section, then one sort section.
#include "data/dialect.h"
#include "sql_clauses.h"
#include "suite_main.h"
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_sql_clauses {

using namespace kalvo::framework::clauses;
using kalvo::data::Dialect;

namespace {
// Both markers are typed out here instead of taken from the library, so the expected lists stay
// fixed if whereMarker() or orderByMarker() should return another text.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");
// Text without a marker. Each row of sequences() starts from a copy of it, and each expected list
// begins with these same three lines, so an edit that touched them would show.
const QStringList base{QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT a, b FROM t"), QStringLiteral(") x")};

// An empty direction gives a line that ends at the quoted name, with no trailing space.
QString byName(const QString& name, const QString& direction = {})
{
    return orderByLine(Dialect(), name, direction);
}
} // namespace

class TestSqlClauses : public QObject {
    Q_OBJECT
private slots:
    void markersAndOrderByLine()
    {
        QCOMPARE(whereMarker(), W);
        QCOMPARE(orderByMarker(), O);
        QCOMPARE(byName(QStringLiteral("DESCRICAO")), QStringLiteral("ORDER BY \"DESCRICAO\""));
        QCOMPARE(byName(QStringLiteral("Código"), QStringLiteral("DESC")), QStringLiteral("ORDER BY \"Código\" DESC"));
        // A quote inside the name is doubled, so a"b is written as "a""b" and stays one
        // identifier.
        QCOMPARE(byName(QStringLiteral("a\"b")), QStringLiteral("ORDER BY \"a\"\"b\""));
    }

    // Each row gives a marker rule, the edits in order and the whole text expected after the last
    // one. Comparing the full list also catches a doubled or misplaced marker.
    void sequences_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QStringList>("steps");   // "sort:<col>", "where:<line>", "where:" (no filter)
        QTest::addColumn<QStringList>("expected");
        // The rules travel through the table as int and are cast back to WhereMarkerRule in
        // sequences().
        const int list = int(WhereMarkerRule::WhenNoWhereMarker);
        const int detail = int(WhereMarkerRule::WhenNoOrderByMarker);
        const int lookup = int(WhereMarkerRule::Never);

        // Under this rule a sort on unfiltered text lays an empty WHERE section ahead of its own.
        QTest::newRow("list: sort once") << list << QStringList{"sort:A"} << base + QStringList{W, O, "ORDER BY \"A\""};
        // The second sort replaces the line of the first and finds W already there, so neither
        // marker is doubled.
        QTest::newRow("list: sort twice = once") << list << QStringList{"sort:B", "sort:A"}
                                                 << base + QStringList{W, O, "ORDER BY \"A\""};
        QTest::newRow("list: sort after filter keeps WHERE") << list << QStringList{"where:x = 1", "sort:A"}
                                                             << base + QStringList{W, "x = 1", O, "ORDER BY \"A\""};
        // The same text as in the row above from the opposite order: the condition goes in between
        // W and O, not at the end.
        QTest::newRow("list: filter after sort keeps ORDER BY last")
            << list << QStringList{"sort:A", "where:x = 1"} << base + QStringList{W, "x = 1", O, "ORDER BY \"A\""};
        QTest::newRow("list: filter twice = one section") << list << QStringList{"sort:A", "where:x = 1", "where:y = 2"}
                                                          << base + QStringList{W, "y = 2", O, "ORDER BY \"A\""};
        // An empty filter takes its marker away along with the condition, leaving the sort section
        // alone.
        QTest::newRow("list: removing the filter keeps the sort")
            << list << QStringList{"where:x = 1", "sort:A", "where:"} << base + QStringList{O, "ORDER BY \"A\""};
        QTest::newRow("list: sort after the filter went lays a WHERE marker again")
            << list << QStringList{"where:x = 1", "sort:A", "where:", "sort:B"}
            << base + QStringList{W, O, "ORDER BY \"B\""};
        // This rule looks for O, not W. The first sort finds no O and lays a W although the filter
        // has one, hence the two; the second sort finds O and adds none.
        QTest::newRow("detail: marker only when never sorted") << detail << QStringList{"where:x = 1", "sort:A", "sort:B"}
                                                               << base + QStringList{W, "x = 1", W, O, "ORDER BY \"B\""};
        QTest::newRow("detail: sort twice = once") << detail << QStringList{"sort:A", "sort:A"}
                                                   << base + QStringList{W, O, "ORDER BY \"A\""};
        // Here the condition brings its own WHERE word, and the only W is the one setWhere() laid.
        QTest::newRow("lookup: never adds WHERE marker") << lookup << QStringList{"where:WHERE x = 1", "sort:A", "sort:B"}
                                                         << base + QStringList{W, "WHERE x = 1", O, "ORDER BY \"B\""};
        QTest::newRow("lookup: search after sort") << lookup << QStringList{"sort:A", "where:WHERE y = 2"}
                                                   << base + QStringList{W, "WHERE y = 2", O, "ORDER BY \"A\""};
    }
    void sequences()
    {
        QFETCH(int, rule);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QStringList sql = base;
        for (const QString& step : steps) {
            // "sort:" is five characters long and "where:" six, hence mid(5) and mid(6). A step
            // without the sort prefix counts as a filter, and a bare "where:" passes an empty
            // list, which removes the filter.
            if (step.startsWith(QLatin1String("sort:")))
                setOrderBy(sql, byName(step.mid(5)), WhereMarkerRule(rule));
            else
                setWhere(sql, step.mid(6).isEmpty() ? QStringList{} : QStringList{step.mid(6)});
        }
        QCOMPARE(sql, expected);
    }

    void lookupOpeningTextTakesSearchAndSort()
    {
        // A lookup opens with both markers already in place and no condition.
        QStringList sql = base + QStringList{W, O};
        setWhere(sql, {QStringLiteral("WHERE a LIKE '%x%' ")});
        // The second search replaces the first, and its line has to land before the O that already
        // closes the text.
        setWhere(sql, {QStringLiteral("WHERE a LIKE '%y%' ")});
        QCOMPARE(sql, base + QStringList({W, "WHERE a LIKE '%y%' ", O}));
        setOrderBy(sql, byName(QStringLiteral("b")), WhereMarkerRule::Never);
        QCOMPARE(sql, base + QStringList({W, "WHERE a LIKE '%y%' ", O, "ORDER BY \"b\""}));
    }

    // A first line that begins with the marker's text is not a sort section: setOrderBy() appends
    // a section of its own after it, and withoutOrderBy() removes just that section.
    void markerOnTheFirstLineIsTheScreensOwnText()
    {
        QStringList sql{O + QStringLiteral(" SELECT 1")};
        setOrderBy(sql, byName(QStringLiteral("A")), WhereMarkerRule::Never);
        QCOMPARE(sql, QStringList({O + " SELECT 1", O, "ORDER BY \"A\""}));
        QCOMPARE(withoutOrderBy(sql), QStringList{O + " SELECT 1"});
    }
};

KALVO_TEST_SUITE_GUILESS(TestSqlClauses)

} // namespace tst_sql_clauses

#include "tst_sql_clauses.moc"
