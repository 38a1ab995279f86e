#pragma once
// What every data-aware control needs from its data source and field: the field to show, whether
// it may be changed now, putting the dataset into edit state on the first change (as typing into
// a data control does), and a signal whenever the shown value may be stale.
#include "data/data_source.h"
#include <QObject>
#include <functional>
#include <QPointer>

class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace kalvo::ui {

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);
    ~FieldLink() override;

    kalvo::data::DataSource* dataSource() const { return source_; }
    void setDataSource(kalvo::data::DataSource* source);
    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);

    // The bound field; null without a source, with the dataset closed or without such a field.
    kalvo::data::Field* field() const;
    // The source allows editing, the dataset is open and the field is not read-only.
    bool canModify() const;
    bool isEditing() const;
    // Makes the field writable: a dataset in browse state goes into edit state (an empty one
    // gets a new record). False when that is not allowed; a before-edit handler may also throw.
    bool edit();
    // What the control runs when its dataset is about to post: writing the text it still holds.
    void setRecordUpdater(std::function<void()> updater);

    // For a key that changes the value: puts the dataset into edit state unless it already is.
    // False, after a beep, when that is refused; the control then swallows the key.
    bool editForKey();
    // Whether losing the focus means leaving the field: switching windows or opening a menu does not.
    static bool leavesField(const QFocusEvent& event, const QWidget& control);
    // Writes what the control holds as it is left; when the field refuses it, the error goes to
    // the application's handler and the focus comes back to the control.
    static void writeOnLeave(QWidget& control, const std::function<void()>& write);

Q_SIGNALS:
    void dataChanged();    // the record, the field's value, the dataset or the source changed
    void stateChanged();   // the dataset's state or the source's enabled flag changed

private:
    void relink();
    void notifyData();

    QPointer<kalvo::data::DataSource> source_;
    QString fieldName_;
    QList<QMetaObject::Connection> links_;
    bool editingOwnRecord_ = false;   // the record is the one shown: nothing to reload
    void registerUpdater();
    void unregisterUpdater();
    std::function<void()> recordUpdater_;
    QPointer<kalvo::data::Dataset> updaterDataset_;
    quint64 updaterId_ = 0;
};

// Keys that change the text of an edit (as opposed to moving in it or leaving it).
bool changesText(const QKeyEvent& event);

// Enabled edits take the window colour, disabled ones the button face.
void useEditColours(QWidget& edit);

} // namespace kalvo::ui
