#pragma once
// Alt+letter for every caption of a window, each letter used once among the captions that are on
// screen together. A caption keeps the letter its text already marks ("&Novo") unless a caption
// before it took that letter; the tabs, outer bars first, then the others get the first free
// letter of a word, else any free letter of their text. Only the ampersand is added: the text
// shown stays the same. Captions on different pages of one tab widget (or stack) never show
// together, so they may share a letter.
//
// Captions are the texts of buttons, check boxes and radio buttons, of labels whose buddy takes the
// focus, and of tabs. Rules for callers: GUI thread only; run again after the texts change (a new
// language puts the plain texts back).
#include <QChar>
#include <QString>

class QWidget;

namespace kalvo::ui {

void assignMnemonics(QWidget& window);

// The letter a caption marks, upper case; null when it marks none ("&&" is a plain ampersand).
QChar mnemonicOf(const QString& caption);
// The caption as shown: marks removed, "&&" as one ampersand.
QString withoutMnemonic(const QString& caption);

} // namespace kalvo::ui
