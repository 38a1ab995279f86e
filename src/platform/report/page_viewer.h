#pragma once
// Shows one page of a laid-out document at a time, on a dark background with 30 px of dead space
// around the paper, scrolled by the area's own scroll bars. Pages are drawn into images only when
// shown, at the current zoom, and only the current page and the two last seen before it are kept,
// so a long report costs the memory of three pages whatever its length. User-interface thread only.
#include "layout.h"
#include <QAbstractScrollArea>
#include <QImage>
#include <deque>
#include <memory>

namespace kalvo::report {

class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    static constexpr int deadSpace = 30;        // pixels around the page
    static constexpr int lineStep = 20;         // pixels per scroll-bar line
    static constexpr int maxCachedPages = 3;    // the current page and two others

    explicit PageViewer(QWidget* parent = nullptr);
    ~PageViewer() override;

    // The viewer keeps the document (and so needs its report while it shows pages); it shows its
    // first page. An empty document shows no page.
    void setDocument(Document document);
    void clearDocument();
    const Document* document() const { return document_.get(); }
    int pageCount() const { return document_ ? document_->pageCount() : 0; }

    // 1-based; 0 while there is no page to show.
    int currentPage() const { return currentPage_; }
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Clamped to 1..pageCount: a page beyond the last shows the last.
    void gotoPage(int page);

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    // Switches to the percentage setting.
    void setZoomPercentage(int percent);
    // Logical pixels per millimetre the page is drawn at now.
    double pixelsPerMm() const;
    // The page's place in viewport coordinates (scrolling applied); empty without a page.
    QRect pageRect() const;

    QString statusText() const { return status_; }
    int cachedPageCount() const { return static_cast<int>(cache_.size()); }

Q_SIGNALS:
    void pageChanged(int page);
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

private:
    struct CachedPage {
        int index;
        QImage image;
    };

    QSizeF pageSizeMm() const;
    QSize pagePixelSize() const;
    const QImage& pageImage(int index);
    void dropCacheIfRescaled();
    void updateScrollBars();
    void updateStatus();

    std::unique_ptr<Document> document_;
    int currentPage_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
    std::deque<CachedPage> cache_;   // most recently shown first
    double cacheScale_ = 0;
};

} // namespace kalvo::report
