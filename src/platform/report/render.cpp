/*
 * Paints laid-out pages, whose positions are in millimetres, on whatever device a painter is open
 * on. Image, PDF and paged-device output each settle their own pixels per millimetre and end in
 * paintItems, which walks a page's items through a PagePainter. Multi-page output takes its pages
 * from forEachPage and keeps one painter open across them. Page layout and resolution are set
 * before painting begins, because the scale depends on them.
 */
#include "render.h"
#include "data/errors.h"
#include "units.h"
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace kalvo::report {

namespace {

class PagePainter {
public:
    PagePainter(QPainter& painter, double pixelsPerMm)
        : painter_(painter), scale_(pixelsPerMm),
          // A font of n points must come out n/72 inch tall at this scale, whatever the device's
          // own resolution makes of points.
          fontFactor_(pixelsPerMm * kMillimetresPerInch / std::max(1, painter.device()->logicalDpiY()))
    {
    }

    void draw(const PlacedItem& item)
    {
        switch (item.kind) {
        case PlacedKind::Fill: painter_.fillRect(map(item.box), item.color); break;
        case PlacedKind::Line: drawLine(item); break;
        case PlacedKind::Image: drawImage(item); break;
        case PlacedKind::Text: drawText(item); break;
        }
    }

private:
    QRectF map(const QRectF& box) const
    {
        return QRectF(box.left() * scale_, box.top() * scale_, box.width() * scale_, box.height() * scale_);
    }

    void drawLine(const PlacedItem& item)
    {
        QPen pen(item.color);
        // A 0.75 pt line is 0.2646 mm wide, which gives 12.5 pixels at 1200 dpi and 1 pixel at 96
        // dpi. Smaller results are held at one pixel so that thin lines stay visible in reduced
        // images.
        pen.setWidthF(std::max(1.0, ptToMm(item.lineWidthPt) * scale_));
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        const QRectF box = map(item.box);
        // Only the width decides the direction: a box with any width gives its top edge, whatever
        // its height.
        if (item.box.width() > 0)
            painter_.drawLine(QPointF(box.left(), box.top()), QPointF(box.right(), box.top()));
        else
            painter_.drawLine(QPointF(box.left(), box.top()), QPointF(box.left(), box.bottom()));
    }

    void drawImage(const PlacedItem& item)
    {
        if (item.image.isNull()) return;
        const QRectF box = map(item.box);
        if (item.stretch) {
            painter_.drawImage(box, item.image);
            return;
        }
        // Natural size takes the picture at 96 dpi, so 192 pixels become 50.8 mm on every device.
        const QSizeF natural(pxToMm(item.image.width()) * scale_, pxToMm(item.image.height()) * scale_);
        // The clip cuts off what reaches past the box. Without the restore it would also cut the
        // items drawn after this one.
        painter_.save();
        painter_.setClipRect(box);
        painter_.drawImage(QRectF(box.topLeft(), natural), item.image);
        painter_.restore();
    }

    QFont deviceFont(const QFont& font) const
    {
        QFont scaled = font;
        // Qt refuses point sizes of zero or less, hence the floor. A font sized in pixels reports
        // -1 points and would end up at 0.1, so report fonts must carry a point size.
        scaled.setPointSizeF(std::max(0.1, font.pointSizeF() * fontFactor_));
        return scaled;
    }

    void drawText(const PlacedItem& item)
    {
        if (item.text.isEmpty()) return;
        painter_.setFont(deviceFont(item.font));
        painter_.setPen(item.color);
        // Only the horizontal part of the alignment is used; text starts at the top of its box.
        const int align = static_cast<int>(item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        if (item.lineHeight <= 0) {
            const QRectF box = map(item.box);
            painter_.drawText(box, align | Qt::TextSingleLine | (item.clip ? 0 : Qt::TextDontClip), item.text);
            return;
        }
        // Memo lines sit where the layout put them, so no device's own line spacing moves them.
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            // With a box top of 20 mm and a line height of 4 mm, the third line starts at 28 mm.
            // The box's own height plays no part here.
            const QRectF line(item.box.left(), item.box.top() + i * item.lineHeight, item.box.width(), item.lineHeight);
            painter_.drawText(map(line), align | Qt::TextSingleLine | Qt::TextDontClip, lines.at(i));
        }
    }

    QPainter& painter_;
    double scale_;
    // Turns a font's own points into the points this device needs: 1 when the scale matches the
    // device's resolution, 2 when a 96 dpi device is painted at 192 pixels per inch.
    double fontFactor_;
};

// Draws one laid-out page with the painter's origin at the page's top-left corner.
void paintItems(QPainter& painter, const LaidOutPage& laidOut, double pixelsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PagePainter page(painter, pixelsPerMm);
    // Items are painted in list order, so a later one covers an earlier one where they overlap.
    for (const PlacedItem& item : laidOut.items) page.draw(item);
    painter.restore();
}

} // namespace

void paintPage(QPainter& painter, const Document& document, int pageIndex, double pixelsPerMm)
{
    // An index outside the document draws nothing, which makes renderPageImage return a blank
    // white page.
    if (pageIndex < 0 || pageIndex >= document.pageCount()) return;
    paintItems(painter, document.pageAt(pageIndex), pixelsPerMm);
}

QImage renderPageImage(const Document& document, int pageIndex, double pixelsPerMm)
{
    const QSizeF size = document.pageSizeMm() * pixelsPerMm;
    // A page of 210 by 297 mm at 96 / 25.4 pixels per millimetre gives 794 by 1123 pixels. The
    // minimum of 1 avoids a null image, which cannot be painted on.
    QImage image(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())), QImage::Format_RGB32);
    // PagePainter divides by the device's resolution, so the image has to carry the one that fits
    // its scale: 3.78 pixels per millimetre is stored as 3780 dots per metre, or 96 dpi.
    const int dotsPerMeter = qRound(pixelsPerMm * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, document, pageIndex, pixelsPerMm);
    return image;
}

void paintDocument(const Document& document, QPagedPaintDevice& device, int firstPage, int lastPage)
{
    QPageLayout layout = document.page;
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF());
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device)) throw kalvo::Error(QStringLiteral("Não foi possível iniciar a impressão."));
    const double pixelsPerMm = device.logicalDpiX() / kMillimetresPerInch;
    const int first = std::max(0, firstPage);
    document.forEachPage(
        [&](int index, const LaidOutPage& page) {
            // Beginning to paint has already opened the first sheet, so a new one is asked for
            // only after the first page drawn. Starting from page 2, index 2 goes on the open
            // sheet and index 3 asks for the next. This needs `first` to be the clamped value.
            if (index > first && !device.newPage()) throw kalvo::Error(QStringLiteral("A impressão foi interrompida."));
            paintItems(painter, page, pixelsPerMm);
        },
        first, lastPage);
    painter.end();
}

void writePdf(const Document& document, const QString& path)
{
    QPdfWriter writer(path);
    // This is also the resolution text is measured at, so fontFactor_ comes out as 1 and fonts are
    // drawn at their stated size.
    writer.setResolution(1200);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Kalvo"));
    QPageLayout layout = document.page;
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        throw kalvo::Error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QFileInfo(path).absoluteFilePath()));
    const double pixelsPerMm = writer.resolution() / kMillimetresPerInch;
    document.forEachPage([&](int index, const LaidOutPage& page) {
        if (index > 0) writer.newPage();
        paintItems(painter, page, pixelsPerMm);
    });
    if (!painter.end())
        throw kalvo::Error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QFileInfo(path).absoluteFilePath()));
}

} // namespace kalvo::report
