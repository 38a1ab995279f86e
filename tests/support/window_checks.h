#pragma once
// What a finished window must have, checked on the window as shown: the framework's toolbar strip,
// speed buttons of their fixed sizes, every named component, nothing cut off (each child inside
// its parent, texts inside their buttons and labels, the window not below its minimum size), and,
// when KALVO_SCREENSHOT_DIR names a folder, a picture of the window there.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QDir>
#include <QPixmap>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include "ui/font_scale.h"

namespace kalvo::test {

// The application font at `factor` times its size while it lives, as a user's larger system font
// gives it to every window built meanwhile.
class LargerFont {
public:
    explicit LargerFont(double factor) : original_(QApplication::font())
    {
        QFont larger = original_;
        larger.setPointSizeF(original_.pointSizeF() * factor);
        QApplication::setFont(larger);
    }
    ~LargerFont() { QApplication::setFont(original_); }
    LargerFont(const LargerFont&) = delete;
    LargerFont& operator=(const LargerFont&) = delete;

private:
    QFont original_;
};

struct WindowExpectations {
    bool toolBar = true;                  // Panel_ToolBar (37 px) with its button row (30 px)
    QStringList names;                    // objectNames of components (widgets, actions, datasets)
    QMap<QString, QSize> buttonSizes;     // buttons whose size is fixed
    // The sizes above are the design's, at the default font: a larger application font grows them
    // by its factor (ui/font_scale.h).
    QString toolBarRow = QStringLiteral("ToolBar1");
};

namespace detail {

inline QString describe(const QWidget* w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName();
    return name + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
}

// Content that scrolls (rows of a grid, the panels of a repeating-row grid) may lie outside the
// visible part of its viewport on purpose.
inline bool scrolls(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p) return true;
    }
    return false;
}

inline QString plainText(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// A text that does not fit the widget that shows it.
inline QString cutText(const QWidget* w)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        const int needed = qobject_cast<const QToolButton*>(w)
                               ? button->fontMetrics().horizontalAdvance(plainText(button->text())) + 2
                               : button->sizeHint().width();
        if (needed > button->width())
            return QStringLiteral("\"%1\" needs %2 px, has %3").arg(button->text()).arg(needed).arg(button->width());
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text())) return {};
        const QSize needed = label->sizeHint();
        if (needed.width() > label->width() || label->fontMetrics().height() > label->height())
            return QStringLiteral("\"%1\" needs %2x%3 px, has %4x%5")
                .arg(label->text())
                .arg(needed.width())
                .arg(needed.height())
                .arg(label->width())
                .arg(label->height());
    }
    return {};
}

} // namespace detail

// Everything that keeps the shown window from looking finished; empty when nothing does.
inline QStringList unfinishedParts(QWidget& window, const WindowExpectations& expected)
{
    QStringList problems;
    if (!window.isVisible()) problems << QStringLiteral("window not shown");

    if (expected.toolBar) {
        auto* strip = window.findChild<QWidget*>(QStringLiteral("Panel_ToolBar"));
        auto* row = strip ? strip->findChild<QWidget*>(expected.toolBarRow) : nullptr;
        if (!strip || !strip->isVisible()) problems << QStringLiteral("no visible Panel_ToolBar");
        else if (strip->height() != kalvo::ui::scaled(37)) problems << QStringLiteral("Panel_ToolBar is %1 px high").arg(strip->height());
        if (!row) problems << QStringLiteral("no %1 in Panel_ToolBar").arg(expected.toolBarRow);
        else if (row->height() != kalvo::ui::scaled(30)) problems << QStringLiteral("%1 is %2 px high").arg(expected.toolBarRow).arg(row->height());
    }

    for (const QString& name : expected.names)
        if (!window.findChild<QObject*>(name)) problems << QStringLiteral("%1 not found").arg(name);

    for (auto it = expected.buttonSizes.cbegin(); it != expected.buttonSizes.cend(); ++it) {
        auto* button = window.findChild<QWidget*>(it.key());
        if (!button) problems << QStringLiteral("%1 not found").arg(it.key());
        else if (button->size() != kalvo::ui::scaled(it.value()))
            problems << QStringLiteral("%1 is %2x%3, not %4x%5")
                            .arg(it.key())
                            .arg(button->width())
                            .arg(button->height())
                            .arg(kalvo::ui::scaled(it.value()).width())
                            .arg(kalvo::ui::scaled(it.value()).height());
    }

    const QSize minimum = window.minimumSizeHint();
    if (minimum.isValid() && (window.width() < minimum.width() || window.height() < minimum.height()))
        problems << QStringLiteral("window %1x%2 is below its minimum %3x%4")
                        .arg(window.width())
                        .arg(window.height())
                        .arg(minimum.width())
                        .arg(minimum.height());

    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&window) || detail::scrolls(w, &window)) continue;
        const QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            problems << QStringLiteral("%1 at (%2,%3 %4x%5) leaves %6 (%7x%8)")
                            .arg(detail::describe(w))
                            .arg(w->x())
                            .arg(w->y())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(detail::describe(parent))
                            .arg(parent->width())
                            .arg(parent->height());
        const QString cut = detail::cutText(w);
        if (!cut.isEmpty()) problems << detail::describe(w) + QStringLiteral(": ") + cut;
    }
    return problems;
}

namespace detail {

// The widget with its place in its parent.
inline QString placed(const QWidget* w)
{
    const QRect g = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(describe(w)).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

// Widgets whose children are their own parts (a combo's line edit, a tab bar's scroll buttons, a
// grid's viewport), placed by the widget itself and not siblings of the window's controls.
inline bool placesItsOwnParts(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w)
        || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStackedWidget*>(w)
        || qobject_cast<const QAbstractButton*>(w);
}

// Frames and panels that hold other controls, and pictures: a control may sit on them (a check box
// on a frame's top edge heads it, an icon lies on a window's background picture) without being in
// the way of their contents.
inline bool carriesOthers(const QWidget* w)
{
    if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w)) return true;
    if (const auto* label = qobject_cast<const QLabel*>(w); label && label->text().isEmpty()) return true;
    for (const QObject* child : w->children())
        if (const auto* c = qobject_cast<const QWidget*>(child); c && !c->isWindow() && !c->isHidden()) return true;
    return false;
}

// What a one-line control needs to show a line of its font, with its frame.
inline int oneLineHeight(const QWidget* w)
{
    const int text = w->fontMetrics().height();
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w)) {
        const auto* edit = qobject_cast<const QLineEdit*>(w);
        const bool framed = !edit || edit->hasFrame();
        return text + (framed ? 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) : 0);
    }
    return text;
}

// A control narrower or lower than its text needs: buttons, radio buttons and check boxes as wide
// as their size hint, edits and combos at least their minimum, and every one-line control as high
// as a line of its font (and its frame).
inline QString undersized(const QWidget* w)
{
    int neededWidth = 0;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        neededWidth = qobject_cast<const QToolButton*>(w)
                          ? button->fontMetrics().horizontalAdvance(plainText(button->text())) + 2
                          : button->sizeHint().width();
    } else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
               || qobject_cast<const QAbstractSpinBox*>(w)) {
        if (w->parentWidget() && placesItsOwnParts(w->parentWidget())) return {};   // a combo's own line edit
        neededWidth = w->minimumSizeHint().width();
    } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text())) return {};
        neededWidth = label->sizeHint().width();
    } else {
        return {};
    }
    const int neededHeight = oneLineHeight(w);
    if (w->width() >= neededWidth && w->height() >= neededHeight) return {};
    return QStringLiteral("%1x%2 px, needs %3x%4").arg(w->width()).arg(w->height()).arg(neededWidth).arg(neededHeight);
}

} // namespace detail

// What keeps a shown window's controls from fitting their font: a visible caption, edit, button,
// radio button or check box smaller than its text needs, and visible siblings that overlap (a
// frame or panel that holds controls may carry one on its edge). Empty when nothing does.
inline QStringList crampedControls(QWidget& window)
{
    QStringList problems;
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (w->isWindow() || !w->isVisibleTo(&window) || detail::scrolls(w, &window)) continue;
        const QString small = detail::undersized(w);
        if (!small.isEmpty()) problems << detail::describe(w) + QStringLiteral(" is ") + small;
    }
    for (QWidget* parent : all + QList<QWidget*>{&window}) {
        if (parent->isWindow() && parent != &window) continue;
        if (!parent->isVisibleTo(&window) && parent != &window) continue;
        if (detail::placesItsOwnParts(parent) || detail::scrolls(parent, &window)) continue;
        QList<QWidget*> shown;
        for (QObject* child : parent->children())
            if (auto* c = qobject_cast<QWidget*>(child); c && !c->isWindow() && !c->isHidden() && !c->size().isEmpty())
                shown << c;
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                QWidget* a = shown[i];
                QWidget* b = shown[j];
                if (!a->geometry().intersects(b->geometry())) continue;
                if (detail::carriesOthers(a) || detail::carriesOthers(b)) continue;
                problems << detail::placed(a) + QStringLiteral(" overlaps ") + detail::placed(b);
            }
        }
    }
    return problems;
}

// Speed buttons whose caption, under the picture, does not fit the button's height.
inline QStringList cutCaptions(QWidget& window)
{
    QStringList problems;
    for (QToolButton* b : window.findChildren<QToolButton*>()) {
        if (!b->isVisibleTo(&window) || b->text().isEmpty() || b->toolButtonStyle() != Qt::ToolButtonTextUnderIcon)
            continue;
        // The style's own measure of what the picture, the caption and its margins take.
        const int needed = b->sizeHint().height();
        if (needed > b->height())
            problems << QStringLiteral("%1: picture and \"%2\" need %3 px, the button has %4")
                            .arg(detail::describe(b), b->text())
                            .arg(needed)
                            .arg(b->height());
    }
    return problems;
}

// Paints the window and saves it as <name>.png in KALVO_SCREENSHOT_DIR when that is set; true
// when the shown window was painted at its size (and saved, when asked for).
inline bool saveScreenshot(QWidget& window, const QString& name)
{
    // The window is painted whether or not the picture is kept: a window that cannot be drawn at
    // its size fails here in every run, not only in the runs that keep pictures.
    const QPixmap picture = window.grab();
    if (picture.isNull() || picture.deviceIndependentSize().toSize() != window.size() || !window.isVisible()) return false;
    const QString folder = qEnvironmentVariable("KALVO_SCREENSHOT_DIR");
    if (folder.isEmpty()) return true;
    if (!QDir().mkpath(folder)) return false;
    return picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Runs `act` on the next modal window once it is shown and its own start-up work has run; the
// window is closed afterwards if `act` left it open. Lives for one showing.
class OnNextModal {
public:
    explicit OnNextModal(std::function<void(QWidget&)> act) : act_(std::move(act))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            poll_.stop();
            QPointer<QWidget> guard(modal);
            // Acts whether or not the platform reports the window exposed in time.
            (void)QTest::qWaitForWindowExposed(modal);
            QApplication::processEvents();
            act_(*modal);
            ran = true;
            if (guard && guard->isVisible()) guard->close();
        });
        poll_.start(20);
    }
    bool ran = false;

private:
    QTimer poll_;
    std::function<void(QWidget&)> act_;
};

} // namespace kalvo::test
