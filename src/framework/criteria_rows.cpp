/*
 * Shows a window of consecutive dataset records in a fixed set of panels, where panel i stands for
 * record top_ + i. The controls are not bound to the dataset: its signals and the scroll bar lead
 * to render(), which copies the field texts into them. User input goes the other way through
 * write(), which makes the panel's record current, sets one field and posts. scrollToCurrent()
 * moves the window when the current record or the record count changes, and has to run before
 * render(), which relies on top_.
 */
#include "criteria_rows.h"

#include "data/dataset.h"
#include "filter_criteria.h"
#include "ui/connect_handler.h"
#include "ui/font_scale.h"
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kalvo::framework {

namespace {
const QString kConector = QStringLiteral("CONECTOR");
const QString kCampo = QStringLiteral("CAMPO");
const QString kOperador = QStringLiteral("OPERADOR");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");

// The match is exact and case-sensitive. A text that is not in the list gives index -1, which
// leaves the combo with no selection instead of keeping the entry of the record shown before.
void showInCombo(QComboBox& combo, const QString& value)
{
    combo.setCurrentIndex(combo.findText(value.trimmed()));
}

// setText() moves the cursor to the end, so an edit that already holds the text is left alone.
// This matters while the user types in the middle of a value, since each keystroke comes back here
// through write() and render().
void showInEdit(QLineEdit& edit, const QString& value)
{
    if (edit.text() != value)
        edit.setText(value);
}
} // namespace

void applyValueEditRules(QLineEdit& valor1, QLineEdit& valor2, const QString& operador)
{
    // Any operator other than these two, an empty one included, leaves the first edit open and the
    // second closed.
    const QString op = operador.trimmed();
    const bool firstOpen = op != QLatin1String("NULO");
    const bool secondOpen = op == QLatin1String("ENTRE");
    valor1.setReadOnly(!firstOpen);
    valor1.setCursor(firstOpen ? Qt::IBeamCursor : Qt::ForbiddenCursor);
    valor2.setReadOnly(!secondOpen);
    valor2.setCursor(secondOpen ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

CriteriaRows::CriteriaRows(kalvo::data::Dataset& criteria, int visibleRows, QWidget* parent)
    : QFrame(parent), criteria_(criteria)
{
    setObjectName(QStringLiteral("DBCtrlGrid1"));
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    outer->addLayout(column, 1);
    for (int i = 0; i < visibleRows; ++i) {
        panels_.append(makePanel(i));
        column->addWidget(panels_.last().panel);
    }
    column->addStretch();
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    outer->addWidget(scrollBar_);
    // Scrolling moves only the window; the current record stays where it is, even when it goes out
    // of view.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        top_ = value;
        render();
    });

    // These signals can move the current record or change the count, so the window is fitted first
    // and drawn afterwards. The field and row signals below only redraw, which leaves the scroll
    // position alone. The braced list compiles only while its signals share one type; a signal
    // with other arguments needs its own connect.
    for (auto signal : {&kalvo::data::Dataset::rowsReset, &kalvo::data::Dataset::recordChanged,
                        &kalvo::data::Dataset::stateChanged})
        connect(&criteria_, signal, this, [this] { scrollToCurrent(); render(); });
    connect(&criteria_, &kalvo::data::Dataset::fieldChanged, this, [this] { render(); });
    connect(&criteria_, &kalvo::data::Dataset::rowChanged, this, [this] { render(); });
    connect(&criteria_, &kalvo::data::Dataset::rowsInserted, this, [this] { scrollToCurrent(); render(); });
    connect(&criteria_, &kalvo::data::Dataset::rowsRemoved, this, [this] { scrollToCurrent(); render(); });
    render();
}

CriteriaRows::RowControls CriteriaRows::makePanel(int index)
{
    RowControls row;
    row.panel = new QFrame(this);
    row.panel->setObjectName(QStringLiteral("DBCtrlGrid1_Panel%1").arg(index));
    // render() marks the current record through the panel's background role, which is painted only
    // with auto fill on.
    row.panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(row.panel);
    layout->setContentsMargins(4, 3, 4, 3);

    row.conector = new QComboBox(row.panel);
    row.conector->setObjectName(QStringLiteral("DBComboBox3"));
    row.conector->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    row.conector->setFixedWidth(kalvo::ui::scaled(52));
    row.campo = new QComboBox(row.panel);
    row.campo->setObjectName(QStringLiteral("DBComboBox1"));
    row.campo->setMinimumWidth(kalvo::ui::scaled(170));
    row.operador = new QComboBox(row.panel);
    row.operador->setObjectName(QStringLiteral("DBComboBox2"));
    row.operador->addItems(filter::operatorNames());
    row.operador->setFixedWidth(kalvo::ui::scaled(120));
    row.valor1 = new QLineEdit(row.panel);
    row.valor1->setObjectName(QStringLiteral("DBEdit1"));
    row.valor1->setMaxLength(40);
    row.valor2 = new QLineEdit(row.panel);
    row.valor2->setObjectName(QStringLiteral("DBEdit2"));
    row.valor2->setMaxLength(40);
    row.valor2->setCursor(Qt::ForbiddenCursor);
    layout->addWidget(row.conector);
    layout->addWidget(row.campo, 2);
    layout->addWidget(row.operador);
    layout->addWidget(row.valor1, 2);
    layout->addWidget(row.valor2, 2);

    // activated and textEdited are emitted for user input only, so the values render() puts into
    // the controls are not written back to the dataset. The handlers take the panel's index and
    // look it up in panels_ when they run, because this row is appended only after makePanel() has
    // returned.
    ui::connectHandler(row.conector, &QComboBox::activated, this,
            [this, index](int) { write(index, kConector, panels_[index].conector->currentText()); });
    ui::connectHandler(row.campo, &QComboBox::activated, this,
            [this, index](int) { write(index, kCampo, panels_[index].campo->currentText()); });
    ui::connectHandler(row.operador, &QComboBox::activated, this, [this, index](int) {
                // Written first, so that the callback finds the new operator already posted. The
                // callback is tested on each pick and may therefore be assigned after
                // construction.
                write(index, kOperador, panels_[index].operador->currentText());
                if (operatorChosen)
                    operatorChosen();
            });
    ui::connectHandler(row.valor1, &QLineEdit::textEdited, this,
            [this, index](const QString& text) { write(index, kValor1, text); });
    ui::connectHandler(row.valor2, &QLineEdit::textEdited, this,
            [this, index](const QString& text) { write(index, kValor2, text); });
    // Focus and mouse events go to the control itself, so a filter on the panel alone would miss
    // them. This has to follow the creation of the controls, as findChildren() sees only what
    // exists by then.
    for (QWidget* w : row.panel->findChildren<QWidget*>())
        w->installEventFilter(this);
    row.panel->installEventFilter(this);
    return row;
}

void CriteriaRows::setFieldNames(const QStringList& names)
{
    for (RowControls& row : panels_) {
        row.campo->clear();
        row.campo->addItems(names);
    }
    // Filling an empty combo selects its first entry, so each panel must be drawn again to show
    // the column its record holds.
    render();
}

const CriteriaRows::RowControls* CriteriaRows::panelFor(int row) const
{
    // With top_ at 3 and four panels, rows 3 to 6 have a panel; row 2 gives index -1 and row 7
    // gives 4, both answered with null. panels_ is filled in the constructor only, so the pointer
    // stays good while this object lives.
    const int index = row - top_;
    if (index < 0 || index >= panels_.size() || row >= criteria_.loadedCount())
        return nullptr;
    return &panels_.at(index);
}

bool CriteriaRows::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not used up here: after the record was made current it still reaches the
    // control, which takes the focus or the click as usual.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < panels_.size(); ++i)
            if (watched == panels_[i].panel || panels_[i].panel->isAncestorOf(qobject_cast<QWidget*>(watched)))
                ui::guard([&] { makeCurrent(i); });
    } else if (event->type() == QEvent::Wheel && !qobject_cast<QComboBox*>(watched)) {
        // A wheel notch counts 120, so one notch up lowers the value by one row, and the bar keeps
        // it within its range. The event ends here, except over a combo, which handles the wheel
        // itself.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        scrollBar_->setValue(scrollBar_->value() - wheel->angleDelta().y() / 120);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void CriteriaRows::makeCurrent(int panel)
{
    // With top_ at 2, panel 1 stands for record 3. Nothing happens for a panel without a record or
    // for the record that is already current, so an edit in progress there is not disturbed.
    const int row = top_ + panel;
    if (criteria_.isActive() && row < criteria_.loadedCount() && row != criteria_.currentRow()) {
        criteria_.checkBrowseMode();
        criteria_.moveTo(row);
    }
}

void CriteriaRows::write(int panel, const QString& fieldName, const QString& text)
{
    makeCurrent(panel);
    // makeCurrent() does not move when the panel has no record; without this test the text would
    // go into whichever record is current.
    if (criteria_.currentRow() != top_ + panel)
        return;
    if (!criteria_.isEditing())
        criteria_.edit();
    criteria_.fieldByName(fieldName).setAsString(text);
    criteria_.post();
}

void CriteriaRows::scrollToCurrent()
{
    const int count = criteria_.isActive() ? criteria_.loadedCount() : 0;
    // With ten records and four panels the last top is 6. If the records shrink to six it becomes
    // 2, which pulls the window back so that no panel stays empty while records are left above.
    const int maxTop = std::max(0, count - int(panels_.size()));
    const int current = criteria_.isActive() ? criteria_.currentRow() : -1;
    int top = std::min(top_, maxTop);
    // Moves the window no further than needed: with four panels and top 0, current record 7 gives
    // top 4 and shows records 4 to 7; with top 5, current record 2 gives top 2.
    if (current >= 0 && current < top)
        top = current;
    else if (current >= top + panels_.size())
        top = current - int(panels_.size()) + 1;
    // The bar's valueChanged would set top_ and draw in the middle of this update. It is silenced,
    // top_ is set by hand, and the callers draw afterwards.
    QSignalBlocker block(scrollBar_);
    scrollBar_->setRange(0, maxTop);
    scrollBar_->setPageStep(int(panels_.size()));
    scrollBar_->setValue(top);
    top_ = top;
}

void CriteriaRows::render()
{
    // Hiding or filling controls can move the focus, which leads through makeCurrent() and the
    // dataset's signals back here; the flag ends such a nested call.
    if (rendering_)
        return;
    rendering_ = true;
    const int count = criteria_.isActive() ? criteria_.loadedCount() : 0;
    {
        // A shrinking range can change the bar's value, and its signal would move top_ during the
        // drawing.
        QSignalBlocker block(scrollBar_);
        scrollBar_->setRange(0, std::max(0, count - int(panels_.size())));
    }
    const int current = criteria_.isActive() ? criteria_.currentRow() : -1;
    auto text = [&](int row, const QString& name) {
        const kalvo::data::Field* field = criteria_.findField(name);
        if (!field)
            return QString();
        // The current record may hold an unposted change; other rows are read where they lie.
        const QVariant value = row == current ? field->value() : criteria_.valueAt(row, field->index());
        return value.toString().trimmed();
    };
    for (int i = 0; i < panels_.size(); ++i) {
        RowControls& controls = panels_[i];
        const int row = top_ + i;
        const bool shown = row < count;
        for (QWidget* w : controls.panel->findChildren<QWidget*>())
            w->setVisible(shown);
        if (!shown) {
            controls.panel->setBackgroundRole(QPalette::Window);
            continue;
        }
        showInCombo(*controls.conector, text(row, kConector));
        showInCombo(*controls.campo, text(row, kCampo));
        const QString op = text(row, kOperador);
        showInCombo(*controls.operador, op);
        showInEdit(*controls.valor1, text(row, kValor1));
        showInEdit(*controls.valor2, text(row, kValor2));
        // Applied on each drawing, because a panel's operator changes by scrolling as well as by
        // editing.
        applyValueEditRules(*controls.valor1, *controls.valor2, op);
        controls.panel->setBackgroundRole(row == current ? QPalette::AlternateBase : QPalette::Window);
    }
    rendering_ = false;
}

} // namespace kalvo::framework
