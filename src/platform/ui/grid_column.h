#pragma once
// How a grid shows and edits one field of its dataset. The same description serves the plain data
// grid (title, width, visibility) and the editable grid (editors, bands, posting at once).
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace kalvo::ui {

enum class ColumnEditor {
    Text,          // free text, converted to the field's kind
    CheckBox,      // stores checkedValue / uncheckedValue
    DropDown,      // a list of captions, each standing for a stored value
    LookupButton,  // text with an ellipsis button that raises onButtonClick
    Label          // shown only, never edited
};

enum class ColumnSort { None, Ascending, Descending };

struct DropDownItem {
    QString caption;
    QVariant value;
};

struct GridColumn {
    QString fieldName;
    QString title;                 // empty: the field's display label
    int width = 64;                // pixels; the share of the width when the grid fits its columns
    bool visible = true;
    bool readOnly = false;
    Qt::Alignment titleAlignment = Qt::AlignCenter;
    ColumnEditor editor = ColumnEditor::Text;
    QList<DropDownItem> items;     // DropDown
    QVariant checkedValue = QStringLiteral("1");
    QVariant uncheckedValue = QStringLiteral("0");
    bool upperCase = false;        // Text and LookupButton: typed letters become capitals
    QString displayFormat;         // how the cell shows its value; empty: the field's own format
    bool postOnChange = false;     // the row is posted as soon as the cell's value changes
    int band = -1;                 // index of the band header above the column; -1 for none
    ColumnSort sortOrder = ColumnSort::None;   // the order the column's query was last sorted in

    // When set, a cell of the column can be edited only on the rows (0-based) for which it
    // returns true, on top of readOnly: a column whose editing depends on another cell of its row.
    std::function<bool(int row)> editableAt;
    // Runs before a new value reaches the field; may replace the value, or throw kalvo::Abort to
    // refuse it (the cell keeps the field's value).
    std::function<void(QVariant& value)> onValidate;
    // Runs after the value reached the field.
    std::function<void()> onValueChanged;
    // LookupButton: the ellipsis was pressed on a row (the dataset's current row is that row).
    std::function<void(int row)> onButtonClick;
    // DropDown: the list closed on a choice, after the choice reached the field and the cell
    // editor closed (the handler may move the focus and open another editor).
    std::function<void()> onCloseUp;

    static GridColumn text(const QString& field, const QString& title, int width = 64)
    {
        GridColumn c;
        c.fieldName = field;
        c.title = title;
        c.width = width;
        return c;
    }
};

} // namespace kalvo::ui
