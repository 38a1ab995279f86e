#pragma once
// Masked edit bound to a field, with the edit masks the registry's screens were written with:
// "mask;save literals;blank", where 0 is a required digit, 9 an optional digit, L/l a required/
// optional letter, A/a a required/optional letter or digit, C/c a required/optional character,
// # an optional digit or sign, > and < switch to upper/lower case, \ makes the next character a
// literal, ! (blanks trimmed at the start) changes nothing here, everything else is a literal.
// Example: "!90:00;1;_" is a time of one or two hour digits and two minute digits.
#include "ui/db_edit.h"
#include <functional>
#include <optional>

namespace kalvo::ui {

struct EditMask {
    QString qtInputMask;       // the same mask in QLineEdit's notation
    bool saveLiterals = true;  // the field keeps the literals (":" of a time)
    QChar blank = u'_';
    QList<bool> literal;       // per shown position: a literal (true) or a place to type
};

// Throws kalvo::Error for a mask that ends in a lone backslash.
EditMask parseEditMask(const QString& maskText);

class DBMaskEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBMaskEdit(QWidget* parent = nullptr);

    void setEditMask(const QString& maskText);
    const QString& editMask() const { return editMaskText_; }
    // The text as shown, blanks included ("_8:30").
    QString maskedText() const { return displayText(); }

    // Blank required positions are accepted when the text is checked.
    bool ignoreMaskBlank = false;
    // Checks the text when the edit is left; returns the error text when it is not acceptable.
    // The error is raised (the error window shows it), the text stays as typed and the focus
    // stays in the edit. Enter does not check.
    std::function<std::optional<QString>(const QString& maskedText)> validator;

protected:
    void checkBeforeWrite() override;
    void writeToField(kalvo::data::Field& field) override;

private:
    QString editMaskText_;
    EditMask mask_;
};

} // namespace kalvo::ui
