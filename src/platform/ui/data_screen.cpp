/*
 * Turns a list of control rows into live widgets on a page. buildRow checks a row, creates its
 * control in the page or in an earlier frame, applies its texts and places it. Names go into one
 * registry for the whole screen, which typed access and parent lookup both read. Texts are kept
 * per page as closures, run once when made and again on a language change. The binding of each
 * declared control is recorded too, so that missing fields can be reported after a build, when a
 * page is shown, or on demand.
 */
#include "ui/data_screen.h"
#include "data/data_source.h"
#include "data/errors.h"
#include "ui/error_routing.h"
#include "ui/font_scale.h"
#include "ui/db_check_box.h"
#include "ui/db_combo_box.h"
#include "ui/db_edit.h"
#include "ui/db_label.h"
#include "ui/db_mask_edit.h"
#include "ui/db_memo.h"
#include "ui/db_radio_group.h"
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace kalvo::ui {

using kalvo::data::DataSource;

namespace {

// In design pixels; it goes through scaled() wherever it is used.
constexpr QSize kLookupButtonSize{21, 21};
const QColor kNavy{0, 0, 128};

// A null name becomes an empty one, which buildRow refuses.
QString nameOf(const ControlRow& row) { return QString::fromUtf8(row.name ? row.name : ""); }

// Never returns, so containerOf can use its frame right after the test and createControl can end
// without a return value.
[[noreturn]] void refuse(const ControlRow& row, const QString& why)
{
    throw kalvo::Error(QStringLiteral("Tela mal declarada: %1: %2").arg(nameOf(row), why));
}

bool hasOwnCaptionLabel(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
    case ControlKind::Memo:
    case ControlKind::ComboBox:
    case ControlKind::Label:
    case ControlKind::CodeEdit: return true;
    default: return false;   // check boxes, radio groups, frames and texts show their caption themselves
    }
}

// Frames and texts show only their caption; the other kinds need a field and a data source, which
// buildRow insists on.
bool isBound(ControlKind kind) { return kind != ControlKind::Frame && kind != ControlKind::Text; }

// Values as stored: the source caption of a choice without a value of its own, so that what is
// written never depends on the language shown.
QStringList valuesOf(const ControlRow& row)
{
    QStringList values;
    for (const Choice& c : row.choices) values << QString::fromUtf8(c.value ? c.value : c.caption);
    return values;
}

// Edits and memos are made read-only instead of disabled, so their text can still be focused and
// selected. A false flag changes nothing; it does not enable a control.
void applyReadOnly(QWidget& control, bool readOnly)
{
    if (!readOnly) return;
    if (auto* edit = qobject_cast<DBEdit*>(&control)) edit->setReadOnly(true);
    else if (auto* memo = qobject_cast<DBMemo*>(&control)) memo->setReadOnly(true);
    else control.setEnabled(false);
}

} // namespace

// Only the pointer is kept, so the context string must live as long as the screen does, as a class
// name from a static meta-object does.
DataScreen::DataScreen(const char* context, QObject* parent) : QObject(parent), context_(context) {}

DataScreen::~DataScreen() = default;

QString DataScreen::translated(const char* source) const
{
    return source ? QCoreApplication::translate(context_, source) : QString();
}

// The first request for a page installs the event filter and adds its entry; later ones find that
// entry, so a page is filtered through one registration. The returned reference points into the
// pages_ vector and holds only until another page is added.
DataScreen::PageTexts& DataScreen::textsOf(QWidget& page)
{
    for (PageTexts& texts : pages_)
        if (texts.page == &page) return texts;
    page.installEventFilter(this);
    pages_.push_back({&page, {}});
    return pages_.back();
}

// The filter is installed on pages only, which is why the cast to QWidget holds. The field check
// can throw, and an exception must not leave a Qt event handler, hence the guard. The event itself
// goes on to the page as usual.
bool DataScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        guard([this, watched] { reportMissing(missingFields(static_cast<QWidget*>(watched))); });
    if (event->type() == QEvent::LanguageChange) {
        // The closures are run again in the order the texts were declared; each one translates its
        // source text afresh.
        for (const PageTexts& texts : pages_)
            if (texts.page == watched)
                for (const auto& apply : texts.apply) apply();
    }
    return QObject::eventFilter(watched, event);
}

// ---- building -------------------------------------------------------------------------------

void DataScreen::build(QWidget& page, DataSource* source, std::initializer_list<ControlRow> rows)
{
    PageTexts& texts = textsOf(page);
    // bind() reads this to note which page a control belongs to.
    building_ = &page;
    // Rows are built in the order given, so a frame has to come before the rows that name it as
    // parent.
    for (const ControlRow& row : rows) buildRow(page, source, row, texts);
    // Runs once all rows stand, so a single error can name every missing field of the page. A
    // dataset that is still closed reports nothing here.
    reportMissing(missingFields(&page));
}

// The checks on name, field and source come before any widget is made. After that the order
// matters: the control and its caption add their text closures, those closures run, and only then
// is the row placed, since placing measures the label.
void DataScreen::buildRow(QWidget& page, DataSource* source, const ControlRow& row, PageTexts& texts)
{
    const QString name = nameOf(row);
    if (name.isEmpty()) refuse(row, QStringLiteral("controle sem nome"));
    if (controls_.contains(name)) refuse(row, QStringLiteral("nome já usado nesta tela"));
    if (isBound(row.kind) && !row.field) refuse(row, QStringLiteral("controle sem campo"));
    if (isBound(row.kind) && !source) refuse(row, QStringLiteral("controle sem fonte de dados"));

    QWidget& container = *containerOf(page, row);
    // Marks where this row's closures begin: with 7 already on the page and 2 added by this row,
    // only those at index 7 and 8 run below.
    const std::size_t firstText = texts.apply.size();
    QWidget* control = createControl(container, source, row, texts);
    QLabel* caption = hasOwnCaptionLabel(row.kind) && row.caption ? createCaption(container, row, texts) : nullptr;
    // Texts first: a label placed by its top-left corner takes the size of its text.
    for (std::size_t i = firstText; i < texts.apply.size(); ++i) texts.apply[i]();
    // As buddy of the caption, the control gets the focus when the caption's mnemonic key is
    // pressed.
    if (caption) caption->setBuddy(control);
    // Only for rows in a form layout; a row with a place of its own takes its width from that
    // rectangle.
    if (row.width > 0 && !row.at) control->setFixedWidth(scaled(row.width));
    applyReadOnly(*control, row.readOnly);

    // A code edit in a form layout sits in a line of its own with its button and description.
    const bool inLine = row.kind == ControlKind::CodeEdit && !row.at;
    // createCodeEdit returns the edit, not the widget that holds the line, so the holder is
    // reached as its parent.
    placeRow(container, row, inLine ? control->parentWidget() : control, caption);
    if (row.kind == ControlKind::CodeEdit && row.at) placeCodeEditParts(row);
}

// Needs row.at, and runs after placeRow. At a scale of 1, an edit at (10, 20) sized 60 by 21 has
// right() = 69, so the button starts at x = 71. The description starts at 69 + 2 + 21 + 6 = 98,
// with its top at 23 and a height of 18.
void DataScreen::placeCodeEditParts(const ControlRow& row)
{
    // The lookup button and the description follow the edit unless given places of their own.
    const QRect at = scaled(*row.at);
    const QSize buttonSize = scaled(kLookupButtonSize);
    // createCodeEdit gave the button a fixed size, so a rectangle of its own moves it without
    // resizing it.
    button(QString::fromUtf8(row.button))
        ->setGeometry(row.buttonAt ? scaled(*row.buttonAt) : QRect(QPoint(at.right() + 2, at.top()), buttonSize));
    if (row.description) {
        const int left = at.right() + 2 + buttonSize.width() + scaled(6);
        QWidget* description = widget(QString::fromUtf8(row.description));
        description->setGeometry(row.descriptionAt ? scaled(*row.descriptionAt)
                                                   : QRect(left, at.top() + scaled(3), scaled(240),
                                                           std::max(at.height() - scaled(3), scaled(13))));
        // A bold line of the font, whatever the design's height.
        const int line = description->fontMetrics().height();
        if (description->height() < line) description->resize(description->width(), line);
    }
}

// An unknown name, a control that is no group box and a frame already destroyed all come out as a
// null pointer here, and all are refused with the same message.
QWidget* DataScreen::containerOf(QWidget& page, const ControlRow& row) const
{
    if (!row.parent) return &page;
    const QString parentName = QString::fromUtf8(row.parent);
    auto* frame = qobject_cast<QGroupBox*>(controls_.value(parentName).data());
    if (!frame) refuse(row, QStringLiteral("o quadro %1 não foi declarado antes").arg(parentName));
    return frame;
}

// Controls, lookup buttons, descriptions and declared captions share this one set of names, across
// all pages of the screen. A name stays taken even after its widget is destroyed, because the key
// remains. The row is null when place() calls, and the error then names only the control.
void DataScreen::remember(const QString& name, QWidget* widget, const ControlRow* row)
{
    if (controls_.contains(name)) {
        if (row) refuse(*row, QStringLiteral("nome %1 já usado nesta tela").arg(name));
        throw kalvo::Error(QStringLiteral("Tela mal declarada: nome %1 já usado nesta tela").arg(name));
    }
    widget->setObjectName(name);
    controls_.insert(name, widget);
}

// Only notes the binding for missingFields; the control itself is tied to its data by
// setDataSource and setDataField.
void DataScreen::bind(DataSource* source, const QString& control, const char* field)
{
    bindings_.push_back({building_, control, QString::fromUtf8(field), source});
}

QWidget* DataScreen::createControl(QWidget& container, DataSource* source, const ControlRow& row, PageTexts& texts)
{
    const QString name = nameOf(row);
    const QString field = QString::fromUtf8(row.field ? row.field : "");
    const char* caption = row.caption;
    // The steps shared by the bound kinds: register the name, attach source and field, note the
    // binding. It returns the same pointer, so a case can create and bind in one expression.
    auto bound = [&](auto* control) {
        remember(name, control, &row);
        control->setDataSource(source);
        control->setDataField(field);
        bind(source, name, row.field);
        return control;
    };

    switch (row.kind) {
    case ControlKind::Edit: {
        auto* edit = bound(new DBEdit(&container));
        // A length of 0 or less leaves the edit's own limit in place.
        if (row.maxLength > 0) edit->setMaxLength(row.maxLength);
        edit->setUpperCase(row.upperCase);
        return edit;
    }
    case ControlKind::MaskEdit: {
        if (!row.mask) refuse(row, QStringLiteral("edição com máscara sem máscara"));
        auto* edit = new DBMaskEdit(&container);
        // The mask is set before the binding, so it is already there when the first value comes
        // in.
        edit->setEditMask(QString::fromUtf8(row.mask));
        return bound(edit);
    }
    case ControlKind::Memo: return bound(new DBMemo(&container));
    case ControlKind::CheckBox: {
        auto* box = bound(new DBCheckBox(&container));
        // The closure outlives this call and may outlive the check box, so it holds a weak pointer
        // and does nothing once the box is gone.
        texts.apply.push_back([this, box = QPointer(box), caption] {
            if (box) box->setText(translated(caption));
        });
        return box;
    }
    case ControlKind::RadioGroup:
    case ControlKind::FlatRadioGroup: {
        if (row.choices.empty()) refuse(row, QStringLiteral("grupo de opções sem opções"));
        DBRadioGroup* group = row.kind == ControlKind::FlatRadioGroup ? new CxDBRadioGroup(&container)
                                                                       : new DBRadioGroup(&container);
        bound(group);
        group->setColumns(row.columns);
        QStringList captions;
        for (const Choice& c : row.choices) captions << QString::fromUtf8(c.caption);
        // Captions and values are paired by position. The closure below replaces the captions
        // alone: a choice with caption "Sim" and value "S" changes its shown text with the
        // language and keeps "S" as its value.
        group->setItems(captions, valuesOf(row));
        // The row's list of choices ends with the build, so the caption pointers are copied into
        // the closure. The strings they point to must outlive it, as literals do.
        std::vector<const char*> sources;
        for (const Choice& c : row.choices) sources.push_back(c.caption);
        texts.apply.push_back([this, group = QPointer(group), caption, sources] {
            if (!group) return;
            group->setTitle(translated(caption));
            QStringList shown;
            for (const char* s : sources) shown << translated(s);
            group->setItemCaptions(shown);
        });
        return group;
    }
    case ControlKind::ComboBox: {
        auto* combo = new DBComboBox(&container);
        combo->setComboStyle(row.editable ? DBComboBox::Style::DropDown : DBComboBox::Style::DropDownList);
        // The list holds the stored values themselves, so no text closure is added and a language
        // change leaves it alone.
        combo->setItems(valuesOf(row));
        return bound(combo);
    }
    case ControlKind::Label: return bound(new DBLabel(&container));
    case ControlKind::CodeEdit: return createCodeEdit(container, source, row);
    case ControlKind::Frame: {
        auto* frame = new QGroupBox(&container);
        // Registered like any control, which is how later rows find it as their parent.
        remember(name, frame, &row);
        texts.apply.push_back([this, frame = QPointer(frame), caption] {
            if (frame) frame->setTitle(translated(caption));
        });
        return frame;
    }
    case ControlKind::Text: {
        auto* label = new QLabel(&container);
        remember(name, label, &row);
        // No layout resizes a label placed by coordinates, so it has to fit itself to its text
        // each time the text changes.
        texts.apply.push_back([this, label = QPointer(label), caption, absolute = row.at.has_value()] {
            if (!label) return;
            label->setText(translated(caption));
            if (absolute) label->adjustSize();
        });
        return label;
    }
    }
    // Reached only by a kind that none of the cases above handles.
    refuse(row, QStringLiteral("tipo de controle desconhecido"));
}

// Makes up to three widgets and returns only the edit. With a place of its own, the row's parts
// are direct children of the container and placeCodeEditParts positions them; otherwise they share
// a holder widget with a line layout.
QWidget* DataScreen::createCodeEdit(QWidget& container, DataSource* source, const ControlRow& row)
{
    if (!row.button) refuse(row, QStringLiteral("edição de código sem botão de pesquisa"));
    const QString name = nameOf(row);
    // In a form layout the edit, its button and its description share one row of their own.
    QWidget* holder = &container;
    QHBoxLayout* line = nullptr;
    if (!row.at) {
        holder = new QWidget(&container);
        line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
    }

    auto* edit = new DBEdit(holder);
    remember(name, edit, &row);
    edit->setDataSource(source);
    edit->setDataField(QString::fromUtf8(row.field));
    bind(source, name, row.field);
    if (row.maxLength > 0) edit->setMaxLength(row.maxLength);
    edit->setUpperCase(row.upperCase);

    // A speed button: it never takes the focus from the edit it serves.
    auto* lookup = new QToolButton(holder);
    // Registered under its own name, so that button() finds it and a second use of the name is
    // refused.
    remember(QString::fromUtf8(row.button), lookup, &row);
    lookup->setFocusPolicy(Qt::NoFocus);
    lookup->setAutoRaise(true);
    lookup->setFixedSize(scaled(kLookupButtonSize));
    lookup->setText(QStringLiteral("..."));
    // F3 does what the button does, and nothing while the button is disabled.
    if (row.f3) edit->lookupHandler = [lookup = QPointer(lookup)](DBEdit&) {
        if (lookup) lookup->click();
    };

    DBLabel* description = nullptr;
    if (row.description) {
        if (!row.descriptionField) refuse(row, QStringLiteral("descrição sem campo"));
        description = new DBLabel(holder);
        remember(QString::fromUtf8(row.description), description, &row);
        description->setDataSource(source);
        description->setDataField(QString::fromUtf8(row.descriptionField));
        // The description is a binding of its own, so a missing description field is reported
        // under the description's name and not the edit's.
        bind(source, description->objectName(), row.descriptionField);
        QFont bold = description->font();
        bold.setBold(true);
        description->setFont(bold);
        QPalette navy = description->palette();
        navy.setColor(QPalette::WindowText, kNavy);
        description->setPalette(navy);
    }

    if (line) {
        line->addWidget(edit);
        line->addWidget(lookup);
        // The description takes the spare width of the line; without one, an empty stretch takes
        // it, so that the edit and button stay together on the left.
        if (description) {
            line->addSpacing(4);
            line->addWidget(description, 1);
        } else {
            line->addStretch(1);
        }
    }
    return edit;
}

// Without a captionName the label is called "lbl" plus the control's name, so "edtNome" gets
// "lbledtNome". The label is registered twice: under its own name in controls_, and under the
// control's name for captionOf.
QLabel* DataScreen::createCaption(QWidget& container, const ControlRow& row, PageTexts& texts)
{
    auto* label = new QLabel(&container);
    const QString name = row.captionName ? QString::fromUtf8(row.captionName) : QStringLiteral("lbl") + nameOf(row);
    remember(name, label, &row);
    captions_.insert(nameOf(row), label);
    const bool absolute = row.at.has_value();
    texts.apply.push_back([this, label = QPointer(label), caption = row.caption, absolute] {
        if (!label) return;
        label->setText(translated(caption));
        if (absolute) label->adjustSize();
    });
    return label;
}

// ---- placing --------------------------------------------------------------------------------

QFormLayout& DataScreen::formOf(QWidget& container)
{
    // Remembering the form matters most for a container with a box layout: its layout() is the box
    // and not the form, so without this lookup each row would add another form to it.
    if (QFormLayout* known = forms_.value(&container)) return *known;
    QFormLayout* form = qobject_cast<QFormLayout*>(container.layout());
    if (!form) {
        if (!container.layout()) {
            form = new QFormLayout(&container);
        } else if (auto* box = qobject_cast<QBoxLayout*>(container.layout())) {
            form = new QFormLayout;
            box->addLayout(form);   // the box layout owns it from here
        } else {
            throw kalvo::Error(QStringLiteral("Tela mal declarada: %1 tem uma disposição sem lugar para um formulário")
                                   .arg(container.objectName()));
        }
    }
    forms_.insert(&container, form);
    return *form;
}

// A row with coordinates is set by geometry and never touches a layout; the others are appended to
// the container's form in the order they are built.
void DataScreen::placeRow(QWidget& container, const ControlRow& row, QWidget* control, QLabel* caption)
{
    if (row.at) {
        // The design's geometry grown with the font; a group that lays out its own items (a radio
        // group's buttons under its title) is at least as high as they need.
        QRect at = scaled(*row.at);
        if (control->layout() && control->minimumSizeHint().height() > at.height())
            at.setHeight(control->minimumSizeHint().height());
        control->setGeometry(at);
        if (caption) {
            caption->adjustSize();
            // Without a place of its own the caption sits above the control, one pixel clear of
            // it: a control at y = 40 with a 13-pixel caption puts the caption at 40 - 13 - 1 =
            // 26.
            caption->move(row.captionAt ? scaled(*row.captionAt) : QPoint(at.left(), at.top() - caption->height() - 1));
        }
        return;
    }
    // A null caption leaves the label column of the form row empty.
    formOf(container).addRow(caption, control);
}

// The control must already have a unique object name, and its data binding is left to the caller:
// nothing is noted in bindings_, so the field checks skip it. Its caption is found through
// captionOf but not through text(), because the label is not put in controls_.
void DataScreen::place(QWidget& page, QWidget& control, const char* caption)
{
    const QString name = control.objectName();
    if (name.isEmpty()) throw kalvo::Error(QStringLiteral("Tela mal declarada: controle sem nome"));
    remember(name, &control, nullptr);
    QLabel* label = nullptr;
    if (caption) {
        label = new QLabel(&page);
        label->setObjectName(QStringLiteral("lbl") + name);
        label->setBuddy(&control);
        captions_.insert(name, label);
        PageTexts& texts = textsOf(page);
        texts.apply.push_back([this, label = QPointer(label), caption] {
            if (label) label->setText(translated(caption));
        });
        // Runs just the closure added above, to give the label its first text.
        texts.apply.back()();
    }
    formOf(page).addRow(label, &control);
}

// ---- typed access ---------------------------------------------------------------------------

QWidget* DataScreen::find(const QString& name) const
{
    // The registry holds weak pointers, so a destroyed control is reported just like a name that
    // was never declared.
    QWidget* found = controls_.value(name);
    if (!found) throw kalvo::Error(QStringLiteral("A tela não tem o controle %1").arg(name));
    return found;
}

void DataScreen::throwWrongKind(const QString& name, const char* kind) const
{
    throw kalvo::Error(QStringLiteral("O controle %1 não é um %2").arg(name, QString::fromLatin1(kind)));
}

QWidget* DataScreen::widget(const QString& name) const { return find(name); }
DBEdit* DataScreen::edit(const QString& name) const { return control<DBEdit>(name); }
DBMaskEdit* DataScreen::maskEdit(const QString& name) const { return control<DBMaskEdit>(name); }
DBMemo* DataScreen::memo(const QString& name) const { return control<DBMemo>(name); }
DBCheckBox* DataScreen::checkBox(const QString& name) const { return control<DBCheckBox>(name); }
// Flat groups are found here too, since CxDBRadioGroup is a DBRadioGroup.
DBRadioGroup* DataScreen::radioGroup(const QString& name) const { return control<DBRadioGroup>(name); }
DBComboBox* DataScreen::comboBox(const QString& name) const { return control<DBComboBox>(name); }
DBLabel* DataScreen::label(const QString& name) const { return control<DBLabel>(name); }
QToolButton* DataScreen::button(const QString& name) const { return control<QToolButton>(name); }
QGroupBox* DataScreen::frame(const QString& name) const { return control<QGroupBox>(name); }
QLabel* DataScreen::text(const QString& name) const { return control<QLabel>(name); }

// Looked up by the name of the control, not by the label's own name.
QLabel* DataScreen::captionOf(const QString& controlName) const
{
    QLabel* caption = captions_.value(controlName);
    if (!caption) throw kalvo::Error(QStringLiteral("O controle %1 não tem legenda nesta tela").arg(controlName));
    return caption;
}

// ---- fields ---------------------------------------------------------------------------------

QStringList DataScreen::missingFields(const QWidget* page) const
{
    QStringList missing;
    for (const Binding& b : bindings_) {
        // A null page asks for the bindings of the whole screen.
        if (page && b.page != page) continue;
        const kalvo::data::Dataset* dataset = b.source ? b.source->dataset() : nullptr;
        // Fields can be judged only on an open dataset; a binding whose source is gone, has no
        // dataset or has a closed one is passed over.
        if (!dataset || !dataset->isActive() || dataset->findField(b.field)) continue;
        const QString where = dataset->objectName().isEmpty() ? QStringLiteral("a consulta") : dataset->objectName();
        missing << QStringLiteral("o controle %1 mostra o campo %2, que %3 não tem").arg(b.control, b.field, where);
    }
    return missing;
}

// Does nothing for an empty list; otherwise joins all entries into one error, so a faulty screen
// is reported in one go.
void DataScreen::reportMissing(const QStringList& missing)
{
    if (!missing.isEmpty())
        throw kalvo::Error(QStringLiteral("Campo desconhecido na tela: %1").arg(missing.join(QStringLiteral("; "))));
}

void DataScreen::checkFields() const { reportMissing(missingFields(nullptr)); }

} // namespace kalvo::ui
