// The registry's windows for a user whose system font is larger: at 1, 1.25 and 1.5 times the
// default size and in the three languages, every window (the list, each page of the detail
// window for a destination and an origin, the history, the control-point log and the list's
// filter) keeps its arrangement with every caption, edit, button and box at least as large as its
// text needs and no two controls on top of each other; the list's grid takes the window's width.
// With KALVO_SCREENSHOT_DIR set, each window is saved there as fonte-<percent>-<window>-<language>.png.
#include "fixture_detalhe.h"
#include "fixture_lista.h"
#include "fixture_registry.h"
#include "f_destino_abate_historico.h"
#include "radio_group.h"
#include "suite_main.h"
#include "tf_destino_abate_detalhe_log.h"
#include "tf_filtro_global2.h"
#include "ui/data_grid.h"
#include "ui/font_scale.h"
#include "ui/language_dispatcher.h"
#include "ui/speed_button.h"
#include "window_checks.h"
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_fonte_ampliada {

using namespace kalvo;

namespace {

constexpr double kOrigem = 20;   // "ORG - Orgânico Certificado" of the demo

// Switches the session's language for the test's lifetime (Portuguese afterwards).
class Language {
public:
    Language(test::EmbeddedSession& session, int language) : dispatcher_(session.module().siLangDispatcher_Main)
    {
        dispatcher_.setTranslationDirectory(QStringLiteral(KALVO_QM_DIR));
        ok = dispatcher_.setActiveLanguage(language) || language == 1;
    }
    ~Language() { dispatcher_.setActiveLanguage(1); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
    bool ok = false;

private:
    ui::LanguageDispatcher& dispatcher_;
};

// The list window built under the larger font, shown in a language.
struct LargerList {
    test::LargerFont font;
    test::ListaDestinos s;
    Language shown;
    LargerList(double factor, int language) : font(factor), shown(s.session, language) {}
};

const char* const kLanguages[] = {"", "pt", "es", "en"};

void addCases()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("language");
    for (double factor : {1.0, 1.25, 1.5})
        for (int language = 1; language <= 3; ++language)
            QTest::addRow("%d%%-%s", int(factor * 100), kLanguages[language]) << factor << language;
}

QString pictureName(double factor, const QString& window, int language)
{
    return QStringLiteral("fonte-%1-%2-%3").arg(int(factor * 100)).arg(window, QLatin1String(kLanguages[language]));
}

// The problems of the shown window, each prefixed with where it was seen; its picture is kept.
QStringList inspect(QWidget& window, const QString& picture)
{
    // A new language's captions, then their mnemonics, then the layouts they ask for: each waits
    // for the one before, as the user's event loop runs them before the window is seen.
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    QStringList problems = test::crampedControls(window);
    const bool toolBar = window.findChild<QWidget*>(QStringLiteral("Panel_ToolBar")) != nullptr;
    for (const QString& p : test::unfinishedParts(window, {.toolBar = toolBar})) problems << p;
    if (!test::saveScreenshot(window, picture)) problems << QStringLiteral("picture not saved");
    for (QString& p : problems) p.prepend(picture + QStringLiteral(": "));
    return problems;
}

// Opens a window from the detail window of the row `id` with `button` and inspects it.
QStringList inspectFromDetail(test::ListaDestinos& s, double id, ui::SpeedButton* TF_DestinoAbateDetalhe::*button,
                              const QString& picture)
{
    QStringList problems;
    s.posicionaEm(id);
    bool opened = false;
    const bool detail = s.noDetalhe(s.lista.B_Altera, [&](TF_DestinoAbateDetalhe& d) {
        opened = test::whileModal([&] { (d.*button)->click(); }, [&](QWidget& modal) {
            problems << inspect(modal, picture);
            modal.close();
        });
    });
    if (!detail || !opened) problems << picture + QStringLiteral(": the window did not come up");
    return problems;
}

} // namespace

class TestFonteAmpliada : public QObject {
    Q_OBJECT
private slots:
    void theListFitsItsFont_data() { addCases(); }
    void theListFitsItsFont()
    {
        QFETCH(double, factor);
        QFETCH(int, language);
        LargerList larger(factor, language);
        QVERIFY(larger.shown.ok);
        test::ListaDestinos& s = larger.s;
        QVERIFY2(qAbs(ui::fontScale() - factor) < 0.01, qPrintable(QString::number(ui::fontScale())));

        QStringList problems = inspect(s.lista, pictureName(factor, QStringLiteral("lista"), language));
        // Both situations: the inactive one shows the stamp columns.
        s.lista.rdgSituacao->button(1)->click();
        problems << inspect(s.lista, pictureName(factor, QStringLiteral("lista-inativos"), language));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(s.errors.isEmpty());
    }

    // The grid's columns grow with the font as the window does, and the grid follows the window
    // when the user makes it larger.
    void theListsGridTakesTheWindowsWidth_data()
    {
        QTest::addColumn<double>("factor");
        for (double factor : {1.0, 1.25, 1.5}) QTest::addRow("%d%%", int(factor * 100)) << factor;
    }
    void theListsGridTakesTheWindowsWidth()
    {
        QFETCH(double, factor);
        test::LargerFont font(factor);
        test::ListaDestinos s;
        ui::DataGrid& grid = *s.lista.DBGrid1;
        QApplication::processEvents();
        int columns = 0;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (!grid.isColumnHidden(c)) columns += grid.columnWidth(c);
        // Sigla, Descrição and Tipo: 78 + 464 + 86 px in the design, in a window of 701 px.
        QVERIFY2(qAbs(columns - 628 * factor) <= 3, qPrintable(QString::number(columns)));
        QVERIFY2(qAbs(s.lista.width() - 701 * factor) <= 1, qPrintable(QString::number(s.lista.width())));
        QVERIFY(columns <= grid.viewport()->width());
        QCOMPARE(grid.width(), s.lista.clientArea()->width());

        const int before = grid.height();
        s.lista.resize(s.lista.width() + 300, s.lista.height() + 100);
        QApplication::processEvents();
        QCOMPARE(grid.width(), s.lista.clientArea()->width());
        QCOMPARE(grid.height(), before + 100);
    }

    void theDetailWindowFitsItsFont_data() { addCases(); }
    void theDetailWindowFitsItsFont()
    {
        QFETCH(double, factor);
        QFETCH(int, language);
        test::LargerFont font(factor);
        test::DetalheScreens s;
        Language shown(s.session, language);
        QVERIFY(shown.ok);
        QStringList problems;
        for (const char* kind : {"D", "P"}) {
            const QString prefix = pictureName(factor, QLatin1String(kind) == QLatin1String("D") ? QStringLiteral("destino")
                                                                                  : QStringLiteral("procedencia"),
                                               language);
            QVERIFY(s.openExisting(s.firstOfKind(QLatin1String(kind)), [&] {
                test::DetalheScreens::forEachPage(s.detail, [&](const QString& page) {
                    problems << inspect(s.detail, prefix + QLatin1Char('-') + page);
                });
            }));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(s.errors.isEmpty());
    }

    void theWindowsOfTheDetailAndTheListFitTheirFont_data() { addCases(); }
    void theWindowsOfTheDetailAndTheListFitTheirFont()
    {
        QFETCH(double, factor);
        QFETCH(int, language);
        LargerList larger(factor, language);
        QVERIFY(larger.shown.ok);
        test::ListaDestinos& s = larger.s;
        QStringList problems;
        problems << inspectFromDetail(s, 16, &TF_DestinoAbateDetalhe::B_Historico,
                                      pictureName(factor, QStringLiteral("historico"), language));
        problems << inspectFromDetail(s, kOrigem, &TF_DestinoAbateDetalhe::b_log,
                                      pictureName(factor, QStringLiteral("log"), language));
        test::OnNextModal filter([&](QWidget& modal) {
            problems << inspect(modal, pictureName(factor, QStringLiteral("filtro"), language));
        });
        s.lista.B_Filtro->click();
        QVERIFY(filter.ran);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

KALVO_TEST_SUITE(TestFonteAmpliada)

} // namespace tst_fonte_ampliada

#include "tst_fonte_ampliada.moc"
