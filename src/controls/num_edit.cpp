#include "controls/num_edit.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kalvo::controls {

namespace {

// The control characters the keyboard gives for Ctrl+letter; the three the control takes.
constexpr char16_t ctrlC = 0x03, ctrlV = 0x16, ctrlX = 0x18;
constexpr char16_t backspaceKey = 0x08, carriageReturn = 0x0D;

// The line edit's own inner margins around its line of text.
constexpr int editHorizontalMargin = 2;
constexpr int editVerticalMargin = 1;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The characters a key event types, as a character-based keyboard model sees them: Enter,
// Backspace, Ctrl+letter as its control character, or printable text. Empty for keys that type
// nothing (arrows, Delete, Escape, Ctrl+arrows...): those are the edit's own commands.
QString typedCharacters(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    if (ctrl && !mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::MetaModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(char16_t(key - Qt::Key_A + 1)));
        return {};
    }
    if (ctrl || mods.testFlag(Qt::MetaModifier)) return {};
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return QString(QChar(carriageReturn));
    if (key == Qt::Key_Backspace) return QString(QChar(backspaceKey));
    const QString text = event.text();
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); })) return {};
    return text;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    if (alignment == this->alignment()) return;
    QLineEdit::setAlignment(alignment);
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double current = value();
    decimals_ = std::clamp(decimals, 0, maxDecimals);
    setText(plainText(current));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == showSeparator_) return;
    showSeparator_ = show;
    update();
}

void TNumEdit::setValue(double value)
{
    setText(plainText(value));
    if (hasFocus()) selectAll();
    update();
}

QString TNumEdit::formattedText() const
{
    return numberText(value(), decimals_, showSeparator_, locale());
}

QString TNumEdit::numberText(double value, int decimals, bool groupThousands, const QLocale& locale)
{
    if (!std::isfinite(value)) return {};   // "nan" or "inf" would read back as some other number
    const QString digits = QString::number(std::abs(value), 'f', std::clamp(decimals, 0, maxDecimals));
    const qsizetype point = digits.indexOf(u'.');
    QString integer = point < 0 ? digits : digits.left(point);
    if (groupThousands && std::isfinite(value)) {
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3) integer.insert(at, locale.groupSeparator());
    }
    // -0.001 with two decimals is 0,00, not -0,00.
    const bool roundsToZero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    QString text = (value < 0 && !roundsToZero) ? QStringLiteral("-") : QString();
    text += integer;
    if (point >= 0) text += locale.decimalPoint() + digits.mid(point + 1);
    return text;
}

double TNumEdit::TextoParaValor(const QString& text) const
{
    const QChar separator = decimalSeparator();
    QString number = QStringLiteral("0");
    bool pointSeen = false;
    for (const QChar c : text) {
        if (isDigit(c)) {
            number += c;
        } else if (c == separator && !pointSeen) {
            number += u'.';
            pointSeen = true;
        }
    }
    const bool nothingButZero = number.size() == 1;
    if (number.endsWith(u'.')) number.chop(1);   // "12," is 12
    // A pasted run of digits longer than any double reads as the largest one, never as infinity.
    const double result = std::min(number.toDouble(), std::numeric_limits<double>::max());
    return !nothingButZero && text.startsWith(u'-') ? -result : result;
}

bool TNumEdit::ValidaFaixa()
{
    if (maxValue_ == 0 && minValue_ == 0) return true;
    const double current = value();
    if (!(current > maxValue_) && !(current < minValue_)) return true;

    const QPointer<TNumEdit> self(this);
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange))) {
        Q_EMIT outOfRange();
        if (!self) return false;
    } else {
        beep();
    }
    selectAll();
    refocusing_ = true;
    setFocus(Qt::OtherFocusReason);
    refocusing_ = false;
    selectAll();
    return false;
}

// --- keys -----------------------------------------------------------------------------------

bool TNumEdit::event(QEvent* event)
{
    // Here rather than in keyPressEvent(), so that the owner also sees Tab before it moves the focus.
    if (event->type() == QEvent::KeyPress) {
        const QPointer<TNumEdit> self(this);
        Q_EMIT keyDown(static_cast<QKeyEvent*>(event));
        if (!self) return true;
    }
    return QLineEdit::event(event);
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = isReadOnly() ? QString() : typedCharacters(*event);
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    for (QChar key : typed) {
        if (keyPressHandler_) keyPressHandler_(key);
        if (!key.isNull()) FiltraTecla(key);
        if (!key.isNull()) InverteSinal(key);
        if (!key.isNull()) TrataSeparadorDecimal(key);
        if (!key.isNull()) LimitaDecimais(key);
        if (!key.isNull()) typeCharacter(key);
    }
}

void TNumEdit::FiltraTecla(QChar& key)
{
    const QChar separator = decimalSeparator();
    if (key == u',' || key == u'.') key = separator;

    const char16_t c = key.unicode();
    const bool accepted = isDigit(key) || (key == separator && (c == u',' || c == u'.')) || c == u'-'
        || c == backspaceKey || c == ctrlC || c == ctrlV || c == ctrlX;
    // Nothing may be typed in front of the sign.
    const bool beforeSign = c != u'-' && cursorPosition() == 0 && !hasSelectedText() && value() < 0;
    const bool separatorWithoutDecimals = key == separator && decimals_ == 0;
    if (!accepted || beforeSign || separatorWithoutDecimals) {
        beep();
        key = QChar();
    }
}

void TNumEdit::InverteSinal(QChar& key)
{
    if (key != u'-' || wholeTextSelected()) return;   // a fully selected text is replaced by the sign
    const int caret = caretPosition();
    const int before = int(text().size());
    const double current = value();
    if (current > 0) {
        replaceText(0, 0, QStringLiteral("-"));
    } else if (current < 0) {
        replaceText(0, 1, QString());
    }
    // The caret stays after the same digit.
    setCursorPosition(std::clamp(caret + int(text().size()) - before, 0, int(text().size())));
    key = QChar();
}

void TNumEdit::TrataSeparadorDecimal(QChar& key)
{
    const QChar separator = decimalSeparator();
    if (key != separator || wholeTextSelected()) return;
    const QString current = text();
    const qsizetype existing = current.indexOf(separator);
    if (existing >= 0) {
        setCursorPosition(int(existing) + 1);
        key = QChar();
        return;
    }
    // The digits after the caret become the decimals: keep no more of them than fit.
    const int caret = caretPosition();
    const int keep = caret + decimals_;
    if (keep < current.size()) {
        replaceText(keep, int(current.size()) - keep, QString());
        setCursorPosition(caret);
    }
}

void TNumEdit::LimitaDecimais(QChar& key)
{
    if (!isDigit(key) || hasSelectedText()) return;
    const QString current = text();
    const qsizetype separator = current.indexOf(decimalSeparator());
    const int caret = cursorPosition();
    if (separator < 0 || caret <= separator) return;
    if (current.size() - separator - 1 < decimals_) return;
    if (caret < current.size()) {
        replaceText(int(current.size()) - 1, 1, QString());
        setCursorPosition(caret);
    } else {
        beep();
        key = QChar();
    }
}

void TNumEdit::typeCharacter(QChar key)
{
    switch (key.unicode()) {
    case backspaceKey: backspace(); return;
    case ctrlC: copy(); return;
    case ctrlV: paste(); return;
    case ctrlX: cut(); return;
    default: break;
    }
    if (!key.isPrint()) return;   // a key-press handler's own control character: nothing to type
    QString after = text();
    after.replace(caretPosition(), selectedText().size(), key);
    // The box does not scroll: what would not fit is not typed.
    if (!fitsInBox(after)) {
        beep();
        return;
    }
    insert(QString(key));
}

void TNumEdit::replaceText(int start, int length, const QString& replacement)
{
    // Through the edit's own editing, so that undo and textEdited() see the change.
    if (length > 0) {
        setSelection(start, length);
    } else {
        setCursorPosition(start);
    }
    if (!replacement.isEmpty()) {
        insert(replacement);
    } else if (length > 0) {
        del();
    }
}

int TNumEdit::caretPosition() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TNumEdit::wholeTextSelected() const
{
    return selectedText().size() == text().size();
}

QChar TNumEdit::decimalSeparator() const
{
    const QString point = locale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

void TNumEdit::beep()
{
    QApplication::beep();
    Q_EMIT beeped();
}

// --- focus and mouse ------------------------------------------------------------------------

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Back from another window or a popup menu, or kept after a failed check: never left.
    if (inside_ && (refocusing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)) {
        QLineEdit::focusInEvent(event);
        return;
    }
    inside_ = true;
    focusedByMouse_ = reason == Qt::MouseFocusReason;
    setText(plainText(value()));
    QLineEdit::focusInEvent(event);
    const QPointer<TNumEdit> self(this);
    Q_EMIT entered();
    if (self) selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (!inside_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        update();
        return;
    }
    focusedByMouse_ = false;
    // A control that is being disabled cannot keep the focus: it leaves unchecked.
    const QPointer<TNumEdit> self(this);
    const bool checked = !canHoldFocus() || ValidaFaixa();
    if (!self) return;
    if (!checked && window()->focusWidget() == this) return;   // kept
    inside_ = false;
    update();
    if (checked) Q_EMIT exited();
}

void TNumEdit::hideEvent(QHideEvent* event)
{
    // Shown again, the control is entered again.
    inside_ = false;
    focusedByMouse_ = false;
    QLineEdit::hideEvent(event);
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    const bool clickedIn = std::exchange(focusedByMouse_, false) && event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
    // The click that brings the focus selects everything, not just places the caret.
    if (clickedIn) selectAll();
}

// --- painting -------------------------------------------------------------------------------

QRect TNumEdit::textClipRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
}

QRect TNumEdit::textLineRect() const
{
    const QRect area = textClipRect();
    const int height = fontMetrics().height();
    int top = area.y() + (area.height() - height + 1) / 2;
    switch (int(alignment() & Qt::AlignVertical_Mask)) {
    case Qt::AlignTop: top = area.y() + editVerticalMargin; break;
    case Qt::AlignBottom: top = area.y() + area.height() - height - editVerticalMargin; break;
    default: break;
    }
    return {area.x() + editHorizontalMargin, top, area.width() - 2 * editHorizontalMargin, height};
}

QPoint TNumEdit::MargensTexto() const
{
    return textLineRect().topLeft();
}

bool TNumEdit::fitsInBox(const QString& text) const
{
    // The width the edit needs for a text includes one pixel for the caret.
    return fontMetrics().horizontalAdvance(text) + 1 <= textLineRect().width();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QString shown = formattedText();
    const QRect line = textLineRect();
    const QPoint margins = MargensTexto();
    const int used = fontMetrics().horizontalAdvance(shown) + 1;
    int x = margins.x();
    const Qt::Alignment visual = QStyle::visualAlignment(layoutDirection(), alignment());
    switch (int(visual & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute)) {
    case Qt::AlignRight: x = line.x() + line.width() - used - 1; break;
    case Qt::AlignHCenter: x = line.x() - (used - line.width()) / 2; break;
    default: break;
    }
    painter.setClipRect(textClipRect());
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? palette().currentColorGroup() : QPalette::Disabled, QPalette::Text));
    painter.drawText(QPoint(x, margins.y() + fontMetrics().ascent()), shown);
}

void TNumEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) update();   // other separators
    QLineEdit::changeEvent(event);
}

} // namespace kalvo::controls
