#pragma once
// Single-line edit for one number. Focused, it shows the number in plain fixed-point form and
// lets only a well-formed number be typed; unfocused, it paints the number formatted (thousands
// separators if asked) with its alignment. Leaving it can check the number against a range and
// keep the focus until the number fits.
//
// The caller's rules:
// - The value lives only in the text: value() reads it, setValue() writes it. The separators are
//   those of the widget's locale(): decimalPoint() and groupSeparator(). The sign is always '-'.
// - Alignment: set it through TNumEdit (or the "alignment" property), not through a QLineEdit
//   pointer, so that a focused control selects its text again; the painting follows either way.
// - Signals, in the order they happen:
//     keyDown(event)  every key, Tab included, before the control looks at it; the control still
//                     gets the key (a handler cannot swallow it). Enter is refused as a character
//                     and goes no further: a window that acts on Enter in the box does it here.
//                     Handlers of any of these signals may delete the control only with
//                     deleteLater().
//     entered()       the focus came in: after the text became plain, before it is selected.
//     exited()        the focus went to another control and the range check passed. Not emitted
//                     when the check fails (the focus is taken back), nor when the window merely
//                     loses activation or a popup menu opens, nor when the control is hidden.
//                     Disabling the focused control lets the focus go without the check.
//     outOfRange()    the range check failed; with nothing connected the control beeps instead.
//     beeped()        every beep the control sounds (a refused key, an unconnected range failure).
// - setKeyPressHandler(): sees each typed character before the rules; it may change it or set it
//   to QChar() to cancel it silently.
// - Typed characters: digits, the decimal separator (a comma or full stop typed becomes it), the
//   minus key (toggles the sign), Backspace and Ctrl+C/V/X. Any other character (Enter, Ctrl+Z,
//   Ctrl+A...) is refused with a beep. Keys that type nothing (arrows, Home, Delete, Tab) work as
//   in any edit. Pasted, dropped or input-method text is not filtered: reading the value ignores what does not
//   belong to a number. A character that would make the text wider than the box is refused too.
// - A read-only control only shows and copies its value: no key rule changes its text.
#include <QChar>
#include <QLineEdit>
#include <QLocale>
#include <QPoint>
#include <functional>

class QKeyEvent;

namespace kalvo::controls {

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool showSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double value READ value WRITE setValue STORED false)

public:
    using KeyPressHandler = std::function<void(QChar& key)>;
    static constexpr int maxDecimals = 255;

    explicit TNumEdit(QWidget* parent = nullptr);

    // Hides QLineEdit::setAlignment on purpose (see above).
    void setAlignment(Qt::Alignment alignment);

    int decimals() const { return decimals_; }
    void setDecimals(int decimals);   // clamped to 0..maxDecimals; rewrites the text, rounding

    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }

    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);

    double value() const { return TextoParaValor(text()); }
    void setValue(double value);

    void setKeyPressHandler(KeyPressHandler handler) { keyPressHandler_ = std::move(handler); }

    // The text the control paints while it has no focus.
    QString formattedText() const;

    // value in fixed-point form with the locale's decimal point, '-' for a negative number that
    // does not round to zero, and, when asked, the locale's group separator every three digits.
    // Empty for a NaN or an infinity, which the control never holds.
    static QString numberText(double value, int decimals, bool groupThousands, const QLocale& locale);

    // The number a text stands for: its digits and first decimal point, negated when the text
    // starts with '-'. Anything else is skipped, so any text gives a finite number (empty gives
    // 0; more digits than a double holds give the largest double).
    double TextoParaValor(const QString& text) const;

    // True when the value lies within [minValue, maxValue] or both bounds are 0. Otherwise it
    // reports the failure (outOfRange() or a beep), selects the text, takes the focus back and
    // returns false.
    bool ValidaFaixa();

Q_SIGNALS:
    void keyDown(const QKeyEvent* event);
    void entered();
    void exited();
    void outOfRange();
    void beeped();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The rules a typed character goes through, in this order; each may cancel it (QChar()).
    void FiltraTecla(QChar& key);
    void InverteSinal(QChar& key);
    void TrataSeparadorDecimal(QChar& key);
    void LimitaDecimais(QChar& key);

    // Where the edit starts its line of text, from the widget's top-left corner: the frame, the
    // text margins and the edit's own inner margin.
    QPoint MargensTexto() const;

private:
    QChar decimalSeparator() const;
    QString plainText(double value) const { return numberText(value, decimals_, false, locale()); }
    // The rectangle the edit lays its line of text in, and the clip around it.
    QRect textLineRect() const;
    QRect textClipRect() const;
    bool fitsInBox(const QString& text) const;

    int caretPosition() const;   // the start of the selection, or the cursor
    bool wholeTextSelected() const;
    void replaceText(int start, int length, const QString& replacement);
    void typeCharacter(QChar key);
    bool canHoldFocus() const { return isVisible() && isEnabled(); }
    void beep();

    int decimals_ = 2;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool showSeparator_ = true;
    KeyPressHandler keyPressHandler_;

    bool inside_ = false;            // entered and not yet left (window switches do not count)
    bool refocusing_ = false;        // taking the focus back after a failed range check
    bool focusedByMouse_ = false;    // the focus came with the mouse press about to arrive
};

} // namespace kalvo::controls
