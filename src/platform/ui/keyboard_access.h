#pragma once
// Keeps a window usable from the keyboard alone and readable by a screen reader: Tab follows its
// layout (ui/tab_order.h), its captions have Alt+letters of their own (ui/mnemonics.h) and its
// controls have names (ui/accessible_names.h). Runs whenever the window is shown and again once a
// new language has put its texts in place.
//
// Rules for callers: GUI thread only; install once per window, right after the window is built
// (the window owns what is installed).
#include <QObject>

class QWidget;

namespace kalvo::ui {

class KeyboardAccess : public QObject {
    Q_OBJECT
public:
    static void install(QWidget& window);

    // Names and letters again, now (the window calls this after changing captions of its own).
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardAccess(QWidget& window);

    QWidget& window_;
    bool refreshQueued_ = false;
};

} // namespace kalvo::ui
