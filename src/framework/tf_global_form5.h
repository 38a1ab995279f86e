#pragma once
// The common look of the framework's windows: a white toolbar strip along the top and, below it,
// the window's own content. Derived windows set their caption, add toolbar buttons and fill
// clientArea().
#include "ui/tool_bar.h"
#include <QDialog>

class QKeyEvent;

namespace kalvo::framework {

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    kalvo::ui::ToolBarPanel* Panel_ToolBar;
    QWidget* clientArea() const { return clientArea_; }

    // With key preview on, every key pressed in the window comes here before the focused control;
    // true when the window used it up.
    virtual bool FormKeyPress(QKeyEvent&) { return false; }

protected:
    void setKeyPreview(bool on);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* clientArea_;
    bool placed_ = false;
};

} // namespace kalvo::framework
