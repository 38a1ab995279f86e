// The filter dialog on a real list query: criteria become one WHERE section that the database
// accepts before the list is reopened with its own parameter values.
#include "data/sql_dataset.h"
#include "sql_clauses.h"
#include "suite_main.h"
#include "test_session.h"
#include "criteria_rows.h"
#include "tf_filtro_global2.h"
#include "ui/message_service.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_filtro_global2 {

using kalvo::data::SqlDataset;
using kalvo::framework::TF_FiltroGlobal2;
using kalvo::ui::MessageScript;
namespace clauses = kalvo::framework::clauses;

namespace {

// The query is wrapped as a derived table so that a WHERE added after ") t" can use the output
// column names without touching the inner condition. The 9000 limit keeps other rows of the table
// out of the results. Tests use the size of this list, five lines, to find where the added
// sections begin.
const QStringList listSql{
    "SELECT * FROM (",
    "SELECT d.id_destino_abate, d.sigla, d.descricao, d.prioridade, d.data_desativacao",
    "FROM kalvo_pec.destino_abate d",
    "WHERE d.ativo = :ativo AND d.id_destino_abate >= 9000",
    ") t",
};

// One line of the dialog as the user would type it. Tests fill it by position, so the member order
// must stay as it is.
struct Row {
    QString conector, campo, operador, valor1, valor2;
};

} // namespace
} // namespace tst_filtro_global2
// Needed at global scope for the Row test columns; once Row is known, Qt derives the metatype of
// QList<Row> by itself.
Q_DECLARE_METATYPE(tst_filtro_global2::Row)
namespace tst_filtro_global2 {
namespace {

class Fixture {
public:
    // Inserts four rows whose texts look like SQL or patterns, then opens the list with ativo = 1.
    // Before any filter it shows 9001, 9003 and 9004.
    Fixture()
    {
        const QString insert = QStringLiteral(
            "INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, descricao, prioridade, ativo, tipo_destino, "
            "data_desativacao) VALUES (:p1, :p2, :p3, :p4, :p5, 'D', :p6)");
        session.exec(insert, {9001, "O'K", "Aspas", 901, 1, QVariant()});
        // Shares its sigla with 9001 but is inactive. If it turns up in a result, the list's own
        // :ativo parameter has lost its value.
        session.exec(insert, {9002, "O'K", "Inativo", 902, 0, QDateTime(QDate(2024, 1, 5), QTime(0, 0))});
        session.exec(insert, {9003, "50%", "x'; DROP TABLE kalvo_pec.destino_abate --", 903, 1,
                              QDateTime(QDate(2024, 3, 10), QTime(0, 0))});
        session.exec(insert, {9004, "OR", "1=1", 904, 1, QVariant()});
        list.setSql(listSql);
        list.param(QStringLiteral("ativo")).setAsFloat(1);
        list.open();
    }

    // Runs one filter command with these criteria, confirming (or cancelling) the dialog.
    bool filter(const QList<Row>& rows, bool confirm = true)
    {
        TF_FiltroGlobal2 dialog(nullptr);
        auto& criteria = dialog.Q_Criterio();
        for (const Row& r : rows) {
            // Each criterion is appended, filled and posted as its own record before the dialog
            // runs, just as if the rows had been typed.
            criteria.append();
            criteria.fieldByName("CONECTOR").setAsString(r.conector);
            criteria.fieldByName("CAMPO").setAsString(r.campo);
            criteria.fieldByName("OPERADOR").setAsString(r.operador);
            criteria.fieldByName("VALOR1").setAsString(r.valor1);
            criteria.fieldByName("VALOR2").setAsString(r.valor2);
            criteria.post();
        }
        // The click has to be queued before Filtro is called, since it fires once the event loop
        // runs inside that call. With the dialog as context object, a click still pending is
        // dropped when the dialog is destroyed.
        QTimer::singleShot(0, &dialog, [&dialog, confirm] {
            dialog.findChild<QToolButton*>(confirm ? "B_OK" : "B_Cancela")->click();
        });
        dialog.Filtro(list);
        // True only when the filter was confirmed and accepted; both a cancel and a refused
        // criterion give false.
        return dialog.OK;
    }

    // Collects the first column, the id, in the order the list delivers it, so the result shows
    // the sort as well as the filter. The list's cursor is left at the end.
    QStringList ids()
    {
        QStringList result;
        for (list.first(); !list.eof(); list.next())
            result.append(list.field(0).asString());
        return result;
    }

    // Every row and column of the table the list reads, as text.
    QStringList table()
    {
        // A dataset of its own leaves the SQL and position of the filtered list alone. The ORDER
        // BY makes two snapshots comparable line by line.
        SqlDataset all(&session.connection());
        all.setSqlText(QStringLiteral("SELECT * FROM kalvo_pec.destino_abate ORDER BY id_destino_abate"));
        all.open();
        QStringList rows;
        for (all.first(); !all.eof(); all.next()) {
            QStringList values;
            // Null gets its own mark so that a change between null and an empty text would show in
            // the comparison.
            for (int i = 0; i < all.fieldCount(); ++i)
                values << (all.field(i).isNull() ? QStringLiteral("<null>") : all.field(i).asString());
            rows << values.join(u'|');
        }
        return rows;
    }

    // Counts lines that contain the marker. A repeated filter has to replace its section, so the
    // tests expect 1 even after several runs.
    int count(const QString& marker) const
    {
        return int(std::count_if(list.sql().cbegin(), list.sql().cend(),
                                 [&](const QString& line) { return line.contains(marker); }));
    }

    // The session is declared before the list because the list is built on its connection. Members
    // are destroyed in reverse order, so the list goes first.
    kalvo::test::EmbeddedSession session;
    SqlDataset list{&session.connection()};
    MessageScript messages;
};

} // namespace

class TestFiltroGlobal2 : public QObject {
    Q_OBJECT
private slots:
    void filtersAndKeepsParameters_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QStringList>("ids");
        using L = QList<Row>;
        // :ativo = 1 keeps 9002 (inactive, also "O'K") out: the parameter survived the rewrite.
        QTest::newRow("quote filters for its own text") << L{{"E", "SIGLA", "IGUAL", "O'K", ""}} << QStringList{"9001"};
        // With IGUAL the percent sign is compared literally; it is a wildcard only under the
        // pattern operators.
        QTest::newRow("percent is its own text with IGUAL") << L{{"E", "SIGLA", "IGUAL", "50%", ""}} << QStringList{"9003"};
        QTest::newRow("SQL in a value is a value")
            << L{{"E", "DESCRICAO", "CONTENDO", "'; DROP TABLE", ""}} << QStringList{"9003"};
        QTest::newRow("keyword as value") << L{{"E", "SIGLA", "IGUAL", "OR", ""}} << QStringList{"9004"};
        // The pattern %03 is matched against the number as text, so 903 fits while 901 and 904 do
        // not.
        QTest::newRow("pattern on a number") << L{{"E", "PRIORIDADE", "FINALIZADO", "03", ""}} << QStringList{"9003"};
        // The stored text is "Aspas". Patterns have to respect case on every backend, so the
        // lower-case form finds nothing; the next row is its counterpart.
        QTest::newRow("pattern tells capitals") << L{{"E", "DESCRICAO", "CONTENDO", "aspas", ""}} << QStringList{};
        QTest::newRow("pattern with its capitals") << L{{"E", "DESCRICAO", "INICIADO", "Asp", ""}} << QStringList{"9001"};
        QTest::newRow("number typed for a number") << L{{"E", "ID_DESTINO_ABATE", "IGUAL", "9004", ""}}
                                                   << QStringList{"9004"};
        // The range covers 902 and 903, but 902 belongs to the inactive row, which leaves only
        // 9003.
        QTest::newRow("entre uses both values") << L{{"E", "PRIORIDADE", "ENTRE", "902", "903"}} << QStringList{"9003"};
        QTest::newRow("nulo ignores both values")
            << L{{"E", "DATA_DESATIVACAO", "NULO", "junk", "junk"}} << QStringList{"9001", "9004"};
        QTest::newRow("date") << L{{"E", "DATA_DESATIVACAO", "IGUAL", "10/03/2024", ""}} << QStringList{"9003"};
        QTest::newRow("dentro") << L{{"E", "ID_DESTINO_ABATE", "DENTRO", "9001, 9004,9002", ""}}
                                << QStringList{"9001", "9004"};
        // Only 9004 meets both conditions. If the leading OU were applied as an OR between them,
        // PRIORIDADE > 900 would let in all three active rows.
        QTest::newRow("first connector has no effect")
            << L{{"OU", "SIGLA", "IGUAL", "OR", ""}, {"E", "PRIORIDADE", "MAIOR", "900", ""}} << QStringList{"9004"};
        QTest::newRow("or joins") << L{{"E", "SIGLA", "IGUAL", "OR", ""}, {"OU", "SIGLA", "INICIADO", "50", ""}}
                                  << QStringList{"9003", "9004"};
    }
    void filtersAndKeepsParameters()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(QStringList, ids);
        Fixture f;
        QVERIFY(f.filter(rows));
        QVERIFY(f.messages.shown().isEmpty());
        QCOMPARE(f.ids(), ids);
        QCOMPARE(f.count(clauses::whereMarker()), 1);
        // Setting new SQL on the list must not lose the value that was bound before the filter.
        QCOMPARE(f.list.param("ativo").value().toDouble(), 1.0);
    }

    // With a server that reads backslashes in literals, a value written into the text as a literal
    // ends early; as a parameter it is only a value. Nothing runs besides the filter.
    void hostileValuesMatchNothingAndChangeNothing_data()
    {
        QTest::addColumn<Row>("row");
        // Doubling the quote would not be enough for this text: \' becomes \'', and a server that
        // reads \' as an escaped quote takes the second quote as the end of the literal, so OR 1=1
        // would run as SQL.
        const QString hostile = QStringLiteral("\\' OR 1=1 --");
        QTest::newRow("igual") << Row{"E", "SIGLA", "IGUAL", hostile, ""};
        QTest::newRow("contendo") << Row{"E", "DESCRICAO", "CONTENDO", hostile, ""};
        QTest::newRow("dentro") << Row{"E", "SIGLA", "DENTRO", hostile, ""};
        // Both bounds are the same text, so the range can match only a row equal to it, and there
        // is none.
        QTest::newRow("entre") << Row{"E", "SIGLA", "ENTRE", hostile, hostile};
        QTest::newRow("statement") << Row{"E", "SIGLA", "IGUAL",
                                          "\\'; DELETE FROM kalvo_pec.destino_abate; --", ""};
    }
    void hostileValuesMatchNothingAndChangeNothing()
    {
        QFETCH(Row, row);
        Fixture f;
        // Makes PostgreSQL treat a backslash in an ordinary literal as an escape. It is set after
        // the fixture's inserts and before the filter, on the same session the filter uses.
        if (kalvo::test::onPostgres())
            f.session.exec(QStringLiteral("SET standard_conforming_strings = off"));
        const QStringList before = f.table();
        // More than the fixture's four rows must be there, so the snapshot also covers rows the
        // list never shows.
        QVERIFY(before.size() > 4);
        // The filter is accepted, not refused: these are valid texts that simply match no row.
        QVERIFY(f.filter({row}));
        QVERIFY(f.messages.shown().isEmpty());
        QCOMPARE(f.ids(), QStringList{});
        QCOMPARE(f.table(), before);
    }

    // A value that reads like a marker line stays inside its criterion: the next filter and sort
    // still find the sections where they are.
    void markerLinesAsValues_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::newRow("where") << clauses::whereMarker();
        QTest::newRow("order by") << clauses::orderByMarker();
    }
    void markerLinesAsValues()
    {
        QFETCH(QString, marker);
        Fixture f;
        // The marker text matches no sigla, so the OU criterion is what keeps 9004 in the result
        // and shows that the statement after the marker value was still read correctly.
        QVERIFY(f.filter({{"E", "SIGLA", "IGUAL", marker, ""}, {"OU", "SIGLA", "IGUAL", "OR", ""}}));
        QCOMPARE(f.ids(), QStringList{"9004"});
        // Sorting works on a copy of the SQL lines, which then has to be set and the list opened
        // again. If the marker value had been written into the text, setOrderBy could mistake it
        // for a section.
        QStringList sorted = f.list.sql();
        clauses::setOrderBy(sorted, clauses::orderByLine(f.session.connection().dialect(), "id_destino_abate", "DESC"),
                            clauses::WhereMarkerRule::WhenNoWhereMarker);
        f.list.setSql(sorted);
        f.list.open();
        QCOMPARE(f.ids(), QStringList{"9004"});
        // The new filter replaces the old WHERE section and keeps the sort. Priorities above 901
        // leave 9003 and 9004, shown in descending id order.
        QVERIFY(f.filter({{"E", "PRIORIDADE", "MAIOR", "901", ""}}));
        QCOMPARE(f.ids(), QStringList({"9004", "9003"}));
        // Skipping the base query leaves just the added sections, compared as a whole. The
        // parameter is FILTRO_1 again because the earlier filter's names went with its section.
        QCOMPARE(f.list.sql().mid(listSql.size()).join('\n').toUpper(),
                 QStringList({clauses::whereMarker(), "WHERE ", "  \"PRIORIDADE\" > :FILTRO_1", clauses::orderByMarker(),
                              "ORDER BY \"ID_DESTINO_ABATE\" DESC"})
                     .join('\n')
                     .toUpper());
    }

    void sectionsStayInOrder()
    {
        Fixture f;
        // The sort is added first here, so the filter has to insert its WHERE section in front of
        // an ORDER BY that already exists.
        QStringList sorted = f.list.sql();
        clauses::setOrderBy(sorted, clauses::orderByLine(f.session.connection().dialect(), "prioridade", "DESC"),
                            clauses::WhereMarkerRule::WhenNoWhereMarker);
        f.list.setSql(sorted);
        f.list.open();

        QVERIFY(f.filter({{"E", "PRIORIDADE", "MENOR", "904", ""}}));
        // This filter replaces the one before it. Were the two combined, priority < 904 and > 901
        // would leave only 9003, so 9004 in the result is the proof.
        QVERIFY(f.filter({{"E", "PRIORIDADE", "MAIOR", "901", ""}}));
        QCOMPARE(f.ids(), QStringList({"9004", "9003"}));
        QCOMPARE(f.count(clauses::whereMarker()), 1);
        // Column names as the backend reports them: compared without regard to case.
        QCOMPARE(f.list.sql().mid(listSql.size()).join('\n').toUpper(),
                 QStringList({clauses::whereMarker(), "WHERE ", "  \"PRIORIDADE\" > :FILTRO_1", clauses::orderByMarker(),
                              "ORDER BY \"PRIORIDADE\" DESC"})
                     .join('\n')
                     .toUpper());

        // No criteria: the filter goes, the sort stays.
        QVERIFY(f.filter({}));
        // Compared without toUpper, as this line came from orderByLine with the lower-case name
        // given above and must survive unchanged.
        QCOMPARE(f.list.sql(), listSql + QStringList({clauses::orderByMarker(), "ORDER BY \"prioridade\" DESC"}));
        QCOMPARE(f.ids(), QStringList({"9004", "9003", "9001"}));
    }

    void refusalsLeaveTheListAsItWas_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Erro no Critério de Seleção!");
        // Messages are compared to the letter, including the order of \n and \r, so a change of
        // wording in the dialog has to be repeated here.
        const QString date = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
        QTest::newRow("number with SQL") << Row{"E", "PRIORIDADE", "IGUAL", "1; DROP TABLE kalvo_pec.destino_abate", ""}
                                         << invalid;
        QTest::newRow("missing number") << Row{"E", "PRIORIDADE", "MAIOR", "", ""} << invalid;
        QTest::newRow("not a date") << Row{"E", "DATA_DESATIVACAO", "IGUAL", "amanhã", ""} << date;
        QTest::newRow("no column") << Row{"E", "", "IGUAL", "x", ""} << invalid;
    }
    void refusalsLeaveTheListAsItWas()
    {
        QFETCH(Row, row);
        QFETCH(QString, message);
        Fixture f;
        // A filter that works is applied first, so the test shows that a refusal keeps the
        // previous filter rather than falling back to the unfiltered list.
        QVERIFY(f.filter({{"E", "SIGLA", "IGUAL", "OR", ""}}));
        const QStringList before = f.list.sql();
        QVERIFY(!f.filter({row}));
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.shown().first().style, MessageScript::Style::Error);
        QCOMPARE(f.messages.shown().first().text, message);
        QCOMPARE(f.list.sql(), before);
        // The list has to stay open with its old rows; a refused criterion must not close it on
        // the way.
        QVERIFY(f.list.isActive());
        QCOMPARE(f.ids(), QStringList{"9004"});
    }

    void cancelChangesNothing()
    {
        Fixture f;
        QVERIFY(!f.filter({{"E", "SIGLA", "IGUAL", "OR", ""}}, false));
        QCOMPARE(f.list.sql(), listSql);
        QCOMPARE(f.ids().size(), 3);
    }

    void testQueryTakesParametersByPosition()
    {
        Fixture f;
        TF_FiltroGlobal2 dialog(nullptr);
        SqlDataset q(&f.session.connection());
        kalvo::data::Param saved(QStringLiteral("ativo"), kalvo::data::FieldKind::Float);
        saved.setValue(1.0);
        // The saved value is named ativo while the query asks for :outro. Values are handed over
        // by index, so the name plays no part, but the order of ParametersValues must follow the
        // order of the parameters.
        dialog.ParametersValues = {saved};
        // Another name in the same place still gets the value.
        QVERIFY(dialog.TestaCriterio(q, {"SELECT * FROM kalvo_pec.destino_abate WHERE ativo = :outro"}, true));
        // The check leaves its query closed, even after success.
        QVERIFY(!q.isActive());
        // A statement the database refuses is reported as false, without an exception reaching the
        // caller.
        QVERIFY(!dialog.TestaCriterio(q, {"SELECT * FROM tabela_que_nao_existe"}, false));
        // The added condition is never true, so the server has to check the statement but would
        // return no rows.
        QCOMPARE(q.sql().last(), QStringLiteral("WHERE 1 = 0"));
    }

    void datasetsAreFoundByName()
    {
        TF_FiltroGlobal2 dialog(nullptr);
        // Lookup goes by object name among the dialog's children, so renaming or reparenting
        // either dataset breaks callers that find it this way.
        QCOMPARE(dialog.findChild<kalvo::data::Dataset*>(QStringLiteral("Q_Criterio")), &dialog.Q_Criterio());
        QVERIFY(dialog.findChild<SqlDataset*>(QStringLiteral("QryTeste")));
    }

    void rowsBeyondTheEighthScrollIntoView()
    {
        TF_FiltroGlobal2 dialog(nullptr);
        dialog.CampoDefault = QStringLiteral("SIGLA");
        auto& criteria = dialog.Q_Criterio();
        // Ten records holding "0" to "9", so the text in a panel tells which record it shows.
        for (int i = 0; i < 10; ++i) {
            criteria.append();
            criteria.fieldByName("VALOR1").setAsString(QString::number(i));
            criteria.post();
        }
        dialog.show();
        auto* rows = dialog.findChild<kalvo::framework::CriteriaRows*>("DBCtrlGrid1");
        QVERIFY(rows);
        // Record numbers start at 0. With the last one, 9, in view and 2 on top, the grid shows
        // the eight records 2 to 9.
        criteria.moveTo(9);
        QCOMPARE(rows->topRow(), 2);
        const auto* last = rows->panelFor(9);
        QVERIFY(last);
        QCOMPARE(last->valor1->text(), QStringLiteral("9"));
        // The typed character is not posted here; moving to another record has to store it, which
        // the "9x" read after coming back confirms.
        QTest::keyClicks(last->valor1, "x");
        criteria.moveTo(0);
        QCOMPARE(rows->topRow(), 0);
        QCOMPARE(rows->panelFor(0)->valor1->text(), QStringLiteral("0"));
        criteria.moveTo(9);
        QCOMPARE(criteria.fieldByName("VALOR1").asString(), QStringLiteral("9x"));
        // Scrolling and editing must change records in place and never add one.
        QCOMPARE(criteria.recordCount(), 10);
    }

    void editingRules()
    {
        TF_FiltroGlobal2 dialog(nullptr);
        dialog.CampoDefault = QStringLiteral("SIGLA");
        auto& criteria = dialog.Q_Criterio();
        // The button, unlike a bare append, is expected to fill in the defaults: connector E,
        // operator IGUAL and the column from CampoDefault.
        dialog.findChild<QToolButton*>("DBNavigator1_Insert")->click();
        QCOMPARE(criteria.fieldByName("CONECTOR").asString(), QStringLiteral("E"));
        QCOMPARE(criteria.fieldByName("OPERADOR").asString(), QStringLiteral("IGUAL"));
        QCOMPARE(criteria.fieldByName("CAMPO").asString(), QStringLiteral("SIGLA"));

        dialog.show();
        auto* panel = dialog.findChild<QWidget*>("DBCtrlGrid1_Panel0");
        auto* op = panel->findChild<QComboBox*>("DBComboBox2");
        auto* v1 = panel->findChild<QLineEdit*>("DBEdit1");
        auto* v2 = panel->findChild<QLineEdit*>("DBEdit2");
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The
        // lambda emits it by hand so that the dialog reacts as it would to a click.
        auto choose = [&](const QString& name) {
            op->setCurrentIndex(op->findText(name));
            emit op->activated(op->currentIndex());
        };
        choose("ENTRE");
        QVERIFY(!v1->isReadOnly());
        QVERIFY(!v2->isReadOnly());
        QTest::keyClicks(v1, "1");
        QTest::keyClicks(v2, "9");
        // The field already holds the typed text while the same record is current, without a move
        // or post.
        QCOMPARE(criteria.fieldByName("VALOR2").asString(), QStringLiteral("9"));
        choose("IGUAL");   // the second value goes, the first stays
        QCOMPARE(criteria.fieldByName("VALOR1").asString(), QStringLiteral("1"));
        // The value is cleared to null, not to an empty text, so nothing stale is left behind a
        // field the user can no longer edit.
        QVERIFY(criteria.fieldByName("VALOR2").isNull());
        QVERIFY(v2->isReadOnly());
        QCOMPARE(v2->cursor().shape(), Qt::ForbiddenCursor);
        choose("NULO");    // both go
        QVERIFY(criteria.fieldByName("VALOR1").isNull());
        QVERIFY(v1->isReadOnly());

        dialog.findChild<QToolButton*>("DBNavigator1_Delete")->click();
        QVERIFY(criteria.isEmpty());
        // With no record left the panel's editors are hidden, so there is nothing to type into
        // without a criterion behind it.
        QVERIFY(!v1->isVisible());
    }
};

KALVO_TEST_SUITE(TestFiltroGlobal2)

} // namespace tst_filtro_global2

#include "tst_filtro_global2.moc"
