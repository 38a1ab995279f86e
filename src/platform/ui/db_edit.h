#pragma once
// Single-line edit bound to a field. It shows the field's display text, and its edit text while
// it has the focus; typing puts the dataset into edit state when the field may change (otherwise
// the key is refused with a beep); the text reaches the field when the edit is left or Enter is
// pressed. Leaving runs the exit validation; when that throws, the focus stays here.
//
// Saving code that must make a focused edit's text count ("leave the focused edit") takes the
// exit handler off, calls updateRecord(), moves the focus away, runs the handler itself and
// puts it back: see takeExitHandler().
#include "ui/field_link.h"
#include <QLineEdit>
#include <functional>

namespace kalvo::ui {

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    using Handler = std::function<void(DBEdit&)>;

    explicit DBEdit(QWidget* parent = nullptr);

    kalvo::data::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(kalvo::data::DataSource* source) { link_.setDataSource(source); }
    const QString& dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    kalvo::data::Field* field() const { return link_.field(); }

    // Exit validation (OnExit). It may throw kalvo::Abort after telling the user, or any error.
    const Handler& exitHandler() const { return exitHandler_; }
    void setExitHandler(Handler handler) { exitHandler_ = std::move(handler); }
    Handler takeExitHandler() { return std::exchange(exitHandler_, Handler()); }

    // F3: the lookup of a code edit.
    Handler lookupHandler;

    // Once the user types or pastes, the whole text is in upper case (codes entered as the users
    // read them). What the field holds is shown as stored until then.
    bool upperCase() const { return upperCase_; }
    void setUpperCase(bool on) { upperCase_ = on; }

    // Writes the text typed since the field was last shown into the field. Throws when the
    // field refuses it (a number field given letters); the text is kept then.
    void updateRecord();
    bool hasPendingText() const { return pending_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The text the field gives for this edit (a masked edit formats it); and back.
    virtual QString textOfField(const kalvo::data::Field& field, bool editing) const;
    virtual void writeToField(kalvo::data::Field& field);
    // Runs before the text is written on exit; a masked edit checks its mask here.
    virtual void checkBeforeWrite() {}
    void showField();

    bool writesOnEnter_ = true;

private:
    void onTextEdited();
    void leave();

    FieldLink link_;
    Handler exitHandler_;
    bool pending_ = false;
    bool leaving_ = false;
    bool upperCase_ = false;
};

} // namespace kalvo::ui
