#pragma once
// The platform's message boxes. Every screen asks the user through here, so that tests can
// script the answers instead of facing a modal box.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace kalvo::ui {

enum class MessageResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };   // the platform's modal results

// Test seam: while a MessageScript lives, nothing is shown; every message is recorded and the
// scripted answers are given in order (Ok when the script has none left). Only the confirmations
// take answers: a plain message in between does not use up the answer meant for a question.
// Scripts nest; the innermost one is in charge.
class MessageScript {
public:
    enum class Style { Advertencia, Warning, Error, Information, ConfirmYesNo, ConfirmYesNoCancel, ConfirmYesNoWarning };
    struct Shown { Style style; QString text; };
    MessageScript();
    ~MessageScript();          // RAII: installs / removes itself
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;
    void answer(MessageResult result);           // queue one answer
    const QList<Shown>& shown() const;
    // Runs as each message is shown, before it is answered (a test looks at the state then).
    std::function<void(const Shown&)> onShown;

private:
    friend class MessageService;
    MessageResult record(Style style, const QString& text);

    QList<Shown> shown_;
    QList<MessageResult> answers_;
    MessageScript* previous_ = nullptr;
};

class MessageService {
public:
    // ".:: Advertência ::." box, warning icon, OK — the screens' validation messages
    static void advertencia(const QString& text, QWidget* parent = nullptr);
    static void warning(const QString& text, QWidget* parent = nullptr);      // message dialog, warning, OK
    static void error(const QString& text, QWidget* parent = nullptr);        // message dialog, error, OK
    static void information(const QString& text, QWidget* parent = nullptr);  // message dialog, information, OK
    static MessageResult confirmYesNo(const QString& text, QWidget* parent = nullptr);
    static MessageResult confirmYesNoCancel(const QString& text, QWidget* parent = nullptr);
    // ".:: Confirmação ::." box, warning icon, Yes / No: a question whose Yes removes something
    static MessageResult confirmYesNoWarning(const QString& text, QWidget* parent = nullptr);

private:
    static MessageResult ask(MessageScript::Style style, const QString& text, QWidget* parent);
};

} // namespace kalvo::ui
