// Text matching answers alike on the embedded database and the server: the case-folding
// expressions of the dialect map all of Unicode as Qt maps the word they meet, and LIKE tells
// capitals from small letters, with '\' as its escape.
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "suite_main.h"
#include "test_session.h"
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_text_matching {

using kalvo::test::EmbeddedSession;

namespace {

// Wraps one SQL expression in a SELECT and returns its single column. The values are bound by
// position to :V1, :V2 and so on, so the expression has to name exactly the parameters it is given
// values for.
QVariant selectOne(EmbeddedSession& s, const QString& expression, const QVariantList& values)
{
    kalvo::data::Query q(s.connection(), QStringLiteral("SELECT ") + expression + QStringLiteral(" AS R"));
    for (qsizetype i = 0; i < values.size(); ++i) {
        kalvo::data::Param& p = q.param(QStringLiteral("V%1").arg(i + 1));
        // The kind is stated apart from the value because caseFolding also binds a null QVariant,
        // which carries no type of its own.
        p.setKind(kalvo::data::FieldKind::Text);
        p.setValue(values.at(i));
    }
    q.open();
    return q.field(0).value();
}

// The cast declares the parameter as text in the SQL itself, so the operator around it does not
// have to infer a type from a bare parameter.
const QString first = QStringLiteral("CAST(:V1 AS VARCHAR(4000))");
const QString second = QStringLiteral("CAST(:V2 AS VARCHAR(4000))");

} // namespace

class TestTextMatching : public QObject {
    Q_OBJECT
private slots:
    void caseFolding_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("accented capitals") << true << "ação à vista" << "AÇÃO À VISTA";
        QTest::newRow("accented small letters") << false << "AÇÃO À VISTA" << "ação à vista";
        QTest::newRow("umlauts") << true << "ölmühle" << "ÖLMÜHLE";
        // One letter becomes two, so 6 characters turn into 7. A fold that maps character by
        // character cannot pass this row.
        QTest::newRow("sharp s becomes SS") << true << "straße" << "STRASSE";
        QTest::newRow("greek") << true << "αβγ" << "ΑΒΓ";
        QTest::newRow("cyrillic") << false << "МЯСО" << "мясо";
        QTest::newRow("ascii and digits") << true << "lote 42-b" << "LOTE 42-B";
    }
    void caseFolding()
    {
        QFETCH(bool, upper);
        QFETCH(QString, text);
        QFETCH(QString, folded);
        EmbeddedSession s;
        const kalvo::data::Dialect& dialect = s.connection().dialect();
        const QString expression = upper ? dialect.upperExpression(first) : dialect.lowerExpression(first);
        QCOMPARE(selectOne(s, expression, {text}).toString(), folded);
        // The word is folded by Qt: both sides meet.
        QCOMPARE(upper ? text.toUpper() : text.toLower(), folded);
        // A null word stays null through the folding and does not turn into an empty string.
        QVERIFY(selectOne(s, expression + QStringLiteral(" IS NULL"), {QVariant()}).toInt() == 1);
    }

    void likeTellsCapitals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("small pattern, capital text") << "Gado de corte" << "gado%" << false;
        QTest::newRow("same case") << "Gado de corte" << "Gado%" << true;
        QTest::newRow("ascii capitals") << "GADO" << "%ado" << false;
        QTest::newRow("accented capitals") << "AÇÃO" << "%ção" << false;
        // The underscores stand for A and Ã. The text is 4 characters but 6 bytes in UTF-8, so a
        // matcher that counts bytes fails here.
        QTest::newRow("accented, same case") << "AÇÃO" << "_Ç_O" << true;
        QTest::newRow("underscore is one character") << "ÖL" << "__" << true;
        QTest::newRow("underscore is not two") << "ÖLM" << "__" << false;
        QTest::newRow("percent inside") << "Gado de corte" << "G%c%e" << true;
        // The C++ literal doubles the backslash: the pattern that reaches the database is 50\%,
        // which asks for a literal percent sign.
        QTest::newRow("escaped percent") << "50%" << "50\\%" << true;
        QTest::newRow("escaped percent is no wildcard") << "500" << "50\\%" << false;
        QTest::newRow("escaped backslash") << "a\\b" << "a\\\\b" << true;
        QTest::newRow("empty pattern") << "" << "" << true;
        // With both wildcards empty, "ab" is tried against the second and third a and fails. The
        // second % has to take one more a before the rest matches.
        QTest::newRow("backtracking") << "aaab" << "%a%ab" << true;
    }
    void likeTellsCapitals()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        EmbeddedSession s;
        // CASE turns the truth value into 1 or 0, so the comparison does not depend on how a
        // backend returns a boolean.
        const QString like = QStringLiteral("CASE WHEN ") + first + QStringLiteral(" LIKE ") + second
            + QStringLiteral(" THEN 1 ELSE 0 END");
        QCOMPARE(selectOne(s, like, {text, pattern}).toInt(), matches ? 1 : 0);
        const QString notLike = QStringLiteral("CASE WHEN ") + first + QStringLiteral(" NOT LIKE ") + second
            + QStringLiteral(" THEN 1 ELSE 0 END");
        // Neither operand is null, so NOT LIKE must give the exact opposite of LIKE.
        QCOMPARE(selectOne(s, notLike, {text, pattern}).toInt(), matches ? 0 : 1);
    }

    void likeRefusesATrailingEscape()
    {
        EmbeddedSession s;
        const auto like = [&] { selectOne(s, first + QStringLiteral(" LIKE ") + second, {"a\\", "a\\"}); };
        QVERIFY_THROWS_EXCEPTION(kalvo::DatabaseError, like());
    }
};

KALVO_TEST_SUITE(TestTextMatching)

} // namespace tst_text_matching

#include "tst_text_matching.moc"
