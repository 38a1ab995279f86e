#pragma once
// Combo box bound to a field; it stores the text of the item. DropDownList only offers the
// items (a value that is not one of them shows nothing); DropDown also takes typed text, which
// reaches the field when the combo is left or Enter is pressed. Picking an item writes at once.
#include "ui/field_link.h"
#include <QComboBox>
#include <functional>

namespace kalvo::ui {

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    enum class Style { DropDown, DropDownList };

    explicit DBComboBox(QWidget* parent = nullptr);

    kalvo::data::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(kalvo::data::DataSource* source) { link_.setDataSource(source); }
    const QString& dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    kalvo::data::Field* field() const { return link_.field(); }

    void setComboStyle(Style style);
    Style comboStyle() const { return isEditable() ? Style::DropDown : Style::DropDownList; }
    void setItems(const QStringList& items);
    void setSorted(bool sorted);
    bool sorted() const { return sorted_; }

    // OnChange: after the user changed the value.
    std::function<void(DBComboBox&)> changeHandler;

    // Writes typed text to the field; throws when the field refuses it.
    void updateRecord();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showField();
    void picked(int index);
    void changed();

    FieldLink link_;
    QStringList items_;
    bool sorted_ = false;
    bool pending_ = false;
    bool showing_ = false;
};

} // namespace kalvo::ui
