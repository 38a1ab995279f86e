#pragma once
// A report laid out into pages: every element placed at its final position on its page, with its
// final text (data read, memo lines broken, page numbers filled in). The renderers only draw what
// is here, so the preview, the PDF and the printout show the same pages, and tests read them.
#include "report.h"
#include <QDateTime>
#include <QPageLayout>
#include <QStringList>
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

class Document {
public:
    QString title;
    QPageLayout page;            // size and orientation; the margins are already in the positions
    QDateTime printedAt;
    std::vector<LaidOutPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    QSizeF pageSizeMm() const;   // of the oriented page
    // Every text of a page, top to bottom then left to right, one entry per item.
    QStringList texts(int pageIndex) const;
    // The first item of a page with this name, or nullptr.
    const PlacedItem* find(int pageIndex, const QString& name) const;
    std::vector<const PlacedItem*> findAll(int pageIndex, const QString& name) const;
};

// Lays out the report: runs its beforePrint, reads its dataset without moving the dataset's cursor
// (fetching what is still unread) and places the bands page by page. A field the dataset does not
// have throws kalvo::Error naming it.
Document layoutReport(Report& report, const QDateTime& printedAt = QDateTime::currentDateTime());

} // namespace kalvo::report
