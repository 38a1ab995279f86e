// Parameter parsing and the quoting routines: the two places where text becomes SQL.
#include "data/dialect.h"
#include "data/param_list.h"
#include "data/sql_parameters.h"
#include "suite_main.h"
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_sql_text {

using namespace kalvo::data;

// Checks that named parameters in SQL become positional markers plus a list of names, that a
// parameter list finds and keeps values by name, and that identifiers come out quoted. The parsing
// and quoting tests are data-driven: Qt Test runs each once per row of its matching _data slot,
// and the columns are fetched by name, so names and types must agree on both sides. The other
// tests build their own input, and the class holds no state between them.
class SqlTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsesParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "select * from t where a = :A and b=:b_2"
                               << "select * from t where a = ? and b=?" << QStringList{"A", "b_2"};
        QTest::newRow("numbered") << "WHERE sigla = :1" << "WHERE sigla = ?" << QStringList{"1"};
        QTest::newRow("old values") << "set X = :X where ID = :OLD_ID" << "set X = ? where ID = ?"
                                    << QStringList{"X", "OLD_ID"};
        QTest::newRow("literal keeps colon") << "select ':no' , :yes from t" << "select ':no' , ? from t"
                                             << QStringList{"yes"};
        // The doubled quote does not end the literal, so :no is still text and only :p, after the
        // real closing quote, becomes a marker.
        QTest::newRow("doubled quote") << "select 'it''s :no', :p" << "select 'it''s :no', ?" << QStringList{"p"};
        QTest::newRow("quoted identifier") << "select \"a:b\" from t where c=:c" << "select \"a:b\" from t where c=?"
                                           << QStringList{"c"};
        // The newline ends the -- comment; without it :z would belong to the comment too.
        QTest::newRow("comments") << "select 1 /* :x */ -- :y\n, :z" << "select 1 /* :x */ -- :y\n, ?"
                                  << QStringList{"z"};
        // The double colon passes through whole, so "text" is not taken for a parameter name.
        QTest::newRow("postgres cast") << "select :v::text" << "select ?::text" << QStringList{"v"};
        // Each occurrence gets its own marker and its own entry, in the spelling used, so names
        // and markers pair up by position.
        QTest::newRow("repeated") << ":a + :A + :b" << "? + ? + ?" << QStringList{"a", "A", "b"};
        QTest::newRow("unterminated literal") << "select ':x" << "select ':x" << QStringList{};
    }
    void parsesParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        const ParsedSql parsed = parseParameters(sql);
        QCOMPARE(parsed.positional, positional);
        QCOMPARE(parsed.names, names);
    }

    void distinctNamesIgnoreCase()
    {
        // The first spelling met is the one kept: "a" stands for both :a and :A.
        QCOMPARE(distinctParameterNames(":a + :A + :b"), (QStringList{"a", "b"}));
    }

    void paramsSurviveReshape()
    {
        ParamList params;
        params.add("ativo").setAsFloat(1);
        params.add("tipo").setAsFloat(2);
        // Matching ignores case: "tipo" carries its 2.0 over to "TIPO", "novo" starts out null,
        // and "ativo" is dropped because the new list lacks it.
        params.reshape({"TIPO", "novo"});
        QCOMPARE(params.count(), 2);
        QCOMPARE(params.byName("tipo").kind(), FieldKind::Float);
        QCOMPARE(params.byName("Tipo").value().toDouble(), 2.0);
        QVERIFY(params.byName("novo").isNull());
        QVERIFY(!params.find("ativo"));
        QVERIFY_THROWS_EXCEPTION(std::exception, params.byName("ativo"));
    }

    // Long lists (a batch binds a hundred values) are searched through an index that must answer
    // as the plain search does: any case, the first of equal names, and right after changes.
    void longListsFindByName()
    {
        ParamList params;
        // Each value equals the number in its name, so a lookup that lands on the wrong entry
        // shows at once.
        for (int i = 0; i < 30; ++i) params.add(QStringLiteral("K%1").arg(i)).setAsFloat(i);
        params.add("k7").setAsFloat(-1);   // the same name again: the first one answers
        QCOMPARE(params.byName("k7").asFloat(), 7.0);
        QCOMPARE(params.byName("K29").asFloat(), 29.0);
        QVERIFY(!params.find("K30"));
        // K30 was just looked up and missed; that miss must not outlive the add.
        params.add("K30").setAsFloat(30);
        QCOMPARE(params.byName("k30").asFloat(), 30.0);
        // K3 moves from position 3 to position 1, so positions remembered from the old list would
        // give a wrong answer.
        params.reshape({"K30", "K3", "X1", "X2", "X3", "X4", "X5", "X6", "X7"});
        QCOMPARE(params.byName("k3").asFloat(), 3.0);
        QVERIFY(!params.find("K7"));
        QVERIFY(params.byName("x7").isNull());
        params.clear();
        QVERIFY(!params.find("K3"));
    }

    void quoting_data()
    {
        QTest::addColumn<int>("backend");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("identifier");
        // The column holds plain ints; quoting() casts them back to Backend.
        const int sqlite = int(Backend::Sqlite), pg = int(Backend::Postgres);
        QTest::newRow("sqlite plain") << sqlite << "DESCRICAO" << "\"DESCRICAO\"";
        QTest::newRow("sqlite quotes") << sqlite << "O'Neil\"x" << "\"O'Neil\"\"x\"";
        QTest::newRow("sqlite injection") << sqlite << "'; drop table t; --" << "\"'; drop table t; --\"";
        // PostgreSQL compares quoted names case-sensitively, so changing the case would name a
        // different column.
        QTest::newRow("postgres keeps the reported name") << pg << "descricao_tipo" << "\"descricao_tipo\"";
        QTest::newRow("postgres title") << pg << "Código" << "\"Código\"";
    }
    void quoting()
    {
        QFETCH(int, backend);
        QFETCH(QString, input);
        QFETCH(QString, identifier);
        const Dialect d(static_cast<Backend>(backend));
        QCOMPARE(d.quoteIdentifier(input), identifier);
    }
};

KALVO_TEST_SUITE_GUILESS(SqlTextTest)

} // namespace tst_sql_text

#include "tst_sql_text.moc"
