// Building the filter's WHERE lines from what users type: every value becomes a parameter the
// line names, or is refused; nothing typed is pasted into the statement.
#include "data/dialect.h"
#include "filter_criteria.h"
#include "suite_main.h"
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_filter_criteria {

using namespace kalvo::framework::filter;
using kalvo::data::Dialect;
using kalvo::data::FieldKind;
using Outcome = WhereClause::Outcome;

} // namespace tst_filter_criteria
// The macro specialises a Qt template, so it has to stand at global scope; that is why the
// namespace is closed and reopened around it. Without it Outcome could not travel through
// addColumn and QFETCH as a test column.
Q_DECLARE_METATYPE(tst_filter_criteria::Outcome)
namespace tst_filter_criteria {

namespace {
// The columns a criterion may name. The kind decides how a typed value is read: Text takes it as
// it is, the number kinds and DateTime have to parse it. The last two entries put an accented
// letter and a double quote into a name to exercise identifier quoting.
const QList<Column> columns{
    {QStringLiteral("SIGLA"), QStringLiteral("SIGLA"), FieldKind::Text},
    {QStringLiteral("PRIORIDADE"), QStringLiteral("PRIORIDADE"), FieldKind::Float},
    {QStringLiteral("ID"), QStringLiteral("ID"), FieldKind::Integer},
    {QStringLiteral("DATA_DESATIVACAO"), QStringLiteral("DATA_DESATIVACAO"), FieldKind::DateTime},
    {QStringLiteral("Descrição"), QStringLiteral("Descrição"), FieldKind::Text},
    {QStringLiteral("odd\"name"), QStringLiteral("odd\"name"), FieldKind::Text},
};

// Flattens parameters to "kind value" strings, so that one comparison checks kind, value, number
// and order together. An integer parameter 7 becomes "integer 7", which differs from "float 7".
QStringList described(const kalvo::data::ParamList& params)
{
    QStringList out;
    for (const kalvo::data::Param& p : params) {
        const QVariant v = p.value();
        // Dates get a fixed ISO form without milliseconds, so 5 January 2024 at midnight reads
        // "2024-01-05T00:00:00", as the expected rows spell it.
        const QString text = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate) : v.toString();
        out << kalvo::data::kindName(p.kind()) + u' ' + text;
    }
    return out;
}

// The connector comes last here so that it can default to "E", while Criterion takes it first.
// Keep the two orders in mind when adding an argument.
Criterion crit(const QString& campo, const QString& op, const QString& v1 = {}, const QString& v2 = {},
               const QString& con = QStringLiteral("E"))
{
    return Criterion{con, campo, op, v1, v2};
}
} // namespace

// Qt Test runs the private slots as tests, and a slot with a _data twin runs once for each row
// that twin adds.
class TestFilterCriteria : public QObject {
    Q_OBJECT
private slots:
    void noCriteriaNoLines()
    {
        // An empty list counts as Built and leaves out even the "WHERE " line, so a caller can
        // tell "no filter" from a refusal by the outcome alone.
        const WhereClause clause = buildWhere({}, columns, Dialect());
        QCOMPARE(clause.outcome, Outcome::Built);
        QVERIFY(clause.lines.isEmpty());
    }

    // Each row is a single criterion and what it must turn into. Rows that fail carry an empty
    // line and no values. An expected line starts with two spaces because the connector of a later
    // criterion is put in front of them.
    void oneCriterion_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("v1");
        QTest::addColumn<QString>("v2");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("line");         // the criterion's line when built
        QTest::addColumn<QStringList>("values");   // the parameters it names, as kind and value

        const auto ok = Outcome::Built;
        using L = QStringList;
        // Both sides are trimmed: "SIGLA " still finds its column, and "  MI " is bound as "MI".
        QTest::newRow("text equal, trimmed") << "SIGLA " << "IGUAL" << "  MI " << "" << ok << "  \"SIGLA\" = :FILTRO_1"
                                             << L{"text MI"};
        QTest::newRow("text injection is a value") << "SIGLA" << "IGUAL" << "x' OR '1'='1" << "" << ok
                                                   << "  \"SIGLA\" = :FILTRO_1" << L{"text x' OR '1'='1"};
        QTest::newRow("backslash quote is a value") << "SIGLA" << "IGUAL" << "\\' OR 1=1 --" << "" << ok
                                                    << "  \"SIGLA\" = :FILTRO_1" << L{"text \\' OR 1=1 --"};
        QTest::newRow("marker line is a value") << "SIGLA" << "IGUAL" << "/* Clausula WHERE */" << "" << ok
                                                << "  \"SIGLA\" = :FILTRO_1" << L{"text /* Clausula WHERE */"};
        // The wildcards go into the parameter's value, not into the line: a'b is bound as %a'b%,
        // and the apostrophe needs no doubling.
        QTest::newRow("contendo") << "SIGLA" << "CONTENDO" << "a'b" << "" << ok << "  \"SIGLA\" LIKE :FILTRO_1"
                                  << L{"text %a'b%"};
        // A percent sign the user types is not escaped, so 50% with the added wildcard becomes
        // 50%% and both signs act as wildcards.
        QTest::newRow("iniciado keeps user percent") << "SIGLA" << "INICIADO" << "50%" << "" << ok
                                                     << "  \"SIGLA\" LIKE :FILTRO_1" << L{"text 50%%"};
        QTest::newRow("finalizado") << "SIGLA" << "FINALIZADO" << "X" << "" << ok << "  \"SIGLA\" LIKE :FILTRO_1"
                                    << L{"text %X"};
        // A pattern cannot be compared with a number, so the column is cast to text instead. The
        // value is then plain text and skips the number check that refuses similar input under
        // IGUAL.
        QTest::newRow("like on a number column is a text pattern")
            << "PRIORIDADE" << "CONTENDO" << "1' OR 1=1" << "" << ok
            << "  CAST(\"PRIORIDADE\" AS VARCHAR(4000)) LIKE :FILTRO_1" << L{"text %1' OR 1=1%"};
        // The parameter's kind follows the form of the typed number rather than the column. With
        // PRIORIDADE declared Float, "-2.5" gives a float and "+7" in the next row an integer.
        QTest::newRow("number") << "PRIORIDADE" << "MAIOR IGUAL" << "-2.5" << "" << ok << "  \"PRIORIDADE\" >= :FILTRO_1"
                                << L{"float -2.5"};
        QTest::newRow("whole number") << "PRIORIDADE" << "IGUAL" << "+7" << "" << ok << "  \"PRIORIDADE\" = :FILTRO_1"
                                      << L{"integer 7"};
        // The trailing point alone makes this a float, even on an Integer column; the value still
        // prints as 7.
        QTest::newRow("integer forms") << "ID" << "MENOR" << "+7." << "" << ok << "  \"ID\" < :FILTRO_1" << L{"float 7"};
        QTest::newRow("number injection refused") << "ID" << "IGUAL" << "1; DROP TABLE t" << "" << Outcome::Rejected
                                                  << "" << L{};
        // A comma is no decimal sign here; it separates values for DENTRO only.
        QTest::newRow("number with comma refused") << "ID" << "IGUAL" << "1,5" << "" << Outcome::Rejected << "" << L{};
        QTest::newRow("number empty refused") << "ID" << "IGUAL" << "" << "" << Outcome::Rejected << "" << L{};
        QTest::newRow("number exponent refused") << "ID" << "IGUAL" << "1e5" << "" << Outcome::Rejected << "" << L{};
        QTest::newRow("date") << "DATA_DESATIVACAO" << "MENOR" << "05/01/2024" << "" << ok
                              << "  \"DATA_DESATIVACAO\" < :FILTRO_1" << L{"datetime 2024-01-05T00:00:00"};
        // Day and month may have one digit, and the day comes first: 5/1/2024 is 5 January, not 1
        // May.
        QTest::newRow("date short form") << "DATA_DESATIVACAO" << "IGUAL" << "5/1/2024" << "" << ok
                                         << "  \"DATA_DESATIVACAO\" = :FILTRO_1" << L{"datetime 2024-01-05T00:00:00"};
        // The form is right but February has no 31st day. Date failures have an outcome of their
        // own, apart from Rejected, which lets the dialog show the expected date format.
        QTest::newRow("date invalid") << "DATA_DESATIVACAO" << "IGUAL" << "31/02/2024" << "" << Outcome::InvalidDate
                                      << "" << L{};
        QTest::newRow("date iso refused") << "DATA_DESATIVACAO" << "IGUAL" << "2024-01-05" << "" << Outcome::InvalidDate
                                          << "" << L{};
        QTest::newRow("date injection") << "DATA_DESATIVACAO" << "IGUAL" << "01/01/2024' OR 1=1" << ""
                                        << Outcome::InvalidDate << "" << L{};
        QTest::newRow("entre numbers") << "ID" << "ENTRE" << "1" << " 9 " << ok
                                       << "  \"ID\" BETWEEN :FILTRO_1 AND :FILTRO_2" << L{"integer 1", "integer 9"};
        QTest::newRow("entre dates") << "DATA_DESATIVACAO" << "ENTRE" << "01/01/2024" << "31/12/2024" << ok
                                     << "  \"DATA_DESATIVACAO\" BETWEEN :FILTRO_1 AND :FILTRO_2"
                                     << L{"datetime 2024-01-01T00:00:00", "datetime 2024-12-31T00:00:00"};
        // Both bounds go through the same number check, so an empty second one refuses the whole
        // criterion instead of leaving a half-open range.
        QTest::newRow("entre second bound missing") << "ID" << "ENTRE" << "1" << "" << Outcome::Rejected << "" << L{};
        // The list is split at commas, each item is trimmed and each gets its own parameter,
        // numbered from left to right.
        QTest::newRow("dentro numbers") << "ID" << "DENTRO" << "1, 2 ,3" << "" << ok
                                        << "  \"ID\" IN (:FILTRO_1,:FILTRO_2,:FILTRO_3)"
                                        << L{"integer 1", "integer 2", "integer 3"};
        QTest::newRow("dentro texts") << "SIGLA" << "DENTRO" << "A,B'C" << "" << ok
                                      << "  \"SIGLA\" IN (:FILTRO_1,:FILTRO_2)" << L{"text A", "text B'C"};
        // The split gives "1" and "2) OR (1=1". The second is not a number, and one bad item
        // refuses the whole list rather than being dropped from it.
        QTest::newRow("dentro hostile number") << "ID" << "DENTRO" << "1,2) OR (1=1" << "" << Outcome::Rejected << ""
                                               << L{};
        // The trailing space belongs to the expected line. No parameter is made, although both
        // values are filled in.
        QTest::newRow("nulo ignores values") << "SIGLA" << "NULO" << "x" << "y" << ok << "  \"SIGLA\" IS NULL " << L{};
        QTest::newRow("second value ignored unless entre") << "ID" << "IGUAL" << "4" << "junk" << ok
                                                           << "  \"ID\" = :FILTRO_1" << L{"integer 4"};
        QTest::newRow("quoted title") << "Descrição" << "IGUAL" << "a" << "" << ok << "  \"Descrição\" = :FILTRO_1"
                                      << L{"text a"};
        // A quote inside an identifier is doubled: odd"name is written as "odd""name".
        QTest::newRow("quote in column name") << "odd\"name" << "IGUAL" << "a" << "" << ok
                                              << "  \"odd\"\"name\" = :FILTRO_1" << L{"text a"};
        // The typed name has to equal the name of a listed column. This text would read as SQL if
        // it were pasted between quotes, but it equals none of them.
        QTest::newRow("column name is matched, not pasted")
            << "SIGLA\" = 'x' OR \"SIGLA" << "IGUAL" << "a" << "" << Outcome::Rejected << "" << L{};
        QTest::newRow("unknown operator") << "SIGLA" << "= 1 OR 1 =" << "a" << "" << Outcome::Rejected << "" << L{};
        QTest::newRow("empty column") << "" << "IGUAL" << "a" << "" << Outcome::Rejected << "" << L{};
    }
    void oneCriterion()
    {
        QFETCH(QString, campo);
        QFETCH(QString, op);
        QFETCH(QString, v1);
        QFETCH(QString, v2);
        QFETCH(Outcome, outcome);
        QFETCH(QString, line);
        QFETCH(QStringList, values);
        const WhereClause clause = buildWhere({crit(campo, op, v1, v2)}, columns, Dialect());
        QCOMPARE(clause.outcome, outcome);
        if (outcome == Outcome::Built)
            QCOMPARE(clause.lines, QStringList({QStringLiteral("WHERE "), line}));
        else
            QVERIFY(clause.lines.isEmpty());
        // Checked for failed rows as well: a refused criterion must not leave parameters behind.
        QCOMPARE(described(clause.values), values);
    }

    void connectors()
    {
        // "OU" becomes OR and "E " becomes AND, so connectors are trimmed like the other inputs.
        // The parameter numbers run on across criteria instead of restarting in each.
        const WhereClause clause = buildWhere({crit("ID", "IGUAL", "1", {}, "OU"), crit("ID", "IGUAL", "2", {}, "OU"),
                                               crit("ID", "IGUAL", "3", {}, "E ")},
                                              columns, Dialect());
        QCOMPARE(clause.outcome, Outcome::Built);
        // The first connector has no effect; the others join in table order, without parentheses.
        QCOMPARE(clause.lines, QStringList({"WHERE ", "  \"ID\" = :FILTRO_1", "OR  \"ID\" = :FILTRO_2",
                                            "AND  \"ID\" = :FILTRO_3"}));

        // A later connector is looked up too; one that is neither E nor OU refuses the clause.
        QCOMPARE(buildWhere({crit("ID", "IGUAL", "1"), crit("ID", "IGUAL", "2", {}, "1=1 OR")}, columns, Dialect()).outcome,
                 Outcome::Rejected);
    }

    // A screen's own parameter of the same name keeps its value: the generated ones step over it.
    void generatedNamesAvoidTheStatementsOwn()
    {
        // The last argument lists names the statement already uses. "filtro_1" matches FILTRO_1
        // despite its case, so numbering starts at 2; ATIVO collides with nothing.
        const WhereClause clause = buildWhere({crit("ID", "ENTRE", "1", "2")}, columns, Dialect(),
                                              {QStringLiteral("filtro_1"), QStringLiteral("ATIVO")});
        // value(1) gives an empty string when the line is absent, so a failed build shows up as a
        // mismatch instead of an index out of range.
        QCOMPARE(clause.lines.value(1), QStringLiteral("  \"ID\" BETWEEN :FILTRO_2 AND :FILTRO_3"));
        QCOMPARE(described(clause.values), QStringList({"integer 1", "integer 2"}));
    }

    // The date error at the second place is reported, not the Rejected that the third would give.
    // The line and value already made for the valid first criterion are discarded.
    void firstFailureWinsAndNothingIsBuilt()
    {
        const WhereClause clause = buildWhere(
            {crit("SIGLA", "IGUAL", "a"), crit("DATA_DESATIVACAO", "IGUAL", "nope"), crit("ID", "IGUAL", "x")},
            columns, Dialect());
        QCOMPARE(clause.outcome, Outcome::InvalidDate);
        QVERIFY(clause.lines.isEmpty());
        QVERIFY(clause.values.isEmpty());
    }

    void operatorListIsSorted()
    {
        // A new operator has to be added at its sorted place, and the count here raised with it.
        // Sorting compares character codes, so MAIOR comes before MAIOR IGUAL.
        QStringList names = operatorNames();
        QCOMPARE(names.size(), 12);
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
    }
};

KALVO_TEST_SUITE_GUILESS(TestFilterCriteria)

} // namespace tst_filter_criteria

#include "tst_filter_criteria.moc"
