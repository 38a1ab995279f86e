#pragma once
// The white toolbar strip along the top of the framework's windows: Panel_ToolBar (37 px) with
// the 5 px strip Panel_TopToolBar, the button row ToolBar1 (30 px) starting with the 1 px spacer
// Panel_Separator_1, and the line Bevel_Panel along the bottom.
#include "ui/speed_button.h"
#include <QFrame>
#include <QWidget>

class QHBoxLayout;

namespace kalvo::ui {

class ToolBarPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 37;

    explicit ToolBarPanel(QWidget* parent);

    QWidget* topStrip() const { return topStrip_; }     // Panel_TopToolBar
    QWidget* toolBar() const { return toolBar_; }       // ToolBar1
    QFrame* bevel() const { return bevel_; }            // Bevel_Panel

    // Buttons and dividers go to the right of what is already there.
    SpeedButton* addButton(const QString& objectName, const QString& caption, const QString& hint,
                           const QIcon& icon = {});
    QWidget* addDivider(const QString& objectName, int width = 8);
    void addWidget(QWidget* widget);

private:
    QWidget* topStrip_;
    QWidget* toolBar_;
    QHBoxLayout* row_;
    QFrame* bevel_;
};

} // namespace kalvo::ui
