/*
 * Shows a document page by page in a scroll area and turns page changes into signals. Scale and
 * page position are not stored but worked out from the zoom setting, the widget's size and the
 * scroll bars whenever they are needed, so painting follows a resize or scroll by itself. Page
 * numbers are 1-based here, with 0 for no page, while the document and the image cache count from
 * 0. What changes the page's size or presence must also call updateScrollBars, since the ranges
 * are stored in the bars.
 */
#include "page_viewer.h"
#include "render.h"
#include "units.h"
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <exception>

namespace kalvo::report {

namespace {
// Below this the page would vanish in a tiny window; the page then simply scrolls.
constexpr double smallestPixelsPerMm = 0.05;
constexpr int shadowOffset = 3;
}

PageViewer::PageViewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(lineStep);
    verticalScrollBar()->setSingleStep(lineStep);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    updateScrollBars();
}

PageViewer::~PageViewer() = default;

// The cache is keyed by page index alone, so images of the old document must go first. Setting the
// page to 0 makes gotoPage(1) see a change and emit pageChanged even when page 1 was already
// showing.
void PageViewer::setDocument(Document document)
{
    document_ = std::make_unique<Document>(std::move(document));
    cache_.clear();
    currentPage_ = 0;
    horizontalScrollBar()->setValue(0);
    gotoPage(1);
    updateScrollBars();
    updateStatus();
    viewport()->update();
}

// The document goes first: with it gone pageCount() is 0, which is what lets gotoPage settle on 0.
void PageViewer::clearDocument()
{
    document_.reset();
    cache_.clear();
    gotoPage(0);
    updateScrollBars();
    updateStatus();
    viewport()->update();
}

void PageViewer::firstPage() { gotoPage(1); }
void PageViewer::priorPage() { gotoPage(currentPage_ - 1); }
void PageViewer::nextPage() { gotoPage(currentPage_ + 1); }
void PageViewer::lastPage() { gotoPage(pageCount()); }
void PageViewer::gotoPage(int page)
{
    // The zero case stands apart because std::clamp needs its lower bound not to exceed the upper
    // one.
    const int shown = pageCount() == 0 ? 0 : std::clamp(page, 1, pageCount());
    if (shown == currentPage_) return;
    currentPage_ = shown;
    // Another page is read from its top, as a reader turning the sheet would.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    Q_EMIT pageChanged(currentPage_);
    updateStatus();
}

void PageViewer::updateStatus()
{
    QString text;
    if (document_)
        text = pageCount() == 0 ? tr("Nenhuma página") : tr("Página %1 de %2").arg(currentPage_).arg(pageCount());
    // Repeated calls are harmless: listeners hear only of a text that differs from the last.
    if (text == status_) return;
    status_ = text;
    Q_EMIT statusChanged(status_);
}

void PageViewer::setZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    dropCacheIfRescaled();
    updateScrollBars();
    viewport()->update();
}

void PageViewer::setZoomPercentage(int percent)
{
    zoomPercentage_ = std::max(1, percent);
    setZoomSetting(ZoomSetting::Percentage);
}

QSizeF PageViewer::pageSizeMm() const
{
    // Before a document arrives the fitting settings still need a shape: an A4 sheet.
    return document_ ? document_->pageSizeMm() : QSizeF(210, 297);
}

// Percentage scales the nominal size; the other settings fit the paper plus its dead space into
// the widget.
double PageViewer::pixelsPerMm() const
{
    const QSizeF page = pageSizeMm();
    if (zoomSetting_ == ZoomSetting::Percentage) return mmToPx(1.0) * zoomPercentage_ / 100.0;

    // Fitting is measured against the area without scroll bars, deciding once whether the vertical
    // bar will be needed; measuring the viewport itself would let the bar appear and vanish in turn.
    const QSize room = maximumViewportSize();
    const double width = room.width() - 2 * deadSpace;
    const double height = room.height() - 2 * deadSpace;
    double scale = 0;
    if (zoomSetting_ == ZoomSetting::WholePage) {
        scale = std::min(width / page.width(), height / page.height());
    } else {
        scale = width / page.width();
        if (page.height() * scale > height) {
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
            // The bar takes its width from the page. For an A4 sheet in a room of 900 x 700, the
            // width left is 840 and the scale 4; the page would be 1188 high against 640, so with
            // a 20 px bar the scale becomes 820 / 210, about 3.9.
            scale = (width - bar) / page.width();
        }
    }
    return std::max(scale, smallestPixelsPerMm);
}

QSize PageViewer::pagePixelSize() const
{
    const QSizeF page = pageSizeMm();
    const double scale = pixelsPerMm();
    return {std::max(1, qRound(page.width() * scale)), std::max(1, qRound(page.height() * scale))};
}

QRect PageViewer::pageRect() const
{
    if (currentPage_ == 0) return {};
    const QSize page = pagePixelSize();
    const QSize area = viewport()->size();
    // A page narrower than the area stands in the middle; a wider one scrolls.
    const int x = page.width() + 2 * deadSpace <= area.width() ? (area.width() - page.width()) / 2
                                                                : deadSpace - horizontalScrollBar()->value();
    // Vertically the page is not centred: it starts below the dead space however tall the area is.
    const int y = deadSpace - verticalScrollBar()->value();
    return {QPoint(x, y), page};
}

void PageViewer::updateScrollBars()
{
    // The dead space counts as content, so scrolling to the end shows the margin beyond the paper
    // too.
    const QSize content = pagePixelSize() + QSize(2 * deadSpace, 2 * deadSpace);
    const QSize area = viewport()->size();
    const bool showing = currentPage_ > 0;
    horizontalScrollBar()->setRange(0, showing ? std::max(0, content.width() - area.width()) : 0);
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, showing ? std::max(0, content.height() - area.height()) : 0);
    verticalScrollBar()->setPageStep(area.height());
}

void PageViewer::dropCacheIfRescaled()
{
    // The device pixel ratio is part of the scale, so a move to a screen of another density also
    // makes the images stale.
    const double scale = pixelsPerMm() * devicePixelRatioF();
    if (scale == cacheScale_) return;
    cache_.clear();
    cacheScale_ = scale;
}

// The reference points into the cache and holds only until the cache next changes. The page asked
// for always ends up in front, so the trimming below drops the one shown longest ago.
const QImage& PageViewer::pageImage(int index)
{
    dropCacheIfRescaled();
    const auto hit = std::find_if(cache_.begin(), cache_.end(), [index](const CachedPage& p) { return p.index == index; });
    if (hit != cache_.end()) {
        // Moves the hit to the front and shifts those before it back by one: pages 4, 7, 2 become
        // 2, 4, 7 when 2 is asked for.
        std::rotate(cache_.begin(), hit, hit + 1);
        return cache_.front().image;
    }
    const double ratio = devicePixelRatioF();
    QImage image = renderPageImage(*document_, index, pixelsPerMm() * ratio);
    // The image has device pixels; with the ratio set it is drawn at its logical size, matching
    // pageRect.
    image.setDevicePixelRatio(ratio);
    cache_.push_front(CachedPage{index, std::move(image)});
    if (cache_.size() > static_cast<std::size_t>(maxCachedPages)) cache_.pop_back();
    return cache_.front().image;
}

void PageViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect page = pageRect();
    if (page.isEmpty()) return;

    const QColor shadow = palette().color(QPalette::Shadow);
    painter.fillRect(page.translated(shadowOffset, shadowOffset), shadow);
    // Painting cannot report to anyone: a page that fails to draw shows its error on the paper.
    try {
        painter.drawImage(page.topLeft(), pageImage(currentPage_ - 1));
    } catch (const std::exception& error) {
        painter.fillRect(page, Qt::white);
        painter.setPen(Qt::darkRed);
        painter.drawText(page.adjusted(10, 10, -10, -10), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                         QString::fromUtf8(error.what()));
    }
    painter.setPen(shadow);
    // The outline lies just outside the paper, so it covers none of the page's own pixels.
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
}

void PageViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PageViewer::scrollContentsBy(int, int)
{
    // pageRect reads the scroll bars afresh, so a repaint is all that scrolling needs.
    viewport()->update();
}

void PageViewer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        status_.clear();   // the same page in another language is a new text
        updateStatus();
    }
    QAbstractScrollArea::changeEvent(event);
}

} // namespace kalvo::report
