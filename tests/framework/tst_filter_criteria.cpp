// Building the filter's WHERE lines from what users type: every value lands inside a literal or
// is refused, never pasted into the statement as SQL.
#include "data/dialect.h"
#include "filter_criteria.h"
#include <QTest>

using namespace kalvo::framework::filter;
using kalvo::data::Dialect;
using kalvo::data::FieldKind;
using Outcome = WhereClause::Outcome;

Q_DECLARE_METATYPE(Outcome)

namespace {
const QList<Column> columns{
    {QStringLiteral("SIGLA"), QStringLiteral("SIGLA"), FieldKind::Text},
    {QStringLiteral("PRIORIDADE"), QStringLiteral("PRIORIDADE"), FieldKind::Float},
    {QStringLiteral("ID"), QStringLiteral("ID"), FieldKind::Integer},
    {QStringLiteral("DATA_DESATIVACAO"), QStringLiteral("DATA_DESATIVACAO"), FieldKind::DateTime},
    {QStringLiteral("Descrição"), QStringLiteral("Descrição"), FieldKind::Text},
    {QStringLiteral("odd\"name"), QStringLiteral("odd\"name"), FieldKind::Text},
};

Criterion crit(const QString& campo, const QString& op, const QString& v1 = {}, const QString& v2 = {},
               const QString& con = QStringLiteral("E"))
{
    return Criterion{con, campo, op, v1, v2};
}
} // namespace

class TestFilterCriteria : public QObject {
    Q_OBJECT
private slots:
    void noCriteriaNoLines()
    {
        const WhereClause clause = buildWhere({}, columns, Dialect());
        QCOMPARE(clause.outcome, Outcome::Built);
        QVERIFY(clause.lines.isEmpty());
    }

    void oneCriterion_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("v1");
        QTest::addColumn<QString>("v2");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("line");   // the criterion's line when built

        const auto ok = Outcome::Built;
        QTest::newRow("text equal, trimmed") << "SIGLA " << "IGUAL" << "  MI " << "" << ok << "  \"SIGLA\" = 'MI'";
        QTest::newRow("text quote doubled") << "SIGLA" << "IGUAL" << "O'Neil" << "" << ok << "  \"SIGLA\" = 'O''Neil'";
        QTest::newRow("text injection stays a literal")
            << "SIGLA" << "IGUAL" << "x' OR '1'='1" << "" << ok << "  \"SIGLA\" = 'x'' OR ''1''=''1'";
        QTest::newRow("text drop table stays a literal")
            << "SIGLA" << "DIFERENTE" << "1; DROP TABLE t" << "" << ok << "  \"SIGLA\" <> '1; DROP TABLE t'";
        QTest::newRow("contendo") << "SIGLA" << "CONTENDO" << "a'b" << "" << ok << "  \"SIGLA\" LIKE '%a''b%'";
        QTest::newRow("iniciado keeps user percent") << "SIGLA" << "INICIADO" << "50%" << "" << ok
                                                     << "  \"SIGLA\" LIKE '50%%'";
        QTest::newRow("finalizado") << "SIGLA" << "FINALIZADO" << "X" << "" << ok << "  \"SIGLA\" LIKE '%X'";
        QTest::newRow("like on a number column is a text pattern")
            << "PRIORIDADE" << "CONTENDO" << "1' OR 1=1" << "" << ok
            << "  CAST(\"PRIORIDADE\" AS VARCHAR(4000)) LIKE '%1'' OR 1=1%'";
        QTest::newRow("number") << "PRIORIDADE" << "MAIOR IGUAL" << "-2.5" << "" << ok << "  \"PRIORIDADE\" >= -2.5";
        QTest::newRow("integer forms") << "ID" << "MENOR" << "+7." << "" << ok << "  \"ID\" < +7.";
        QTest::newRow("number injection refused") << "ID" << "IGUAL" << "1; DROP TABLE t" << "" << Outcome::Rejected << "";
        QTest::newRow("number with comma refused") << "ID" << "IGUAL" << "1,5" << "" << Outcome::Rejected << "";
        QTest::newRow("number empty refused") << "ID" << "IGUAL" << "" << "" << Outcome::Rejected << "";
        QTest::newRow("number exponent refused") << "ID" << "IGUAL" << "1e5" << "" << Outcome::Rejected << "";
        QTest::newRow("date") << "DATA_DESATIVACAO" << "MENOR" << "05/01/2024" << "" << ok
                              << "  \"DATA_DESATIVACAO\" < '2024-01-05 00:00:00'";
        QTest::newRow("date short form") << "DATA_DESATIVACAO" << "IGUAL" << "5/1/2024" << "" << ok
                                         << "  \"DATA_DESATIVACAO\" = '2024-01-05 00:00:00'";
        QTest::newRow("date invalid") << "DATA_DESATIVACAO" << "IGUAL" << "31/02/2024" << "" << Outcome::InvalidDate << "";
        QTest::newRow("date iso refused") << "DATA_DESATIVACAO" << "IGUAL" << "2024-01-05" << "" << Outcome::InvalidDate << "";
        QTest::newRow("date injection") << "DATA_DESATIVACAO" << "IGUAL" << "01/01/2024' OR 1=1" << ""
                                        << Outcome::InvalidDate << "";
        QTest::newRow("entre numbers") << "ID" << "ENTRE" << "1" << " 9 " << ok << "  \"ID\" BETWEEN 1 AND 9";
        QTest::newRow("entre dates") << "DATA_DESATIVACAO" << "ENTRE" << "01/01/2024" << "31/12/2024" << ok
                                     << "  \"DATA_DESATIVACAO\" BETWEEN '2024-01-01 00:00:00' AND '2024-12-31 00:00:00'";
        QTest::newRow("entre second bound missing") << "ID" << "ENTRE" << "1" << "" << Outcome::Rejected << "";
        QTest::newRow("dentro numbers") << "ID" << "DENTRO" << "1, 2 ,3" << "" << ok << "  \"ID\" IN (1,2,3)";
        QTest::newRow("dentro texts") << "SIGLA" << "DENTRO" << "A,B'C" << "" << ok << "  \"SIGLA\" IN ('A','B''C')";
        QTest::newRow("dentro hostile number") << "ID" << "DENTRO" << "1,2) OR (1=1" << "" << Outcome::Rejected << "";
        QTest::newRow("nulo ignores values") << "SIGLA" << "NULO" << "x" << "y" << ok << "  \"SIGLA\" IS NULL ";
        QTest::newRow("second value ignored unless entre") << "ID" << "IGUAL" << "4" << "junk" << ok << "  \"ID\" = 4";
        QTest::newRow("quoted title") << "Descrição" << "IGUAL" << "a" << "" << ok << "  \"Descrição\" = 'a'";
        QTest::newRow("quote in column name") << "odd\"name" << "IGUAL" << "a" << "" << ok << "  \"odd\"\"name\" = 'a'";
        QTest::newRow("column name is matched, not pasted")
            << "SIGLA\" = 'x' OR \"SIGLA" << "IGUAL" << "a" << "" << Outcome::Rejected << "";
        QTest::newRow("unknown operator") << "SIGLA" << "= 1 OR 1 =" << "a" << "" << Outcome::Rejected << "";
        QTest::newRow("empty column") << "" << "IGUAL" << "a" << "" << Outcome::Rejected << "";
    }
    void oneCriterion()
    {
        QFETCH(QString, campo);
        QFETCH(QString, op);
        QFETCH(QString, v1);
        QFETCH(QString, v2);
        QFETCH(Outcome, outcome);
        QFETCH(QString, line);
        const WhereClause clause = buildWhere({crit(campo, op, v1, v2)}, columns, Dialect());
        QCOMPARE(clause.outcome, outcome);
        if (outcome == Outcome::Built)
            QCOMPARE(clause.lines, QStringList({QStringLiteral("WHERE "), line}));
        else
            QVERIFY(clause.lines.isEmpty());
    }

    void connectors()
    {
        const WhereClause clause = buildWhere({crit("ID", "IGUAL", "1", {}, "OU"), crit("ID", "IGUAL", "2", {}, "OU"),
                                               crit("ID", "IGUAL", "3", {}, "E ")},
                                              columns, Dialect());
        QCOMPARE(clause.outcome, Outcome::Built);
        // The first connector has no effect; the others join in table order, without parentheses.
        QCOMPARE(clause.lines, QStringList({"WHERE ", "  \"ID\" = 1", "OR  \"ID\" = 2", "AND  \"ID\" = 3"}));

        QCOMPARE(buildWhere({crit("ID", "IGUAL", "1"), crit("ID", "IGUAL", "2", {}, "1=1 OR")}, columns, Dialect()).outcome,
                 Outcome::Rejected);
    }

    void firstFailureWinsAndNothingIsBuilt()
    {
        const WhereClause clause = buildWhere(
            {crit("SIGLA", "IGUAL", "a"), crit("DATA_DESATIVACAO", "IGUAL", "nope"), crit("ID", "IGUAL", "x")},
            columns, Dialect());
        QCOMPARE(clause.outcome, Outcome::InvalidDate);
        QVERIFY(clause.lines.isEmpty());
    }

    void postgresDates()
    {
        const WhereClause clause = buildWhere({crit("DATA_DESATIVACAO", "IGUAL", "05/01/2024")}, columns,
                                              Dialect(kalvo::data::Backend::Postgres));
        QCOMPARE(clause.lines.value(1), QStringLiteral("  \"DATA_DESATIVACAO\" = TIMESTAMP '2024-01-05 00:00:00'"));
    }

    void operatorListIsSorted()
    {
        QStringList names = operatorNames();
        QCOMPARE(names.size(), 12);
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
    }
};

QTEST_GUILESS_MAIN(TestFilterCriteria)
#include "tst_filter_criteria.moc"
