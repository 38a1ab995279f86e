#include "ui/accessible_names.h"
#include "ui/db_edit.h"
#include "ui/mnemonics.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace kalvo::ui {

namespace {

constexpr const char* kContext = "kalvo::ui::AccessibleNames";
const char* const kLookupHint = QT_TRANSLATE_NOOP("kalvo::ui::AccessibleNames", "F3 abre a pesquisa");

// What this routine wrote last: a name or description equal to it is ours to replace.
constexpr const char* kOurName = "kalvoAccessibleName";
constexpr const char* kOurDescription = "kalvoAccessibleDescription";

void giveName(QWidget* w, const QString& name)
{
    if (name.isEmpty()) return;
    if (!w->accessibleName().isEmpty() && w->accessibleName() != w->property(kOurName).toString()) return;
    w->setAccessibleName(name);
    w->setProperty(kOurName, name);
}

void giveDescription(QWidget* w, const QString& description)
{
    if (description.isEmpty()) return;
    if (!w->accessibleDescription().isEmpty()
        && w->accessibleDescription() != w->property(kOurDescription).toString())
        return;
    w->setAccessibleDescription(description);
    w->setProperty(kOurDescription, description);
}

bool hasLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString plainCaption(const QString& text)
{
    return Qt::mightBeRichText(text) ? QString() : withoutMnemonic(text).simplified();
}

QWidget* focusTarget(QWidget* w)
{
    while (w && w->focusProxy()) w = w->focusProxy();
    return w;
}

bool insideItemView(const QWidget* w, const QWidget& window)
{
    for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// The caption shown just left of `w` on its row, by a sibling: a label, a captioned button, or a
// control already named.
QString leftCaption(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent) return {};
    const QRect at = w->geometry();
    const QWidget* best = nullptr;
    QString caption;
    for (const QObject* child : parent->children()) {
        const auto* s = qobject_cast<const QWidget*>(child);
        if (!s || s == w || s->isWindow() || s->isHidden()) continue;
        const QRect there = s->geometry();
        const bool sameRow = there.top() < at.bottom() && at.top() < there.bottom();
        if (!sameRow || there.left() >= at.left() || (best && there.left() <= best->geometry().left())) continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(s)) text = plainCaption(label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(s)) text = plainCaption(button->text());
        else text = s->accessibleName();
        if (!hasLetters(text)) continue;
        best = s;
        caption = text;
    }
    return caption;
}

// The title of what holds `w`: its frame, its tab page, its window.
QString containerCaption(const QWidget* w)
{
    for (const QWidget* child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (const auto* frame = qobject_cast<const QGroupBox*>(p); frame && hasLetters(frame->title()))
            return plainCaption(frame->title());
        if (qobject_cast<const QStackedWidget*>(p))
            if (const auto* tabs = qobject_cast<const QTabWidget*>(p->parentWidget())) {
                const int index = tabs->indexOf(const_cast<QWidget*>(child));
                if (index >= 0) return plainCaption(tabs->tabText(index));
            }
        if (p->isWindow()) return p->windowTitle();
    }
    return w->windowTitle();
}

bool isNamed(const QWidget* w)
{
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button || (!w->focusProxy() && (w->focusPolicy() & Qt::TabFocus));
}

} // namespace

void nameControls(QWidget& window)
{
    QHash<QWidget*, QString> captions;   // control -> its caption label's text
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || insideItemView(w, window)) continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            captions.insert(focusTarget(label->buddy()), plainCaption(label->text()));
        if (isNamed(w) && !qobject_cast<QTabBar*>(w->parentWidget())) controls << w;
    }
    const QString lookupHint = QCoreApplication::translate(kContext, kLookupHint);

    // Controls first, then the buttons beside them, which may be named after them.
    for (QWidget* w : controls) {
        if (qobject_cast<QAbstractButton*>(w)) continue;
        QString name = captions.value(w);
        if (!hasLetters(name)) name = leftCaption(w);
        if (!hasLetters(name)) name = containerCaption(w);
        giveName(w, name);
        if (auto* edit = qobject_cast<DBEdit*>(w); edit && edit->lookupHandler) giveDescription(w, lookupHint);
    }
    for (QWidget* w : controls) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!button) continue;
        const QString hint = button->toolTip();
        if (!hint.isEmpty() && !Qt::mightBeRichText(hint)) giveDescription(w, hint);
        if (hasLetters(button->text())) continue;   // the caption is its name
        // A lookup's "..." button beside its edit.
        const bool lookup = button->text() == QStringLiteral("...");
        QString name = lookup ? leftCaption(w) : hint;
        if (!hasLetters(name)) name = hint;
        if (!hasLetters(name)) name = containerCaption(w);
        giveName(w, name);
        if (lookup) giveDescription(w, lookupHint);
    }
}

} // namespace kalvo::ui
