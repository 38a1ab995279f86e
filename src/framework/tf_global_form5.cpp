#include "tf_global_form5.h"
#include "ui/error_routing.h"
#include "ui/font_scale.h"
#include "ui/keyboard_access.h"
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace kalvo::framework {

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : QDialog(parent), Panel_ToolBar(new kalvo::ui::ToolBarPanel(this)), clientArea_(new QWidget(this))
{
    kalvo::ui::KeyboardAccess::install(*this);
    setWindowTitle(tr("<Inserir um Título>"));
    // Button face behind the content, white text until a derived window says otherwise.
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    clientArea_->setObjectName(QStringLiteral("clientArea"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar);
    column->addWidget(clientArea_, 1);
    setFixedSize(kalvo::ui::scaled(QSize(398, 210)));
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    // Centred on the screen the first time it appears; where the user moves it, it stays.
    if (!placed_ && !parentWidget()) {
        placed_ = true;
        if (const QScreen* s = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

void TF_Global_Form5::setKeyPreview(bool on)
{
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

bool TF_Global_Form5::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the filter once per widget it travels through; the first stop is the
    // focused widget.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget() && isVisible()) {
        bool used = false;
        kalvo::ui::guard([&] { used = FormKeyPress(*static_cast<QKeyEvent*>(event)); });
        if (used) return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kalvo::framework
