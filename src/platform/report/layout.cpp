#include "layout.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/value_conversion.h"
#include "memo_lines.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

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

QString systemText(const Element& e, const QDateTime& printedAt, int pageNumber, int pageCount)
{
    switch (e.system) {
    case SystemDataKind::PrintDate: return e.text + printedAt.toString(QLatin1String(data::kDateFormat));
    case SystemDataKind::PrintDateTime: return e.text + printedAt.toString(QLatin1String(data::kDateTimeFormat));
    case SystemDataKind::PageNumber: return e.text + QString::number(pageNumber);
    case SystemDataKind::PageCount: return e.text + QString::number(pageCount);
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

// Where a page starts: enough to lay it out again without the pages before it.
struct PageStart {
    enum class Opening {
        BeforeRows,   // the first page, opened before any row is read
        WithRow,      // opened for a detail row that did not fit on the page before
        WithinRow,    // a tall detail row going on from the page before
    };
    Opening opening = Opening::BeforeRows;
    int row = 0;                        // the row placed first on the page
    std::vector<int> memoLinesPlaced;   // WithinRow: lines of each of the row's memos already on paper
};

// Places the bands page by page. It starts at the start of any page and hands each finished page to
// `done`, which may stop it there; `starts` hears where each page starts. Measuring only finds where
// things go: the pages it hands on are empty, but the bands' hooks run as they do when drawing, since
// they may change what the bands hold.
class Composer {
public:
    enum class Pass { Measure, Draw };
    using Starts = std::function<void(PageStart)>;
    using Done = std::function<bool(int index, LaidOutPage& page)>;   // false: stop after this page

    Composer(Pass pass, Report& report, const QPageLayout& page, QDateTime printedAt, int pageCount, Starts starts,
             Done done)
        : report_(report), rows_(report.dataset, report.detail), printedAt_(std::move(printedAt)),
          pageCount_(pageCount), measuring_(pass == Pass::Measure), starts_(std::move(starts)), done_(std::move(done))
    {
        const QRectF paper = page.fullRect(QPageLayout::Millimeter);
        const QMarginsF margins = page.margins(QPageLayout::Millimeter);
        left_ = margins.left();
        top_ = margins.top();
        width_ = paper.width() - margins.left() - margins.right();
        footerTop_ = paper.height() - margins.bottom()
                     - (report.pageFooter.enabled ? report.pageFooter.height : 0);
    }

    // Lays out from `start`, the start of page `index`, to the last page or until told to stop.
    void run(const PageStart& start, int index)
    {
        pageIndex_ = index - 1;
        int row = start.row;
        switch (start.opening) {
        case PageStart::Opening::BeforeRows: break;
        case PageStart::Opening::WithRow: placeDetail(row++); break;
        case PageStart::Opening::WithinRow: continueDetail(row++, start.memoLinesPlaced); break;
        }
        for (; !stopped_ && rows_.has(row); ++row) {
            if (!open_) startPage(PageStart{PageStart::Opening::BeforeRows, row, {}});
            placeDetail(row);
        }
        if (stopped_) return;
        if (!open_) {
            if (!report_.printIfEmpty) return;
            startPage(PageStart{PageStart::Opening::BeforeRows, row, {}});
        }
        lastRow_ = row - 1;
        finishPage(true);
        closePage();
    }

private:
    void startPage(PageStart start)
    {
        if (open_) {
            finishPage(false);
            closePage();
            if (stopped_) return;
        }
        if (starts_) starts_(std::move(start));
        open_ = true;
        ++pageIndex_;
        y_ = top_;
        if (report_.pageHeader.enabled && (pageIndex_ > 0 || report_.firstPageHeader))
            y_ += placeBand(report_.pageHeader, y_, lastRow_);
        if (report_.columnHeader.enabled) y_ += placeBand(report_.columnHeader, y_, lastRow_);
        bodyTop_ = y_;
    }

    void closePage()
    {
        open_ = false;
        if (!done_(pageIndex_, page_)) stopped_ = true;
        page_.items.clear();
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
        if (measuring_) return;
        if (band.background.isValid() && height > 0)
            page_.items.push_back(placed(PlacedKind::Fill, band.name, QRectF(left_, top, width_, height), band.background));
        if (band.frameTop) {
            PlacedItem line = placed(PlacedKind::Line, band.name, QRectF(left_, top, width_, 0));
            line.lineWidthPt = band.frameWidthPt;
            page_.items.push_back(std::move(line));
        }
    }

    QRectF onPage(const QRectF& box, double bandTop) const { return box.translated(left_, bandTop); }

    void placeElement(const Element& e, double bandTop, int row)
    {
        if (measuring_) return;
        const QRectF box = onPage(e.box, bandTop);
        if (e.background.isValid()) page_.items.push_back(placed(PlacedKind::Fill, e.name, box, e.background));
        switch (e.kind) {
        case ElementKind::Label: page_.items.push_back(textItem(e, box, e.text)); break;
        case ElementKind::DataText:
        case ElementKind::Memo: {
            QString text = rows_.text(e, row);
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            page_.items.push_back(textItem(e, box, std::move(text)));
            break;
        }
        case ElementKind::SystemData:
            page_.items.push_back(textItem(e, box, systemText(e, printedAt_, pageIndex_ + 1, pageCount_)));
            break;
        case ElementKind::Line: {
            PlacedItem line = placed(PlacedKind::Line, e.name, box, e.color);
            line.source = e.kind;
            line.lineWidthPt = e.lineWidthPt;
            page_.items.push_back(std::move(line));
            break;
        }
        case ElementKind::Image: {
            PlacedItem image = placed(PlacedKind::Image, e.name, box);
            image.source = e.kind;
            image.image = e.image;
            image.stretch = e.stretch;
            page_.items.push_back(std::move(image));
            break;
        }
        }
    }

    // The visible memos of a row broken into lines; `height` grows to hold the tallest.
    std::vector<MemoFlow> memosOf(const Band& band, int row, double& height) const
    {
        std::vector<MemoFlow> memos;
        for (const auto& e : band.elements()) {
            if (!e->visible || e->kind != ElementKind::Memo) continue;
            MemoFlow flow{e.get(), breakIntoLines(rows_.text(*e, row), e->font, e->box.width()),
                          lineHeightMm(e->font)};
            height = std::max(height, e->box.top() + std::max(e->box.height(), flow.lines.size() * flow.lineHeight));
            memos.push_back(std::move(flow));
        }
        return memos;
    }

    // The detail band of one row: grows with its memos, moves to a new page when it does not fit
    // and, when it is taller than a page, lets its memos flow over as many pages as they need.
    void placeDetail(int row)
    {
        Band& band = report_.detail;
        if (!band.enabled) return;
        if (band.beforePrint) band.beforePrint(band);
        lastRow_ = row;

        double height = band.height;
        std::vector<MemoFlow> memos = memosOf(band, row, height);

        // A band that would fit on a fresh page goes there whole; a taller one starts here and flows.
        // A page laid out again from this row has no page open yet: the row opens it.
        const bool fitsHere = open_ && y_ + height <= footerTop_ + kTolerance;
        if (!open_ || (!fitsHere && y_ > bodyTop_ + kTolerance && height <= footerTop_ - nextBodyTop() + kTolerance)) {
            startPage(PageStart{PageStart::Opening::WithRow, row, {}});
            if (stopped_) return;
        }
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
        flowTallDetail(band, row, memos, true);
    }

    // A tall row laid out again from a page it went on to: its memos resume after the lines the
    // pages before took.
    void continueDetail(int row, const std::vector<int>& linesPlaced)
    {
        Band& band = report_.detail;
        if (band.beforePrint) band.beforePrint(band);
        lastRow_ = row;
        double height = band.height;
        std::vector<MemoFlow> memos = memosOf(band, row, height);
        for (std::size_t i = 0; i < memos.size() && i < linesPlaced.size(); ++i)
            memos[i].placed = std::min(linesPlaced[i], static_cast<int>(memos[i].lines.size()));
        startPage(PageStart{PageStart::Opening::WithinRow, row, linesPlaced});
        flowTallDetail(band, row, memos, false);
    }

    void flowTallDetail(Band& band, int row, std::vector<MemoFlow>& memos, bool first)
    {
        for (;;) {
            const std::size_t start = page_.items.size();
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
            std::vector<int> placedLines;
            for (const MemoFlow& memo : memos) placedLines.push_back(memo.placed);
            startPage(PageStart{PageStart::Opening::WithinRow, row, std::move(placedLines)});
            if (stopped_) return;
        }
    }

    // The band's fill goes under what was already placed for it on this page.
    void placeFrameBehind(const Band& band, double top, double height, std::size_t start)
    {
        if (!band.background.isValid()) return;
        auto& items = page_.items;
        const auto before = items.size();
        placeFrame(band, top, height);
        std::rotate(items.begin() + static_cast<std::ptrdiff_t>(start),
                    items.begin() + static_cast<std::ptrdiff_t>(before), items.end());
    }

    void placeMemoLines(MemoFlow& memo, double top, int count)
    {
        if (count <= 0) return;
        if (measuring_) {
            memo.placed += count;
            return;
        }
        const Element& e = *memo.element;
        QRectF box(left_ + e.box.left(), top, e.box.width(), count * memo.lineHeight);
        PlacedItem item = textItem(e, box, memo.lines.mid(memo.placed, count).join(QLatin1Char('\n')));
        item.lineHeight = memo.lineHeight;
        item.clip = false;
        page_.items.push_back(std::move(item));
        memo.placed += count;
    }

    static constexpr double kTolerance = 0.001;

    Report& report_;
    RowSource rows_;
    QDateTime printedAt_;
    int pageCount_;
    bool measuring_;
    Starts starts_;
    Done done_;
    double left_ = 0, top_ = 0, width_ = 0, footerTop_ = 0;
    double y_ = 0, bodyTop_ = 0;
    int lastRow_ = -1;
    int pageIndex_ = -1;
    bool open_ = false;
    bool stopped_ = false;
    LaidOutPage page_;
};

// A report's pages: where each starts is found once; a page is laid out again from there when asked.
class ReportPages final : public PageSource {
public:
    ReportPages(Report& report, QPageLayout page, QDateTime printedAt)
        : report_(report), page_(std::move(page)), printedAt_(std::move(printedAt))
    {
        Composer counting(Composer::Pass::Measure, report_, page_, printedAt_, 0, [this](PageStart start) { starts_.push_back(std::move(start)); },
                          [](int, LaidOutPage&) { return true; });
        counting.run(PageStart{}, 0);
    }

    int pageCount() const override { return static_cast<int>(starts_.size()); }

    LaidOutPage layOut(int index) const override
    {
        LaidOutPage result;
        Composer composer(Composer::Pass::Draw, report_, page_, printedAt_, pageCount(), {}, [&result](int, LaidOutPage& page) {
            result = std::move(page);
            return false;
        });
        composer.run(starts_.at(static_cast<std::size_t>(index)), index);
        return result;
    }

    void layOutInOrder(int first, int last, const PageVisitor& visit) const override
    {
        Composer composer(Composer::Pass::Draw, report_, page_, printedAt_, pageCount(), {}, [&](int index, LaidOutPage& page) {
            visit(index, page);
            return index < last;
        });
        composer.run(starts_.at(static_cast<std::size_t>(first)), first);
    }

private:
    Report& report_;
    QPageLayout page_;
    QDateTime printedAt_;
    std::vector<PageStart> starts_;
};

} // namespace

Document layoutReport(Report& report, const QDateTime& printedAt)
{
    if (report.beforePrint) report.beforePrint(report);
    Document document(report.page, std::make_shared<ReportPages>(report, report.page, printedAt));
    document.title = report.title;
    document.printedAt = printedAt;
    return document;
}

} // namespace kalvo::report
