#include "ui/accessible_names.h"
#include "ui/db_edit.h"
#include "ui/mnemonics.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>

namespace kalvo::ui {

namespace {

constexpr const char* kContext = "kalvo::ui::AccessibleNames";
const char* const kLookupHint = QT_TRANSLATE_NOOP("kalvo::ui::AccessibleNames", "F3 abre a pesquisa");
const char* const kLookupName = QT_TRANSLATE_NOOP("kalvo::ui::AccessibleNames", "Pesquisar %1");
const char* const kGridName = QT_TRANSLATE_NOOP("kalvo::ui::AccessibleNames", "Lista: %1");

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

bool sameRow(const QRect& a, const QRect& b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// A plain label (no control of its own) among the siblings of `w`, nearest by `distance`; -1 rules
// a label out.
QString nearestLabel(const QWidget* w, const std::function<int(const QRect&, const QRect&)>& distance)
{
    const QWidget* parent = w->parentWidget();
    if (!parent) return {};
    int best = -1;
    QString caption;
    for (const QObject* child : parent->children()) {
        const auto* label = qobject_cast<const QLabel*>(child);
        if (!label || label->isHidden() || label->buddy()) continue;
        const QString text = plainCaption(label->text());
        const int d = hasLetters(text) ? distance(w->geometry(), label->geometry()) : -1;
        if (d < 0 || (best >= 0 && d >= best)) continue;
        best = d;
        caption = text;
    }
    return caption;
}

// The heading a row of controls stands under ("Câmara Maturada" over ">= [..] <= [..]").
QString headingAbove(const QWidget* w)
{
    return nearestLabel(w, [](const QRect& at, const QRect& there) {
        const bool over = there.left() <= at.center().x() && at.center().x() <= there.right();
        return over && there.bottom() <= at.top() ? at.top() - there.bottom() : -1;
    });
}

// The unit shown right of a control ("[..] Caixas").
QString unitRight(const QWidget* w)
{
    return nearestLabel(w, [](const QRect& at, const QRect& there) {
        return sameRow(at, there) && there.left() >= at.right() ? there.left() - at.right() : -1;
    });
}

bool buttonCaptioned(const QWidget* w, const QString& caption)
{
    const QWidget* parent = w->parentWidget();
    if (!parent) return false;
    for (const QObject* child : parent->children())
        if (const auto* b = qobject_cast<const QAbstractButton*>(child); b && b != w && plainCaption(b->text()) == caption)
            return true;   // the check box that governs the control
    return false;
}

// The name of a control without a caption of its own: the caption left of it, else its frame's.
// Told apart from the neighbours that share that caption: a symbol caption (">=") joins the
// heading above it, a value beside the check box that governs it takes its unit.
QString derivedName(const QWidget* w, const QString& ownCaption)
{
    if (!ownCaption.isEmpty() && !hasLetters(ownCaption)) {
        const QString heading = headingAbove(w);
        if (hasLetters(heading)) return heading + QLatin1Char(' ') + ownCaption;
    }
    QString name = leftCaption(w);
    if (hasLetters(name) && buttonCaptioned(w, name)) {
        const QString unit = unitRight(w);
        if (hasLetters(unit)) name = QStringLiteral("%1 (%2)").arg(name, unit);
    }
    if (!hasLetters(name)) name = containerCaption(w);
    // A grid named after its window only is told apart from the window.
    if (qobject_cast<const QAbstractItemView*>(w) && name == w->window()->windowTitle())
        name = QCoreApplication::translate(kContext, kGridName).arg(name);
    return name;
}

bool isNamed(const QWidget* w)
{
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button || (!w->focusProxy() && (w->focusPolicy() & Qt::TabFocus));
}

// A window whose title is also a control's name ("Destino", the window and one of its kinds) is
// named as a window manager titles it, with the program's name.
void nameWindow(QWidget& window, const QList<QWidget*>& controls)
{
    const QString title = window.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    const bool shared = std::any_of(controls.begin(), controls.end(), [&](const QWidget* w) {
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        return w->accessibleName() == title || (button && plainCaption(button->text()) == title);
    });
    if (shared && !program.isEmpty() && program != title) {
        giveName(&window, QStringLiteral("%1 – %2").arg(title, program));
    } else if (!window.accessibleName().isEmpty() && window.accessibleName() == window.property(kOurName).toString()) {
        window.setAccessibleName(QString());   // ours, from a title that no longer clashes
        window.setProperty(kOurName, QVariant());
    }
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
        const QString caption = captions.value(w);
        giveName(w, hasLetters(caption) ? caption : derivedName(w, caption));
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
        QString name = hint;
        if (lookup && hasLetters(leftCaption(w)))
            name = QCoreApplication::translate(kContext, kLookupName).arg(leftCaption(w));
        if (!hasLetters(name)) name = hint;
        if (!hasLetters(name)) name = containerCaption(w);
        giveName(w, name);
        if (lookup) giveDescription(w, lookupHint);
    }
    nameWindow(window, controls);
}

} // namespace kalvo::ui
