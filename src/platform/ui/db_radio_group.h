#pragma once
// Radio groups bound to a field: each item stores its value (its caption when no values are
// given); a value that matches no item selects none. An item is picked by a click, or by a
// screen reader's toggle (AT-SPI), never by the field's own value showing. DBRadioGroup has the
// look of the classic framed group; CxDBRadioGroup the flat white look of the grid platform's
// editors, and the same behaviour.
#include "ui/field_link.h"
#include <QGroupBox>
#include <functional>

class QButtonGroup;
class QGridLayout;

namespace kalvo::ui {

class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);

    kalvo::data::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(kalvo::data::DataSource* source) { link_.setDataSource(source); }
    const QString& dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    kalvo::data::Field* field() const { return link_.field(); }

    void setItems(const QStringList& captions, const QStringList& values = {});
    // New captions for the same items (another language): values and selection stay.
    void setItemCaptions(const QStringList& captions);
    const QStringList& items() const { return captions_; }
    QString valueOf(int index) const;
    void setColumns(int columns);
    int columns() const { return columns_; }

    int itemIndex() const;   // -1 when none is selected
    std::function<void(DBRadioGroup&)> changeHandler;   // after the user picked an item

private:
    void rebuild();
    void showField();
    void pick(int index);

    FieldLink link_;
    QButtonGroup* buttons_;
    QGridLayout* grid_;
    QStringList captions_;
    QStringList values_;
    int columns_ = 1;
    bool showingField_ = false;
};

class CxDBRadioGroup : public DBRadioGroup {
    Q_OBJECT
public:
    explicit CxDBRadioGroup(QWidget* parent = nullptr);
};

} // namespace kalvo::ui
