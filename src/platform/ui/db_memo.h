#pragma once
// Multi-line text bound to a field. Typing puts the dataset into edit state when the field may
// change; the text reaches the field when the memo is left. Enter is a line break.
#include "ui/field_link.h"
#include <QPlainTextEdit>

namespace kalvo::ui {

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    kalvo::data::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(kalvo::data::DataSource* source) { link_.setDataSource(source); }
    const QString& dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    kalvo::data::Field* field() const { return link_.field(); }

    void updateRecord();   // throws when the field refuses the text

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();

    FieldLink link_;
    bool pending_ = false;
    bool showing_ = false;
};

} // namespace kalvo::ui
