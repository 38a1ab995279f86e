/*
 * Finds the modal window in front, turns it into a kind and a text, and clicks the button that
 * answers it. Reading and answering take the same steps: first a QMessageBox, then the window
 * named F_Erro, then whatever else is open. The kind rests on the Portuguese wording alone, so a
 * message whose text changes falls to Other.
 */
#include "soak_boxes.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace soak {

namespace {

MessageKind kindOf(const QString& text)
{
    if (text.contains(QStringLiteral("outra estação de trabalho"), Qt::CaseInsensitive)) return MessageKind::Conflict;
    if (text.contains(QStringLiteral("em uso por outro usuário ou processo"), Qt::CaseInsensitive))
        return MessageKind::InUse;
    if (text.contains(QStringLiteral("Dados alterados"), Qt::CaseInsensitive)) return MessageKind::UnsavedChanges;
    return MessageKind::Other;
}

bool isErrorWindow(const QWidget* w)
{
    return w->objectName() == QLatin1String("F_Erro");
}

} // namespace

QWidget* messageInFront(const QWidget* besides)
{
    QWidget* top = QApplication::activeModalWidget();
    if (!top || top == besides || !top->isVisible()) return nullptr;
    return top;
}

ShownMessage readMessage(QWidget* message)
{
    QString text;
    if (auto* box = qobject_cast<QMessageBox*>(message)) {
        text = box->text();
        if (!box->informativeText().isEmpty()) text += u'\n' + box->informativeText();
    } else if (isErrorWindow(message)) {
        if (auto* memo = message->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) text = memo->toPlainText();
    } else {
        text = QStringLiteral("window %1 (%2)").arg(message->objectName(), message->windowTitle());
    }
    return {kindOf(text), text.trimmed()};
}

bool answerMessage(QWidget* message, bool yes)
{
    if (auto* box = qobject_cast<QMessageBox*>(message)) {
        QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
        // Settled before the fallbacks below: an OK clicked for want of a Yes button must not be
        // reported as a Yes.
        const bool saidYes = button && yes;
        // A box without the wanted button is left by its default button, then its escape button,
        // then the first it has.
        if (!button) button = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : box->escapeButton();
        if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
        if (button) {
            button->click();
            return saidYes;
        }
    } else if (isErrorWindow(message)) {
        if (auto* ok = message->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))) {
            ok->click();
            return false;
        }
    }
    // Also reached by a box without buttons and by an error window without SpeedButton1.
    if (auto* dialog = qobject_cast<QDialog*>(message)) dialog->reject();
    else message->close();
    return false;
}

} // namespace soak
