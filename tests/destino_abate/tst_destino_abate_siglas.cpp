// The "Siglas" grid of an origin: each identification typed is written and committed at once, the
// database's trigger logs it, and neither a failed write nor a cancelled record leaves anything
// that looks saved and is not.
#include "fixture_lista.h"
#include "fixture_registry.h"
#include "suite_main.h"
#include "window_checks.h"
#include "ui/editable_grid.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_siglas {

using namespace kalvo;
using kalvo::ui::MessageScript;
using Detalhe = TF_DestinoAbateDetalhe;

namespace {

// Drives the abbreviation grid through the detail window and compares what a cell shows with what
// a SELECT reads from the table and with the rows counted in the log. Each test builds its own
// ListaDestinos, which supplies the session, the list window and the collected errors, and does
// its grid work in the lambda passed to noDetalhe. The helpers expect the abbreviations page to be
// current and row 0 to exist, and the key and old text must be read before typing, since the log
// checks need both.
const QString kSiglas = QStringLiteral("kalvo_pec.sigla_ident_rastreabilidade");
const QString kLog = QStringLiteral("kalvo.parametro_log");
// Grid column positions, in the order of the titles the first test compares. If the columns are
// rearranged, typing goes to the wrong cell.
constexpr int cSigla = 0, cDescricao = 1, cIdentificacao = 2;

QAbstractItemModel& grid(Detalhe& d) { return *d.cxGridDBTableView1->model(); }
QString cell(Detalhe& d, int row, int column) { return grid(d).index(row, column).data(Qt::DisplayRole).toString(); }

// Focuses the identification of a row, types the text into its editor and ends with Enter.
void typeIdentification(Detalhe& d, int row, const QString& text)
{
    d.cxGrdPontoControle->setFocus();
    d.cxGrdPontoControle->setFocusedCell(row, cIdentificacao);
    d.cxGridDBTableView1->edit(grid(d).index(row, cIdentificacao));   // as F2 or a double click
    // The editor is looked up after edit() because the view creates it when editing starts.
    auto* editor = d.cxGridDBTableView1->findChild<QLineEdit*>();
    QVERIFY(editor);
    // With the old text selected, the first key replaces it; otherwise the typed text would be
    // mixed into the stored one.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// An active origin of the demo data that has abbreviations.
double origemComSiglas(test::ListaDestinos& s)
{
    return test::scalar(s.session, "SELECT MIN(s.id_destino_procedencia) FROM kalvo_pec.sigla_ident_rastreabilidade s "
                                   "JOIN kalvo_pec.destino_abate d ON d.id_destino_abate = s.id_destino_procedencia "
                                   "WHERE d.ativo = 1")
        .toDouble();
}

// Log rows of a change of an origin's identification from one text to another.
int logRows(test::ListaDestinos& s, double origem, const QString& anterior, const QString& atual)
{
    // The key is that of the origin, not of the abbreviation, so the old and new texts are what
    // narrow the count to one edit. The cast to qint64 keeps a large id from being written with an
    // exponent: 20.0 gives "ID_DESTINO_PROCEDENCIA=20".
    return s.linhas(kLog,
                    "NOME_TABELA = 'KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE' AND NOME_CAMPO = 'IDENTIFICACAO_SIGLA' "
                    "AND CHAVE_TABELA = :p1 AND VALOR_ANTERIOR = :p2 AND VALOR_ATUAL = :p3",
                    {QStringLiteral("ID_DESTINO_PROCEDENCIA=%1").arg(qint64(origem)), anterior, atual});
}

double firstAbbreviationKey(Detalhe& d)
{
    // Takes the key from the dataset's first row, which the tests treat as the grid's row 0, the
    // one they type into.
    return d.qryPontoControle.valueAt(0, d.qryPontoControle.fieldByName("ID_SIGLA_IDENT_RASTREABILIDADE").index())
        .toDouble();
}

QString stored(test::ListaDestinos& s, double idSigla)
{
    // Asks the database rather than the window's dataset, so a value that is merely displayed
    // cannot pass for a stored one.
    return test::scalar(s.session, "SELECT IDENTIFICACAO_SIGLA FROM kalvo_pec.sigla_ident_rastreabilidade "
                                   "WHERE ID_SIGLA_IDENT_RASTREABILIDADE = :p1", {idSigla})
        .toString();
}

} // namespace

class TestDestinoAbateSiglas : public QObject {
    Q_OBJECT
private slots:
    void anIdentificationIsWrittenAndLoggedAtOnceAndCancellingKeepsIt()
    {
        test::ListaDestinos s;
        const double origem = origemComSiglas(s);
        QVERIFY(origem > 0);
        s.posicionaEm(origem);
        // Declared outside the lambda because the stored text is compared again after the window
        // has closed.
        double idSigla = 0;
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            d.PageControl1->setCurrentWidget(d.tbPontoControle);
            QCOMPARE(d.findChild<QTableView*>("cxGridDBTableView1"), d.cxGrdPontoControle->view());
            QStringList titles;
            for (int c = 0; c < grid(d).columnCount(); ++c)
                titles << grid(d).headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QCOMPARE(titles, (QStringList{"Sigla", "Descrição Sigla", "Identificação"}));
            QCOMPARE(grid(d).rowCount(), s.linhas(kSiglas, "ID_DESTINO_PROCEDENCIA = :p1", {origem}));
            // The two descriptive columns must refuse editing; the identification is the one that
            // accepts it.
            for (int c : {cSigla, cDescricao})
                QVERIFY(!grid(d).index(0, c).flags().testFlag(Qt::ItemIsEditable));
            QVERIFY(grid(d).index(0, cIdentificacao).flags().testFlag(Qt::ItemIsEditable));

            idSigla = firstAbbreviationKey(d);
            const QString before = stored(s, idSigla);
            typeIdentification(d, 0, "NOVA IDENT 1");
            QCOMPARE(stored(s, idSigla), QStringLiteral("NOVA IDENT 1"));
            QVERIFY(test::saveScreenshot(d, "procedencia-siglas-editada"));
            // No transaction may remain open here: the edit has to be committed before the record
            // itself is saved or cancelled.
            QVERIFY(!s.session.connection().inTransaction());
            QCOMPARE(logRows(s, origem, before, "NOVA IDENT 1"), 1);
            // Enter moved on; the row is not left waiting for the record's save.
            QVERIFY(!d.qryPontoControle.updatesPending());
            // Leaves without saving the record; the comparison after the window closes shows that
            // this does not undo the identification.
            s.fechaSemGravar();
        }));
        QCOMPARE(stored(s, idSigla), QStringLiteral("NOVA IDENT 1"));
        QVERIFY(s.errors.isEmpty());
    }

    // Covers both sides of the 30-character limit: 31 characters are refused with a warning, while
    // 30 are accepted and serve as the control case. "FALHA" is short enough, so its refusal comes
    // from the database.
    void aRefusedIdentificationLeavesTheStoredOneShownAndUnlogged_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("databaseFails");
        QTest::addColumn<QString>("warning");   // empty: the error reaches the error window
        QTest::newRow("write fails") << "FALHA" << true << QString();
        QTest::newRow("longer than the column")
            << QString(31, u'X') << false << "A identificação da sigla pode ter no máximo 30 caracteres.";
        QTest::newRow("exactly as long as the column") << QString(30, u'Y') << false << QString();
    }
    void aRefusedIdentificationLeavesTheStoredOneShownAndUnlogged()
    {
        QFETCH(QString, typed);
        QFETCH(bool, databaseFails);
        QFETCH(QString, warning);
        test::ListaDestinos s;
        const double origem = origemComSiglas(s);
        s.posicionaEm(origem);
        // Set up before the window opens, so that the UPDATE caused by typing is the one that
        // fails.
        if (databaseFails) test::failOn(s.session, "trg_falha_sigla", kSiglas, "UPDATE");
        // Counting the whole log, not just matching rows, also catches an entry written for a
        // refused edit.
        const int logBefore = s.linhas(kLog);
        MessageScript messages;
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            d.PageControl1->setCurrentWidget(d.tbPontoControle);
            const double idSigla = firstAbbreviationKey(d);
            const QString before = stored(s, idSigla);
            typeIdentification(d, 0, typed);
            // True just for the 30-character case: "FALHA" has databaseFails set and the
            // 31-character text has a warning.
            const bool accepted = !databaseFails && warning.isEmpty();
            QCOMPARE(stored(s, idSigla), accepted ? typed : before);
            // QTRY_COMPARE keeps processing events while it waits, so the cell may return to the
            // old text slightly later than the database check.
            QTRY_COMPARE(cell(d, 0, cIdentificacao), accepted ? typed : before);
            QCOMPARE(s.linhas(kLog), logBefore + (accepted ? 1 : 0));
            if (accepted) QCOMPARE(logRows(s, origem, before, typed), 1);
            // A refused edit must not stay pending either, or a later save of the record could
            // send it again.
            QVERIFY(!d.qryPontoControle.updatesPending());
            QVERIFY(!s.session.connection().inTransaction());
        }));
        // The two refusals are reported differently: a failed write gives one entry in errors and
        // no message, an overlong text gives one warning and no error.
        QCOMPARE(s.errors.size(), databaseFails ? 1 : 0);
        if (databaseFails) QVERIFY2(s.errors.first().contains("falha forcada pelo teste"), qPrintable(s.errors.first()));
        if (warning.isEmpty()) {
            QVERIFY(messages.shown().isEmpty());
        } else {
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().first().text, warning);
            QCOMPARE(messages.shown().first().style, MessageScript::Style::Warning);
        }
    }

    void aNewOriginShowsItsAbbreviationsOnceThePageChangeStoredIt()
    {
        test::ListaDestinos s;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            // The explicit std::pair in the first entry fixes the element type, which the bare
            // braces after it cannot supply.
            for (const auto& [name, text] : {std::pair{"DBEdit1", "BOI"}, {"DBEdit2", "Boi Verde"}, {"DBEdit6", "bv"},
                                             {"DBEdit11", "40"}}) {
                QWidget* w = d.findChild<QWidget*>(name);
                w->setFocus();
                QTest::keyClicks(w, text);
            }
            d.findChild<QWidget*>("rgTipoDestino")->findChildren<QRadioButton*>().at(1)->click();
            // Changing the page is what stores the new origin, so the fields and the type must be
            // filled in before it. The grid is read with no other save in between.
            d.PageControl1->setCurrentWidget(d.tbPontoControle);
            QStringList siglas;
            for (int r = 0; r < grid(d).rowCount(); ++r) siglas << cell(d, r, cSigla);
            // Sorted so that the comparison depends on which abbreviations appear, not on the
            // grid's row order.
            siglas.sort();
            QCOMPARE(siglas, (QStringList{"NR", "SB", "SB-EX"}));
        }));
        QVERIFY(s.errors.isEmpty());
    }
};

KALVO_TEST_SUITE(TestDestinoAbateSiglas)

} // namespace tst_destino_abate_siglas

#include "tst_destino_abate_siglas.moc"
