// The accounting inconsistency window on a fresh database: its header texts, the rows it lists
// (sorted, descriptions cut to 250 characters in the grid only) and its footer count.
#include "suite_main.h"
#include "test_session.h"
#include "tf_processar_contabilizacao_inconsistencia.h"
#include "ui/editable_grid.h"
#include "window_checks.h"
#include <QLabel>
#include <QTableView>
#include <QFrame>
#include <QHeaderView>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_inconsistencia_report {

using kalvo::relatorios::TF_ProcessarContabilizacaoInconsistencia;

// Each window test creates its EmbeddedSession first and the window after it. The window is given
// no connection and already holds its rows and header texts once constructed, so the company and
// the rows have to be set before that point. Locals are destroyed in reverse order, so the window
// goes before the session it reads from.
class tst_InconsistenciaReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headerTexts_data();
    void headerTexts();
    void listsTheRowsSortedWithShortDescriptions();
    void emptyTable();
    void totalTextHasThousandsSeparators();
};

void tst_InconsistenciaReport::headerTexts_data()
{
    QTest::addColumn<int>("company");   // 0: the session has none
    QTest::addColumn<QString>("expected");
    QTest::newRow("no company") << 0 << QStringLiteral("<Todas>");
    QTest::newRow("company 1") << 1 << QString();   // the company's name, read below
}

void tst_InconsistenciaReport::headerTexts()
{
    QFETCH(int, company);
    QFETCH(QString, expected);
    kalvo::test::EmbeddedSession session;
    if (company > 0) {
        // The company belongs to the database session and is set by a function called from a
        // SELECT, so opening the query is what sets it. It has to run on the session's own
        // connection; company 0 skips this and leaves the session without one.
        kalvo::data::Query set(session.connection(), QStringLiteral("SELECT pkg_kalvo_set_empresa(%1) AS R").arg(company));
        set.open();
        kalvo::data::Query name(session.connection(),
                                QStringLiteral("SELECT RAZAO_SOCIAL AS N FROM kalvo_fis.EMPRESA WHERE CODIGO_EMPRESA = %1").arg(company));
        name.open();
        // Only the letters a to z take capitals; accented letters keep their case.
        for (QChar c : name.fieldByName(QStringLiteral("N")).asString())
            expected += c >= u'a' && c <= u'z' ? c.toUpper() : c;
        // An empty name would let an empty header pass the comparison below.
        QVERIFY(!expected.isEmpty());
    }
    kalvo::data::Query today(session.connection(), QStringLiteral("SELECT CURRENT_DATE AS HOJE"));
    today.open();

    TF_ProcessarContabilizacaoInconsistencia window;
    QCOMPARE(window.sEmpresaContabil, expected);
    const QString day = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(window.sPeriodoContabil, day + QStringLiteral(" a ") + day);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} a \\d\\d/\\d\\d/\\d{4}$")).match(window.sPeriodoContabil).hasMatch());
}

void tst_InconsistenciaReport::listsTheRowsSortedWithShortDescriptions()
{
    kalvo::test::EmbeddedSession session;
    // Longer than the 250 character limit, so the cut text and the full text can be told apart.
    const QString longText = QString(300, u'x');
    const QString insert = QStringLiteral(
        "INSERT INTO kalvo_fis.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
        "VALUES (:p1, :p2, :p3, :p4, :p5, :p6)");
    // Inserted out of order on purpose: the row of 3 April goes in first and must come out last.
    // The two rows of 2 April show that company does not lead the order, as N-1 of company 2 is
    // expected before N-2 of company 1. No company is set in this session, so the rows of both are
    // listed.
    session.exec(insert, {1, QDateTime(QDate(2024, 4, 3), QTime()), 3, QStringLiteral("Romaneio"), QStringLiteral("R-1"), QStringLiteral("curta")});
    session.exec(insert, {1, QDateTime(QDate(2024, 4, 2), QTime()), 2, QStringLiteral("Nota Fiscal de Saída"), QStringLiteral("N-2"), longText});
    session.exec(insert, {2, QDateTime(QDate(2024, 4, 2), QTime()), 1, QStringLiteral("Nota Fiscal de Entrada"), QStringLiteral("N-1"), QStringLiteral("outra")});

    TF_ProcessarContabilizacaoInconsistencia window;
    auto& q = window.Q_Inconsistencia;
    QVERIFY(q.isActive());
    QStringList order;
    for (q.first(); !q.eof(); q.next()) order << q.fieldByName(QStringLiteral("DOCUMENTO")).asString();
    QCOMPARE(order, (QStringList{QStringLiteral("N-1"), QStringLiteral("N-2"), QStringLiteral("R-1")}));
    // Positions count from 0, so this is N-2, the row with the long text. The loop above left the
    // query at its end.
    q.moveTo(1);
    QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QString(250, u'x'));
    QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO_ERRO")).asString(), longText);   // the report prints it all
    QCOMPARE(q.fieldByName(QStringLiteral("DATA")).displayText(), QStringLiteral("02/04/2024"));

    QCOMPARE(window.footerTotal->text(), QStringLiteral("Total:3"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    // Looked up as QObject because Q_Inconsistencia is a query, not a widget; a name that is not
    // found becomes the failure message.
    for (const char* name : {"B_Sair", "ToolButton1", "B_Imprime", "cxGrid1", "Q_Inconsistencia"})
        QVERIFY2(window.findChild<QObject*>(QLatin1String(name)), name);
    QVERIFY(window.B_Imprime->isEnabled());
    QCOMPARE(window.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));

    // The grid: the six captions and the short description.
    QAbstractItemModel* model = window.cxGrid1->view()->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c) titles << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"), QStringLiteral("Espécie"),
                                  QStringLiteral("Documento"), QStringLiteral("Descrição")}));
    // Row 1, column 5 is the description of N-2: 300 characters stored, 250 shown.
    QCOMPARE(model->data(model->index(1, 5)).toString().size(), 250);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(885, 560));
    QCOMPARE(window.B_Imprime->x(), 74);   // after B_Sair and the divider

    // The count is a footer cell under "Empresa": same left edge and width, also after a resize.
    QTableView* view = window.cxGrid1->view();
    // Measures afresh at each call, so it can be repeated after the resize. Positions are mapped
    // to the window because the column's is relative to the viewport and the cell's to its own
    // parent.
    auto underFirstColumn = [&] {
        const QPoint columnLeft = view->viewport()->mapTo(&window, QPoint(view->columnViewportPosition(0), 0));
        const QRect cell(window.footerTotal->mapTo(&window, QPoint()), window.footerTotal->size());
        return cell.left() == columnLeft.x() && cell.width() == view->columnWidth(0)
               && window.footerStrip->rect().contains(window.footerTotal->geometry())
               && cell.top() > view->mapTo(&window, QPoint(0, view->height() - 1)).y();
    };
    QVERIFY(underFirstColumn());
    // No events are processed before the next check, so the footer cell has to follow the column
    // at once.
    view->horizontalHeader()->resizeSection(0, 120);
    QVERIFY(underFirstColumn());
    QVERIFY(kalvo::test::saveScreenshot(window, QStringLiteral("inconsistencias")));
}

void tst_InconsistenciaReport::emptyTable()
{
    kalvo::test::EmbeddedSession session;
    TF_ProcessarContabilizacaoInconsistencia window;
    // The query must be open even without rows; the count is then 0, not blank.
    QVERIFY(window.Q_Inconsistencia.isActive());
    QVERIFY(window.Q_Inconsistencia.isEmpty());
    QCOMPARE(window.footerTotal->text(), QStringLiteral("Total:0"));
}

void tst_InconsistenciaReport::totalTextHasThousandsSeparators()
{
    // The default locale is shared by the whole process, so it is set back to C afterwards for the
    // tests that follow.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCOMPARE(kalvo::relatorios::totalText(1234567), QStringLiteral("Total:1.234.567"));
    QLocale::setDefault(QLocale::c());
}

// The suite's name comes from this file's base name, so renaming the file changes the argument
// that runs it.
KALVO_TEST_SUITE(tst_InconsistenciaReport)

} // namespace tst_inconsistencia_report

#include "tst_inconsistencia_report.moc"
