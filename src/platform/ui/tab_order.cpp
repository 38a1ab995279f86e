#include "ui/tab_order.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <vector>

namespace kalvo::ui {

namespace {

bool takesTabFocus(const QWidget* w) { return !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus); }

// A widget that hands the focus to a part of itself (a grid to its inner view) is one stop: Tab
// reaches it where it stands in the chain and goes on from the part, which follows it there.
bool isCompoundStop(const QWidget* w)
{
    const QWidget* part = w->focusProxy();
    if (!part || !w->isAncestorOf(part)) return false;
    while (part->focusProxy()) part = part->focusProxy();
    return part->focusPolicy() & Qt::TabFocus;
}

struct Block {
    QWidget* widget;
    QRect at;
};

// Reading order of hand-placed blocks (recursive cuts).
void readingOrder(std::vector<Block> blocks, std::vector<QWidget*>& out)
{
    if (blocks.size() <= 1) {
        for (const Block& b : blocks) out.push_back(b.widget);
        return;
    }
    // Cuts along one axis: the groups between lines that no block crosses.
    auto cut = [&](auto start, auto end) {
        std::stable_sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) {
            return start(a.at) != start(b.at) ? start(a.at) < start(b.at) : a.at.left() < b.at.left();
        });
        std::vector<std::vector<Block>> groups;
        int reach = 0;
        for (const Block& b : blocks) {
            if (groups.empty() || start(b.at) >= reach) groups.emplace_back();
            groups.back().push_back(b);
            reach = groups.back().size() == 1 ? end(b.at) : std::max(reach, end(b.at));
        }
        return groups;
    };
    auto rows = cut([](const QRect& r) { return r.top(); }, [](const QRect& r) { return r.top() + r.height(); });
    if (rows.size() == 1)
        rows = cut([](const QRect& r) { return r.left(); }, [](const QRect& r) { return r.left() + r.width(); });
    if (rows.size() == 1) {
        std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
            return a.at.top() != b.at.top() ? a.at.top() < b.at.top() : a.at.left() < b.at.left();
        });
        for (const Block& b : blocks) out.push_back(b.widget);
        return;
    }
    for (auto& group : rows) readingOrder(std::move(group), out);
}

// The widgets a layout places, in its own order.
void layoutOrder(QLayout* layout, std::vector<QWidget*>& out)
{
    auto item = [&](QLayoutItem* it) {
        if (!it) return;
        if (QWidget* w = it->widget()) out.push_back(w);
        else if (QLayout* inner = it->layout()) layoutOrder(inner, out);
    };
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row)
            for (auto role : {QFormLayout::SpanningRole, QFormLayout::LabelRole, QFormLayout::FieldRole})
                item(form->itemAt(row, role));
        return;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        std::vector<std::pair<std::pair<int, int>, QLayoutItem*>> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            cells.push_back({{row, column}, grid->itemAt(i)});
        }
        std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& cell : cells) item(cell.second);
        return;
    }
    for (int i = 0; i < layout->count(); ++i) item(layout->itemAt(i));
}

// Does `w`, or anything inside it, take the focus with Tab?
bool holdsTabStops(const QWidget* w)
{
    if (takesTabFocus(w) || isCompoundStop(w)) return true;
    for (const QObject* child : w->children()) {
        const auto* cw = qobject_cast<const QWidget*>(child);
        if (cw && !cw->isWindow() && holdsTabStops(cw)) return true;
    }
    return false;
}

void collect(QWidget* container, std::vector<QWidget*>& out);

void visit(QWidget* w, std::vector<QWidget*>& out)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // The tab widget would be a stop of its own, handing the focus to its bar wherever the bar
        // stands: the bar alone is the stop, placed before the pages.
        tabs->setFocusProxy(nullptr);
        tabs->setFocusPolicy(Qt::NoFocus);
        if (QTabBar* bar = tabs->tabBar(); takesTabFocus(bar)) out.push_back(bar);
        for (int i = 0; i < tabs->count(); ++i) visit(tabs->widget(i), out);
        return;
    }
    if (isCompoundStop(w)) {
        out.push_back(w);
        return;
    }
    if (takesTabFocus(w)) out.push_back(w);
    collect(w, out);
}

void collect(QWidget* container, std::vector<QWidget*>& out)
{
    std::vector<QWidget*> children;
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && holdsTabStops(w)) children.push_back(w);
    }
    if (children.empty()) return;

    std::vector<QWidget*> ordered;
    if (QLayout* layout = container->layout()) {
        std::vector<QWidget*> placed;
        layoutOrder(layout, placed);
        for (QWidget* w : placed)
            if (std::find(children.begin(), children.end(), w) != children.end()) ordered.push_back(w);
    }
    std::vector<Block> loose;
    for (QWidget* w : children)
        if (std::find(ordered.begin(), ordered.end(), w) == ordered.end()) loose.push_back({w, w->geometry()});
    // Hand-placed blocks beside a layout (a box laid over a frame's edge) go by their place too.
    if (!ordered.empty() && !loose.empty()) {
        for (QWidget* w : ordered) loose.push_back({w, w->geometry()});
        ordered.clear();
    }
    readingOrder(std::move(loose), ordered);
    for (QWidget* w : ordered) visit(w, out);
}

} // namespace

void orderTabsByLayout(QWidget& window)
{
    std::vector<QWidget*> order;
    collect(&window, order);
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace kalvo::ui
