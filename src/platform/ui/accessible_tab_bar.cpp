/*
 * Builds the accessible tree of a QTabBar. The bar's interface lists the shown tabs, then the
 * bar's child buttons, and turns a child's position into the tab's index in the bar, since the two
 * differ once a tab is hidden. Tab parts are made on first request and kept under that index in
 * tabs_, so asking again gives the same object and indexOfChild() can find it. The parts keep no
 * copy of captions or states; they read them from the bar when asked.
 */
#include "ui/accessible_tab_bar.h"
#include "ui/accessible_parts.h"
#include "ui/mnemonics.h"
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPointer>
#include <QTabBar>

namespace kalvo::ui {

namespace {

// One tab, by its index in the bar (the bar's own numbering, hidden tabs included).
class TabAccessible : public AccessibleLeaf, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    // A part can outlive its tab: the QPointer turns null with the bar, and the index falls past
    // the end when tabs are removed. text(), rect(), state() and doAction() test this before they
    // read the tab.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return bar_ ? QAccessible::queryAccessibleInterface(bar_) : nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        const QString caption = bar_->tabText(index_);
        switch (t) {
        case QAccessible::Name:
            return bar_->accessibleTabName(index_).isEmpty() ? withoutMnemonic(caption) : bar_->accessibleTabName(index_);
        case QAccessible::Description: return bar_->tabToolTip(index_);
        case QAccessible::Accelerator: {
            const QChar letter = mnemonicOf(caption);
            return letter.isNull() ? QString() : QKeySequence(Qt::ALT | letter.unicode()).toString(QKeySequence::NativeText);
        }
        default: return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect r = bar_->tabRect(index_);
        // tabRect() is in the bar's own coordinates, while accessibility clients expect screen
        // ones; only the corner needs mapping.
        return {bar_->mapToGlobal(r.topLeft()), r.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = bar_->isTabEnabled(index_);
        s.disabled = !bar_->isTabEnabled(index_);
        s.selected = s.focused = index_ == bar_->currentIndex();
        s.invisible = !bar_->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed: with two base classes the action part lies at another address than
        // the object's start, and a void pointer cannot adjust for that later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // A part stays registered after its tab is hidden or disabled, so a press is checked
        // against the bar as it is now.
        if (name == pressAction() && isValid() && bar_->isTabVisible(index_) && bar_->isTabEnabled(index_))
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override
    {
        const QString key = text(QAccessible::Accelerator);
        return key.isEmpty() ? QStringList() : QStringList{key};
    }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

// The bar: its children are the shown tabs, in order, then its scroll buttons as Qt has them.
class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}

    int childCount() const override { return static_cast<int>(shownTabs().size()) + scrollButtons().size(); }

    // With tabs 0, 1 and 2 and tab 1 hidden, child(1) is tab 2 and child(2) the first button; past
    // the last button the answer is null.
    QAccessibleInterface* child(int index) const override
    {
        const QList<int> shown = shownTabs();
        if (index < 0) return nullptr;
        if (index < shown.size()) return tab(shown.at(index));
        const QList<QWidget*> buttons = scrollButtons();
        index -= static_cast<int>(shown.size());
        return index < buttons.size() ? QAccessible::queryAccessibleInterface(buttons.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        // A part whose tab has been hidden since is still found by its key, but the shown list
        // lacks it, so the result is -1.
        if (const int tab = tabs_.keyOf(child, -1); tab >= 0) return static_cast<int>(shownTabs().indexOf(tab));
        const int button = static_cast<int>(scrollButtons().indexOf(qobject_cast<QWidget*>(child->object())));
        return button < 0 ? -1 : static_cast<int>(shownTabs().size()) + button;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QTabBar* b = bar();
            if (b->currentIndex() >= 0) return withoutMnemonic(b->tabText(b->currentIndex()));
        }
        return QAccessibleWidget::text(t);
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }

    QList<int> shownTabs() const
    {
        QList<int> shown;
        for (int i = 0; i < bar()->count(); ++i)
            if (bar()->isTabVisible(i)) shown << i;
        return shown;
    }

    // Takes direct children only, and hidden buttons count too, so childCount(), child() and
    // indexOfChild() must all use this same list.
    QList<QWidget*> scrollButtons() const
    {
        QList<QWidget*> buttons;
        for (QObject* o : bar()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->inherits("QAbstractButton")) buttons << w;
        return buttons;
    }

    QAccessibleInterface* tab(int index) const
    {
        return tabs_.at(index, [&] { return new TabAccessible(bar(), index); });
    }

    // Mutable because the const child() fills it on first request. Its destructor unregisters the
    // parts, so they go with the bar's interface.
    mutable AccessibleParts<int> tabs_;   // by the tab's index in the bar
};

} // namespace

// Qt asks with each class name up the inheritance chain, so a subclass of QTabBar is answered when
// its base is reached; null leaves the object to other factories.
QAccessibleInterface* accessibleTabBar(const QString& className, QObject* object)
{
    if (className != QLatin1String("QTabBar")) return nullptr;
    auto* bar = qobject_cast<QTabBar*>(object);
    return bar ? new TabBarAccessible(bar) : nullptr;
}

} // namespace kalvo::ui
