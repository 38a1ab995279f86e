#include "layout.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/value_conversion.h"
#include "memo_lines.h"
#include <algorithm>
#include <map>
#include <cmath>

namespace kalvo::report {

namespace {

// Where a detail band's fields come from: the dataset's column of each data element, found once.
class RowSource {
public:
    RowSource(data::Dataset* dataset, const Band& detail) : dataset_(dataset)
    {
        if (!dataset_ || !dataset_->isActive()) return;
        for (const auto& e : detail.elements()) {
            if (e->kind != ElementKind::DataText && e->kind != ElementKind::Memo) continue;
            const data::Field* field = dataset_->findField(e->field);
            if (!field)
                throw kalvo::Error(QStringLiteral("O campo %1 não existe nos dados do relatório.").arg(e->field));
            columns_.emplace(e.get(), field);
        }
    }

    // Makes `row` readable; false past the last row.
    bool has(int row)
    {
        if (!dataset_ || !dataset_->isActive()) return false;
        while (row >= dataset_->loadedCount() && dataset_->canFetchMore()) dataset_->fetchMore();
        return row < dataset_->loadedCount();
    }

    QString text(const Element& element, int row) const
    {
        const auto found = columns_.find(&element);
        if (found == columns_.end() || row < 0) return {};
        const data::Field& field = *found->second;
        return data::formatValue(dataset_->valueAt(row, field.index()), field.kind(), field.displayFormat);
    }

private:
    data::Dataset* dataset_;
    std::map<const Element*, const data::Field*> columns_;
};

QString systemText(const Element& e, const QDateTime& printedAt, int pageNumber)
{
    switch (e.system) {
    case SystemDataKind::PrintDate: return e.text + printedAt.toString(QLatin1String(data::kDateFormat));
    case SystemDataKind::PrintDateTime: return e.text + printedAt.toString(QLatin1String(data::kDateTimeFormat));
    case SystemDataKind::PageNumber: return e.text + QString::number(pageNumber);
    case SystemDataKind::PageCount: return e.text;   // completed once the pages are counted
    }
    return e.text;
}

// An item of `kind` at `box`, named for what it came from; the caller adds what its kind draws.
PlacedItem placed(PlacedKind kind, QString name, QRectF box, QColor color = Qt::black)
{
    PlacedItem item;
    item.kind = kind;
    item.name = std::move(name);
    item.box = box;
    item.color = color;
    return item;
}

PlacedItem textItem(const Element& e, QRectF box, QString text)
{
    PlacedItem item = placed(PlacedKind::Text, e.name, box, e.color);
    item.source = e.kind;
    item.text = std::move(text);
    item.font = e.font;
    item.alignment = e.alignment;
    return item;
}

// One memo of a detail row, broken into lines, and how many of them are already on paper.
struct MemoFlow {
    const Element* element;
    QStringList lines;
    double lineHeight;
    int placed = 0;
    int remaining() const { return static_cast<int>(lines.size()) - placed; }
};

class Composer {
public:
    Composer(Report& report, Document& document)
        : report_(report), document_(document), rows_(report.dataset, report.detail)
    {
        const QRectF paper = report.page.fullRect(QPageLayout::Millimeter);
        const QMarginsF margins = report.page.margins(QPageLayout::Millimeter);
        left_ = margins.left();
        top_ = margins.top();
        width_ = report.printableWidth();
        footerTop_ = paper.height() - margins.bottom()
                     - (report.pageFooter.enabled ? report.pageFooter.height : 0);
    }

    void run()
    {
        int row = 0;
        for (; rows_.has(row); ++row) {
            if (document_.pages.empty()) startPage();
            placeDetail(row);
        }
        if (document_.pages.empty()) {
            if (!report_.printIfEmpty) return;
            startPage();
        }
        lastRow_ = row - 1;
        finishPage(true);
        for (const auto& [page, index] : pageCounts_)
            document_.pages[page].items[index].text += QString::number(document_.pageCount());
    }

private:
    LaidOutPage& page() { return document_.pages.back(); }
    int pageIndex() const { return document_.pageCount() - 1; }

    void startPage()
    {
        if (!document_.pages.empty()) finishPage(false);
        document_.pages.emplace_back();
        y_ = top_;
        if (report_.pageHeader.enabled && (pageIndex() > 0 || report_.firstPageHeader))
            y_ += placeBand(report_.pageHeader, y_, lastRow_);
        if (report_.columnHeader.enabled) y_ += placeBand(report_.columnHeader, y_, lastRow_);
        bodyTop_ = y_;
    }

    double nextBodyTop() const
    {
        return top_ + (report_.pageHeader.enabled ? report_.pageHeader.height : 0)
               + (report_.columnHeader.enabled ? report_.columnHeader.height : 0);
    }

    void finishPage(bool last)
    {
        if (report_.pageFooter.enabled && (!last || report_.lastPageFooter))
            placeBand(report_.pageFooter, footerTop_, lastRow_);
    }

    // Places a band of fixed height; returns its height.
    double placeBand(Band& band, double top, int row)
    {
        if (band.beforePrint) band.beforePrint(band);
        placeFrame(band, top, band.height);
        for (const auto& e : band.elements())
            if (e->visible) placeElement(*e, top, row);
        return band.height;
    }

    void placeFrame(const Band& band, double top, double height)
    {
        if (band.background.isValid() && height > 0)
            page().items.push_back(placed(PlacedKind::Fill, band.name, QRectF(left_, top, width_, height), band.background));
        if (band.frameTop) {
            PlacedItem line = placed(PlacedKind::Line, band.name, QRectF(left_, top, width_, 0));
            line.lineWidthPt = band.frameWidthPt;
            page().items.push_back(std::move(line));
        }
    }

    QRectF onPage(const QRectF& box, double bandTop) const { return box.translated(left_, bandTop); }

    void placeElement(const Element& e, double bandTop, int row)
    {
        const QRectF box = onPage(e.box, bandTop);
        if (e.background.isValid()) page().items.push_back(placed(PlacedKind::Fill, e.name, box, e.background));
        switch (e.kind) {
        case ElementKind::Label: page().items.push_back(textItem(e, box, e.text)); break;
        case ElementKind::DataText:
        case ElementKind::Memo: {
            QString text = rows_.text(e, row);
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            page().items.push_back(textItem(e, box, std::move(text)));
            break;
        }
        case ElementKind::SystemData:
            if (e.system == SystemDataKind::PageCount)
                pageCounts_.emplace_back(pageIndex(), page().items.size());
            page().items.push_back(textItem(e, box, systemText(e, document_.printedAt, pageIndex() + 1)));
            break;
        case ElementKind::Line: {
            PlacedItem line = placed(PlacedKind::Line, e.name, box, e.color);
            line.source = e.kind;
            line.lineWidthPt = e.lineWidthPt;
            page().items.push_back(std::move(line));
            break;
        }
        case ElementKind::Image: {
            PlacedItem image = placed(PlacedKind::Image, e.name, box);
            image.source = e.kind;
            image.image = e.image;
            image.stretch = e.stretch;
            page().items.push_back(std::move(image));
            break;
        }
        }
    }

    // The detail band of one row: grows with its memos, moves to a new page when it does not fit
    // and, when it is taller than a page, lets its memos flow over as many pages as they need.
    void placeDetail(int row)
    {
        Band& band = report_.detail;
        if (!band.enabled) return;
        if (band.beforePrint) band.beforePrint(band);
        lastRow_ = row;

        std::vector<MemoFlow> memos;
        double height = band.height;
        for (const auto& e : band.elements()) {
            if (!e->visible || e->kind != ElementKind::Memo) continue;
            MemoFlow flow{e.get(), breakIntoLines(rows_.text(*e, row), e->font, e->box.width()),
                          lineHeightMm(e->font)};
            height = std::max(height, e->box.top() + std::max(e->box.height(), flow.lines.size() * flow.lineHeight));
            memos.push_back(std::move(flow));
        }

        // A band that would fit on a fresh page goes there whole; a taller one starts here and flows.
        const bool fitsHere = y_ + height <= footerTop_ + kTolerance;
        if (!fitsHere && y_ > bodyTop_ + kTolerance && height <= footerTop_ - nextBodyTop() + kTolerance) startPage();
        if (y_ + height <= footerTop_ + kTolerance) {
            placeFrame(band, y_, height);
            for (const auto& e : band.elements()) {
                if (!e->visible) continue;
                if (e->kind == ElementKind::Memo) continue;
                placeElement(*e, y_, row);
            }
            for (auto& memo : memos) placeMemoLines(memo, y_ + memo.element->box.top(), memo.remaining());
            y_ += height;
            return;
        }
        flowTallDetail(band, row, memos);
    }

    void flowTallDetail(Band& band, int row, std::vector<MemoFlow>& memos)
    {
        bool first = true;
        for (;;) {
            const std::size_t start = page().items.size();
            double used = 0;
            const double available = footerTop_ - y_;
            for (auto& memo : memos) {
                const double offset = first ? memo.element->box.top() : 0;
                int fit = static_cast<int>(std::floor((available - offset + kTolerance) / memo.lineHeight));
                // A page always takes at least one line, or a font taller than the page never ends.
                fit = std::clamp(fit, memo.remaining() > 0 ? 1 : 0, memo.remaining());
                placeMemoLines(memo, y_ + offset, fit);
                used = std::max(used, offset + fit * memo.lineHeight);
            }
            if (first) {
                for (const auto& e : band.elements())
                    if (e->visible && e->kind != ElementKind::Memo) placeElement(*e, y_, row);
                used = std::max(used, std::min(band.height, available));
            }
            placeFrameBehind(band, y_, used, start);
            y_ += used;
            first = false;
            if (std::none_of(memos.begin(), memos.end(), [](const MemoFlow& m) { return m.remaining() > 0; }))
                return;
            startPage();
        }
    }

    // The band's fill goes under what was already placed for it on this page.
    void placeFrameBehind(const Band& band, double top, double height, std::size_t start)
    {
        if (!band.background.isValid()) return;
        auto& items = page().items;
        const auto before = items.size();
        placeFrame(band, top, height);
        std::rotate(items.begin() + static_cast<std::ptrdiff_t>(start),
                    items.begin() + static_cast<std::ptrdiff_t>(before), items.end());
    }

    void placeMemoLines(MemoFlow& memo, double top, int count)
    {
        if (count <= 0) return;
        const Element& e = *memo.element;
        QRectF box(left_ + e.box.left(), top, e.box.width(), count * memo.lineHeight);
        PlacedItem item = textItem(e, box, memo.lines.mid(memo.placed, count).join(QLatin1Char('\n')));
        item.lineHeight = memo.lineHeight;
        item.clip = false;
        page().items.push_back(std::move(item));
        memo.placed += count;
    }

    static constexpr double kTolerance = 0.001;

    Report& report_;
    Document& document_;
    RowSource rows_;
    double left_ = 0, top_ = 0, width_ = 0, footerTop_ = 0;
    double y_ = 0, bodyTop_ = 0;
    int lastRow_ = -1;
    std::vector<std::pair<int, std::size_t>> pageCounts_;
};

} // namespace

QSizeF Document::pageSizeMm() const { return page.fullRect(QPageLayout::Millimeter).size(); }

QStringList Document::texts(int pageIndex) const
{
    std::vector<const PlacedItem*> items;
    for (const auto& item : pages.at(pageIndex).items)
        if (item.kind == PlacedKind::Text && !item.text.isEmpty()) items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const PlacedItem* a, const PlacedItem* b) {
        const double ta = std::round(a->box.top() * 10), tb = std::round(b->box.top() * 10);
        return ta != tb ? ta < tb : a->box.left() < b->box.left();
    });
    QStringList result;
    for (const PlacedItem* item : items) result << item->text;
    return result;
}

const PlacedItem* Document::find(int pageIndex, const QString& name) const
{
    for (const auto& item : pages.at(pageIndex).items)
        if (item.name == name) return &item;
    return nullptr;
}

std::vector<const PlacedItem*> Document::findAll(int pageIndex, const QString& name) const
{
    std::vector<const PlacedItem*> found;
    for (const auto& item : pages.at(pageIndex).items)
        if (item.name == name) found.push_back(&item);
    return found;
}

Document layoutReport(Report& report, const QDateTime& printedAt)
{
    if (report.beforePrint) report.beforePrint(report);
    Document document;
    document.title = report.title;
    document.page = report.page;
    document.printedAt = printedAt;
    Composer(report, document).run();
    return document;
}

} // namespace kalvo::report
