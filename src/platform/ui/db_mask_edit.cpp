/*
 * Translates edit masks into QLineEdit's notation and turns the masked text into the value stored
 * in the field. parseEditMask builds an EditMask whose literal list has one entry per shown
 * position. setEditMask hands the translated mask to the line edit, and writeToField later walks
 * the shown text and that list side by side, so the two must stay the same length.
 */
#include "ui/db_mask_edit.h"
#include "data/errors.h"
#include "data/field.h"

namespace kalvo::ui {

namespace {

// Characters that mean something in QLineEdit's notation and must be escaped as literals.
bool isQtMaskCharacter(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c);
}

} // namespace

// The example "!90:00;1;_" becomes "09:99;_": the ! is dropped, the two digit codes swap meaning,
// and literal ends as false, false, true, false, false. Case switches add no entry because they
// take up no shown position.
EditMask parseEditMask(const QString& maskText)
{
    EditMask result;
    const QStringList sections = maskText.split(u';');
    const QString mask = sections.value(0);
    // Only "0" drops the literals; a missing, empty or different section keeps them.
    if (sections.size() > 1) result.saveLiterals = sections.at(1).trimmed() != QLatin1String("0");
    if (sections.size() > 2 && !sections.at(2).isEmpty()) result.blank = sections.at(2).at(0);

    QString qt;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '!': break;
        case '>': qt += u'>'; break;
        case '<':
            if (i + 1 < mask.size() && mask.at(i + 1) == u'>') { qt += u'!'; ++i; }   // "<>": case as typed
            else qt += u'<';
            break;
        case '\\':
            if (++i >= mask.size()) throw kalvo::Error(QStringLiteral("Máscara inválida: %1").arg(maskText));
            qt += u'\\';
            qt += mask.at(i);
            result.literal << true;
            break;
        case '0': qt += u'9'; break;
        case '9': qt += u'0'; break;
        case 'L': qt += u'A'; break;
        case 'l': qt += u'a'; break;
        case 'A': qt += u'N'; break;
        case 'a': qt += u'n'; break;
        case 'C': qt += u'X'; break;
        case 'c': qt += u'x'; break;
        case '#': qt += u'#'; break;
        default:
            if (isQtMaskCharacter(c)) qt += u'\\';
            qt += c;
            result.literal << true;
            break;
        }
        if (QStringLiteral("09LlAaCc#").contains(c)) result.literal << false;
    }
    if (!qt.isEmpty()) qt += u';' + QString(result.blank);
    result.qtInputMask = qt;
    return result;
}

DBMaskEdit::DBMaskEdit(QWidget* parent) : DBEdit(parent) { writesOnEnter_ = false; }

void DBMaskEdit::setEditMask(const QString& maskText)
{
    // Parsing comes first because it may throw, and then the previous mask and its text are still
    // in place.
    mask_ = parseEditMask(maskText);
    editMaskText_ = maskText;
    setInputMask(mask_.qtInputMask);
    showField();
}

void DBMaskEdit::checkBeforeWrite()
{
    if (!ignoreMaskBlank && !inputMask().isEmpty() && !hasAcceptableInput() && !text().isEmpty())
        throw kalvo::Error(tr("Valor de entrada inválido: \"%1\". Tecle Esc para desfazer a alteração.").arg(maskedText()));
    if (validator)
        if (const auto error = validator(maskedText())) throw kalvo::Error(*error);
}

void DBMaskEdit::writeToField(kalvo::data::Field& field)
{
    // With the mask above, "_8:30" is stored as " 8:30" when literals are saved and as "830" when
    // they are not. An untouched "__:__" is stored as a null string.
    const QString shown = displayText();
    if (mask_.literal.isEmpty() || mask_.literal.size() != shown.size()) {
        field.setAsString(text());
        return;
    }
    QString value;
    bool anyTyped = false;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (mask_.literal.at(i)) {
            if (mask_.saveLiterals) value += c;
        } else if (c == mask_.blank) {
            if (mask_.saveLiterals) value += u' ';
        } else {
            value += c;
            anyTyped = true;
        }
    }
    // A text with nothing typed into it is no value at all.
    field.setAsString(anyTyped ? value : QString());
}

} // namespace kalvo::ui
