#pragma once
// The messages a workstation meets while it saves, as a person would read and answer them: the
// library's real message boxes (QMessageBox) and its error window (F_Erro).
#include <QString>

class QWidget;

namespace soak {

enum class MessageKind {
    Conflict,         // another workstation changed or removed the record meanwhile
    InUse,            // the record (or the database) is held by another workstation
    UnsavedChanges,   // closing the record window with changes: save them?
    Other,            // any other error, warning or window
};

struct ShownMessage {
    MessageKind kind = MessageKind::Other;
    QString text;
};

// The message in front of everything else, or nullptr when the top modal window is `besides`
// (the record window itself) or there is none.
QWidget* messageInFront(const QWidget* besides);
ShownMessage readMessage(QWidget* message);
// Yes when `yes` and the message asks, No when it asks and not `yes`; a message that only tells
// is acknowledged; any other window is closed. True when the answer was Yes to a question.
bool answerMessage(QWidget* message, bool yes);

} // namespace soak
