#pragma once
// A data screen declared as a table: one row per control, naming the control, the field it shows,
// its kind and its caption. DataScreen (ui/data_screen.h) creates, places, binds and translates
// what the rows declare.
//
// Rows are aggregates meant for designated initializers, which C++ takes only in the order of
// declaration below:
//
//     {.name = "DBEdit2", .kind = ControlKind::Edit, .field = "DESCRICAO",
//      .caption = QT_TR_NOOP("Descrição"), .at = QRect(8, 60, 305, 21)},
//     {.name = "rgTipoDestino", .kind = ControlKind::RadioGroup, .field = "TIPO_DESTINO",
//      .caption = QT_TR_NOOP("Tipo"), .choices = {{QT_TR_NOOP("Destino"), "D"}, {QT_TR_NOOP("Procedência"), "P"}},
//      .columns = 2},
//
// Captions are source texts (Portuguese) marked with QT_TR_NOOP inside a member of the window, so
// that they are extracted under the window's class, the translation context DataScreen is given.
#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

namespace kalvo::ui {

enum class ControlKind {
    Edit,         // DBEdit
    MaskEdit,     // DBMaskEdit with .mask
    Memo,         // DBMemo
    CheckBox,     // DBCheckBox ("1" / "0"); the caption is its text
    RadioGroup,   // DBRadioGroup with .choices; the caption is its title
    FlatRadioGroup,   // the same in the grid platform's flat look (CxDBRadioGroup)
    ComboBox,     // DBComboBox with .choices (values only, not translated); .editable takes typed text
    Label,        // DBLabel: a field's display text
    CodeEdit,     // DBEdit with a lookup button (.button), F3 clicking it, and an optional bound
                  // description label (.description, .descriptionField) in bold navy
    Frame,        // QGroupBox: a container for other rows (.parent); the caption is its title
    Text,         // QLabel with a translated text of its own (a unit beside an edit, a heading)
};

struct Choice {
    const char* caption = nullptr;   // shown (translated for radio groups)
    const char* value = nullptr;     // stored; the caption when null
};

struct ControlRow {
    const char* name = nullptr;      // the control's object name
    ControlKind kind = ControlKind::Edit;
    const char* field = nullptr;     // bound column; none for Frame and Text
    const char* caption = nullptr;   // translatable source text
    const char* parent = nullptr;    // object name of a Frame declared earlier; the page when null

    // Absolute geometry in the parent; without it the row goes into the parent's form layout
    // (caption beside the control).
    std::optional<QRect> at = {};
    // Where the caption label of an edit, memo, combo or code edit sits; above the control
    // when absolute geometry is given without it.
    std::optional<QPoint> captionAt = {};
    const char* captionName = nullptr;   // object name of that label; "lbl" + name when null

    int width = 0;        // fixed width in the form layout (absolute geometry has its own)
    int maxLength = 0;    // edits: for fields without a size of their own (a text field's size wins)
    bool readOnly = false;
    bool upperCase = false;   // edits and code edits: letters typed appear in upper case

    std::vector<Choice> choices = {};   // RadioGroup, ComboBox
    int columns = 1;               // RadioGroup
    bool editable = false;         // ComboBox: takes typed text besides its items
    const char* mask = nullptr;    // MaskEdit: "!90:00;1;_"

    const char* button = nullptr;              // CodeEdit: object name of its lookup button
    std::optional<QRect> buttonAt = {};             // beside the edit when null
    bool f3 = true;                            // CodeEdit: F3 in the edit clicks the button
    const char* description = nullptr;         // CodeEdit: object name of the description label
    const char* descriptionField = nullptr;    // its bound column
    std::optional<QRect> descriptionAt = {};        // after the button when null
};

} // namespace kalvo::ui
