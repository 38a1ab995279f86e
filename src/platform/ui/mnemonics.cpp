#include "ui/mnemonics.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>
#include <functional>
#include <vector>

namespace kalvo::ui {

namespace {

// Where a caption shows: the page it sits on in every stack above it. Two captions show together
// unless some stack holds them on different pages.
using Placement = std::vector<std::pair<const QStackedWidget*, const QWidget*>>;

Placement placementOf(const QWidget* widget)
{
    Placement placement;
    const QWidget* child = widget;
    for (const QWidget* p = widget->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (const auto* stack = qobject_cast<const QStackedWidget*>(p)) placement.emplace_back(stack, child);
        if (p->isWindow()) break;
    }
    return placement;
}

bool showTogether(const Placement& a, const Placement& b)
{
    for (const auto& [stack, page] : a)
        for (const auto& [otherStack, otherPage] : b)
            if (stack == otherStack && page != otherPage) return false;
    return true;
}

struct Caption {
    QString text;
    std::function<void(const QString&)> setText;
    Placement placement;
    QChar letter;
    bool tab = false;
};

bool takesFocus(const QWidget* widget)
{
    for (; widget; widget = widget->focusProxy())
        if (!widget->focusProxy()) return widget->focusPolicy() != Qt::NoFocus;
    return false;
}

bool insideItemView(const QWidget* widget, const QWidget& window)
{
    for (const QWidget* p = widget->parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

std::vector<Caption> captionsOf(QWidget& window)
{
    std::vector<Caption> captions;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || insideItemView(w, window)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (qobject_cast<QTabBar*>(w->parentWidget())) continue;   // the tab bar's scroll arrows
            captions.push_back({button->text(), [button](const QString& t) { button->setText(t); }, placementOf(w), {}});
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!takesFocus(label->buddy()) || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
                continue;
            captions.push_back({label->text(), [label](const QString& t) { label->setText(t); }, placementOf(w), {}});
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                QPointer<QTabBar> bar(tabs);
                captions.push_back({tabs->tabText(i), [bar, i](const QString& t) {
                                        if (bar && i < bar->count()) bar->setTabText(i, t);
                                    },
                                    placementOf(w), {}, true});
            }
        }
    }
    return captions;
}

bool usable(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }

// The letters a caption may take, best first: initials of its words, then its other letters.
// Positions are in the shown text.
std::vector<int> candidates(const QString& shown)
{
    std::vector<int> initials, others;
    for (int i = 0; i < shown.size(); ++i) {
        if (!usable(shown.at(i))) continue;
        const bool initial = i == 0 || !shown.at(i - 1).isLetterOrNumber();
        (initial ? initials : others).push_back(i);
    }
    initials.insert(initials.end(), others.begin(), others.end());
    return initials;
}

// The shown text with the letter at `position` marked (every plain ampersand doubled).
QString marked(const QString& shown, int position)
{
    QString text;
    for (int i = 0; i < shown.size(); ++i) {
        if (i == position) text += QLatin1Char('&');
        text += shown.at(i);
        if (shown.at(i) == QLatin1Char('&')) text += QLatin1Char('&');
    }
    return text;
}

bool taken(const std::vector<Caption>& captions, const Caption& caption, QChar letter)
{
    for (const Caption& other : captions)
        if (&other != &caption && other.letter == letter && showTogether(other.placement, caption.placement))
            return true;
    return false;
}

} // namespace

QChar mnemonicOf(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper();
    }
    return {};
}

QString withoutMnemonic(const QString& caption)
{
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption.at(i);
    }
    return shown;
}

void assignMnemonics(QWidget& window)
{
    std::vector<Caption> captions = captionsOf(window);
    // The letters the texts mark themselves come first, in order: a later caption marking a letter
    // already taken gives it up.
    for (Caption& caption : captions) {
        const QChar letter = mnemonicOf(caption.text);
        if (!letter.isNull() && !taken(captions, caption, letter)) caption.letter = letter;
    }
    // Then the tabs, outer bars first: a tab bar shows with every page below it, so the captions of
    // all those pages together would otherwise leave its tabs no letter.
    std::vector<Caption*> order;
    for (Caption& caption : captions) order.push_back(&caption);
    std::stable_sort(order.begin(), order.end(), [](const Caption* a, const Caption* b) {
        if (a->tab != b->tab) return a->tab;
        return a->tab && a->placement.size() < b->placement.size();
    });
    for (Caption* next : order) {
        Caption& caption = *next;
        const bool marks = !mnemonicOf(caption.text).isNull();
        if (!caption.letter.isNull()) continue;
        const QString shown = withoutMnemonic(caption.text);
        QString text = shown;   // none free: the caption goes without a letter
        for (int position : candidates(shown)) {
            const QChar letter = shown.at(position).toUpper();
            if (taken(captions, caption, letter)) continue;
            caption.letter = letter;
            text = marked(shown, position);
            break;
        }
        if (text != caption.text && (marks || !caption.letter.isNull())) caption.setText(text);
    }
}

} // namespace kalvo::ui
