#pragma once
// A report laid out into pages: every element placed at its final position on its page, with its
// final text (data read, memo lines broken, page numbers filled in). The renderers only draw what
// is here, so the preview, the PDF and the printout show the same pages, and tests read them.
//
// A document does not hold its pages: it knows how many there are and has each one laid out when it
// is asked for, keeping only the last few asked for, so a report of thousands of pages costs the
// memory of a handful. Drawing, saving and printing go through the pages one at a time.
#include "report.h"
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QStringList>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace kalvo::report {

enum class PlacedKind { Text, Line, Image, Fill };

struct PlacedItem {
    PlacedKind kind = PlacedKind::Text;
    ElementKind source = ElementKind::Label;   // what the item came from
    QString name;                              // the element's (or, for band fills and frames, the band's)
    QRectF box;                                // millimetres from the page's top-left corner
    QString text;                              // Text: lines separated by '\n'
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;                  // text and line colour; Fill: the fill
    double lineHeight = 0;                     // Text with several lines: millimetres per line
    double lineWidthPt = 0;
    QImage image;
    bool stretch = true;
    bool clip = true;                          // Text: cut at the box (data texts, labels)
};

struct LaidOutPage {
    std::vector<PlacedItem> items;
};

// Where a document's pages come from. `layOut` may be called for any page, in any order, any number
// of times, and gives the same page each time.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    virtual LaidOutPage layOut(int index) const = 0;
    // Pages `first` to `last` (both within the document) one after the other, each handed to `page`
    // and valid only during that call. By default each page is laid out on its own.
    using PageVisitor = std::function<void(int index, const LaidOutPage& page)>;
    virtual void layOutInOrder(int first, int last, const PageVisitor& page) const;
};

// Copies share their page source and what was laid out so far. Not for use from two threads at once:
// asking for a page changes the kept pages.
class Document {
public:
    static constexpr int cachedPages = 4;

    Document() = default;   // no pages
    // Pages laid out already, held whole: for small documents put together by hand.
    Document(QPageLayout page, std::vector<LaidOutPage> pages);
    // Pages laid out by `source` when asked for.
    Document(QPageLayout page, std::shared_ptr<const PageSource> source);

    QString title;
    QPageLayout page;            // size and orientation; the margins are already in the positions
    QDateTime printedAt;

    int pageCount() const;
    QSizeF pageSizeMm() const;   // of the oriented page
    // Page `index` (from 0; std::out_of_range outside the document). The page, and the items `find`
    // and `findAll` point to, stay valid while fewer than `cachedPages` other pages have been asked
    // for after it: copy what must be kept longer.
    const LaidOutPage& pageAt(int index) const;
    // Every text of a page, top to bottom then left to right, one entry per item.
    QStringList texts(int pageIndex) const;
    // The first item of a page with this name, or nullptr.
    const PlacedItem* find(int pageIndex, const QString& name) const;
    std::vector<const PlacedItem*> findAll(int pageIndex, const QString& name) const;
    // Hands `page` the pages `first` to `last` (from 0, clamped to the document) in order, laid out
    // in one run and none kept: how a whole document is drawn, saved or printed.
    void forEachPage(const PageSource::PageVisitor& page, int first = 0,
                     int last = std::numeric_limits<int>::max()) const;
    // How many laid-out pages are kept now (at most `cachedPages`).
    int cachedPageCount() const { return static_cast<int>(cache_.size()); }

private:
    struct Kept {
        int index;
        std::shared_ptr<const LaidOutPage> page;
    };

    std::shared_ptr<const PageSource> source_;
    mutable std::deque<Kept> cache_;   // most recently asked for first
};

} // namespace kalvo::report
