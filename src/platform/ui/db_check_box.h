#pragma once
// Check box bound to a field that stores "1" when checked and "0" when not. A null or any other
// value shows the box greyed. The click rule runs on every change of the box's state: a click,
// a new current record, a changed value, or code setting the box.
#include "ui/field_link.h"
#include <QCheckBox>
#include <functional>

namespace kalvo::ui {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using Rule = std::function<void(DBCheckBox&)>;

    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& text, QWidget* parent);

    kalvo::data::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(kalvo::data::DataSource* source) { link_.setDataSource(source); }
    const QString& dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    kalvo::data::Field* field() const { return link_.field(); }

    // Several accepted spellings may be given separated by ";", the first one is written.
    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");

    Rule clickRule;   // OnClick

protected:
    void nextCheckState() override;

private:
    void showField();
    void runRule();

    FieldLink link_;
};

} // namespace kalvo::ui
