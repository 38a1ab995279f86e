// The Chile classification tab of an origin on a fresh database, driven through the detail
// window's grid, its buttons, its cell editors and the real lookup dialog.
#include "chile_regras.h"
#include "data/field.h"
#include "error_capture.h"
#include "fixture_detalhe.h"
#include "fixture_lista.h"
#include "fixture_registry.h"
#include "suite_main.h"
#include "tf_pesquisa_global.h"
#include "ui/db_check_box.h"
#include "ui/editable_grid.h"
#include "ui/error_routing.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <limits>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_chile {

using namespace kalvo;
using kalvo::data::DatasetState;
using kalvo::ui::MessageScript;
using test::DetalheScreens;

namespace {

// Column numbers of the grid's model, in the order of the titles that
// theTabShowsBandsColumnsListsAndButtons checks. The lists given to add() follow the same order,
// so a column that is moved or inserted has to change here and in those lists too.
enum { cIdade, cDescIdade, cSexo, cClassIdade, cPesoIni, cPesoFim, cClassPeso, cQualidade, cDescQual, cClassQual };

const QString kTabela = QStringLiteral("kalvo_pec.destino_abate_class_carcaca");
// Compared whole with the text shown, so its spacing counts, including the two blanks before
// "Originação".
const QString kFaixaSemParametro = QStringLiteral(
    "Atenção! Para que seja possível a classificação por faixa de peso, é necessário que o local de Impressão da "
    "Etiqueta da Rastreabilidade seja na Pesagem do Abate. Verifique nos Parâmetros de  Originação - Abate - "
    "Rastreabilidade - Ponto Controle - Classificação Final");

// The company parameters the window reads when it is shown.
void setParametros(DetalheScreens& s, int localImpressao, int modoClassificacao)
{
    // There is no WHERE clause, so each row of parametros gets the pair and it does not matter
    // which company is current. Call it before the window opens.
    s.session.exec("UPDATE kalvo_pec.parametros SET LOCAL_IMP_ETQ_RASTREABILIDADE = :p1, MODO_CLASSIFICACAO_FINAL = :p2",
                   {localImpressao, modoClassificacao});
}

// A stored classification row: key, origin, age id, sex, weights (0: none).
void addRow(DetalheScreens& s, double id, double origem, QVariant idade, QVariant sexo, double ini, double fim)
{
    // Written straight to the table, past the checks of the window. A bound of 0 is stored as
    // null, one given bound is enough to set the weight class C, and the age class V depends on
    // the age alone. Row 9102 of the first test, with no age and 180 to 220, gets weight class C
    // and no age class.
    const QVariant nenhum;
    s.session.exec(QStringLiteral("INSERT INTO %1 (ID_DESTINO_ABATE_CLASS_CARCACA, ID_DESTINO_ABATE, ID_IDADE, SEXO, "
                                  "PESO_INICIAL, PESO_FINAL, CLASSIFICACAO_PESO, CLASSIFICACAO_IDADE_SEXO) "
                                  "VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8)")
                       .arg(kTabela),
                   {id, origem, idade, sexo, ini == 0 ? nenhum : QVariant(ini), fim == 0 ? nenhum : QVariant(fim),
                    ini == 0 && fim == 0 ? nenhum : QVariant(QStringLiteral("C")),
                    idade.isNull() ? nenhum : QVariant(QStringLiteral("V"))});
}

// An origin with an empty Chile table and the weight bands allowed by the company.
struct Chile {
    DetalheScreens s;
    double origem = 0;
    // A second origin whose rows must not influence the checks made for the first.
    double outraOrigem = 0;

    Chile()
    {
        origem = s.firstOfKind(QStringLiteral("P"));
        // Excluding the first id keeps the two origins apart even if MIN and MAX would meet;
        // without a second origin the null result becomes 0.
        outraOrigem = test::scalar(s.session,
                                   "SELECT MAX(id_destino_abate) FROM kalvo_pec.destino_abate "
                                   "WHERE tipo_destino = 'P' AND id_destino_abate <> :p1",
                                   {origem})
                          .toDouble();
        // Both origins start empty, so stored() counts just the rows a test adds for the first
        // one.
        s.session.exec(QStringLiteral("DELETE FROM %1 WHERE id_destino_abate IN (:p1, :p2)").arg(kTabela),
                       {origem, outraOrigem});
        // A SELECT run for its effect on the session, so the value it returns is dropped.
        test::scalar(s.session, "SELECT pkg_kalvo_set_empresa(1)");
        // With 1 and 0 a weight band is accepted, as aWeightBandNeedsOneCompanyParameter shows, so
        // tests about other rules do not stop at this one. A test that needs another pair sets it
        // again before open().
        setParametros(s, 1, 0);
    }

    // Opens the origin on its Chile tab with the table in use, runs act, closes without saving.
    bool open(const std::function<void()>& act)
    {
        return s.openExisting(origem, [&] {
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet1);
            s.detail.PageControl2->setCurrentWidget(s.detail.tabChile);
            // A click toggles the box, so it is clicked only when it is not yet checked. With the
            // box off the cells take no input and the three buttons are disabled, and add() and
            // set() would do nothing.
            if (s.detail.DBCheckBox14->checkState() != Qt::Checked) s.detail.DBCheckBox14->click();
            act();
        });
    }

    QTableView* view() const { return s.detail.grdClassificacaoChileDBBandedTableView1; }
    QAbstractItemModel& model() const { return *view()->model(); }
    data::SqlDataset& q() { return s.detail.Q_ClassChile; }
    // Counts in the database and not in the grid, so a row still being inserted is not included.
    int stored() { return test::count(s.session, kTabela, "id_destino_abate = :p1", {origem}); }

    // Writes a cell the way its editor does when it closes.
    bool set(int column, const QVariant& value)
    {
        // The dataset's current row number serves as the model's row number, so moving the dataset
        // also moves the cell written here. False means the value was refused. True does not mean
        // it was kept: the unknown age "x" returns true and leaves the age null.
        return model().setData(model().index(q().currentRow(), column), value, Qt::EditRole);
    }
    // A new row through the add button, filled cell by cell; empty values are left alone.
    void add(const QVariantList& cells)
    {
        // The click also posts a row that is still pending before it starts the new one. Cells go
        // by position: {"2", {}, "F", "V"} fills age, sex and age class, skips the description and
        // leaves the later columns untouched.
        s.detail.btnAddClassif->click();
        for (int c = 0; c < cells.size(); ++c)
            if (!cells.at(c).isNull()) set(c, cells.at(c));
    }
    // Leaves the row the way the grid leaves it; false when its checks refused it.
    bool post()
    {
        // False also when the database refuses the write. A refusal by the row checks is recorded
        // by the test's MessageScript, while a database failure lands in s.errors, so tests look
        // at both places to tell them apart.
        return ui::guard([this] { q().post(); });
    }
};

QStringList errorTexts(const MessageScript& script)
{
    // Keeps the order in which the messages were shown and leaves out other styles, such as the
    // question asked before a delete.
    QStringList texts;
    for (const auto& shown : script.shown())
        if (shown.style == MessageScript::Style::Error) texts << shown.text;
    return texts;
}

// Picks the row whose first column is `pick` in the lookup dialog that `open` raises.
void inLookup(const std::function<void()>& open, const QVariant& pick)
{
    // A failed QVERIFY in the callback leaves only the callback. The dialog then stays up until
    // the time limit of whileModal rejects it, and the test reports its failure instead of
    // hanging.
    const bool came = test::whileModal(open, [&](QWidget& modal) {
        auto* dialog = qobject_cast<TF_PesquisaGlobal5*>(&modal);
        QVERIFY(dialog);
        // The first column is what the user would type in the cell: the code for an age, the id
        // for a quality.
        QVERIFY(dialog->Query.locate(dialog->Query.field(0).name(), pick));
        modal.findChild<QToolButton*>(QStringLiteral("B_OK"))->click();
    });
    QVERIFY(came);
}

QWidget* openEditor(Chile& c, int column)
{
    // The kind of widget depends on the column. A weight gives a QLineEdit, a list column a
    // QComboBox, and age or quality a widget that holds a QLineEdit and a tool button named
    // lookupButton. Null means that no editor opened, and the view owns what is returned.
    const QModelIndex cell = c.model().index(c.q().currentRow(), column);
    c.view()->setFocus();
    c.view()->setCurrentIndex(cell);
    c.view()->edit(cell);
    return c.view()->indexWidget(cell);
}

} // namespace

// Each slot builds its own screens or rule input, so no slot depends on the rows of another. Most
// checks run in a callback while the window is up: a failed QVERIFY there returns from the
// callback only, and the lines after open() still run. A MessageScript is created before open(),
// so that it is in place when the first message appears. A slot ending in _data supplies the rows
// for the slot of the same name.
class TestDestinoAbateChile : public QObject {
    Q_OBJECT
private slots:
    void theTabShowsBandsColumnsListsAndButtons()
    {
        Chile c;
        // Inserted in an order other than the one expected. Age ids 3 and 1 carry the codes 4 and
        // 0, so the grid has to show 9101, then 9100, then 9102, which has no age.
        addRow(c.s, 9100, c.origem, 3, "F", 100.5, 200);
        addRow(c.s, 9101, c.origem, 1, "C", 0, 0);
        addRow(c.s, 9102, c.origem, QVariant(), QVariant(), 180, 220);
        QVERIFY(c.open([&] {
            QCOMPARE(c.s.detail.findChild<QTableView*>("grdClassificacaoChileDBBandedTableView1"), c.view());
            QCOMPARE(c.s.detail.grdClassificacaoChile->bands(),
                     QStringList({"Classificação por Idade e Sexo", "Classificação por Peso", "Classificação por Qualidade"}));
            QStringList titles;
            for (int col = 0; col < c.model().columnCount(); ++col)
                titles << c.model().headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
            // "Classificação" appears three times and "Descrição" twice, so a column is known by
            // its position and not by its title.
            QCOMPARE(titles, QStringList({"Idade", "Descrição", "Sexo", "Classificação", "Inicial", "Final",
                                          "Classificação", "Código", "Descrição", "Classificação"}));
            // Writes each choice as caption=value and the empty choice as "-". The sex and age
            // class lists have no empty choice, while the weight and quality class lists end with
            // one.
            const auto items = [&](int col) {
                QStringList values;
                for (const auto& item : c.s.detail.grdClassificacaoChile->columns().at(col).items)
                    values << (item.value.isNull() ? QStringLiteral("-") : item.caption + "=" + item.value.toString());
                return values;
            };
            QCOMPARE(items(cSexo), QStringList({"Fêmea=F", "Macho Inteiro=I", "Macho Castrado=C",
                                                "Macho Castrado Quimicamente=Q"}));
            QCOMPARE(items(cClassIdade), QStringList({"V=V", "C=C", "U=U", "N=N", "O=O"}));
            QCOMPARE(items(cClassPeso), QStringList({"V=V", "C=C", "U=U", "N=N", "O=O", "-"}));
            // O stands before N here, unlike in the two lists above. aRowIsBuiltWithTheKeyboard
            // counts Down keys and depends on this order.
            QCOMPARE(items(cClassQual), QStringList({"V=V", "C=C", "U=U", "O=O", "N=N", "-"}));

            // By age code, rows without an age last, on both backends.
            QCOMPARE(c.model().rowCount(), 3);
            QStringList codes;
            for (int r = 0; r < 3; ++r) codes << c.model().index(r, cIdade).data().toString();
            QCOMPARE(codes, QStringList({"0", "4", ""}));
            QCOMPARE(c.model().index(1, cIdade).data().toString(), QStringLiteral("4"));
            QCOMPARE(c.model().index(1, cDescIdade).data().toString(), QStringLiteral("4 dentes permanentes"));
            QCOMPARE(c.model().index(1, cSexo).data().toString(), QStringLiteral("Fêmea"));
            // The expected text is built with the default locale, so the check holds with a
            // decimal comma as well as with a point.
            QCOMPARE(c.model().index(1, cPesoIni).data().toString(), QLocale().toString(100.5, 'f', 2));
            QCOMPARE(c.model().index(1, cPesoFim).data().toString(), QLocale().toString(200.0, 'f', 2));
            QCOMPARE(c.s.detail.btnAddClassif->toolTip(), QStringLiteral("Inclui Classificação de Pesagem"));
            QCOMPARE(c.s.detail.btnAltClassif->toolTip(), QStringLiteral("Altera Classificação de Pesagem"));
            QCOMPARE(c.s.detail.btnExcluiClassi->toolTip(), QStringLiteral("Exclui Classificação de Pesagem"));
            QVERIFY(!(c.model().index(0, cDescIdade).flags() & Qt::ItemIsEditable));

            // The picture is taken only when the variable names a folder. Its extra UPDATE comes
            // after the checks, so it cannot change their outcome.
            const QString folder = qEnvironmentVariable("KALVO_SCREENSHOT_DIR");
            if (!folder.isEmpty()) {
                c.s.session.exec(QStringLiteral("UPDATE %1 SET ID_QUALIDADE_CARCACA = 3, CLASSIFICACAO_QUALIDADE = 'U' "
                                                "WHERE ID_DESTINO_ABATE_CLASS_CARCACA = 9100")
                                     .arg(kTabela));
                // The UPDATE went past the dataset, so the rows have to be read again before the
                // grid can show the quality.
                c.q().refresh();
                // Lets pending layout and paint events run before the window is grabbed.
                QTest::qWait(50);
                QDir().mkpath(folder);
                c.s.detail.grab().save(QDir(folder).filePath(QStringLiteral("destino_abate_chile.png")));
            }
        }));
        QVERIFY(c.s.errors.isEmpty());
    }

    void everyCheckBeforeARowIsWritten_data()
    {
        // Cells in grid order: age code, -, sex, age class, initial, final, weight class, quality, -,
        // quality class. An empty expected text: the row is written.
        QTest::addColumn<QVariantList>("cells");
        QTest::addColumn<QString>("message");
        // A null value that add() skips, used to keep the later cells in their columns.
        const QVariant _;
        // A row with nothing typed is accepted: each group is checked only once something in it is
        // filled.
        QTest::newRow("all three groups empty") << QVariantList{} << "";
        QTest::newRow("age class only") << QVariantList{_, _, _, "V"} << "Atenção! É Necessário informar a Idade! ";
        QTest::newRow("sex only") << QVariantList{_, _, "F"} << "Atenção! É Necessário informar a Idade! ";
        QTest::newRow("age without class") << QVariantList{"2", _, "F"}
                                           << "Atenção! É Necessário informar a Classificação por Idade! ";
        QTest::newRow("age without sex") << QVariantList{"2", _, _, "V"} << "Atenção! É Necessário informar o Sexo! ";
        QTest::newRow("quality class only") << QVariantList{_, _, _, _, _, _, _, _, _, "O"}
                                            << "Atenção! É Necessário informar a Qualidade! ";
        QTest::newRow("quality without class") << QVariantList{_, _, _, _, _, _, _, "3"}
                                               << "Atenção! É Necessário informar a Classificação por Qualidade! ";
        // As texts "10" sorts before "9", so this row is refused only if the bounds are compared
        // as numbers.
        QTest::newRow("band reversed") << QVariantList{_, _, _, _, "10", "9", "V"}
                                       << "Atenção! Peso Inicial não pode ser Maior que o Final! ";
        // A missing final weight gets the same message as a final weight below the initial one,
        // and so does the final weight 0 in the next row.
        QTest::newRow("initial only") << QVariantList{_, _, _, _, "10", _, "V"}
                                      << "Atenção! Peso Inicial não pode ser Maior que o Final! ";
        QTest::newRow("final weight 0") << QVariantList{_, _, _, _, "10", "0", "V"}
                                        << "Atenção! Peso Inicial não pode ser Maior que o Final! ";
        // A typed 0 is a real bound, unlike the 0 that addRow turns into null, so a band from 0 to
        // 20 is written.
        QTest::newRow("band from 0") << QVariantList{_, _, _, _, "0", "20", "V"} << "";
        QTest::newRow("band without class") << QVariantList{_, _, _, _, "10", "20"}
                                            << "Atenção! É Necessário informar a Classificação do grupo Peso! ";
        // The bounds may be equal: only an initial weight above the final one is refused.
        QTest::newRow("equal bounds") << QVariantList{_, _, _, _, "10", "10", "V"} << "";
        // Age, age class and weight class are missing and the band is reversed, yet one message is
        // expected. The checks stop at the first problem, and the age comes before the weights.
        QTest::newRow("age first of several gaps") << QVariantList{_, _, "F", _, "10", "9"}
                                                   << "Atenção! É Necessário informar a Idade! ";
        QTest::newRow("every group") << QVariantList{"0", _, "Q", "N", "150.5", "210", "U", "5", _, "C"} << "";
    }
    void everyCheckBeforeARowIsWritten()
    {
        QFETCH(QVariantList, cells);
        QFETCH(QString, message);
        Chile c;
        MessageScript messages;
        QVERIFY(c.open([&] {
            c.add(cells);
            const bool posted = c.post();
            // An empty expected text stands for success, so a single column drives the result, the
            // messages, the state and the row count.
            QCOMPARE(posted, message.isEmpty());
            QCOMPARE(errorTexts(messages), message.isEmpty() ? QStringList() : QStringList{message});
            // Refused: the row stays in the grid as typed, in insert; nothing reached the table.
            QCOMPARE(c.q().state(), posted ? DatasetState::Browse : DatasetState::Insert);
            QCOMPARE(c.stored(), posted ? 1 : 0);
        }));
        QVERIFY(c.s.errors.isEmpty());
        // Code 0 was typed and id 1 is stored, because the row keeps the id of the age and not its
        // code. The three letters are read back in the order quality class, sex, weight class: C,
        // Q, U.
        if (QByteArray(QTest::currentDataTag()) == "every group") {   // the full row, as the database has it
            QCOMPARE(test::scalar(c.s.session, "SELECT ID_IDADE FROM " + kTabela + " WHERE id_destino_abate = :p1",
                                  {c.origem}).toDouble(), 1.0);
            QCOMPARE(test::scalar(c.s.session, "SELECT PESO_INICIAL FROM " + kTabela + " WHERE id_destino_abate = :p1",
                                  {c.origem}).toDouble(), 150.5);
            QCOMPARE(test::scalar(c.s.session, "SELECT CLASSIFICACAO_QUALIDADE || SEXO || CLASSIFICACAO_PESO FROM " +
                                  kTabela + " WHERE id_destino_abate = :p1", {c.origem}).toString(), QStringLiteral("CQU"));
        }
    }

    void aWeightBandNeedsOneCompanyParameter_data()
    {
        QTest::addColumn<int>("local");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("written");
        // Only the pair with both values at 0 blocks a band; either value above 0 is enough by
        // itself.
        QTest::newRow("both 0") << 0 << 0 << false;
        QTest::newRow("label printed at weighing") << 1 << 0 << true;
        QTest::newRow("final classification mode") << 0 << 2 << true;
    }
    void aWeightBandNeedsOneCompanyParameter()
    {
        QFETCH(int, local);
        QFETCH(int, modo);
        QFETCH(bool, written);
        Chile c;
        // Replaces the pair set by the constructor. It has to come before open(), and the first
        // two checks inside show that the window picked the values up.
        setParametros(c.s, local, modo);
        MessageScript messages;
        QVERIFY(c.open([&] {
            QCOMPARE(c.s.detail.LocalImpEtqRastreabilidade, local);
            QCOMPARE(c.s.detail.ModoClassificacaoFinal, modo);
            // Everything else filled: only the parameters decide.
            c.add({"4", {}, "C", "V", "180", "220", "C", "2", {}, "V"});
            QCOMPARE(c.post(), written);
            QCOMPARE(errorTexts(messages), written ? QStringList() : QStringList{kFaixaSemParametro});
            // A row without a band needs neither parameter.
            if (!written) {
                // The refused row is still in insert, so emptying its two bounds and posting again
                // is enough. An empty text clears a weight cell.
                c.set(cPesoIni, QString());
                c.set(cPesoFim, QString());
                QVERIFY(c.post());
            }
        }));
        // One row in each case: written at the first post, or at the second once the bounds are
        // gone.
        QCOMPARE(c.stored(), 1);
    }

    // A NaN weight compares false with any bound, so the order check alone would let it through;
    // infinities are no weights either.
    void aWeightThatIsNoNumberFailsTheCheck_data()
    {
        // These rows go straight to the rule function, without a window or a database.
        QTest::addColumn<QVariant>("inicial");
        QTest::addColumn<QVariant>("final");
        QTest::addColumn<QString>("message");
        const QVariant nan(std::numeric_limits<double>::quiet_NaN());
        const QVariant inf(std::numeric_limits<double>::infinity());
        const QString invalido = QStringLiteral("Atenção! Peso inválido! ");
        QTest::newRow("NaN initial") << nan << QVariant(20.0) << invalido;
        QTest::newRow("NaN final") << QVariant(10.0) << nan << invalido;
        // Without a final weight the order check would object as well. Expecting the text about an
        // invalid weight fixes that the number check comes first.
        QTest::newRow("NaN alone") << nan << QVariant() << invalido;
        QTest::newRow("infinite final") << QVariant(10.0) << inf << invalido;
        QTest::newRow("minus infinity initial") << QVariant(-inf.toDouble()) << QVariant(20.0) << invalido;
        QTest::newRow("a band passes") << QVariant(10.0) << QVariant(20.0) << QString();
    }
    void aWeightThatIsNoNumberFailsTheCheck()
    {
        QFETCH(QVariant, inicial);
        QFETCH(QVariant, final);
        QFETCH(QString, message);
        destino_abate::LinhaChile linha;
        linha.pesoInicial = inicial;
        linha.pesoFinal = final;
        // Filled so that the last row, a proper band, does not fail for a missing weight class.
        linha.classificacaoPeso = QStringLiteral("V");
        // A null pointer means that the row has no problem. The texts hold accents, hence the
        // conversion from UTF-8.
        const char* problema = destino_abate::problemaLinhaChile(linha, true);
        QCOMPARE(problema ? QString::fromUtf8(problema) : QString(), message);
    }

    void aCompanyWithoutParametersAllowsNoBand()
    {
        Chile c;
        // The constructor has just updated parametros, so the rows are deleted afterwards. The
        // window then falls back to 0 for both values and refuses the band with the same message
        // as when both are stored as 0.
        c.s.session.exec("DELETE FROM kalvo_pec.parametros");
        MessageScript messages;
        QVERIFY(c.open([&] {
            QCOMPARE(c.s.detail.LocalImpEtqRastreabilidade, 0);
            QCOMPARE(c.s.detail.ModoClassificacaoFinal, 0);
            c.add({{}, {}, {}, {}, "1", "2", "V"});
            QVERIFY(!c.post());
        }));
        QCOMPARE(errorTexts(messages), QStringList{kFaixaSemParametro});
    }

    void aRepeatedAgeAndSexIsRefusedWithinTheOrigin_data()
    {
        // Stored: this origin, age 2 (code 2), sex C, band 100..200. The new row: age code 2.
        QTest::addColumn<QString>("sexo");
        // The bounds are texts, as typed in the cells; an empty text means that the cell is left
        // alone.
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<bool>("otherOriginRows");   // rows of another origin inside the band
        QTest::addColumn<bool>("refused");
        QTest::newRow("exact copy") << "C" << "100" << "200" << false << true;
        // The other origin holds 150 to 150, which lies inside 100 to 200. The result has to be
        // the same as without that row.
        QTest::newRow("exact copy, another origin's bound inside") << "C" << "100" << "200" << true << true;
        QTest::newRow("overlapping") << "C" << "150" << "250" << false << true;
        // The bounds belong to the band: 200 is in 100 to 200 and also in 200 to 300, so the two
        // rows clash.
        QTest::newRow("touching the upper bound") << "C" << "200" << "300" << false << true;
        // Neither 50 nor 300 lies inside 100 to 200, so a check that only looked for the new
        // bounds within the stored band would miss this overlap.
        QTest::newRow("containing") << "C" << "50" << "300" << false << true;
        // 200.01 is one hundredth past the stored upper bound, the smallest step at the two
        // decimals the grid shows; 99.99 in the next row does the same below the lower bound.
        QTest::newRow("after the band") << "C" << "200.01" << "300" << false << false;
        QTest::newRow("before the band") << "C" << "10" << "99.99" << false << false;
        // The same age and sex may be stored once with a band and once without one.
        QTest::newRow("no band against a band") << "C" << "" << "" << false << false;
        QTest::newRow("another sex") << "F" << "100" << "200" << false << false;
    }
    void aRepeatedAgeAndSexIsRefusedWithinTheOrigin()
    {
        QFETCH(QString, sexo);
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(bool, otherOriginRows);
        QFETCH(bool, refused);
        Chile c;
        addRow(c.s, 9200, c.origem, 2, "C", 100, 200);
        if (otherOriginRows) addRow(c.s, 9201, c.outraOrigem, 2, "C", 150, 150);
        MessageScript messages;
        QVERIFY(c.open([&] {
            // Empty texts become null values, which add() skips. The weight class U is given only
            // along with a band.
            c.add({"2", {}, sexo, "V", ini.isEmpty() ? QVariant() : ini, fim.isEmpty() ? QVariant() : fim,
                   ini.isEmpty() ? QVariant() : QStringLiteral("U")});
            QCOMPARE(c.post(), !refused);
        }));
        QCOMPARE(errorTexts(messages),
                 refused ? QStringList{QStringLiteral("Atenção! Idade e Sexo já parametrizado!")} : QStringList());
        // The seeded row alone, or that row and the new one. The row of the other origin is not
        // counted, as stored() looks at the first origin only.
        QCOMPARE(c.stored(), refused ? 1 : 2);
    }

    void rowsWithoutBandsClashOnlyWithinTheirOrigin()
    {
        Chile c;
        addRow(c.s, 9300, c.outraOrigem, 2, "C", 0, 0);   // another origin decides nothing
        MessageScript messages;
        QVERIFY(c.open([&] {
            // Same age and sex as row 9300, and also without a band, but that row is in the other
            // origin, so this one is written.
            c.add({"2", {}, "C", "V"});
            QVERIFY(c.post());
            // Now the match is the row just written for this origin. The different age class N
            // does not make it a new combination.
            c.add({"2", {}, "C", "N"});
            QVERIFY(!c.post());
            // A row changed into itself is no repetition.
            c.q().cancel();
            // The refused row had to be cancelled first, as it was still in insert; what remains
            // is the single written row.
            c.q().first();
            c.q().edit();
            // Changes the class and leaves age and sex as they are, so the row could only clash
            // with its own stored copy.
            c.set(cClassIdade, "O");
            QVERIFY(c.post());
        }));
        QCOMPARE(errorTexts(messages), QStringList{QStringLiteral("Atenção! Idade e Sexo já parametrizado!")});
        QCOMPARE(c.stored(), 1);
        QCOMPARE(test::scalar(c.s.session, "SELECT CLASSIFICACAO_IDADE_SEXO FROM " + kTabela + " WHERE id_destino_abate = :p1",
                              {c.origem}).toString(),
                 QStringLiteral("O"));
    }

    void theButtonsAddAlterAndDelete()
    {
        Chile c;
        addRow(c.s, 9400, c.origem, 1, "F", 0, 0);
        addRow(c.s, 9401, c.origem, 5, "I", 0, 0);
        MessageScript messages;
        QVERIFY(c.open([&] {
            // Add: a new row with its key from the sequence, the focus in its age cell, editor open.
            c.s.detail.btnAddClassif->click();
            QCOMPARE(c.q().state(), DatasetState::Insert);
            // The key is there while the row is still being inserted, before any post.
            QVERIFY(c.q().fieldByName("ID_DESTINO_ABATE_CLASS_CARCACA").asFloat() > 0);
            QCOMPARE(c.q().fieldByName("ID_DESTINO_ABATE").asFloat(), c.origem);
            QCOMPARE(c.view()->currentIndex().column(), int(cIdade));
            QVERIFY(c.view()->indexWidget(c.view()->currentIndex()));
            c.set(cIdade, "4");
            c.set(cSexo, "C");
            c.set(cClassIdade, "V");
            // A second add posts the first row (written at once) before the next one.
            c.s.detail.btnAddClassif->click();
            // Two seeded rows and the one just posted; the second new row exists only in the grid
            // so far.
            QCOMPARE(c.stored(), 3);
            c.q().cancel();
            // Cancelling an insert takes its row out of the grid, so grid and table hold the same
            // three rows again.
            QCOMPARE(c.model().rowCount(), 3);

            // Alter: the current row goes into edit; the change is written when the row is left.
            QVERIFY(c.q().locate("ID_DESTINO_ABATE_CLASS_CARCACA", 9401));
            c.s.detail.btnAltClassif->click();
            QCOMPARE(c.q().state(), DatasetState::Edit);
            c.set(cClassIdade, "U");
            c.s.detail.btnAltClassif->click();   // posts, then edits again
            QCOMPARE(test::scalar(c.s.session, "SELECT CLASSIFICACAO_IDADE_SEXO FROM " + kTabela +
                                  " WHERE ID_DESTINO_ABATE_CLASS_CARCACA = 9401").toString(), QStringLiteral("U"));
            // Ends the edit that the second click began; U was posted before that and stays.
            c.q().cancel();

            // Delete: No keeps the row; Yes removes it from the database at once.
            QVERIFY(c.q().locate("ID_DESTINO_ABATE_CLASS_CARCACA", 9400));
            // The answer is set before the click, because the question is asked and answered while
            // the click is still running.
            messages.answer(ui::MessageResult::No);
            c.s.detail.btnExcluiClassi->click();
            QCOMPARE(c.stored(), 3);
            messages.answer(ui::MessageResult::Yes);
            c.s.detail.btnExcluiClassi->click();
            QCOMPARE(c.stored(), 2);
            QCOMPARE(test::count(c.s.session, kTabela, "ID_DESTINO_ABATE_CLASS_CARCACA = 9400"), 0);
            QCOMPARE(c.model().rowCount(), 2);
            QStringList asked;
            for (const auto& shown : messages.shown())
                if (shown.style == MessageScript::Style::ConfirmYesNo) asked << shown.text;
            // One question for each click, the refused one and the confirmed one, with the same
            // text.
            QCOMPARE(asked, QStringList(2, QStringLiteral("Desejá excluir o Registro Selecionado?")));
        }));
        // Leaving the origin without saving keeps what the table got.
        QCOMPARE(c.stored(), 2);
        QVERIFY(c.s.errors.isEmpty());
    }

    void theSaveButtonWritesAPendingRowFirst()
    {
        // Through the list window, whose save writes the origin.
        test::ListaDestinos l;
        test::scalar(l.session, "SELECT pkg_kalvo_set_empresa(1)");
        const double origem = test::scalar(l.session, "SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate "
                                                      "WHERE tipo_destino = 'P' AND ativo = 1").toDouble();
        l.session.exec("DELETE FROM " + kTabela + " WHERE id_destino_abate = :p1", {origem});
        // The box starts off, so the click below turns it on and the save has a change of the
        // origin to write.
        l.session.exec("UPDATE kalvo_pec.destino_abate SET UTILIZA_CLASSIFICACAO_CHILE = 0 WHERE ID_DESTINO_ABATE = :p1",
                       {origem});
        l.posicionaEm(origem);
        MessageScript messages;
        // Outcomes are kept in variables and checked after the window has closed. A QVERIFY inside
        // the callback would return from it at the first failure and skip the second save.
        bool openAfterRefusal = false, saved = false;
        // -1 can never be a count, so comparing with 0 later also proves that the callback got as
        // far as counting.
        int storedAfterRefusal = -1;
        QVERIFY(l.noDetalhe(l.lista.B_Altera, [&](TF_DestinoAbateDetalhe& d) {
            d.PageControl2->setCurrentWidget(d.tabChile);
            d.DBCheckBox14->click();
            d.btnAddClassif->click();
            auto& model = *d.grdClassificacaoChileDBBandedTableView1->model();
            // Does for this window what Chile::set does for the other one: the cell is on the
            // dataset's current row.
            const auto set = [&](int column, const QVariant& v) {
                model.setData(model.index(d.Q_ClassChile.currentRow(), column), v, Qt::EditRole);
            };
            set(cIdade, "2");
            set(cSexo, "F");
            openAfterRefusal = !l.grava();   // the row is refused: the save stops
            storedAfterRefusal = l.linhas(kTabela, "id_destino_abate = :p1", {origem});
            set(cClassIdade, "C");
            // The class was the one thing missing, so the same pending row is now written and the
            // save goes on to the origin.
            saved = l.grava();
        }));
        QVERIFY(openAfterRefusal);
        QCOMPARE(storedAfterRefusal, 0);
        QVERIFY(saved);
        QCOMPARE(errorTexts(messages), QStringList{QStringLiteral("Atenção! É Necessário informar a Classificação por Idade! ")});
        QCOMPARE(l.linhas(kTabela, "id_destino_abate = :p1 AND sexo = 'F'", {origem}), 1);
        // The box is saved with the origin.
        QCOMPARE(l.linhas("kalvo_pec.destino_abate", "ID_DESTINO_ABATE = :p1 AND UTILIZA_CLASSIFICACAO_CHILE = 1", {origem}),
                 1);
        QVERIFY(l.errors.isEmpty());
    }

    void theCheckBoxGovernsEditing()
    {
        Chile c;
        addRow(c.s, 9500, c.origem, 1, "F", 0, 0);
        QVERIFY(c.open([&] {
            auto* box = c.s.detail.DBCheckBox14;
            // As shown: the window marks an Alt+letter in the caption.
            QCOMPARE(box->text().remove(QLatin1Char('&')), QStringLiteral("Utilizar Classificação Chile"));
            // Asks the flags of the sex cell in the first row, a column that takes input while the
            // box is on.
            const auto editable = [&] { return bool(c.model().index(0, cSexo).flags() & Qt::ItemIsEditable); };
            const auto buttons = [&] {
                return QList<bool>{c.s.detail.btnAddClassif->isEnabled(), c.s.detail.btnAltClassif->isEnabled(),
                                   c.s.detail.btnExcluiClassi->isEnabled()};
            };
            QVERIFY(editable());
            QCOMPARE(buttons(), QList<bool>({true, true, true}));
            box->click();
            QCOMPARE(c.s.value("UTILIZA_CLASSIFICACAO_CHILE"), QStringLiteral("0"));
            QVERIFY(!editable());
            QCOMPARE(buttons(), QList<bool>({false, false, false}));
            // The result is not checked; the next two lines show that the field keeps F and that
            // the dataset does not even enter edit.
            c.set(cSexo, "C");
            QCOMPARE(c.q().fieldByName("SEXO").asString(), QStringLiteral("F"));
            QCOMPARE(c.q().state(), DatasetState::Browse);
            QCOMPARE(c.model().rowCount(), 1);   // the stored rows stay
            box->click();
            QVERIFY(editable());
        }));
        QCOMPARE(c.stored(), 1);
    }

    void theAgeAndQualityLookupsAndTypedCodes()
    {
        Chile c;
        MessageScript messages;
        QVERIFY(c.open([&] {
            c.s.detail.btnAddClassif->click();
            // The age lookup: the code, its id and its description.
            auto* idade = c.view()->indexWidget(c.view()->currentIndex());
            QVERIFY(idade);
            // Code 6 belongs to the age with id 4. Because the two numbers differ, a mix-up of
            // code and id would show in the checks that follow.
            inLookup([&] { idade->findChild<QToolButton*>("lookupButton")->click(); }, 6);
            QCOMPARE(c.q().fieldByName("CODIGO_IDADE").asFloat(), 6.0);
            QCOMPARE(c.q().fieldByName("ID_IDADE").asFloat(), 4.0);
            QCOMPARE(c.q().fieldByName("DESCRICAO_IDADE").asString(), QStringLiteral("6 dentes permanentes"));
            // The editor was already open when the lookup ran, so it has to take over the picked
            // code as well as the fields.
            QCOMPARE(idade->findChild<QLineEdit*>()->text(), QStringLiteral("6"));

            // The quality lookup.
            auto* qualidade = openEditor(c, cQualidade);
            QVERIFY(qualidade);
            // A quality has no separate code: the number picked is the id that is stored.
            inLookup([&] { qualidade->findChild<QToolButton*>("lookupButton")->click(); }, 4);
            QCOMPARE(c.q().fieldByName("ID_QUALIDADE_CARCACA").asFloat(), 4.0);
            QCOMPARE(c.q().fieldByName("DESCRICAO_QUALIDADE").asString(), QStringLiteral("Gordura uniforme (6 a 10 mm)"));
            // Gives the last step of this test a quality class to clear.
            c.set(cClassQual, "V");

            // An age typed that no age class has: refused, the age's fields cleared.
            auto* typed = openEditor(c, cIdade)->findChild<QLineEdit*>();
            // The cell still holds the 6 picked above; selecting it makes the typed 7 replace it.
            typed->selectAll();
            QTest::keyClicks(typed, "7");
            QTest::keyClick(typed, Qt::Key_Return);
            QCOMPARE(errorTexts(messages), QStringList{QStringLiteral("Idade não localizada no Sistema! ")});
            // The earlier age must not survive a failed search, or the row would keep id 4 under a
            // code nobody confirmed.
            for (const char* f : {"CODIGO_IDADE", "ID_IDADE", "DESCRICAO_IDADE"}) QVERIFY2(c.q().fieldByName(f).isNull(), f);
            // Letters name no age either.
            QVERIFY(c.set(cIdade, "x"));
            QVERIFY(c.q().fieldByName("ID_IDADE").isNull());
            // One message for the 7 and one for the x.
            QCOMPARE(errorTexts(messages).size(), 2);
            // A known code typed.
            c.set(cIdade, "8");
            QCOMPARE(c.q().fieldByName("ID_IDADE").asFloat(), 5.0);
            QCOMPARE(c.q().fieldByName("DESCRICAO_IDADE").asString(), QStringLiteral("8 dentes permanentes"));
            // A cleared age clears its own fields only.
            c.set(cIdade, QString());
            QVERIFY(c.q().fieldByName("ID_IDADE").isNull() && c.q().fieldByName("DESCRICAO_IDADE").isNull());
            QCOMPARE(c.q().fieldByName("ID_QUALIDADE_CARCACA").asFloat(), 4.0);

            // A quality typed that does not exist: refused, never kept; a cleared one takes its class too.
            c.set(cQualidade, "99");
            QCOMPARE(errorTexts(messages).last(), QStringLiteral("Qualidade não localizada no Sistema! "));
            QVERIFY(c.q().fieldByName("ID_QUALIDADE_CARCACA").isNull());
            QVERIFY(c.q().fieldByName("DESCRICAO_QUALIDADE").isNull());
            c.set(cQualidade, "2");
            QCOMPARE(c.q().fieldByName("DESCRICAO_QUALIDADE").asString(), QStringLiteral("Gordura escassa (1 a 3 mm)"));
            c.set(cQualidade, QString());
            // Clearing the quality also removes the V set earlier, since a quality class without a
            // quality would be refused when the row is posted.
            for (const char* f : {"ID_QUALIDADE_CARCACA", "DESCRICAO_QUALIDADE", "CLASSIFICACAO_QUALIDADE"})
                QVERIFY2(c.q().fieldByName(f).isNull(), f);
        }));
        // The row was never posted, so closing the window without saving leaves the table empty.
        QCOMPARE(c.stored(), 0);
    }

    void badInputIsRefusedBeforeItReachesTheRow_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        // The whole text is refused; it is not cut down to 12.
        QTest::newRow("letters in a weight") << int(cPesoIni) << "12a";
        QTest::newRow("a sign in a weight") << int(cPesoFim) << "-5";
        QTest::newRow("a letter outside the age list") << int(cClassIdade) << "X";
        // The age class list has no empty choice, so an empty text is as wrong here as a letter
        // outside the list.
        QTest::newRow("an empty age class") << int(cClassIdade) << "";
        QTest::newRow("a letter outside the weight list") << int(cClassPeso) << "A";
        QTest::newRow("a sex outside the list") << int(cSexo) << "M";
    }
    void badInputIsRefusedBeforeItReachesTheRow()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        Chile c;
        MessageScript messages;
        QVERIFY(c.open([&] {
            // A complete and valid row, so that the post at the end can fail only if the refused
            // value got into it.
            c.add({"2", {}, "F", "V", "10", "20", "C"});
            const QVariant before = c.model().index(c.q().currentRow(), column).data(Qt::EditRole);
            QVERIFY(!c.set(column, typed));
            QCOMPARE(c.model().index(c.q().currentRow(), column).data(Qt::EditRole), before);
            // The rest of the row is untouched and still writes.
            QVERIFY(c.post());
        }));
        // Depending on the column, the message may arrive in the script or in the window's error
        // list, so the two are added up: there has to be exactly one.
        QCOMPARE(errorTexts(messages).size() + c.s.errors.size(), 1);
        QCOMPARE(c.stored(), 1);
    }

    void tabAndDropDownsMoveTheFocus()
    {
        Chile c;
        addRow(c.s, 9600, c.origem, 1, "F", 0, 0);
        addRow(c.s, 9601, c.origem, 2, "F", 0, 0);
        QVERIFY(c.open([&] {
            QTableView* view = c.view();
            view->setFocus();
            // The quality class is the last column, so the next Tab has to leave the row.
            c.s.detail.grdClassificacaoChile->setFocusedCell(0, cClassQual);
            // Tab in the grid on the last column: the first column of the next row, editor open.
            QTest::keyClick(view, Qt::Key_Tab);
            QCOMPARE(view->currentIndex(), c.model().index(1, cIdade));
            // The dataset has to follow the view to the new row, because edits go to the dataset's
            // current row.
            QCOMPARE(c.q().currentRow(), 1);
            QWidget* editor = view->indexWidget(view->currentIndex());
            QVERIFY(editor);
            // Tab in an open editor: the next column of the same row.
            QTest::keyClick(editor->findChild<QLineEdit*>(), Qt::Key_Tab);
            // The description cell gets the focus but opens no editor, which is why the next Tab
            // is sent to the view itself.
            QCOMPARE(view->currentIndex(), c.model().index(1, cDescIdade));
            QTest::keyClick(view, Qt::Key_Tab);
            QCOMPARE(view->currentIndex(), c.model().index(1, cSexo));

            // A choice in a drop-down moves on as the users know it.
            const QList<QPair<int, int>> moves{{cSexo, cClassIdade}, {cClassIdade, cPesoIni}, {cClassPeso, cQualidade},
                                               {cClassQual, cIdade}};
            // Each pair names the column of the choice and the column that should have the focus
            // afterwards. The last pair goes back to the age of the same row, not to the next row
            // as Tab does.
            for (const auto& [from, to] : moves) {
                auto* combo = qobject_cast<QComboBox*>(openEditor(c, from));
                QVERIFY(combo);
                combo->showPopup();
                QTest::keyClick(combo->view(), Qt::Key_Home);
                QTest::keyClick(combo->view(), Qt::Key_Down);
                QTest::keyClick(combo->view(), Qt::Key_Return);
                QCOMPARE(view->currentIndex(), c.model().index(1, to));
                // Moving on has to open the editor of the next cell too, so that the user can keep
                // typing.
                QVERIFY(view->indexWidget(view->currentIndex()));
            }
            QCOMPARE(c.q().fieldByName("SEXO").asString(), QStringLiteral("I"));
            QCOMPARE(c.q().fieldByName("CLASSIFICACAO_QUALIDADE").asString(), QStringLiteral("C"));
        }));
    }

    void aRowIsBuiltWithTheKeyboard()
    {
        Chile c;
        MessageScript messages;
        QVERIFY(c.open([&] {
            // Looked up again for each step, because every move puts the focus in another editor.
            // If the focus did not arrive where it should, the cast gives null and the QVERIFY
            // after it fails.
            const auto focused = [] { return QApplication::focusWidget(); };
            const auto typeAndTab = [&](const char* text) {
                auto* edit = qobject_cast<QLineEdit*>(focused());
                QVERIFY(edit);
                QTest::keyClicks(edit, text);
                QTest::keyClick(edit, Qt::Key_Tab);
            };
            // F4 opens the list; the choice moves on by itself.
            const auto choose = [&](int downs) {
                auto* combo = qobject_cast<QComboBox*>(focused());
                QVERIFY(combo);
                QTest::keyClick(combo, Qt::Key_F4);
                QTest::keyClick(combo->view(), Qt::Key_Home);
                // Counts from the first entry: in a class list that starts V, C, U, one Down gives
                // C and two give U.
                for (int i = 0; i < downs; ++i) QTest::keyClick(combo->view(), Qt::Key_Down);
                QTest::keyClick(combo->view(), Qt::Key_Return);
            };
            c.s.detail.btnAddClassif->click();
            typeAndTab("4");                                   // age, then its description
            QTest::keyClick(c.view(), Qt::Key_Tab);            // the description takes no editor
            choose(2);                                         // sex: Macho Castrado
            choose(3);                                         // age class: N
            typeAndTab("100.5");
            typeAndTab("200");
            choose(1);                                         // weight class: C
            typeAndTab("5");
            // Skips the description of the quality, which takes no editor either.
            QTest::keyClick(c.view(), Qt::Key_Tab);
            choose(3);                                         // quality class: O
            // After the last column the focus is back on the age, where the row began.
            QCOMPARE(c.view()->currentIndex().column(), int(cIdade));
            c.s.detail.btnAddClassif->click();                 // written, and the next row begun
            c.q().cancel();
        }));
        QCOMPARE(messages.shown().size(), 0);
        QCOMPARE(c.stored(), 1);
        const QString row = test::scalar(c.s.session,
                                          "SELECT SEXO || CLASSIFICACAO_IDADE_SEXO || CLASSIFICACAO_PESO || "
                                          "CLASSIFICACAO_QUALIDADE FROM " + kTabela + " WHERE id_destino_abate = :p1",
                                          {c.origem}).toString();
        // The keys chose sex C, age class N, weight class C and quality class O, read here in that
        // order.
        QCOMPARE(row, QStringLiteral("CNCO"));
        // The typed age code 4 is stored as id 3, the same pair that the first test reads from the
        // grid.
        QCOMPARE(test::count(c.s.session, kTabela,
                             "id_destino_abate = :p1 AND ID_IDADE = 3 AND PESO_INICIAL = 100.5 AND PESO_FINAL = 200 "
                             "AND ID_QUALIDADE_CARCACA = 5", {c.origem}), 1);
    }

    // On a Brazilian workstation a weight typed in a cell is read as the cell shows numbers, and
    // stored as the decimal typed: a band that starts at 250,3 starts at exactly 250.3.
    void typedWeightsAreStoredAsTheDecimalsTyped()
    {
        // A default constructed QLocale is a copy of the current default, which the guard puts
        // back even if a check ends the test early.
        const QLocale before;
        // Set before Chile is built, so that the window and its editors are created under this
        // locale.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Chile c;
        MessageScript messages;
        QVERIFY(c.open([&] {
            c.add({"2", {}, "F", "V"});
            // The comma is the decimal sign and the point separates thousands: "250,3" means 250.3
            // and "1.250" means 1250, not 1.25.
            for (const auto& [column, typed] : {std::pair{int(cPesoIni), "250,3"}, std::pair{int(cPesoFim), "1.250"}}) {
                QWidget* editor = openEditor(c, column);
                auto* edit = editor ? qobject_cast<QLineEdit*>(editor) : nullptr;
                QVERIFY(edit);
                QTest::keyClicks(edit, QString::fromLatin1(typed));
                QTest::keyClick(edit, Qt::Key_Tab);
            }
            // A band without its class would be refused, and this test is about the weights.
            c.set(cClassPeso, "C");
            QVERIFY(c.post());
        }));
        QCOMPARE(messages.shown().size(), 0);
        QVERIFY(c.s.errors.isEmpty());
        // Compared in the database by equality and without a tolerance, so a value changed in its
        // last digits on the way would not be found.
        QCOMPARE(test::count(c.s.session, kTabela,
                             "id_destino_abate = :p1 AND PESO_INICIAL = 250.3 AND PESO_FINAL = 1250", {c.origem}), 1);
    }

    void aFailedWriteIsShownAndTheDatabaseKeepsItsRow_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("insert") << "INSERT";
        QTest::newRow("update") << "UPDATE";
        QTest::newRow("delete") << "DELETE";
    }
    void aFailedWriteIsShownAndTheDatabaseKeepsItsRow()
    {
        QFETCH(QString, operation);
        Chile c;
        addRow(c.s, 9700, c.origem, 1, "F", 0, 0);
        // Set up after addRow, because in the INSERT case the trigger would also stop the seeded
        // row.
        test::failOn(c.s.session, "falha_chile", kTabela, operation);
        MessageScript messages;
        // Reads the seeded row from the database, so the grid's own copy cannot hide a change that
        // was written.
        const auto classe = [&] {
            return test::scalar(c.s.session, "SELECT CLASSIFICACAO_IDADE_SEXO FROM " + kTabela +
                                " WHERE ID_DESTINO_ABATE_CLASS_CARCACA = 9700").toString();
        };
        QVERIFY(c.open([&] {
            if (operation == "INSERT") {
                c.add({"2", {}, "C", "N"});
                QVERIFY(!c.post());
                // A row refused by the checks stays in Insert, but one refused by the database
                // comes back in Edit with its values.
                QCOMPARE(c.q().state(), DatasetState::Edit);   // back in edit as typed
                QCOMPARE(c.q().fieldByName("CLASSIFICACAO_IDADE_SEXO").asString(), QStringLiteral("N"));
                QCOMPARE(c.stored(), 1);
                // With the trigger gone, the same row can be posted again without typing anything
                // anew.
                test::dropFailure(c.s.session, "falha_chile", kTabela);
                QVERIFY(c.post());   // the retry writes it once
                QCOMPARE(c.stored(), 2);
            } else if (operation == "UPDATE") {
                c.s.detail.btnAltClassif->click();
                c.set(cClassIdade, "O");
                QVERIFY(!c.post());
                QCOMPARE(c.q().state(), DatasetState::Edit);
                // V is what addRow stores for a row with an age.
                QCOMPARE(classe(), QStringLiteral("V"));
                // Given up: the grid shows again what the database holds.
                c.q().cancel();
                QCOMPARE(c.model().index(0, cClassIdade).data().toString(), QStringLiteral("V"));
                // Nothing may stay queued, or a later write could send the change that was given
                // up.
                QVERIFY(!c.q().updatesPending());
            } else {
                messages.answer(ui::MessageResult::Yes);
                c.s.detail.btnExcluiClassi->click();
                // The row taken out by the delete is back in the grid and is the current one
                // again, so a next click acts on the same row.
                QCOMPARE(c.model().rowCount(), 1);
                QCOMPARE(c.q().fieldByName("ID_DESTINO_ABATE_CLASS_CARCACA").asFloat(), 9700.0);
                QVERIFY(!c.q().updatesPending());
            }
            // One error for the one failed write; in the insert case the successful retry adds
            // none.
            QCOMPARE(c.s.errors.size(), 1);
            QVERIFY(c.s.errors.first().contains("falha forcada pelo teste"));
        }));
        // The insert case ends with two rows because its retry succeeds, so it is left out here.
        if (operation != "INSERT") QCOMPARE(c.stored(), 1);
        QCOMPARE(classe(), QStringLiteral("V"));
    }
};

KALVO_TEST_SUITE(TestDestinoAbateChile)

} // namespace tst_destino_abate_chile

#include "tst_destino_abate_chile.moc"
