// The page viewer: one page at a time, paging clamped to the document, the three zoom settings and
// the scroll ranges they give, the paper on its dark background, and the bounded page cache.
#include "report/page_viewer.h"
#include "report/units.h"
#include "suite_main.h"
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_page_viewer {

using namespace kalvo::report;

namespace {

// An A4 portrait document whose pages each carry a large block of text naming them.
Document pagesDocument(int count, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    // A count of 0 leaves the list empty, which gives a document without pages.
    std::vector<LaidOutPage> pages;
    for (int i = 0; i < count; ++i) {
        PlacedItem block;
        block.kind = PlacedKind::Fill;
        // In millimetres: the block covers 20 to 120 across and 20 to 70 down, and the text lies
        // below it from 80 to 90. thePaperLiesOnTheDarkBackground picks its pixels by these
        // numbers.
        block.box = QRectF(20, 20, 100, 50);
        block.color = Qt::black;
        PlacedItem name;
        name.kind = PlacedKind::Text;
        name.name = QStringLiteral("Pagina");
        name.text = QStringLiteral("page %1").arg(i + 1);
        name.box = QRectF(20, 80, 100, 10);
        pages.push_back(LaidOutPage{{block, name}});
    }
    return Document(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF()), std::move(pages));
}

} // namespace

// Each test builds its own viewer through showViewer, so page, zoom and cache start afresh.
class TestPageViewer : public QObject {
    Q_OBJECT

    std::unique_ptr<PageViewer> viewer;

    // Sizes the viewer and gives it the document before showing it, then waits for the window to
    // be exposed, because scroll ranges and grabbed pixels depend on the final layout.
    void showViewer(Document doc, QSize size = QSize(600, 500))
    {
        viewer = std::make_unique<PageViewer>();
        viewer->resize(size);
        viewer->setDocument(std::move(doc));
        viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after a failure, so no
    // widget outlives its test.
    void cleanup() { viewer.reset(); }

    void pagingIsClampedToTheDocument_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("expected");
        // The number travels inside the move's text. All rows run on a document of 12 pages, so 13
        // is the first page beyond the end.
        QTest::newRow("a page within") << 1 << "goto 7" << 7;
        QTest::newRow("a page beyond the last shows the last") << 3 << "goto 13" << 12;
        QTest::newRow("page 0 shows the first") << 5 << "goto 0" << 1;
        QTest::newRow("a negative page shows the first") << 5 << "goto -4" << 1;
        QTest::newRow("next") << 4 << "next" << 5;
        QTest::newRow("next on the last stays") << 12 << "next" << 12;
        QTest::newRow("prior") << 4 << "prior" << 3;
        QTest::newRow("prior on the first stays") << 1 << "prior" << 1;
        QTest::newRow("first") << 9 << "first" << 1;
        QTest::newRow("last") << 2 << "last" << 12;
    }

    void pagingIsClampedToTheDocument()
    {
        QFETCH(int, from);
        QFETCH(QString, move);
        QFETCH(int, expected);
        showViewer(pagesDocument(12));
        // Reaches the starting page before the spies exist, so this move does not count among the
        // signals checked below.
        viewer->gotoPage(from);
        QCOMPARE(viewer->currentPage(), from);

        QSignalSpy pages(viewer.get(), &PageViewer::pageChanged);
        QSignalSpy status(viewer.get(), &PageViewer::statusChanged);
        // mid(5) cuts off "goto " and leaves the number with its sign, so "goto -4" asks for page
        // -4.
        if (move.startsWith(QLatin1String("goto "))) viewer->gotoPage(move.mid(5).toInt());
        else if (move == QLatin1String("next")) viewer->nextPage();
        else if (move == QLatin1String("prior")) viewer->priorPage();
        else if (move == QLatin1String("first")) viewer->firstPage();
        else viewer->lastPage();

        QCOMPARE(viewer->currentPage(), expected);
        QCOMPARE(viewer->statusText(), QStringLiteral("Página %1 de 12").arg(expected));
        // Signals only for a real change of page.
        const bool moved = expected != from;
        // On a clamped move that ends where it began, such as next on page 12, no pageChanged may
        // arrive at all.
        QCOMPARE(pages.isEmpty(), !moved);
        if (moved) {
            QCOMPARE(pages.last().at(0).toInt(), expected);
            QCOMPARE(status.last().at(0).toString(), viewer->statusText());
        }
    }

    void anotherPageIsShownFromItsTop()
    {
        showViewer(pagesDocument(3));
        // At full size the page is taller than the 500 pixel window, which gives the vertical bar
        // something to scroll.
        viewer->setZoomPercentage(100);
        QScrollBar* vertical = viewer->verticalScrollBar();
        vertical->setValue(vertical->maximum());
        // Guards the checks that follow: with a range of 0 they would hold whatever the viewer
        // did.
        QVERIFY(vertical->value() > 0);

        viewer->gotoPage(1);   // the same page: where the reader is stays
        QCOMPARE(vertical->value(), vertical->maximum());
        viewer->nextPage();
        QCOMPARE(vertical->value(), 0);
    }

    void aNewDocumentStartsOnItsFirstPage()
    {
        showViewer(pagesDocument(5));
        // Page 5 does not exist in the next document, so keeping the old number would point past
        // its end.
        viewer->lastPage();
        QSignalSpy pages(viewer.get(), &PageViewer::pageChanged);
        viewer->setDocument(pagesDocument(2));
        QCOMPARE(viewer->currentPage(), 1);
        // One signal for the whole change: the viewer must not announce a clamped page 2 on its
        // way to page 1.
        QCOMPARE(pages.size(), 1);
        QCOMPARE(viewer->statusText(), QStringLiteral("Página 1 de 2"));
    }

    void aDocumentWithoutPagesShowsNoPage()
    {
        // A document with no pages is not the same as no document. The first gives page 0 and a
        // text that says so; after clearDocument the text is empty and the pointer null.
        showViewer(pagesDocument(0));
        QCOMPARE(viewer->currentPage(), 0);
        QCOMPARE(viewer->statusText(), QStringLiteral("Nenhuma página"));
        viewer->nextPage();
        // The clamp to 1 and the page count has no valid range here, so the page must stay at 0.
        viewer->gotoPage(3);
        QCOMPARE(viewer->currentPage(), 0);
        QVERIFY(viewer->pageRect().isEmpty());
        QCOMPARE(viewer->verticalScrollBar()->maximum(), 0);
        const QImage shot = viewer->grab().toImage();
        // The middle of the window would show paper if a page were drawn; it has to be plain
        // background.
        QCOMPARE(shot.pixel(shot.width() / 2, shot.height() / 2), viewer->palette().color(QPalette::Dark).rgb());

        viewer->clearDocument();
        QCOMPARE(viewer->statusText(), QString());
        QVERIFY(viewer->document() == nullptr);
    }

    void pageWidthFillsTheWidthLessTheDeadSpace()
    {
        showViewer(pagesDocument(2));
        // Page width is the setting a new viewer has; nothing was chosen before this line.
        QCOMPARE(viewer->zoomSetting(), PageViewer::ZoomSetting::PageWidth);
        const QRect page = viewer->pageRect();
        // Portrait A4 is taller than the area: the vertical bar shows and the page fits beside it.
        QVERIFY(viewer->verticalScrollBar()->isVisible());
        QVERIFY(!viewer->horizontalScrollBar()->isVisible());
        // One pixel of play allows for rounding the scaled page to whole pixels.
        QVERIFY(std::abs(page.width() - (viewer->viewport()->width() - 2 * PageViewer::deadSpace)) <= 1);
        QCOMPARE(page.top(), PageViewer::deadSpace);
        // The range is what does not fit: a page 800 high in a viewport of 500 gives 300 plus the
        // two dead spaces.
        QCOMPARE(viewer->verticalScrollBar()->maximum(),
                 page.height() + 2 * PageViewer::deadSpace - viewer->viewport()->height());
        QCOMPARE(viewer->verticalScrollBar()->singleStep(), PageViewer::lineStep);

        // Follows the window: wider area, wider page.
        viewer->resize(800, 500);
        // Retries while events are processed, since the new layout need not be ready as soon as
        // resize returns.
        QTRY_VERIFY(std::abs(viewer->pageRect().width() - (viewer->viewport()->width() - 2 * PageViewer::deadSpace)) <= 1);
    }

    void wholePageFitsTheArea_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QSize>("area");
        // The two rows are limited by different sides. Portrait 210 x 297 in 600 x 500 runs out of
        // height first, landscape 297 x 210 in 400 x 700 out of width.
        QTest::newRow("portrait in a wide area") << QPageLayout::Portrait << QSize(600, 500);
        QTest::newRow("landscape in a tall area") << QPageLayout::Landscape << QSize(400, 700);
    }

    void wholePageFitsTheArea()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QSize, area);
        showViewer(pagesDocument(2, orientation), area);
        viewer->setZoomSetting(PageViewer::ZoomSetting::WholePage);
        const QRect page = viewer->pageRect();
        // The viewport less the dead space on all four sides, the largest rectangle the page may
        // take.
        const QRect room = viewer->viewport()->rect().adjusted(PageViewer::deadSpace, PageViewer::deadSpace,
                                                               -PageViewer::deadSpace, -PageViewer::deadSpace);
        QVERIFY2(room.contains(page), qPrintable(QStringLiteral("%1x%2").arg(page.width()).arg(page.height())));
        // One side touches the dead space; the page keeps its shape.
        QVERIFY(std::abs(page.width() - room.width()) <= 1 || std::abs(page.height() - room.height()) <= 1);
        const QSizeF mm = viewer->document()->pageSizeMm();
        // Whole pixels shift the ratio slightly. For portrait A4 it is 210 / 297, about 0.707, and
        // the 0.01 of tolerance absorbs the rounding.
        QVERIFY(std::abs(page.width() / double(page.height()) - mm.width() / mm.height()) < 0.01);
        // A page that fits with its dead space leaves nothing to scroll in either direction.
        QCOMPARE(viewer->verticalScrollBar()->maximum(), 0);
        QCOMPARE(viewer->horizontalScrollBar()->maximum(), 0);
    }

    void percentagesDrawAtScreenSize_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("10") << 10;
        QTest::newRow("100") << 100;
        QTest::newRow("150") << 150;
    }

    void percentagesDrawAtScreenSize()
    {
        QFETCH(int, percent);
        showViewer(pagesDocument(2));
        viewer->setZoomPercentage(percent);
        QCOMPARE(viewer->zoomSetting(), PageViewer::ZoomSetting::Percentage);
        // Scales first and rounds once. Rounding the full-size page before applying the percentage
        // could end a pixel away from the viewer's result.
        const QSize expected(qRound(mmToPx(210) * percent / 100), qRound(mmToPx(297) * percent / 100));
        QCOMPARE(viewer->pageRect().size(), expected);
        const QSize content = expected + QSize(2 * PageViewer::deadSpace, 2 * PageViewer::deadSpace);
        // The dead space counts on both sides. Content smaller than the viewport gives 0, not a
        // negative range.
        QCOMPARE(viewer->horizontalScrollBar()->maximum(), std::max(0, content.width() - viewer->viewport()->width()));
        QCOMPARE(viewer->verticalScrollBar()->maximum(), std::max(0, content.height() - viewer->viewport()->height()));
        // Which branch runs depends on the row: at 10 percent the page is far narrower than the
        // window, while larger percentages can outgrow it.
        if (content.width() <= viewer->viewport()->width()) {
            // Narrower than the area: in the middle.
            QVERIFY(std::abs(viewer->pageRect().center().x() - viewer->viewport()->rect().center().x()) <= 1);
        } else {
            viewer->horizontalScrollBar()->setValue(25);
            // pageRect is in viewport coordinates, so scrolling right by 25 moves the paper's left
            // edge 25 to the left of its resting place.
            QCOMPARE(viewer->pageRect().left(), PageViewer::deadSpace - 25);
        }
    }

    void thePaperLiesOnTheDarkBackground()
    {
        showViewer(pagesDocument(2));
        // Half size leaves background to both sides of the paper, which the samples left of it
        // need.
        viewer->setZoomPercentage(50);
        const QRect page = viewer->pageRect();
        // Grabs the viewport and not the whole viewer, so that pixels of the image and coordinates
        // of pageRect share an origin. This takes one image pixel per widget pixel, a device pixel
        // ratio of 1.
        const QImage shot = viewer->viewport()->grab().toImage();
        const QColor background = viewer->palette().color(QPalette::Dark);
        QCOMPARE(shot.pixel(5, 5), background.rgb());
        QCOMPARE(shot.pixel(page.left() - 10, page.center().y()), background.rgb());
        // Blank paper, and the page's black block 20 mm from its corner.
        QCOMPARE(shot.pixel(page.right() - 10, page.top() + qRound(150 * viewer->pixelsPerMm())), QColor(Qt::white).rgb());
        const double perMm = viewer->pixelsPerMm();
        // 40 mm in both directions is inside the block, which starts at 20 and reaches 120 across
        // and 70 down. The blank sample above, at 150 mm down, lies below both block and text.
        QCOMPARE(shot.pixel(page.left() + qRound(40 * perMm), page.top() + qRound(40 * perMm)), QColor(Qt::black).rgb());
        // The thin border just outside the paper.
        QCOMPARE(shot.pixel(page.left() - 1, page.center().y()), viewer->palette().color(QPalette::Shadow).rgb());
    }

    void theWheelScrollsThePage()
    {
        showViewer(pagesDocument(2));
        // An angle of -120 is one notch of an ordinary wheel, turned to scroll down. The event
        // goes to the viewport, where a scroll area receives its wheel events.
        QWheelEvent down(QPointF(100, 100), viewer->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer->viewport(), &down);
        QVERIFY(viewer->verticalScrollBar()->value() > 0);
        // The wheel moves within the page and does not turn it.
        QCOMPARE(viewer->currentPage(), 1);
    }

    void theCacheStaysWithinItsBound()
    {
        // The document needs at least as many pages as the cache may hold, or the count could not
        // reach the bound checked after the loop.
        showViewer(pagesDocument(9));
        for (int page = 1; page <= 9; ++page) {
            viewer->gotoPage(page);
            // repaint draws at once, while update would wait for the event loop and the count
            // could be read before the page was drawn.
            viewer->repaint();
            QVERIFY(viewer->cachedPageCount() >= 1);
            QVERIFY2(viewer->cachedPageCount() <= PageViewer::maxCachedPages,
                     qPrintable(QString::number(viewer->cachedPageCount())));
        }
        // The cache fills up to its bound and stays full, which shows that it keeps earlier pages
        // and not just the current one.
        QCOMPARE(viewer->cachedPageCount(), PageViewer::maxCachedPages);

        // Another scale: the kept images are of no use any more.
        viewer->setZoomSetting(PageViewer::ZoomSetting::WholePage);
        // Read before any repaint: the change of zoom itself empties the cache.
        QCOMPARE(viewer->cachedPageCount(), 0);
        viewer->repaint();
        QCOMPARE(viewer->cachedPageCount(), 1);
        // The same scale again keeps them.
        viewer->setZoomSetting(PageViewer::ZoomSetting::WholePage);
        // Read without a repaint in between, so the one image counted is the one from before the
        // call.
        QCOMPARE(viewer->cachedPageCount(), 1);
    }
};

KALVO_TEST_SUITE(TestPageViewer)

} // namespace tst_page_viewer

#include "tst_page_viewer.moc"
