#pragma once
// The common look of the framework's windows: a white toolbar strip along the top and, below it,
// the window's own content. Derived windows set their caption, add toolbar buttons and fill
// clientArea().
#include "ui/tool_bar.h"
#include <QDialog>

namespace kalvo::framework {

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    kalvo::ui::ToolBarPanel* Panel_ToolBar;
    QWidget* clientArea() const { return clientArea_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* clientArea_;
    bool placed_ = false;
};

} // namespace kalvo::framework
