#include "ui/message_service.h"
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kalvo::ui {

namespace {

MessageScript* activeScript = nullptr;

QString tr(const char* text) { return QCoreApplication::translate("kalvo::ui::MessageService", text); }

struct BoxLook {
    QMessageBox::Icon icon;
    QString caption;
};

BoxLook lookOf(MessageScript::Style style)
{
    switch (style) {
    case MessageScript::Style::Advertencia: return {QMessageBox::Warning, tr(".:: Advertência ::.")};
    case MessageScript::Style::Warning: return {QMessageBox::Warning, tr("Aviso")};
    case MessageScript::Style::Error: return {QMessageBox::Critical, tr("Erro")};
    case MessageScript::Style::Information: return {QMessageBox::Information, tr("Informação")};
    case MessageScript::Style::ConfirmYesNo:
    case MessageScript::Style::ConfirmYesNoCancel: return {QMessageBox::Question, tr("Confirmação")};
    case MessageScript::Style::ConfirmYesNoWarning: return {QMessageBox::Warning, tr(".:: Confirmação ::.")};
    }
    return {QMessageBox::NoIcon, QString()};
}

} // namespace

// The buttons carry the platform's results and Portuguese captions whatever Qt's own
// translations say; the first one is the default.
MessageResult MessageService::ask(MessageScript::Style style, const QString& text, QWidget* parent)
{
    if (activeScript) return activeScript->record(style, text);

    const BoxLook look = lookOf(style);
    QMessageBox box(look.icon, look.caption, text, QMessageBox::NoButton, parent);
    struct Choice { QMessageBox::StandardButton button; const char* caption; MessageResult result; };
    QList<Choice> choices;
    switch (style) {
    case MessageScript::Style::ConfirmYesNo:
    case MessageScript::Style::ConfirmYesNoWarning:
        choices = {{QMessageBox::Yes, "&Sim", MessageResult::Yes}, {QMessageBox::No, "&Não", MessageResult::No}};
        break;
    case MessageScript::Style::ConfirmYesNoCancel:
        choices = {{QMessageBox::Yes, "&Sim", MessageResult::Yes},
                   {QMessageBox::No, "&Não", MessageResult::No},
                   {QMessageBox::Cancel, "Cancelar", MessageResult::Cancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, "OK", MessageResult::Ok}};
        break;
    }
    for (const Choice& choice : choices) box.addButton(choice.button)->setText(tr(choice.caption));
    box.setDefaultButton(choices.front().button);
    // Closing a confirmation with Esc or the title bar is a No (or Cancel when offered).
    box.setEscapeButton(choices.back().button);

    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice& choice : choices)
        if (choice.button == clicked) return choice.result;
    return choices.back().result;
}

void MessageService::advertencia(const QString& text, QWidget* parent) { ask(MessageScript::Style::Advertencia, text, parent); }
void MessageService::warning(const QString& text, QWidget* parent) { ask(MessageScript::Style::Warning, text, parent); }
void MessageService::error(const QString& text, QWidget* parent) { ask(MessageScript::Style::Error, text, parent); }
void MessageService::information(const QString& text, QWidget* parent) { ask(MessageScript::Style::Information, text, parent); }

MessageResult MessageService::confirmYesNo(const QString& text, QWidget* parent)
{
    return ask(MessageScript::Style::ConfirmYesNo, text, parent);
}

MessageResult MessageService::confirmYesNoWarning(const QString& text, QWidget* parent)
{
    return ask(MessageScript::Style::ConfirmYesNoWarning, text, parent);
}

MessageResult MessageService::confirmYesNoCancel(const QString& text, QWidget* parent)
{
    return ask(MessageScript::Style::ConfirmYesNoCancel, text, parent);
}

MessageScript::MessageScript() : previous_(activeScript) { activeScript = this; }

MessageScript::~MessageScript() { activeScript = previous_; }

void MessageScript::answer(MessageResult result) { answers_.append(result); }

const QList<MessageScript::Shown>& MessageScript::shown() const { return shown_; }

MessageResult MessageScript::record(Style style, const QString& text)
{
    shown_.append({style, text});
    const bool question = style == Style::ConfirmYesNo || style == Style::ConfirmYesNoCancel
                          || style == Style::ConfirmYesNoWarning;
    return !question || answers_.isEmpty() ? MessageResult::Ok : answers_.takeFirst();
}

} // namespace kalvo::ui
