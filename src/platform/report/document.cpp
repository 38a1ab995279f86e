/*
 * Serves a report's pages from a page source, either on request or in one sequential run.
 * Single-page lookups go through pageAt, which keeps recently used pages in a small cache ordered
 * by last use; texts, find and findAll build on it. forEachPage goes straight to the source and
 * leaves that cache alone. Copies of a document share the source, but each has its own list of
 * kept pages.
 */
#include "document.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kalvo::report {

namespace {

class HeldPages final : public PageSource {
public:
    explicit HeldPages(std::vector<LaidOutPage> pages) : pages_(std::move(pages)) {}
    int pageCount() const override { return static_cast<int>(pages_.size()); }
    LaidOutPage layOut(int index) const override { return pages_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<LaidOutPage> pages_;
};

} // namespace

void PageSource::layOutInOrder(int first, int last, const PageVisitor& page) const
{
    // The laid-out page is a temporary that ends with the visitor's call, so one page at a time is
    // in memory here.
    for (int index = first; index <= last; ++index) page(index, layOut(index));
}

Document::Document(QPageLayout page, std::vector<LaidOutPage> pages)
    : page(std::move(page)), source_(std::make_shared<HeldPages>(std::move(pages)))
{
}

Document::Document(QPageLayout page, std::shared_ptr<const PageSource> source)
    : page(std::move(page)), source_(std::move(source))
{
}

int Document::pageCount() const { return source_ ? source_->pageCount() : 0; }

QSizeF Document::pageSizeMm() const { return page.fullRect(QPageLayout::Millimeter).size(); }

const LaidOutPage& Document::pageAt(int index) const
{
    // This check also covers a document without a source: its count is 0, so every index is
    // refused before source_ is used.
    if (index < 0 || index >= pageCount()) throw std::out_of_range("the document has no such page");
    const auto kept = std::find_if(cache_.begin(), cache_.end(), [index](const Kept& k) { return k.index == index; });
    if (kept != cache_.end()) {
        // Moves the hit to the front and keeps the order of the rest: with 7, 5, 3, 1 kept, asking
        // for 3 gives 3, 7, 5, 1.
        std::rotate(cache_.begin(), kept, kept + 1);
        return *cache_.front().page;
    }
    // Layout comes before any change to the cache, so if it throws, the kept pages are untouched.
    auto laidOut = std::make_shared<const LaidOutPage>(source_->layOut(index));
    cache_.push_front(Kept{index, std::move(laidOut)});
    if (cache_.size() > static_cast<std::size_t>(cachedPages)) cache_.pop_back();
    return *cache_.front().page;
}

QStringList Document::texts(int pageIndex) const
{
    std::vector<const PlacedItem*> items;
    for (const auto& item : pageAt(pageIndex).items)
        if (item.kind == PlacedKind::Text && !item.text.isEmpty()) items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const PlacedItem* a, const PlacedItem* b) {
        // Tops are compared in whole tenths of a millimetre, so 9.98 and 10.02 both become 100 and
        // count as one line, ordered by left edge. Rounding keeps the ordering consistent, which a
        // "close enough" comparison would not.
        const double ta = std::round(a->box.top() * 10), tb = std::round(b->box.top() * 10);
        return ta != tb ? ta < tb : a->box.left() < b->box.left();
    });
    QStringList result;
    for (const PlacedItem* item : items) result << item->text;
    return result;
}

const PlacedItem* Document::find(int pageIndex, const QString& name) const
{
    for (const auto& item : pageAt(pageIndex).items)
        if (item.name == name) return &item;
    return nullptr;
}

std::vector<const PlacedItem*> Document::findAll(int pageIndex, const QString& name) const
{
    std::vector<const PlacedItem*> found;
    for (const auto& item : pageAt(pageIndex).items)
        if (item.name == name) found.push_back(&item);
    return found;
}

void Document::forEachPage(const PageSource::PageVisitor& page, int first, int last) const
{
    first = std::max(0, first);
    // For three pages the default last becomes 2. Without pages it becomes -1, so the test below
    // fails and a null source_ is never called.
    last = std::min(last, pageCount() - 1);
    if (first <= last) source_->layOutInOrder(first, last, page);
}

} // namespace kalvo::report
