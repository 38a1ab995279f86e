/*
 * Sets up a small dialog with an exit button and a matching Escape menu item, both ending in
 * close(). The constructor creates the button and the item before retranslate fills in their
 * texts; key presses previewed by the window go to handleEnterKey.
 */
#include "tf_single_form5.h"
#include "enter_key.h"
#include "ui/data_grid.h"
#include "ui/font_scale.h"
#include "ui/connect_handler.h"
#include <QApplication>
#include <QKeyEvent>

namespace kalvo::framework {

using kalvo::ui::connectHandler;

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // Lifts any size limits already on the window; this comes before resize, which is bounded by
    // them.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(kalvo::ui::scaled(QSize(398, 210)));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), {}, {},
                                      kalvo::ui::themedIcon(QStringLiteral("application-exit"), QStyle::SP_DialogCloseButton));
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);

    PopupMenu3 = new kalvo::ui::PopupMenu(QStringLiteral("PopupMenu3"), this);
    Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), {}, QKeySequence(Qt::Key_Escape), [this] { Sair1Click(); });
    retranslate();

    setKeyPreview(true);   // the window sees every key before the focused control
    // Called from a constructor, this never reaches a version in a derived class, which does not
    // exist yet.
    FormCreate();
}

void TF_Single_Form5::FormCreate()
{
    // Whatever the creation queued for the window is handled before anyone uses it. Only the
    // window's own: running everybody's queued work inside a constructor invites re-entrance.
    QCoreApplication::sendPostedEvents(this);
}

void TF_Single_Form5::retranslate()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    TF_Global_Form5::changeEvent(event);
}

void TF_Single_Form5::B_SairClick() { close(); }

// Clicks the button instead of closing directly, so Escape does nothing here while the button is
// disabled.
void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

bool TF_Single_Form5::FormKeyPress(QKeyEvent& event)
{
    // The lambda is needed because focusNextChild is protected in QWidget.
    return handleEnterKey(*this, event, [this] { focusNextChild(); });
}

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    kalvo::ui::guard([this] { FormShow(); });
}

} // namespace kalvo::framework
