#pragma once
// What the grid's and the tab bar's accessible interfaces share: a part without children or an
// object of its own (a cell, a column title, a tab), and the parts a parent has handed out, kept
// registered with Qt (which answers for them by id) until the parent lets them go.
//
// Rules for callers: GUI thread only.
#include <QAccessible>
#include <QHash>

namespace kalvo::ui {

class AccessibleLeaf : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
};

template <typename Key>
class AccessibleParts {
public:
    AccessibleParts() = default;
    AccessibleParts(const AccessibleParts&) = delete;
    AccessibleParts& operator=(const AccessibleParts&) = delete;
    ~AccessibleParts() { forget(); }

    // The part at `key`, made by `make` the first time it is asked for.
    template <typename Make>
    QAccessibleInterface* at(const Key& key, Make make)
    {
        if (const auto it = ids_.constFind(key); it != ids_.cend())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(*it)) return known;
        QAccessibleInterface* made = make();   // Qt's registry owns it until forget()
        ids_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // The key of a part handed out; `fallback` when it is none of these.
    Key keyOf(const QAccessibleInterface* part, const Key& fallback) const
    {
        for (auto it = ids_.cbegin(); it != ids_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == part) return it.key();
        return fallback;
    }

    void forget()
    {
        for (QAccessible::Id id : std::as_const(ids_)) QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

private:
    QHash<Key, QAccessible::Id> ids_;
};

} // namespace kalvo::ui
