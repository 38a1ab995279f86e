#pragma once
// Base of the simple windows (a report screen, a change log): the exit button B_Sair, Esc as
// exit (menu item Sair1 of PopupMenu3) and Enter as a move to the next field.
//
// Derived windows add their toolbar buttons to the right of B_Sair and their content to
// clientArea(). To give the exit button a behaviour of its own, override B_SairClick (or
// connect B_Sair's click elsewhere): Esc clicks the button, so it follows.
#include "tf_global_form5.h"
#include "ui/popup_menu.h"

class QKeyEvent;

namespace kalvo::framework {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    kalvo::ui::SpeedButton* B_Sair;
    kalvo::ui::PopupMenu* PopupMenu3;
    QAction* Sair1;

    // Closes the window: a modal one ends with the result Rejected (Cancel), a modeless one is
    // hidden unless closeEvent keeps it.
    virtual void B_SairClick();
    void Sair1Click();
    // Enter: the next field, or the next column of a data grid; true when the key was used up.
    bool FormKeyPress(QKeyEvent& event) override;

protected:
    // The base's creation step; it already ran in the base's constructor, so a derived window
    // does its own creation steps in its constructor.
    void FormCreate();
    // Runs every time the window is shown; derived windows call it first from their own.
    virtual void FormShow() {}
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};

} // namespace kalvo::framework
