// The change log of an origin's control-point abbreviations, opened as the user opens it: the
// list window, its detail window, the log button. Its rows, its printed report and the preview.
#include "data/sql_dataset.h"
#include "fixture_lista.h"
#include "report/layout.h"
#include "report_banner.h"
#include "report_checks.h"
#include "shared_routines.h"
#include "suite_main.h"
#include "tf_destino_abate_detalhe_log.h"
#include "tf_preview.h"
#include "ui/editable_grid.h"
#include "ui/speed_button.h"
#include "window_checks.h"
#include <QFile>
#include <QHelpEvent>
#include <QToolTip>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_log {

using namespace kalvo;
using kalvo::test::ListaDestinos;
using kalvo::test::whileModal;
using kalvo::report::Document;

namespace {

// The number has to agree with the text in chave("20") below: noLog finds the row by the number,
// while the log entries carry the key as text.
constexpr double kOrigem = 20;   // "ORG - Orgânico Certificado" of the demo
// In millimetres. Laid-out boxes are measured from the edge of the page and the offsets in the
// tests from the margin, so this is added to each expected left and top.
constexpr double kMargin = 6.35;
// The height taken by the page header. The first detail row therefore starts at 6.35 + 32.544 =
// 38.894 mm.
constexpr double kHeader = 32.544;
const QString kTabela = QStringLiteral("KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE");

// One entry to be written to the log. The two char pointers are borrowed, so text built at run
// time must outlive the row, as the dates list in manyRowsOverSeveralPages does. A null QVariant
// in anterior or atual is stored as SQL NULL.
struct LogRow {
    const char* data;
    const char* usuario;
    QString tabela;
    QString chave;
    QVariant anterior;
    QVariant atual;
};

// Binds each value as text. A null value is cleared afterwards, because toString alone would leave
// an empty string where the tests want NULL.
void execSql(ListaDestinos& s, const QString& sql, const QList<std::pair<QString, QVariant>>& values = {})
{
    kalvo::data::Query q(s.session.connection());
    q.setSqlText(sql);
    for (const auto& [name, value] : values) {
        auto& p = q.param(name);
        p.setAsString(value.toString());
        if (value.isNull()) p.clear();
    }
    q.execSql();
}

// The field name is fixed as IDENTIFICACAO_SIGLA, which is why each expected text in the tests
// begins with it. Time and user are written into the statement itself; table, key and values are
// bound.
void insertLog(ListaDestinos& s, const LogRow& r)
{
    execSql(s, QStringLiteral("INSERT INTO kalvo.parametro_log (DATA_ALTERACAO, USUARIO, NOME_TABELA, CHAVE_TABELA,"
                              " NOME_CAMPO, VALOR_ANTERIOR, VALOR_ATUAL) VALUES ('%1', '%2', :TABELA, :CHAVE,"
                              " 'IDENTIFICACAO_SIGLA', :ANTERIOR, :ATUAL)")
                   .arg(QLatin1String(r.data), QLatin1String(r.usuario)),
            {{"TABELA", r.tabela}, {"CHAVE", r.chave}, {"ANTERIOR", r.anterior}, {"ATUAL", r.atual}});
}

// Memo lines joined again, to compare a wrapped text with the text it came from.
QString flat(const QString& text) { return QString(text).replace(u'\n', u' ').simplified(); }

// The function is called for its effect on the session, and the row it returns is not read.
void setCompany(ListaDestinos& s, int company)
{
    kalvo::data::Query set(s.session.connection(), QStringLiteral("SELECT pkg_kalvo_set_empresa(%1) AS R").arg(company));
    set.open();
}

// The prefix is 23 characters long, so the id begins at the 24th: chave("20") has 25 characters,
// and only its last two tell the origin.
QString chave(const QString& id) { return QStringLiteral("ID_DESTINO_PROCEDENCIA=") + id; }

// The origin's log as the test wants it: only these rows.
void replaceLog(ListaDestinos& s, const QList<LogRow>& rows)
{
    // This empties the whole table, entries of other origins and the demo's history included, so a
    // test that needs that history must not come through here.
    execSql(s, QStringLiteral("DELETE FROM kalvo.parametro_log"));
    for (const LogRow& r : rows) insertLog(s, r);
}

// Runs a record command of the list (B_Novo, B_Altera), opens the log window from the detail
// window and runs `act` in it; the window is closed afterwards. False when a window never came up.
bool openLog(ListaDestinos& s, QAbstractButton* command, const std::function<void(TF_DestinoAbateDetalheLog&)>& act)
{
    // Two windows are nested: noDetalhe brings up the detail window, and the click on b_log inside
    // it brings up the log window. This flag carries the inner result out of the callback.
    bool opened = false;
    const bool detail = s.noDetalhe(command, [&](TF_DestinoAbateDetalhe& d) {
        opened = whileModal([&] { d.b_log->click(); }, [&](QWidget& modal) {
            auto* log = qobject_cast<TF_DestinoAbateDetalheLog*>(&modal);
            if (!log) {
                qWarning("The modal window is not the log window");
                return;
            }
            act(*log);
            // The act may have closed the window already, so the button is clicked only while it
            // is still showing.
            if (log->isVisible()) log->B_Sair->click();
        });
    });
    return detail && opened;
}

// The log window of the row with this key.
bool noLog(ListaDestinos& s, double id, const std::function<void(TF_DestinoAbateDetalheLog&)>& act)
{
    // B_Altera opens the current row, so the list has to stand on the wanted key first.
    s.posicionaEm(id);
    return openLog(s, s.lista.B_Altera, act);
}

// Reads the display text from the model and not from the screen, so it also works for the hidden
// operation column.
QStringList column(const QTableView* view, int col)
{
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r) out << view->model()->index(r, col).data().toString();
    return out;
}

// Allows 0.01 mm of rounding: 38.90 passes for 38.894, 38.91 does not. QFAIL returns from this
// function only, so the calling test records the failure and goes on to its next check.
void near(double actual, double expected, const char* what)
{
    if (std::abs(actual - expected) > 0.01)
        QFAIL(qPrintable(QStringLiteral("%1: %2 mm, expected %3").arg(QLatin1String(what)).arg(actual).arg(expected)));
}

} // namespace

// Most of the path is shared: a test writes the log entries it wants, noLog or openLog goes
// through the list and the detail window to the log window, and a callback checks the grid, the
// laid-out report or the preview while that window is open. Entries must be in place before the
// window opens, since it shows what it has read by then. A failed QVERIFY inside a callback leaves
// only the callback, so the windows are still closed behind it.
class TestDestinoAbateLog : public QObject {
    Q_OBJECT
private slots:
    void rowsNewestFirstOnlyOfThisOrigin()
    {
        ListaDestinos s;
        // The entries are deliberately out of date order, so a newest-first grid cannot come from
        // the order of insertion. Four of the nine belong to origin 20.
        replaceLog(s, {
            {"2025-01-10 08:00:00", "ANA", kTabela, chave("20"), "SB", "SISBOV"},
            {"2025-03-05 09:30:00", "JOAO", kTabela, chave("20"), QVariant(), "NR"},
            {"2025-02-01 12:00:00", "ANA", kTabela, chave("20"), "SB-EX", QVariant()},
            // The first 23 characters are not compared: this one is the origin's too.
            {"2025-01-01 07:00:00", "MARIA", kTabela, QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXX20"), "A", "B"},
            // Never shown: another table, other ids, ids that only start or end like this one.
            {"2025-04-01 10:00:00", "ANA", QStringLiteral("KALVO_PEC.PARAMETROS"), chave("20"), "0", "1"},
            {"2025-04-01 10:00:00", "ANA", kTabela, chave("200"), "0", "1"},
            {"2025-04-01 10:00:00", "ANA", kTabela, chave("2"), "0", "1"},
            {"2025-04-01 10:00:00", "ANA", kTabela, chave("120"), "0", "1"},
            {"2025-04-01 10:00:00", "ANA", kTabela, chave("20.0"), "0", "1"},
        });
        QVERIFY(noLog(s, kOrigem, [&](TF_DestinoAbateDetalheLog& w) {
            // The global pointer must name the window on screen; after the window closes it is
            // checked again and must be null.
            QCOMPARE(F_DestinoAbateDetalheLog.data(), &w);
            QCOMPARE(w.windowTitle(), QStringLiteral("Log de Alteração das Siglas do Ponto de Controle 1"));
            QCOMPARE(w.B_Sair->text(), QStringLiteral("&Ok"));
            QCOMPARE(w.SpeedButton1->text(), QStringLiteral("&Imprimir"));
            // The parameter holds the bare id, without the prefix that stands in the log's key
            // column.
            QCOMPARE(w.qryLogs.param("CHAVE").asString(), QStringLiteral("20"));
            QTableView* view = w.cxGridDBTableView1;
            QCOMPARE(view->model()->columnCount(), 4);
            // Day comes before month: 2025-03-05 is shown as 05/03/2025.
            QCOMPARE(column(view, 0), QStringList({"05/03/2025 09:30:00", "01/02/2025 12:00:00", "10/01/2025 08:00:00",
                                                    "01/01/2025 07:00:00"}));
            QCOMPARE(column(view, 1), QStringList({"JOAO", "ANA", "ANA", "MARIA"}));
            // A NULL value counts as empty text and leaves the rest of the sentence standing.
            // Hence the two spaces after the first VALOR ANTERIOR: and the space that ends the
            // second row.
            QCOMPARE(column(view, 2), QStringList({
                "CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR:  VALOR ATUAL: NR",
                "CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR: SB-EX VALOR ATUAL: ",
                "CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR: SB VALOR ATUAL: SISBOV",
                "CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR: A VALOR ATUAL: B",
            }));
            QStringList titles;
            for (int c = 0; c < 4; ++c) titles << view->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titles, QStringList({"Data Alteração", "Usuário", "Valores", "Operação"}));
            // Operação exists in the model but is hidden in the grid; the printed report does have
            // a column for it.
            QVERIFY(view->isColumnHidden(3));
            QVERIFY(!view->isColumnHidden(2));
            QCOMPARE(column(view, 3), QStringList({"", "", "", ""}));
            // Without the editable flag in the model, no view can open an editor on these cells.
            for (int c = 0; c < 4; ++c) QVERIFY(!(view->model()->flags(view->model()->index(0, c)) & Qt::ItemIsEditable));
            // The whole text of a VALORES cell is in its tooltip.
            const QRect cell = view->visualRect(view->model()->index(2, 2));
            // The help event is sent straight to the viewport, so no real hovering is needed. The
            // cell is in the third row, the change from SB to SISBOV, and the tooltip is then
            // waited for.
            QHelpEvent help(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(view->viewport(), &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QVERIFY(QToolTip::text().contains(QStringLiteral("VALOR ANTERIOR: SB VALOR ATUAL: SISBOV")));
            QToolTip::hideText();
            QCOMPARE(w.SpeedButton1->x(), 66);
            const QStringList problems = test::unfinishedParts(w, {.names = {"SpeedButton1", "qryLogs", "dsLogs",
                                                                             "cxGrdPontoControle", "cxGridDBTableView1"},
                                                                   .buttonSizes = {{"SpeedButton1", QSize(65, 26)}}});
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
            QVERIFY(test::saveScreenshot(w, QStringLiteral("log_window")));
        }));
        QVERIFY(!F_DestinoAbateDetalheLog);   // released when it closed
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join("\n")));
    }

    // The demo's own history: the trigger wrote it when the demo changed identifications.
    void demoHistoryOfAnOrigin()
    {
        ListaDestinos s;
        // The log is left as the demo made it: replaceLog would delete the very rows this test
        // reads.
        QVERIFY(noLog(s, 16, [&](TF_DestinoAbateDetalheLog& w) {
            const QStringList valores = column(w.cxGridDBTableView1, 2);
            // At least four entries are needed; the next two checks then read the newest and the
            // one before it.
            QVERIFY(valores.size() > 3);
            QCOMPARE(valores.first(), QStringLiteral("CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR: SB VALOR ATUAL: SISBOV"));
            QCOMPARE(valores.at(1), QStringLiteral("CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR: SB-EX VALOR ATUAL: SB-EX UE"));
            QVERIFY(test::saveScreenshot(w, QStringLiteral("log_window_demo")));
        }));
    }

    // A new row, not yet saved, already has its id: nothing was logged under it.
    void rowWithoutEntriesGivesAnEmptyGridAndReportBody()
    {
        ListaDestinos s;
        // One entry of another origin stays in the table, so the empty grid below comes from the
        // selection by key and not from an empty log.
        replaceLog(s, {{"2025-04-01 10:00:00", "ANA", kTabela, chave("16"), "0", "1"}});
        QVERIFY(openLog(s, s.lista.B_Novo, [&](TF_DestinoAbateDetalheLog& w) {
            // Read while the new row is still being edited: the id is already there and must be
            // what the log query was given.
            const QString id = chaveDoLog(s.campo("ID_DESTINO_ABATE").value());
            QVERIFY(!id.isEmpty());
            QCOMPARE(w.qryLogs.param("CHAVE").asString(), id);
            // An active query with no rows is a successful read that found nothing, unlike the
            // failed read in the next test.
            QVERIFY(w.qryLogs.isActive());
            QCOMPARE(w.cxGridDBTableView1->model()->rowCount(), 0);
            // With no rows the report still has its one page. The title and page number are
            // printed, while the detail fields do not appear at all.
            const Document doc = kalvo::report::layoutReport(w.ppReport1);
            QCOMPARE(doc.pageCount(), 1);
            QVERIFY(doc.findAll(0, "ppDBMemo1").empty());
            QVERIFY(doc.findAll(0, "ppDBText1").empty());
            QVERIFY(doc.find(0, "ppLabel1"));
            QVERIFY(doc.find(0, "ppSystemVariable2"));
        }));
    }

    void failedReadReachesTheErrorWindowAndLeavesTheGridEmpty()
    {
        ListaDestinos s;
        // Dropping the table makes the log query fail at the moment the window opens.
        execSql(s, QStringLiteral("DROP TABLE kalvo.parametro_log"));
        QVERIFY(noLog(s, kOrigem, [&](TF_DestinoAbateDetalheLog& w) {
            // The failure must not keep the window away: it opens with an empty grid, and exactly
            // one error that names the table is reported.
            QVERIFY(w.isVisible());
            QCOMPARE(w.cxGridDBTableView1->model()->rowCount(), 0);
            QCOMPARE(s.errors.size(), 1);
            QVERIFY2(s.errors.first().contains(QStringLiteral("parametro_log"), Qt::CaseInsensitive), qPrintable(s.errors.first()));
        }));
        QVERIFY(!F_DestinoAbateDetalheLog);
    }

    void reportPageLayout()
    {
        ListaDestinos s;
        QString longo;
        // Forty pieces of 28 or 29 characters make 1150 in all, enough to wrap the memo over many
        // lines.
        for (int i = 0; i < 40; ++i) longo += QStringLiteral("IDENTIFICACAO MUITO LONGA %1 ").arg(i);
        setCompany(s, 1);   // the demo company with a logo
        replaceLog(s, {
            {"2025-03-05 09:30:00", "JOAO", kTabela, chave("20"), QVariant(), "NR"},
            {"2025-02-01 12:00:00", "ANA", kTabela, chave("20"), "SB", longo},
            {"2025-01-10 08:00:00", "ANA", kTabela, chave("20"), "SB", "SISBOV"},
        });
        QVERIFY(noLog(s, kOrigem, [&](TF_DestinoAbateDetalheLog& w) {
            // A fixed print time makes the printed date predictable; it is expected as 04/05/2026
            // in the footer.
            const QDateTime printedAt(QDate(2026, 5, 4), QTime(10, 0));
            const Document doc = kalvo::report::layoutReport(w.ppReport1, printedAt);
            test::savePdf(doc, QStringLiteral("log_report"));
            QCOMPARE(doc.pageCount(), 1);
            // A4 upright, in millimetres.
            QCOMPARE(doc.pageSizeMm(), QSizeF(210, 297));

            // Header: logo, title, rule, origin, column titles, rule.
            const auto* logo = doc.find(0, "ppImage1");
            QVERIFY(logo && !logo->image.isNull());
            near(logo->box.left(), kMargin + 0.794, "logo left");
            near(logo->box.top(), kMargin + 0.265, "logo top");
            near(logo->box.width(), 40.217, "logo width");
            near(logo->box.height(), 15.875, "logo height");
            // Left and top are offsets from the margin. The title, for instance, is expected at
            // 57.150 + 6.35 = 63.5 mm from the page's left edge.
            const struct {
                const char* name;
                QString text;
                double left;
                double top;
            } header[] = {
                {"ppLabel1", "Log de Alteração das Siglas do Ponto de Controle 1", 57.150, 9.260},
                {"ppLabel2", "Procedência:", 4.763, 20.108},
                {"ppLblProcedencia", "ORG - Orgânico Certificado", 27.781, 20.108},
                {"ppLabel3", "Data Alteração", 2.117, 27.781},
                {"ppLabel4", "Usuário", 34.396, 27.781},
                {"ppLabel5", "Valores", 65.352, 27.781},
                {"ppLabel6", "Operação", 170.921, 27.781},
            };
            for (const auto& h : header) {
                const auto* item = doc.find(0, h.name);
                // Stops here when the item is missing, before its pointer is used.
                QVERIFY2(item, h.name);
                QCOMPARE(item->text, h.text);
                near(item->box.left(), kMargin + h.left, h.name);
                near(item->box.top(), kMargin + h.top, h.name);
            }
            QCOMPARE(doc.find(0, "ppLabel1")->font.pointSizeF(), 16.0);
            QVERIFY(doc.find(0, "ppLabel1")->font.bold());
            near(doc.find(0, "ppLine1")->box.top(), kMargin + 17.198, "title rule");
            near(doc.find(0, "ppLine2")->box.top(), kMargin + 32.279, "column rule");

            // Detail: one line per change, newest first; the long memo grows its row.
            const auto dates = doc.findAll(0, "ppDBText1");
            const auto memos = doc.findAll(0, "ppDBMemo1");
            // The counts are checked before the lists are indexed below.
            QCOMPARE(dates.size(), size_t(3));
            QCOMPARE(memos.size(), size_t(3));
            QCOMPARE(dates[0]->text, QStringLiteral("05/03/2025 09:30:00"));
            // The empty previous value leaves two spaces in the text, which flat folds into one;
            // the grid test expects both.
            QCOMPARE(flat(memos[0]->text), QStringLiteral("CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR: VALOR ATUAL: NR"));
            near(dates[0]->box.top(), kMargin + kHeader, "first row");
            near(dates[0]->box.left(), kMargin + 2.117, "date left");
            near(memos[0]->box.left(), kMargin + 65.615, "memo left");
            near(doc.find(0, "ppDBText2")->box.left(), kMargin + 34.396, "user left");
            near(doc.find(0, "ppDBText3")->box.left(), kMargin + 170.921, "operation left");
            QCOMPARE(doc.find(0, "ppDBText3")->text, QString());
            // A row starts where the memo above it ends, so the memo sets the height of its row.
            near(dates[1]->box.top(), memos[0]->box.bottom(), "second row");
            // Five line breaks mean at least six lines, and the height check below asks for more
            // than 15 mm.
            QVERIFY(memos[1]->text.count(u'\n') >= 5);
            QCOMPARE(flat(memos[1]->text),
                     QStringLiteral("CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR: SB VALOR ATUAL: ") + longo.simplified());
            QVERIFY(memos[1]->box.height() > 5 * 3.0);
            near(dates[2]->box.top(), memos[1]->box.bottom(), "row after the long memo");

            // Footer at the foot of the page.
            const double footerTop = 297 - kMargin - 6.085;
            const auto* usuario = doc.find(0, "ppNomeUsuario");
            QCOMPARE(usuario->text, QStringLiteral("Usuário: ") + kalvo::plugin::RetornaUsuarioBanco());
            near(usuario->box.left(), kMargin + 87.313, "user left");
            // The footer begins at 297 - 6.35 - 6.085 = 284.565 mm, which puts the user name at
            // 285.094 mm.
            near(usuario->box.top(), footerTop + 0.529, "user top");
            QCOMPARE(doc.find(0, "ppLabel7")->text, kalvo::framework::reportBanner());
            QCOMPARE(doc.find(0, "ppLabel8")->text, QStringLiteral("Emissão:"));
            near(doc.find(0, "ppLabel8")->box.left(), kMargin + 140.229, "Emissão left");
            near(doc.find(0, "ppLabel8")->box.top(), footerTop, "Emissão top");
            QCOMPARE(doc.find(0, "ppSystemVariable1")->text, QStringLiteral("04/05/2026"));
            QCOMPARE(doc.find(0, "ppLabel9")->text, QStringLiteral("Pag.:"));
            near(doc.find(0, "ppLabel9")->box.left(), kMargin + 179.917, "Pag left");
            QCOMPARE(doc.find(0, "ppSystemVariable2")->text, QStringLiteral("1"));
            QVERIFY(doc.find(0, "ppSystemVariable2")->alignment & Qt::AlignRight);
            near(doc.find(0, "ppLine3")->box.top(), footerTop, "footer rule");

            // A company without a logo leaves the picture empty.
            execSql(s, QStringLiteral("UPDATE kalvo_fis.empresa SET logotipo = NULL"));
            // The same report object is laid out a second time, so the logo must be read again and
            // not kept from the first run. A missing item and an item without an image are both
            // accepted.
            const Document again = kalvo::report::layoutReport(w.ppReport1, printedAt);
            const auto* none = again.find(0, "ppImage1");
            QVERIFY(!none || none->image.isNull());
        }));
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join("\n")));
    }

    void manyRowsOverSeveralPages()
    {
        ListaDestinos s;
        QList<LogRow> rows;
        QList<QByteArray> dates;
        // These byte arrays own the text that the rows point into, so the list has to live until
        // replaceLog has run. One entry a minute: number 75 is at 01:15 and the last, 149, at
        // 02:29.
        for (int i = 0; i < 150; ++i)
            dates << QStringLiteral("2025-01-01 %1:%2:00").arg(i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')).toLatin1();
        for (int i = 0; i < 150; ++i)
            rows << LogRow{dates[i].constData(), "ANA", kTabela, chave("20"), QString::number(i), QString::number(i + 1)};
        replaceLog(s, rows);
        QVERIFY(noLog(s, kOrigem, [&](TF_DestinoAbateDetalheLog& w) {
            const Document doc = kalvo::report::layoutReport(w.ppReport1);
            test::savePdf(doc, QStringLiteral("log_report_pages"));
            QVERIFY(doc.pageCount() >= 3);
            // Newest first means that the numbers count down. The first memo must read 149 to 150,
            // and each later one is one lower, across page breaks too.
            int expected = 149;
            for (int p = 0; p < doc.pageCount(); ++p) {
                // Page number and origin are looked up on every page, so the header and footer
                // must be repeated and not printed once.
                QCOMPARE(doc.find(p, "ppSystemVariable2")->text, QString::number(p + 1));
                QCOMPARE(doc.find(p, "ppLblProcedencia")->text, QStringLiteral("ORG - Orgânico Certificado"));
                for (const auto* memo : doc.findAll(p, "ppDBMemo1")) {
                    QCOMPARE(flat(memo->text), QStringLiteral("CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR: %1 VALOR ATUAL: %2")
                                             .arg(expected).arg(expected + 1));
                    // No row may reach into the footer, which starts at 284.565 mm; the last 0.01
                    // is for rounding.
                    QVERIFY(memo->box.bottom() <= 297 - kMargin - 6.085 + 0.01);
                    --expected;
                }
            }
            // 149 less 150 memos is -1, so no row was lost or printed twice where a page ends.
            QCOMPARE(expected, -1);
        }));
    }

    void previewShowsTheReportAndSavesAPdf()
    {
        ListaDestinos s;
        setCompany(s, 1);
        replaceLog(s, {{"2025-03-05 09:30:00", "JOAO", kTabela, chave("20"), "SB", "NR"}});
        QTemporaryDir folder;
        const QString pdfPath = folder.filePath(QStringLiteral("log.pdf"));
        // Stands in for the file dialog, which would otherwise wait for a user. It refers to the
        // local pdfPath and is held in a static member, so it is taken out again before the test
        // ends.
        kalvo::framework::TF_Preview::pdfFileChooser = [&](QWidget*) { return pdfPath; };
        QVERIFY(noLog(s, kOrigem, [&](TF_DestinoAbateDetalheLog& w) {
            // A third window on top of the list's detail and log windows; the click on the print
            // button returns only when the preview is closed.
            const bool shown = whileModal([&] { w.SpeedButton1->click(); }, [&](QWidget& modal) {
                auto* preview = qobject_cast<kalvo::framework::TF_Preview*>(&modal);
                QVERIFY(preview);
                QCOMPARE(preview, w.F_Preview.data());
                QCOMPARE(preview->parent(), &w);
                // The document may arrive after the window is shown, so it is waited for before
                // its pages are read.
                QTRY_VERIFY(preview->document());
                QCOMPARE(preview->document()->pageCount(), 1);
                QVERIFY(flat(preview->document()->texts(0).join(u' ')).contains(QStringLiteral("CAMPO: IDENTIFICACAO_SIGLA VALOR ANTERIOR: SB VALOR ATUAL: NR")));
                QVERIFY(test::saveScreenshot(*preview, QStringLiteral("log_preview_window")));
                // Saving comes before closing, because the preview is gone once B_Sair has been
                // clicked.
                preview->B_SalvaPdf->click();
                preview->B_Sair->click();
            });
            QVERIFY(shown);
            QVERIFY(!w.F_Preview);   // released when the preview ended
        }));
        // Without this, a later save in the same run would call a function whose captured path no
        // longer exists.
        kalvo::framework::TF_Preview::pdfFileChooser = nullptr;
        QFile pdf(pdfPath);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The first five bytes are the signature that opens a PDF file; an empty or broken-off
        // save would fail here.
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        if (const QString shots = qEnvironmentVariable("KALVO_SCREENSHOT_DIR"); !shots.isEmpty()) {
            // QFile::copy does not overwrite, so an earlier copy is removed first. The PDF itself
            // goes away with the temporary folder when the test ends.
            QFile::remove(shots + QStringLiteral("/log_preview.pdf"));
            QFile::copy(pdfPath, shots + QStringLiteral("/log_preview.pdf"));
        }
    }

    void keyOfTheLogIsTheIdsIntegerDigits()
    {
        // The long id guards against exponent notation: Qt's default text for a double would be
        // 1.23457e+12, which matches no key. Doubles and integers must give the same plain digits,
        // and a null id gives an empty key.
        const struct {
            QVariant id;
            const char* chave;
        } cases[] = {
            {QVariant(16.0), "16"},
            {QVariant(qint64(5)), "5"},
            {QVariant(1234567890123.0), "1234567890123"},
            {QVariant(), ""},
        };
        for (const auto& c : cases) QCOMPARE(chaveDoLog(c.id), QString::fromLatin1(c.chave));
    }
};

KALVO_TEST_SUITE(TestDestinoAbateLog)

} // namespace tst_destino_abate_log

#include "tst_destino_abate_log.moc"
