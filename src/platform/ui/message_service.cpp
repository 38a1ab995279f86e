/*
 * Shows a modal message box and returns the button pressed as a MessageResult, or lets a living
 * script answer with no box at all. The public calls only choose a style; ask() turns it into
 * icon, title and buttons. Before that it looks at activeScript, the state shared by both classes
 * here: a MessageScript puts itself there when built and puts its predecessor back when destroyed,
 * so scripts have to end in the reverse order of their creation.
 */
#include "ui/message_service.h"
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kalvo::ui {

namespace {

// Not owned; null means that real boxes are shown. There is no lock around it, so scripts and
// messages belong on one thread.
MessageScript* activeScript = nullptr;

// Texts are marked with their context spelled out, so that the translation tools file them under
// the message service although it is no QObject.
QString translated(const char* text) { return QCoreApplication::translate("kalvo::ui::MessageService", text); }

struct BoxLook {
    QMessageBox::Icon icon;
    // Still the source text: ask() translates it for each box, so the title follows the language
    // active at that moment.
    const char* caption;
};

BoxLook lookOf(MessageScript::Style style)
{
    switch (style) {
    case MessageScript::Style::Advertencia:
        return {QMessageBox::Warning, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", ".:: Advertência ::.")};
    case MessageScript::Style::Warning:
        return {QMessageBox::Warning, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "Aviso")};
    case MessageScript::Style::Error:
        return {QMessageBox::Critical, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "Erro")};
    case MessageScript::Style::Information:
        return {QMessageBox::Information, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "Informação")};
    case MessageScript::Style::ConfirmYesNo:
    case MessageScript::Style::ConfirmYesNoCancel:
        return {QMessageBox::Question, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "Confirmação")};
    case MessageScript::Style::ConfirmYesNoWarning:
        return {QMessageBox::Warning, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", ".:: Confirmação ::.")};
    }
    return {QMessageBox::NoIcon, ""};
}

} // namespace

// The buttons carry the platform's results and Portuguese captions whatever Qt's own
// translations say; the first one is the default.
MessageResult MessageService::ask(MessageScript::Style style, const QString& text, QWidget* parent)
{
    // Comes before any widget is built, so a scripted run opens nothing and parent goes unused.
    if (activeScript) return activeScript->record(style, text);

    const BoxLook look = lookOf(style);
    QMessageBox box(look.icon, translated(look.caption), text, QMessageBox::NoButton, parent);
    // Order matters in the list: the front entry becomes the default button, the back entry serves
    // Esc and the fallback at the end.
    struct Choice { QMessageBox::StandardButton button; const char* caption; MessageResult result; };
    QList<Choice> choices;
    switch (style) {
    case MessageScript::Style::ConfirmYesNo:
    case MessageScript::Style::ConfirmYesNoWarning:
        choices = {{QMessageBox::Yes, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "&Sim"), MessageResult::Yes},
                   {QMessageBox::No, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "&Não"), MessageResult::No}};
        break;
    case MessageScript::Style::ConfirmYesNoCancel:
        choices = {{QMessageBox::Yes, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "&Sim"), MessageResult::Yes},
                   {QMessageBox::No, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "&Não"), MessageResult::No},
                   {QMessageBox::Cancel, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "Cancelar"),
                    MessageResult::Cancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, QT_TRANSLATE_NOOP("kalvo::ui::MessageService", "OK"), MessageResult::Ok}};
        break;
    }
    // Adding a standard button keeps its code for exec() to return; only its text is replaced.
    for (const Choice& choice : choices) box.addButton(choice.button)->setText(translated(choice.caption));
    box.setDefaultButton(choices.front().button);
    // Closing a confirmation with Esc or the title bar is a No (or Cancel when offered).
    box.setEscapeButton(choices.back().button);

    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    // Qt's codes are not the platform's: QMessageBox::Yes is 0x4000 while MessageResult::Yes is 6,
    // so the result is looked up, not cast.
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

// previous_ is set before the body overwrites activeScript; the other way round the script would
// be its own predecessor.
MessageScript::MessageScript() : previous_(activeScript) { activeScript = this; }

MessageScript::~MessageScript() { activeScript = previous_; }

void MessageScript::answer(MessageResult result) { answers_.append(result); }

const QList<MessageScript::Shown>& MessageScript::shown() const { return shown_; }

MessageResult MessageScript::record(Style style, const QString& text)
{
    shown_.append({style, text});
    // The message is already in shown() here and the answer not yet taken, so the callback can
    // still queue the answer to this very question.
    if (onShown) onShown(shown_.last());
    const bool question = style == Style::ConfirmYesNo || style == Style::ConfirmYesNoCancel
                          || style == Style::ConfirmYesNoWarning;
    // With Yes and No queued, a confirmation gets Yes, a warning Ok, the next confirmation No and
    // a further one Ok, which equals neither Yes nor No.
    return !question || answers_.isEmpty() ? MessageResult::Ok : answers_.takeFirst();
}

} // namespace kalvo::ui
