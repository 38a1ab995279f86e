/*
 * Builds report definitions: fonts, elements, bands and the page they belong to. The element
 * builders rest on one another, memo on dataText and dataText and systemData on label, so a change
 * to label reaches all of them. Bands own their elements, and Report holds the page geometry in
 * millimetres. Nothing is drawn or laid out here.
 */
#include "report.h"
#include "data/errors.h"
#include "text_metrics.h"
#include <algorithm>

namespace kalvo::report {

namespace {

// A negative height counts as not given, just like zero.
double defaultHeight(double height, const QFont& font)
{
    return height > 0 ? height : lineHeightMm(font);
}

} // namespace

QFont reportFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    // Hinting snaps glyphs to the pixels of one device; reports are drawn on several.
    font.setHintingPreference(QFont::PreferNoHinting);
    // The hint guides Qt's choice of a substitute when the family is not installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

Element Element::label(QString name, QRectF box, QString text, QFont font, Qt::Alignment alignment)
{
    Element e;
    e.kind = ElementKind::Label;
    e.name = std::move(name);
    // The font is measured here, before it is moved into the element below; after that move it
    // could no longer be relied on.
    box.setHeight(defaultHeight(box.height(), font));
    e.box = box;
    e.text = std::move(text);
    e.font = std::move(font);
    e.alignment = alignment;
    return e;
}

Element Element::dataText(QString name, QRectF box, QString field, QFont font, Qt::Alignment alignment)
{
    // The box goes to label as given, so a missing height is filled in there. The text stays empty
    // because the content comes from the field.
    Element e = label(std::move(name), box, {}, std::move(font), alignment);
    e.kind = ElementKind::DataText;
    e.field = std::move(field);
    return e;
}

Element Element::memo(QString name, QRectF box, QString field, QFont font)
{
    Element e = dataText(std::move(name), box, std::move(field), std::move(font));
    e.kind = ElementKind::Memo;
    return e;
}

Element Element::line(QString name, QRectF box, double widthPt)
{
    Element e;
    e.kind = ElementKind::Line;
    e.name = std::move(name);
    // The box is kept exactly as given, with no default height, because a box without width is
    // what makes a line vertical.
    e.box = box;
    e.lineWidthPt = widthPt;
    return e;
}

Element Element::picture(QString name, QRectF box, QImage image, bool stretch)
{
    Element e;
    e.kind = ElementKind::Image;
    e.name = std::move(name);
    e.box = box;
    e.image = std::move(image);
    e.stretch = stretch;
    return e;
}

Element Element::systemData(QString name, QRectF box, SystemDataKind kind, QFont font,
                            Qt::Alignment alignment, QString prefix)
{
    Element e = label(std::move(name), box, std::move(prefix), std::move(font), alignment);
    e.kind = ElementKind::SystemData;
    e.system = kind;
    return e;
}

Band::Band(BandKind kind, QString name, double heightMm) : name(std::move(name)), height(heightMm), kind_(kind) {}

Element& Band::add(Element element)
{
    // Each element has its own allocation, so growth of the vector moves only pointers and the
    // returned reference stays good until the element is removed.
    elements_.push_back(std::make_unique<Element>(std::move(element)));
    return *elements_.back();
}

void Band::remove(const Element* element)
{
    // Elements are matched by address, not by name. A null pointer or an element of another band
    // removes nothing; a match is destroyed, and references to it end there.
    std::erase_if(elements_, [element](const auto& e) { return e.get() == element; });
}

Element* Band::find(const QString& elementName) const
{
    // Names are not checked for duplicates; the element added first wins.
    for (const auto& e : elements_)
        if (e->name == elementName) return e.get();
    return nullptr;
}

Element& Band::element(const QString& elementName) const
{
    if (Element* e = find(elementName)) return *e;
    throw kalvo::Error(QStringLiteral("A faixa %1 não tem o elemento %2.").arg(name, elementName));
}

double Band::rightmostEdge() const
{
    // The search starts from 0, so a band whose visible elements all end left of its edge also
    // gives 0. A box at 10 mm that is 50 mm wide counts as 60.
    double edge = 0;
    for (const auto& e : elements_)
        if (e->visible) edge = std::max(edge, e->box.right());
    return edge;
}

Report::Report()
    : page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
    // Margins are ours to keep: a printer's minimum margins must not move the design.
    page.setMode(QPageLayout::FullPageMode);
}

void Report::setPageSize(QPageSize::PageSizeId size) { page.setPageSize(QPageSize(size)); }

void Report::setOrientation(QPageLayout::Orientation orientation) { page.setOrientation(orientation); }

void Report::setMargins(double left, double top, double right, double bottom)
{
    page.setMargins(QMarginsF(left, top, right, bottom));
}

double Report::printableWidth() const
{
    // The margins are subtracted by hand because a layout in full-page mode leaves them out of its
    // paint rectangle. Portrait A4 with 10 mm margins gives 210 - 10 - 10 = 190. margins() answers
    // in the layout's own units, so `page` must stay in millimetres.
    return page.fullRect(QPageLayout::Millimeter).width() - page.margins().left() - page.margins().right();
}

double Report::printableHeight() const
{
    return page.fullRect(QPageLayout::Millimeter).height() - page.margins().top() - page.margins().bottom();
}

} // namespace kalvo::report
