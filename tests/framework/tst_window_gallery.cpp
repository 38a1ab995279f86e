// Every framework window shown on the demo database with realistic content and checked for what a
// finished window has: the toolbar strip, speed buttons of their sizes, its named components and
// nothing cut off, and none of its controls smaller than its text or on top of another; at the
// default font and at 1.5 times it (a user's larger system font, pictures named "-150").
// With KALVO_SCREENSHOT_DIR set, each window is also saved there as a picture:
//   KALVO_SCREENSHOT_DIR=/tmp/shots build/tests/framework/kalvo_suites_framework tst_window_gallery
// (the accounting inconsistency report has its own gallery in tests/relatorios).
#include "error_capture.h"
#include "data/errors.h"
#include "fixture_screens.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_erro.h"
#include "tf_filtro_global2.h"
#include "tf_pesquisa_global.h"
#include "ui/data_grid.h"
#include "ui/error_routing.h"
#include "ui/message_service.h"
#include "window_checks.h"
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTest>
#include <optional>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_window_gallery {

using namespace kalvo;
using kalvo::test::OnNextModal;
using kalvo::test::WindowExpectations;

namespace {

const QSize speedButton{65, 26};

// Gives the listed buttons one common size. A window with a button of another size, as in
// errorWindow(), writes its map out instead.
QMap<QString, QSize> speedButtons(const QStringList& names)
{
    QMap<QString, QSize> sizes;
    for (const QString& name : names) sizes.insert(name, speedButton);
    return sizes;
}

// Checks the shown window and saves its picture; the problems found, empty when none.
QStringList inspect(QWidget& window, const QString& picture, const WindowExpectations& expected)
{
    // The findings of both checks go into one list, so a failing test names everything wrong with
    // the window at once.
    QStringList problems = test::unfinishedParts(window, expected) + test::crampedControls(window);
    const double factor = ui::fontScale();
    // The two font runs would otherwise write to the same name: a factor of 1.5 turns "list" into
    // "list-150", while 1.0 keeps "list".
    const QString name = factor > 1.0 ? picture + QStringLiteral("-%1").arg(qRound(factor * 100)) : picture;
    // A picture that can't be saved counts as a problem like the others, so the test fails instead
    // of leaving a gap in the gallery.
    if (!test::saveScreenshot(window, name)) problems << QStringLiteral("picture %1 not saved").arg(name);
    return problems;
}

// The list window over a few items, some with long descriptions and notes, as a real list holds.
struct ListScreen {
    // Declared first and so destroyed last: the window is built and taken down while the session
    // is still there.
    test::EmbeddedSession session;
    ui::MessageScript messages;
    std::unique_ptr<test::TF_TesteItemLista> window;
    QStringList errors;
    // Has to follow errors, which it is constructed with; members are initialised in the order
    // they are declared.
    test::ErrorCapture errorCapture{errors};

    ListScreen()
    {
        // Comes before the inserts, which need the table, and before the window, which is made at
        // the end of the constructor, when the rows are in.
        test::createTesteItem(session);
        const QString insert = QStringLiteral("INSERT INTO kalvo_pec.TESTE_ITEM (ID, DESCRICAO, ATIVO, OBS) VALUES (:p1, :p2, :p3, :p4)");
        session.exec(insert, {4, QStringLiteral("Chave de fenda 3/16\" isolada"), 1, QStringLiteral("Uso na desossa")});
        session.exec(insert, {5, QStringLiteral("Luva de malha de aço"), 1, QStringLiteral("Troca a cada 6 meses")});
        // The one added item that is inactive and has a null note, so the list also shows an empty
        // cell.
        session.exec(insert, {6, QStringLiteral("Avental térmico"), 0, QString()});
        // Item 1 comes from createTesteItem(); without it this statement would change no row.
        session.exec(QStringLiteral("UPDATE kalvo_pec.TESTE_ITEM SET OBS = 'Aço inox, caixa com 100' WHERE ID = 1"));
        window = std::make_unique<test::TF_TesteItemLista>();
    }
    // errors and errorCapture are declared after window and would be destroyed before it. The
    // explicit reset takes the window down first, while the capture is still in place.
    ~ListScreen() { window.reset(); }
    // Returns false when the window isn't exposed in time. Callers put it in QVERIFY, since
    // positions and sizes are worth checking only on a window that is really on screen.
    bool show()
    {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    // The session stays that of KALVO; only its three NO_ flags are overwritten with those of
    // demoUser. Passing "KALVO" copies the flags onto themselves and changes nothing. A user
    // without a row would set them to NULL, because an empty subquery yields NULL.
    void actAs(const char* demoUser)
    {
        session.exec(QStringLiteral("UPDATE kalvo.usuario_permissao SET "
                                    "NO_INSERT = (SELECT NO_INSERT FROM kalvo.usuario_permissao WHERE USUARIO = :p1), "
                                    "NO_UPDATE = (SELECT NO_UPDATE FROM kalvo.usuario_permissao WHERE USUARIO = :p1), "
                                    "NO_DELETE = (SELECT NO_DELETE FROM kalvo.usuario_permissao WHERE USUARIO = :p1) "
                                    "WHERE USUARIO = 'KALVO'"),
                     {QString::fromLatin1(demoUser)});
    }
};

// Used for both rows of detailWindows(): a read-only window must have the same components and
// button sizes, B_Grava included, and differs only in whether that button is enabled.
const WindowExpectations detailWindow{
    true,
    {QStringLiteral("Panel_ToolBar"), QStringLiteral("Template_Separator2"), QStringLiteral("PopupMenu1"),
     QStringLiteral("Novo1"), QStringLiteral("Grava1"), QStringLiteral("N1"), QStringLiteral("Sair1"),
     QStringLiteral("Adiciona1"), QStringLiteral("Modifica1"), QStringLiteral("Exclui1"), QStringLiteral("edtDescricao"),
     QStringLiteral("chkAtivo"), QStringLiteral("memObs"), QStringLiteral("grdHistorico"), QStringLiteral("b_Lookup"),
     QStringLiteral("pgcDados")},
    speedButtons({QStringLiteral("B_Novo"), QStringLiteral("B_Grava"), QStringLiteral("B_Sair")})};

// The quoted aliases keep their mixed case as column titles. The first two lookups share this
// text; the report lookup writes its own because it needs a SEL column in front.
const QString lookupSql = QStringLiteral(
    "SELECT id_destino_abate AS \"Codigo\", sigla AS \"Sigla\", descricao AS \"Descricao\", ativo "
    "FROM kalvo_pec.destino_abate");

// The names that all three lookup windows have in common; lookupWindows() appends those a single
// window adds.
const QStringList lookupNames{QStringLiteral("Panel_ToolBar"), QStringLiteral("Panel1"), QStringLiteral("ComboBox1"),
                              QStringLiteral("ComboBox2"), QStringLiteral("Word_Search"),
                              QStringLiteral("DataSource1"), QStringLiteral("OK1"), QStringLiteral("Cancela1")};

} // namespace

class TestWindowGallery : public QObject {
    Q_OBJECT
    std::optional<test::LargerFont> font_;
private slots:
    // Data of initTestCase is global: every test function runs once for each of these rows. One
    // with rows of its own multiplies them, so detailWindows() runs four times, two fonts by two
    // users.
    void initTestCase_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("font 150%") << 1.5;
    }
    // Runs before each test function and each of its data rows, so the font is already in force
    // when the test builds its windows.
    void init()
    {
        QFETCH_GLOBAL(double, factor);
        font_.emplace(factor);
    }
    // Also runs after a failed test, so the larger font doesn't leak into whatever runs next.
    void cleanup() { font_.reset(); }

    void listWindow()
    {
        ListScreen s;
        QVERIFY(s.show());
        // ListScreen inserts three items, so at least three more must come from createTesteItem().
        // A nearly empty list would not be a realistic picture.
        QVERIFY(s.window->MainTable.recordCount() >= 6);
        const QStringList problems = inspect(
            *s.window, QStringLiteral("list"),
            {true,
             {QStringLiteral("Template_Panel1"), QStringLiteral("Template_Separator3"), QStringLiteral("PopupMenu1"),
              QStringLiteral("Novo1"), QStringLiteral("Altera1"), QStringLiteral("Exclui1"), QStringLiteral("Filtro1"),
              QStringLiteral("Imprime1"), QStringLiteral("Sair1"), QStringLiteral("MainTable"),
              QStringLiteral("DS_MainTable"), QStringLiteral("Q_Criterio_Filtro2"), QStringLiteral("DBGrid1"),
              QStringLiteral("edtBusca")},
             speedButtons({QStringLiteral("B_Novo"), QStringLiteral("B_Altera"), QStringLiteral("B_Exclui"),
                           QStringLiteral("B_Localiza"), QStringLiteral("B_Filtro"), QStringLiteral("B_Print"),
                           QStringLiteral("B_Sair")})});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
        // A window can look finished and still have reported an error on the way, so the captured
        // errors are checked as well.
        QVERIFY(s.errors.isEmpty());
    }

    void speedButtonCaptionsFitUnderTheirPictures()
    {
        ListScreen s;
        QVERIFY(s.show());
        const QStringList problems = test::cutCaptions(*s.window);
        if (!problems.isEmpty()) qInfo("%s", qPrintable(problems.first()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
    }

    // The checks find what is cut off: a caption wider than its button, a child beyond its
    // parent's edge, a window smaller than its layout needs.
    void checksFindWhatIsCutOff()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("Uma legenda bem longa"), &window);
        layout->addWidget(label);
        auto* button = new QToolButton(&window);
        button->setText(QStringLiteral("&Imprimir relatório"));
        // Forty pixels are too few for this caption, which gives the first kind of fault.
        button->setFixedSize(40, 26);
        layout->addWidget(button);
        // Not added to the layout, so the layout doesn't move it and the geometry set below stays.
        auto* loose = new QWidget(&window);
        window.resize(60, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // From 50,20 with a size of 30 by 30 it reaches 80,50, which is 20 pixels past the right
        // and bottom edges of a 60 by 30 window.
        loose->setGeometry(50, 20, 30, 30);
        loose->show();
        // The resize before show() yields to the minimum size the layout sets. A fixed size given
        // afterwards overrides that minimum and really forces the window below what its contents
        // need.
        window.setFixedSize(60, 30);
        // B_Nada doesn't exist, which provokes the missing-component message. The findings are
        // joined into one text because each line below looks for just a fragment of it.
        const QString found = test::unfinishedParts(window, {false, {QStringLiteral("B_Nada")}, {}}).join('\n');
        QVERIFY2(found.contains(QStringLiteral("B_Nada not found")), qPrintable(found));
        QVERIFY2(found.contains(QStringLiteral("below its minimum")), qPrintable(found));
        QVERIFY2(found.contains(QStringLiteral("Imprimir relatório")), qPrintable(found));
        QVERIFY2(found.contains(QStringLiteral("leaves")), qPrintable(found));
    }

    // saveEnabled is the state B_Grava must have with the flags of demoUser.
    void detailWindows_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("demoUser");
        QTest::addColumn<bool>("saveEnabled");
        QTest::newRow("changing") << QStringLiteral("detail") << QStringLiteral("KALVO") << true;
        QTest::newRow("read-only") << QStringLiteral("detail_readonly") << QStringLiteral("CONSULTA") << false;
    }
    void detailWindows()
    {
        QFETCH(QString, picture);
        QFETCH(QString, demoUser);
        QFETCH(bool, saveEnabled);
        ListScreen s;
        s.actAs(qPrintable(demoUser));
        QVERIFY(s.show());
        auto* detail = s.window->F_Detalhe;
        QStringList problems;
        bool shown = false;
        // Starts as the opposite of what is expected, so the comparison below can't succeed on a
        // value the callback never set.
        bool grava = !saveEnabled;
        // The callback only gathers results. A QVERIFY in here would return from the lambda and
        // not from the test, so the checks wait until AlteraRegistro() is back.
        detail->whenShown = [&] {
            shown = true;
            grava = detail->B_Grava->isEnabled();
            problems = inspect(*detail, picture, detailWindow);
            // Nobody is at the window to leave it, so the callback presses the button itself,
            // after the inspection is done.
            detail->B_Sair->click();
        };
        // AlteraRegistro() is handed the table, so the table is first placed on a definite record.
        s.window->MainTable.first();
        detail->AlteraRegistro(s.window->MainTable);
        QVERIFY(shown);
        QCOMPARE(grava, saveEnabled);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
        QVERIFY(s.errors.isEmpty());
    }

    void lookupWindows()
    {
        test::EmbeddedSession session;
        ui::MessageScript messages;
        // Collected over all three dialogs and checked once at the end, so findings in one window
        // don't keep the next from being inspected.
        QStringList problems;
        {
            TF_PesquisaGlobal5 dialog;
            // Made before Open(), as it must be to catch the window that Open() shows. The check
            // of ran afterwards matters: had no window come up, problems would be empty and the
            // test would pass without having looked at anything.
            OnNextModal grab([&](QWidget& w) {
                // An empty grid has nothing cut off and would pass the inspection, so the rows are
                // checked separately.
                if (dialog.Query.recordCount() == 0) problems << QStringLiteral("lookup shows no rows");
                problems << inspect(w, QStringLiteral("lookup"),
                                    {true, lookupNames,
                                     speedButtons({QStringLiteral("B_OK"), QStringLiteral("B_Cancela"),
                                                   QStringLiteral("B_Localiza")}), QStringLiteral("ToolBar2")});
            });
            dialog.Open(lookupSql, 1, 3, 3, pgWordSearch);
            QVERIFY(grab.ran);
        }
        {
            TF_PesquisaGlobal2 dialog;
            OnNextModal grab([&](QWidget& w) {
                problems << inspect(w, QStringLiteral("lookup2"),
                                    {true, lookupNames + QStringList{QStringLiteral("B_Pesquisa")},
                                     speedButtons({QStringLiteral("B_OK"), QStringLiteral("B_Cancela")}), QStringLiteral("ToolBar2")});
            });
            dialog.Open(lookupSql, 1, 3, 1, pgWordSearch);
            QVERIFY(grab.ran);
        }
        {
            TF_PesquisaGlobal5Report dialog;
            // SEL comes first with 0 in each row, so "Codigo" is the second column here, where it
            // is the first in lookupSql.
            dialog.parametrosPesquisa.Sql = QStringLiteral(
                "SELECT 0 AS SEL, id_destino_abate AS \"Codigo\", sigla AS \"Sigla\", descricao AS \"Descricao\", ativo "
                "FROM kalvo_pec.destino_abate");
            dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
            dialog.parametrosPesquisa.ResultField = 2;
            OnNextModal grab([&](QWidget& w) {
                problems << inspect(w, QStringLiteral("lookup_report"),
                                    {true,
                                     lookupNames + QStringList{QStringLiteral("pnlAtivo"), QStringLiteral("chkAtivos"),
                                                               QStringLiteral("chkInativos"),
                                                               QStringLiteral("pnlMultiplasSelecao")},
                                     speedButtons({QStringLiteral("B_OK"), QStringLiteral("B_Cancela")}), QStringLiteral("ToolBar2")});
            });
            // This dialog takes its query and options from parametrosPesquisa, so they have to be
            // filled in before the call.
            dialog.Open();
            QVERIFY(grab.ran);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
    }

    void filterWindow()
    {
        ListScreen s;
        QVERIFY(s.show());
        framework::TF_FiltroGlobal2 dialog(s.window.get());
        auto& criteria = dialog.Q_Criterio();
        // The order within a row is CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2, and the loop relies
        // on it by index. ENTRE is the one operator here with both values, 1 and 5; the others
        // leave VALOR2 empty.
        const QList<QStringList> rows{{"E", "DESCRICAO", "CONTENDO", "a", ""}, {"E", "ID", "ENTRE", "1", "5"},
                                      {"OU", "ATIVO", "IGUAL", "0", ""}};
        for (const QStringList& row : rows) {
            // Each criterion is a record of its own, opened by append() and completed by post()
            // before the next one starts.
            criteria.append();
            criteria.fieldByName("CONECTOR").setAsString(row[0]);
            criteria.fieldByName("CAMPO").setAsString(row[1]);
            criteria.fieldByName("OPERADOR").setAsString(row[2]);
            criteria.fieldByName("VALOR1").setAsString(row[3]);
            criteria.fieldByName("VALOR2").setAsString(row[4]);
            criteria.post();
        }
        QStringList problems;
        OnNextModal grab([&](QWidget& w) {
            problems = inspect(w, QStringLiteral("filter"),
                               {true,
                                {QStringLiteral("Panel2"), QStringLiteral("Label5"), QStringLiteral("Label1"),
                                 QStringLiteral("Label2"), QStringLiteral("Label3"), QStringLiteral("DBNavigator1"),
                                 QStringLiteral("DBCtrlGrid1"), QStringLiteral("DBComboBox3"), QStringLiteral("DBComboBox1"),
                                 QStringLiteral("DBComboBox2"), QStringLiteral("DBEdit1"), QStringLiteral("DBEdit2"),
                                 QStringLiteral("DS_Criterio")},
                                speedButtons({QStringLiteral("B_OK"), QStringLiteral("B_Cancela")})});
        });
        dialog.Filtro(s.window->MainTable);
        QVERIFY(grab.ran);
        // The callback inspects the window and never presses B_OK, so the dialog must not report
        // an accepted filter.
        QVERIFY(!dialog.OK);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
    }

    void errorWindow()
    {
        test::EmbeddedSession session;
        QString message;
        try {
            // Meant to be refused by the database, to get a genuine error for the window. Were it
            // accepted, the catch block would be skipped, message would stay empty and the last
            // check would fail.
            session.exec(QStringLiteral("INSERT INTO kalvo_fis.EMPRESA (CODIGO_EMPRESA) VALUES (77)"));
        } catch (const kalvo::DatabaseError& e) {
            TF_Erro erro;
            QStringList problems;
            OnNextModal grab([&](QWidget& w) {
                // Copied while the window is up, into a variable outside the try, because erro is
                // gone once the catch block ends.
                message = erro.Memo1->toPlainText();
                problems = inspect(w, QStringLiteral("error"),
                                   {false,
                                    {QStringLiteral("Image1"), QStringLiteral("Image2"), QStringLiteral("Memo1"),
                                     QStringLiteral("PopupMenu1"), QStringLiteral("Copiarinformaestcnicas1"),
                                     QStringLiteral("Fechar1")},
                                    {{QStringLiteral("SpeedButton1"), QSize(100, 25)}}});
                // The expected size goes through ui::scaled() so that the same check holds in both
                // font runs.
                if (w.size() != ui::scaled(QSize(479, 208))) problems << QStringLiteral("F_Erro is not 479x208 grown with the font");
            });
            erro.Translate(e);
            QVERIFY(grab.ran);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
        }
        QVERIFY(!message.isEmpty());
    }
};

KALVO_TEST_SUITE(TestWindowGallery)

} // namespace tst_window_gallery

#include "tst_window_gallery.moc"
