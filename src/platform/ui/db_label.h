#pragma once
// A label showing a field's display text (the descriptions beside code edits).
#include "ui/field_link.h"
#include <QLabel>

namespace kalvo::ui {

class DBLabel : public QLabel {
    Q_OBJECT
public:
    explicit DBLabel(QWidget* parent = nullptr);

    kalvo::data::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(kalvo::data::DataSource* source) { link_.setDataSource(source); }
    const QString& dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    kalvo::data::Field* field() const { return link_.field(); }

private:
    void showField();

    FieldLink link_;
};

} // namespace kalvo::ui
