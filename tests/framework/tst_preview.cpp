// The report preview window driven with real keys and clicks: rendering once per showing, the
// page box and its keyboard scrolling, the paging buttons, the zoom list, printing, saving a PDF,
// and errors reaching the application's error handler.
#include "error_capture.h"
#include "controls/num_edit.h"
#include "data/errors.h"
#include "data/memory_table.h"
#include "report/printing.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_preview.h"
#include "ui/error_routing.h"
#include "window_checks.h"
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_preview {

using kalvo::data::FieldKind;
using kalvo::data::MemoryTable;
using kalvo::framework::TF_Preview;
using namespace kalvo::report;

namespace {

// With A4's 297 mm, less 20 mm of margins, 20 of header and 10 of footer, 247 mm remain, which
// hold 49 rows of 5 mm. Four full pages take 196 rows and the fifth shows the last 4. The page
// counts and page numbers in the tests below rest on this.
constexpr int kRows = 200;

// A4 portrait with 10 mm margins; a 20 mm header, a 10 mm footer and 5 mm rows give 49 rows a
// page, so 200 rows make 5 pages.
struct ListingFixture {
    // The report keeps the address of this table, so the table is declared first and outlives it,
    // and a built fixture must stay where it is: a copied report would still point at the table of
    // the original.
    MemoryTable table;
    Report report;

    // The field name goes to the second detail column and nowhere else; the table has CODIGO and
    // NOME whatever is passed. An unknown name therefore builds without complaint and fails when
    // the report is rendered, which the test of the failing report uses.
    explicit ListingFixture(const QString& field = QStringLiteral("NOME"))
    {
        table.addFieldDef(QStringLiteral("CODIGO"), FieldKind::Integer);
        table.addFieldDef(QStringLiteral("NOME"), FieldKind::Text, 40);
        table.createDataset();
        for (int i = 0; i < kRows; ++i) {
            table.append();
            table.fieldByName(QStringLiteral("CODIGO")).setValue(i + 1);
            table.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Destino %1").arg(i + 1));
            table.post();
        }
        table.first();

        const QFont font = reportFont(QStringLiteral("Arial"), 9);
        report.title = QStringLiteral("Listagem de destinos");
        report.pageHeader.height = 20;
        // Positions are in millimetres from the margins: 190 is the 210 mm of the sheet less 10 mm
        // on either side, so right alignment ends at the right margin.
        report.pageHeader.add(Element::label(QStringLiteral("Titulo"), QRectF(0, 5, 190, 0), report.title,
                                             reportFont(QStringLiteral("Arial"), 14), Qt::AlignRight));
        report.pageHeader.add(Element::line(QStringLiteral("Linha"), QRectF(0, 18, 190, 0)));
        report.detail.height = 5;
        report.detail.add(Element::dataText(QStringLiteral("Codigo"), QRectF(0, 0, 20, 4), QStringLiteral("CODIGO"),
                                            font, Qt::AlignRight));
        report.detail.add(Element::dataText(QStringLiteral("Nome"), QRectF(25, 0, 80, 4), field, font));
        report.pageFooter.height = 10;
        // 150 plus 40 reaches the same 190 mm right edge as the title and the line.
        report.pageFooter.add(Element::systemData(QStringLiteral("Pagina"), QRectF(150, 2, 40, 0),
                                                  SystemDataKind::PageNumber, font, Qt::AlignRight,
                                                  QStringLiteral("Página: ")));
        report.dataset = &table;
    }
};

// Collects what reaches the application's error handler while alive.
struct ErrorCatcher {
    // Declared before the capture, which is built with a reference to this list and must go before
    // it.
    QStringList messages;
    kalvo::test::ErrorCapture capture{messages};
};

// Where the vertical scroll bar stands: Top is 0, Bottom is its maximum, and Middle is a shift
// counted from the starting position.
enum class Spot { Top, Middle, Bottom };

} // namespace

} // namespace tst_preview
// The macro specialises a Qt template and so has to stand at global scope, which is why the
// namespace is closed before it and opened again after it. The data tables below carry Spot as a
// column type.
Q_DECLARE_METATYPE(tst_preview::Spot)
namespace tst_preview {

// The tests share the two members below but no state: showPreview fills them afresh and cleanup
// empties them, so a test can leave the window on any page or zoom.
class TestPreview : public QObject {
    Q_OBJECT

    std::unique_ptr<ListingFixture> listing;
    // Declared after the listing so that it is destroyed first: the window holds a pointer to the
    // listing's report.
    std::unique_ptr<TF_Preview> window;

    // The window as Execute shows it, but not modal, so the test drives it between events.
    void showPreview(QSize size = QSize(700, 600))
    {
        listing = std::make_unique<ListingFixture>();
        window = std::make_unique<TF_Preview>();
        // The report is set before show because showing is what starts the rendering.
        window->setReport(&listing->report);
        window->resize(size);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The tests send their keys to this box and read the document as soon as the helper
        // returns, so it waits here until the focus has settled in the box.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->NumEdit1));
    }

    QScrollBar* vertical() const { return window->ppViewer1->verticalScrollBar(); }
    QScrollBar* horizontal() const { return window->ppViewer1->horizontalScrollBar(); }

    // Chooses an entry as a user would. A combo box emits activated for a user's choice and not
    // for setCurrentIndex, so the signal is sent by hand; without it the list would show the new
    // entry and the viewer would keep its zoom.
    void chooseZoom(int index)
    {
        window->AdrockComboBox1->setCurrentIndex(index);
        Q_EMIT window->AdrockComboBox1->activated(index);
        QCoreApplication::processEvents();   // the scroll bars show or hide on a queued call
    }

private Q_SLOTS:
    // Qt Test runs this after every test function and every data row, failed ones included. The
    // window goes before the report it points to, and the chooser is cleared because it is static
    // and may hold a lambda that captured a finished test's locals by reference.
    void cleanup()
    {
        window.reset();
        listing.reset();
        TF_Preview::pdfFileChooser = nullptr;
    }

    void openingRendersOnceAndShowsTheFirstPage()
    {
        showPreview();
        QCOMPARE(window->renderCount(), 1);
        QVERIFY(window->Executed);
        QVERIFY(window->document());
        QCOMPARE(window->document()->pageCount(), 5);
        QCOMPARE(window->ppViewer1->currentPage(), 1);
        // The box holds a double, hence 1.0 here and the casts of page numbers in the other tests.
        QCOMPARE(window->NumEdit1->value(), 1.0);
        QCOMPARE(window->L_Status->text(), QStringLiteral("Página 1 de 5"));
        QCOMPARE(window->AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        QCOMPARE(window->ppViewer1->zoomSetting(), PageViewer::ZoomSetting::PageWidth);
    }

    void switchingZoomAndComingBackDoesNotRenderAgain()
    {
        showPreview();
        // Ctrl+Z reaches the zoom list although the box would take it as its undo.
        QTest::keyClick(window->NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->AdrockComboBox1));
        // Down moves the closed list from entry 0 to entry 1, the whole page. A key press counts
        // as a user's choice, so chooseZoom and its hand-sent signal are not needed.
        QTest::keyClick(window->AdrockComboBox1, Qt::Key_Down);
        QCOMPARE(window->ppViewer1->zoomSetting(), PageViewer::ZoomSetting::WholePage);
        // Choosing a zoom hands the focus back to the page box, but not necessarily within the key
        // press, so the test waits for it.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->NumEdit1));

        QTest::keyClick(window->NumEdit1, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != window->NumEdit1);
        // The key goes to whatever widget Tab reached, to show that Ctrl+G finds the page box from
        // outside it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->NumEdit1));
        QCOMPARE(window->renderCount(), 1);

        // A new showing renders anew and starts the list at page width again, without zooming.
        window->hide();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The counter runs on over the life of the window: the second showing makes it 2 instead
        // of starting again at 1.
        QTRY_COMPARE(window->renderCount(), 2);
        QCOMPARE(window->AdrockComboBox1->currentIndex(), 0);
        QCOMPARE(window->ppViewer1->zoomSetting(), PageViewer::ZoomSetting::WholePage);
    }

    // The first two columns give the starting page and scroll position, the next two the key, and
    // the last three where it must lead. The shifts show the step sizes: 20 pixels for a line, and
    // 200, ten lines, for Page Up and Page Down.
    void keysInThePageBox_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<Spot>("spot");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("expectedPage");
        QTest::addColumn<Spot>("expectedSpot");
        QTest::addColumn<int>("expectedShift");   // from the start, when expectedSpot is Middle

        const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
        const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Page Down at the bottom of page 2: page 3 from its top")
            << 2 << Spot::Bottom << int(Qt::Key_PageDown) << none << 3 << Spot::Top << 0;
        QTest::newRow("Page Down within the page: ten lines") << 2 << Spot::Top << int(Qt::Key_PageDown) << none << 2 << Spot::Middle << 200;
        QTest::newRow("Page Down at the bottom of the last page stays")
            << 5 << Spot::Bottom << int(Qt::Key_PageDown) << none << 5 << Spot::Bottom << 0;
        QTest::newRow("Page Up at the top of page 3: page 2 from its bottom")
            << 3 << Spot::Top << int(Qt::Key_PageUp) << none << 2 << Spot::Bottom << 0;
        // A negative shift counts back from the bottom: with a maximum of 500, the bar must end at
        // 300.
        QTest::newRow("Page Up within the page: ten lines") << 3 << Spot::Bottom << int(Qt::Key_PageUp) << none << 3 << Spot::Middle << -200;
        QTest::newRow("Page Up at the top of the first page stays") << 1 << Spot::Top << int(Qt::Key_PageUp) << none << 1 << Spot::Top << 0;
        QTest::newRow("Ctrl+Home: the first page") << 3 << Spot::Bottom << int(Qt::Key_Home) << ctrl << 1 << Spot::Top << 0;
        // Shift or Alt added to Ctrl+Home takes away the jump to page 1 and leaves what plain Home
        // does.
        QTest::newRow("Shift+Ctrl+Home: the top of this page")
            << 3 << Spot::Bottom << int(Qt::Key_Home) << (ctrl | Qt::ShiftModifier) << 3 << Spot::Top << 0;
        QTest::newRow("Alt+Ctrl+Home: the top of this page")
            << 3 << Spot::Bottom << int(Qt::Key_Home) << (ctrl | Qt::AltModifier) << 3 << Spot::Top << 0;
        QTest::newRow("Home: the top of this page") << 3 << Spot::Bottom << int(Qt::Key_Home) << none << 3 << Spot::Top << 0;
        // Ctrl+End stops at the top of the last page, unlike plain End, which goes to the bottom
        // of the page shown.
        QTest::newRow("Ctrl+End: the last page") << 2 << Spot::Top << int(Qt::Key_End) << ctrl << 5 << Spot::Top << 0;
        QTest::newRow("End: the bottom of this page") << 2 << Spot::Top << int(Qt::Key_End) << none << 2 << Spot::Bottom << 0;
        QTest::newRow("Shift+End: the bottom of this page")
            << 2 << Spot::Top << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << Spot::Bottom << 0;
        QTest::newRow("Down: one line") << 2 << Spot::Top << int(Qt::Key_Down) << none << 2 << Spot::Middle << 20;
        QTest::newRow("Up: one line") << 2 << Spot::Bottom << int(Qt::Key_Up) << none << 2 << Spot::Middle << -20;
        QTest::newRow("Up at the top stays") << 2 << Spot::Top << int(Qt::Key_Up) << none << 2 << Spot::Top << 0;
    }

    void keysInThePageBox()
    {
        QFETCH(int, page);
        QFETCH(Spot, spot);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, expectedPage);
        QFETCH(Spot, expectedSpot);
        QFETCH(int, expectedShift);

        showPreview();
        chooseZoom(7);   // 100 %: the page is taller than the area
        // Leaves room for the 200 pixel steps: from either end they must stop short of the other
        // one, or a clamped bar would hide a wrong step size.
        QVERIFY(vertical()->maximum() > 400);
        // The page comes before the scroll position, so that whatever the page change does to the
        // bar cannot undo the chosen start.
        window->ppViewer1->gotoPage(page);
        const int start = spot == Spot::Top ? 0 : vertical()->maximum();
        vertical()->setValue(start);

        QTest::keyClick(window->NumEdit1, Qt::Key(key), modifiers);

        QCOMPARE(window->ppViewer1->currentPage(), expectedPage);
        QCOMPARE(window->NumEdit1->value(), double(expectedPage));
        // The maximum is read again after the key, since the bar may now belong to another page. A
        // Middle result is measured from the position before the key: Down from the top gives 0 +
        // 20.
        const int expected = expectedSpot == Spot::Top      ? 0
                             : expectedSpot == Spot::Bottom ? vertical()->maximum()
                                                            : start + expectedShift;
        QCOMPARE(vertical()->value(), expected);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->NumEdit1));
    }

    void sidewaysKeysMoveTheHorizontalBar()
    {
        showPreview();
        chooseZoom(8);   // 150 %: wider than the area
        // Two steps of 20 need this much travel; with less, the bar would stop at its end and the
        // 40 below could not be reached.
        QVERIFY(horizontal()->maximum() > 40);
        QTest::keyClick(window->NumEdit1, Qt::Key_Right);
        QTest::keyClick(window->NumEdit1, Qt::Key_Right);
        QCOMPARE(horizontal()->value(), 40);
        QTest::keyClick(window->NumEdit1, Qt::Key_Left);
        QCOMPARE(horizontal()->value(), 20);
        // The sideways keys must leave the vertical position alone.
        QCOMPARE(vertical()->value(), 0);
    }

    void typingAPageNumberGoesThere_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("4 shows page 4") << 1 << "4" << 4;
        // Starts away from the last page, so that the jump to page 5 is a real move.
        QTest::newRow("a page beyond the last shows the last") << 2 << "9" << 5;
        // Here the page does not change, yet the box must still be put back from 12 to 5.
        QTest::newRow("beyond the last while on the last") << 5 << "12" << 5;
        QTest::newRow("0 shows the first") << 3 << "0" << 1;
    }

    void typingAPageNumberGoesThere()
    {
        QFETCH(int, from);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        showPreview();
        window->ppViewer1->gotoPage(from);
        // With the old number selected the typed digits replace it; otherwise a 4 could join the 1
        // already there.
        window->NumEdit1->selectAll();
        // The spy listens from before the typing, so the single beep expected at the end also
        // proves that the digits were accepted without one.
        QSignalSpy beeps(window->NumEdit1, &kalvo::controls::TNumEdit::beeped);

        QTest::keyClicks(window->NumEdit1, typed);
        QCOMPARE(window->ppViewer1->currentPage(), from);   // nothing moves before Enter
        QTest::keyClick(window->NumEdit1, Qt::Key_Return);

        QCOMPARE(window->ppViewer1->currentPage(), expected);
        QCOMPARE(window->NumEdit1->value(), double(expected));
        QCOMPARE(window->L_Status->text(), QStringLiteral("Página %1 de 5").arg(expected));
        QCOMPARE(beeps.size(), 1);   // the box refuses the Enter character itself
    }

    // No Enter is pressed here: moving the focus out of the box with Tab is enough to apply the
    // typed number.
    void leavingThePageBoxGoesToTheTypedPage()
    {
        showPreview();
        window->NumEdit1->selectAll();
        QTest::keyClicks(window->NumEdit1, QStringLiteral("3"));
        QTest::keyClick(window->NumEdit1, Qt::Key_Tab);
        QTRY_COMPARE(window->ppViewer1->currentPage(), 3);
    }

    void pagingButtonsUpdateTheBox()
    {
        showPreview();
        // The steps run in order on one window, each from the page the last one left. From page 1:
        // next to 2, next to 3, last to 5, next again stays on 5, previous to 4, first to 1, and
        // previous stays on 1.
        const struct {
            QToolButton* button;
            int page;
        } steps[] = {
            {window->SpeedButton5, 2}, {window->SpeedButton5, 3}, {window->SpeedButton6, 5}, {window->SpeedButton5, 5},
            {window->SpeedButton4, 4}, {window->SpeedButton3, 1}, {window->SpeedButton4, 1},
        };
        for (const auto& step : steps) {
            QTest::mouseClick(step.button, Qt::LeftButton);
            QCOMPARE(window->ppViewer1->currentPage(), step.page);
            QCOMPARE(window->NumEdit1->value(), double(step.page));
            QCOMPARE(window->L_Status->text(), QStringLiteral("Página %1 de 5").arg(step.page));
        }
        // The buttons leave the focus in the box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->NumEdit1));
    }

    void clickingThePageLeavesTheKeyboardWithTheBox()
    {
        showPreview();
        // A scroll area receives its mouse events on the viewport, and the centre of the page
        // rectangle makes sure that the page is hit and not the space around it.
        QTest::mouseClick(window->ppViewer1->viewport(), Qt::LeftButton, {}, window->ppViewer1->pageRect().center());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->NumEdit1));
        // Sent after the click to show that the keys still steer the viewer.
        QTest::keyClick(window->NumEdit1, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(window->ppViewer1->currentPage(), 5);
    }

    void zoomList_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<PageViewer::ZoomSetting>("setting");
        QTest::addColumn<int>("percent");
        using Z = PageViewer::ZoomSetting;
        // The rows stand in the order of the list, because their position becomes the index that
        // is tested. The percentage is compared for the Percentage entries alone; the 100 of the
        // first two is a filler.
        const struct {
            const char* text;
            Z setting;
            int percent;
        } items[] = {{"Largura da Página", Z::PageWidth, 100}, {"Página Inteira", Z::WholePage, 100},
                     {"Tamanho Normal", Z::Percentage, 100},  {"10%", Z::Percentage, 10},
                     {"25%", Z::Percentage, 25},              {"50%", Z::Percentage, 50},
                     {"75%", Z::Percentage, 75},              {"100%", Z::Percentage, 100},
                     {"150%", Z::Percentage, 150}};
        int index = 0;
        for (const auto& item : items) {
            QTest::newRow(item.text) << index << QString::fromUtf8(item.text) << item.setting << item.percent;
            ++index;
        }
    }

    void zoomList()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(PageViewer::ZoomSetting, setting);
        QFETCH(int, percent);
        showPreview();
        QCOMPARE(window->AdrockComboBox1->count(), 9);
        QCOMPARE(window->AdrockComboBox1->itemText(index), text);
        // Entry 0 is approached from entry 1 and the others from entry 0.
        chooseZoom(index == 0 ? 1 : 0);   // start elsewhere, so that the choice changes something
        // Puts the focus on the list after the preliminary choice, so that finding it in the page
        // box at the end is the work of the choice under test.
        window->AdrockComboBox1->setFocus();

        chooseZoom(index);
        QCOMPARE(window->ppViewer1->zoomSetting(), setting);
        if (setting == PageViewer::ZoomSetting::Percentage) QCOMPARE(window->ppViewer1->zoomPercentage(), percent);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->NumEdit1));
    }

    void normalSizeIsOneHundredPercent()
    {
        showPreview();
        chooseZoom(2);
        const QRect normal = window->ppViewer1->pageRect();
        chooseZoom(0);
        // Shows that page width really gave another size in between, so the equality below cannot
        // come from a zoom that never changed.
        QVERIFY(window->ppViewer1->pageRect().size() != normal.size());
        chooseZoom(7);
        // Compares position as well as size: entries 2 and 7 must lay the page out identically.
        QCOMPARE(window->ppViewer1->pageRect(), normal);
    }

    void printingHandsTheShownPagesToThePrinter()
    {
        showPreview();
        const Document* printed = nullptr;
        int printedPages = 0;
        // While it lives, the script stands in for the printer. It records the address of the
        // document it is given, so the comparisons below ask for the very object on show, not for
        // an equal one.
        PrintScript script([&](const Document& doc) {
            printed = &doc;
            printedPages = doc.pageCount();
            return true;
        });
        QTest::keyClick(window->NumEdit1, Qt::Key_P, Qt::ControlModifier);   // Imprime1
        QCOMPARE(printed, window->document());
        QCOMPARE(printedPages, 5);

        // Cleared so that the check of the button cannot pass on the pointer left by the shortcut.
        printed = nullptr;
        QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
        QCOMPARE(printed, window->document());
        // Printing twice used the existing document: the count is still that of the showing.
        QCOMPARE(window->renderCount(), 1);
    }

    void aFailingPrinterReachesTheErrorHandler()
    {
        showPreview();
        ErrorCatcher errors;
        // The return type is spelled out because a body that only throws would otherwise be
        // deduced as returning void.
        PrintScript script([](const Document&) -> bool { throw kalvo::Error(QStringLiteral("Impressora desligada.")); });
        QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
        // Comparing the whole list asks for exactly one message, with the text of the error
        // unchanged.
        QCOMPARE(errors.messages, QStringList{QStringLiteral("Impressora desligada.")});
        QVERIFY(window->isVisible());
    }

    void savingAPdf()
    {
        showPreview();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QString asked;
        // Replaces the file dialog, which would wait for a user. It returns a name without a
        // suffix and notes its parent, which must be the preview window itself.
        TF_Preview::pdfFileChooser = [&](QWidget* parent) {
            asked = parent ? parent->objectName() : QString();
            return folder.filePath(QStringLiteral("listagem"));
        };
        QTest::mouseClick(window->B_SalvaPdf, Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("F_Preview"));
        QFile pdf(folder.filePath(QStringLiteral("listagem.pdf")));   // the default suffix was added
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // These five bytes open every PDF file; the size below rules out a file with little more
        // than its header.
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QVERIFY(pdf.size() > 1000);
    }

    void cancellingThePdfChooserWritesNothing()
    {
        showPreview();
        QTemporaryDir folder;
        // An empty path is how the chooser says that the user cancelled.
        TF_Preview::pdfFileChooser = [](QWidget*) { return QString(); };
        QTest::mouseClick(window->B_SalvaPdf, Qt::LeftButton);
        QVERIFY(QDir(folder.path()).isEmpty());
        // The suffix is recognised whatever its case, so a.PDF stays as it is, while a bare name
        // gets .pdf in lower case.
        QCOMPARE(kalvo::framework::pdfPathWithSuffix(QStringLiteral("/tmp/a.PDF")), QStringLiteral("/tmp/a.PDF"));
        QCOMPARE(kalvo::framework::pdfPathWithSuffix(QStringLiteral("/tmp/a")), QStringLiteral("/tmp/a.pdf"));
    }

    void aReportThatFailsToRenderReachesTheErrorHandler()
    {
        // Built before the window is shown, because the error comes out of the showing and not out
        // of a call the test could wrap.
        ErrorCatcher errors;
        ListingFixture broken(QStringLiteral("CAMPO_INEXISTENTE"));
        // A window of its own, since showPreview would give it the good listing. It is declared
        // after the fixture and so goes before the report it points to.
        TF_Preview preview;
        preview.setReport(&broken.report);
        preview.show();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QTRY_COMPARE(errors.messages.size(), 1);
        QVERIFY(errors.messages.first().contains(QStringLiteral("CAMPO_INEXISTENTE")));
        // A failed rendering leaves no trace of success: the flag stays down, there is no
        // document, and the attempt is not counted.
        QVERIFY(!preview.Executed);
        QVERIFY(preview.document() == nullptr);
        QCOMPARE(preview.renderCount(), 0);
    }

    void executeShowsTheWindowModallyUntilItIsClosed()
    {
        ListingFixture fixture;
        TF_Preview preview;
        bool closedByEsc = false;
        // Has to be in place before Execute, which does not return until the window closes; the
        // checks run from inside that wait.
        kalvo::test::OnNextModal act([&](QWidget& modal) {
            QCOMPARE(&modal, static_cast<QWidget*>(&preview));
            QVERIFY(preview.isMaximized());
            QCOMPARE(preview.windowTitle(), QStringLiteral("Visualização"));
            QTRY_COMPARE(preview.renderCount(), 1);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(preview.NumEdit1));
            QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);   // Sair1
            // Read right after the key, while Execute is still running, so it is Escape that must
            // have closed the window.
            closedByEsc = !preview.isVisible();
        });
        preview.Execute(fixture.report);
        // Without this, an Execute that returned without showing a modal window would skip the
        // checks unnoticed.
        QVERIFY(act.ran);
        QVERIFY(closedByEsc);
        // Closing the window does not discard the document.
        QCOMPARE(preview.document()->pageCount(), 5);
    }

    void theWindowLooksFinished_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("factor");   // of the application font
        QTest::newRow("designed size, page width") << QSize(979, 692) << 0 << 1.0;
        QTest::newRow("designed size, whole page") << QSize(979, 692) << 1 << 1.0;
        QTest::newRow("1280x800, page width") << QSize(1280, 800) << 0 << 1.0;
        QTest::newRow("1280x800, 50%") << QSize(1280, 800) << 5 << 1.0;
        // The designed 979x692 grown by the same factor as the font: 1468.5 rounded up to 1469,
        // and 1038.
        QTest::newRow("designed size at 1.5 times the font") << QSize(1469, 1038) << 0 << 1.5;
    }

    void theWindowLooksFinished()
    {
        QFETCH(QSize, size);
        QFETCH(int, zoom);
        QFETCH(double, factor);
        // Must exist before showPreview, so that the window is built and laid out with the larger
        // font.
        const kalvo::test::LargerFont font(factor);
        showPreview(size);
        chooseZoom(zoom);
        kalvo::test::WindowExpectations expected;
        expected.toolBar = false;   // its own 55 px toolbar, not the framework's strip
        expected.names = {QStringLiteral("ToolBar1"),     QStringLiteral("B_Sair"),       QStringLiteral("B_Imprime"),
                          QStringLiteral("B_SalvaPdf"),   QStringLiteral("ToolButton7"),  QStringLiteral("Panel4"),
                          QStringLiteral("Panel2"),       QStringLiteral("Label2"),       QStringLiteral("SpeedButton3"),
                          QStringLiteral("SpeedButton4"), QStringLiteral("NumEdit1"),     QStringLiteral("SpeedButton5"),
                          QStringLiteral("SpeedButton6"), QStringLiteral("Panel3"),       QStringLiteral("Label3"),
                          QStringLiteral("AdrockComboBox1"), QStringLiteral("ppViewer1"), QStringLiteral("Panel1"),
                          QStringLiteral("L_Status"),     QStringLiteral("PopupMenu1"),   QStringLiteral("Imprime1"),
                          QStringLiteral("N1"),           QStringLiteral("Irparapgina1"), QStringLiteral("Zoom1"),
                          QStringLiteral("N3"),           QStringLiteral("Sair1")};
        expected.buttonSizes = {{QStringLiteral("B_Sair"), QSize(65, 50)},      {QStringLiteral("B_Imprime"), QSize(65, 50)},
                                {QStringLiteral("SpeedButton3"), QSize(25, 25)}, {QStringLiteral("SpeedButton4"), QSize(25, 25)},
                                {QStringLiteral("SpeedButton5"), QSize(25, 25)}, {QStringLiteral("SpeedButton6"), QSize(25, 25)},
                                {QStringLiteral("NumEdit1"), QSize(34, 24)},     {QStringLiteral("Panel2"), QSize(155, 49)},
                                {QStringLiteral("Panel3"), QSize(138, 49)},      {QStringLiteral("Panel4"), QSize(543, 50)}};
        // The faults are gathered in one list, so that a single run reports them together, one to
        // a line.
        QStringList problems = kalvo::test::unfinishedParts(*window, expected) + kalvo::test::cutCaptions(*window)
                               + kalvo::test::crampedControls(*window);
        // Across the window, at the design's heights grown with the font.
        if (window->ToolBar1->size() != QSize(size.width(), kalvo::ui::scaled(55))) problems << QStringLiteral("ToolBar1");
        if (window->Panel1->size() != QSize(size.width(), kalvo::ui::scaled(15))) problems << QStringLiteral("Panel1");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(window->AdrockComboBox1->width(), kalvo::ui::scaled(124));
        // Size and zoom in the name keep the five rows from overwriting each other's picture, as
        // in F_Preview_979x692_zoom0.
        QVERIFY(kalvo::test::saveScreenshot(*window, QStringLiteral("F_Preview_%1x%2_zoom%3").arg(size.width()).arg(size.height()).arg(zoom)));
    }
};

KALVO_TEST_SUITE(TestPreview)

} // namespace tst_preview

#include "tst_preview.moc"
