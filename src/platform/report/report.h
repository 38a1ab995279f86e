#pragma once
// A band report: the page, four bands and the elements placed on them, all in millimetres. A
// report is a definition only; `layoutReport` (layout.h) turns it into pages, which the renderers
// draw. Definitions are built and changed on the user-interface thread; a laid-out document reads
// its report again for each page it lays out.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kalvo::data {
class Dataset;
}

namespace kalvo::report {

enum class ElementKind {
    Label,      // fixed text
    DataText,   // one field of the current dataset row, clipped to its box
    Memo,       // one field, word-wrapped; stretches its band and flows over pages
    Line,       // horizontal line along the top edge of the box (vertical when the box has no width)
    Image,      // picture, stretched to the box or drawn at its own size
    SystemData, // print date, print date and time, page number or page count
};

enum class SystemDataKind { PrintDate, PrintDateTime, PageNumber, PageCount };

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;
    QRectF box;               // millimetres from the band's top-left corner
    bool visible = true;
    int tag = 0;              // free for the report's own bookkeeping

    QString text;             // label caption; prefix of system data
    QString field;            // data text and memo: the dataset field
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    QColor background;        // invalid: transparent
    double lineWidthPt = 0.75;
    QImage image;
    bool stretch = true;      // image: fill the box (aspect not kept); otherwise natural size at 96 dpi
    SystemDataKind system = SystemDataKind::PageNumber;

    double right() const { return box.right(); }

    // Builders: a zero height takes the height of one line of the font.
    static Element label(QString name, QRectF box, QString text, QFont font,
                         Qt::Alignment alignment = Qt::AlignLeft);
    static Element dataText(QString name, QRectF box, QString field, QFont font,
                            Qt::Alignment alignment = Qt::AlignLeft);
    static Element memo(QString name, QRectF box, QString field, QFont font);
    static Element line(QString name, QRectF box, double widthPt = 0.75);
    static Element picture(QString name, QRectF box, QImage image = {}, bool stretch = true);
    static Element systemData(QString name, QRectF box, SystemDataKind kind, QFont font,
                              Qt::Alignment alignment = Qt::AlignLeft, QString prefix = {});
};

// A font as reports name them: family, size in points, bold/italic.
QFont reportFont(const QString& family, double pointSize, bool bold = false, bool italic = false);
// The height of one line of text in the font, in millimetres.
double lineHeightMm(const QFont& font);

enum class BandKind { PageHeader, ColumnHeader, Detail, PageFooter };

class Band {
public:
    explicit Band(BandKind kind, QString name = {}, double heightMm = 0);

    BandKind kind() const { return kind_; }
    QString name;
    double height = 0;        // millimetres; a detail band grows with its memos
    bool enabled = true;
    QColor background;        // invalid: transparent
    bool frameTop = false;    // a line along the band's own top edge
    double frameWidthPt = 0.75;
    // Runs each time the band is placed on a page, before its elements are read; the detail band's
    // once for each row. A page is laid out again each time its document is asked for it, so the
    // hook must give the same band for the same row every time it runs (load once, then keep).
    std::function<void(Band&)> beforePrint;

    // Elements keep their address while they stay in the band.
    Element& add(Element element);
    void remove(const Element* element);
    Element* find(const QString& name) const;
    Element& element(const QString& name) const;   // throws kalvo::Error when missing
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    // The right edge of the rightmost visible element; 0 for an empty band.
    double rightmostEdge() const;

private:
    BandKind kind_;
    std::vector<std::unique_ptr<Element>> elements_;
};

class Report {
public:
    Report();

    QString title;
    QPageLayout page;         // size, orientation and margins (millimetres)
    bool firstPageHeader = true;   // the page header also on the first page
    bool lastPageFooter = true;    // the page footer also on the last page
    bool printIfEmpty = true;      // a report without rows still gives one page

    Band pageHeader{BandKind::PageHeader, QStringLiteral("PageHeader")};
    Band columnHeader{BandKind::ColumnHeader, QStringLiteral("ColumnHeader")};
    Band detail{BandKind::Detail, QStringLiteral("Detail")};
    Band pageFooter{BandKind::PageFooter, QStringLiteral("PageFooter")};

    // The rows of the detail band; none prints no detail. Not owned; read without moving its cursor.
    kalvo::data::Dataset* dataset = nullptr;
    // Runs before each layout of the report.
    std::function<void(Report&)> beforePrint;

    void setPageSize(QPageSize::PageSizeId size);
    void setOrientation(QPageLayout::Orientation orientation);
    QPageLayout::Orientation orientation() const { return page.orientation(); }
    void setMargins(double left, double top, double right, double bottom);
    // Width and height inside the margins, for the current orientation.
    double printableWidth() const;
    double printableHeight() const;
};

} // namespace kalvo::report
