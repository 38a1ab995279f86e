#pragma once
// A column of a dataset, read and written through the dataset's current record.
#include "field_kind.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace kalvo::data {

class Dataset;

class Field {
public:
    // sqlName: the column's name exactly as the database reported it; empty for in-memory fields.
    Field(Dataset& dataset, int index, QString name, FieldKind kind, int size = 0, QString sqlName = {});

    Dataset& dataset() const { return dataset_; }
    int index() const { return index_; }
    const QString& name() const { return name_; }
    // What a statement must write (quoted) to reach this column again: the reported name, which
    // differs from name() where the server folded an unquoted name to lower case.
    const QString& sqlName() const { return sqlName_.isEmpty() ? name_ : sqlName_; }
    FieldKind kind() const { return kind_; }
    int size() const { return size_; }            // text length limit of in-memory tables, 0 = none

    // Display format: "0.00", "#,##0.000", "dd/mm/yyyy", "dd/mm/yyyy hh:nn".
    QString displayFormat;
    QString displayLabel;                         // column title; the name when empty
    bool readOnly = false;
    bool visible = true;
    // Runs after a new value is stored in the record (not while the dataset fills the record).
    std::function<void(Field&)> onChange;

    QVariant value() const;
    QVariant oldValue() const;                    // the value as last read or saved
    bool isNull() const;
    bool blobModified() const;

    // Writing needs the dataset in edit or insert state. Text is converted to the field's kind;
    // text that is not a number or a date for such a field raises kalvo::Error, and so does a NaN
    // or an infinity for a number field (setAsFloat included).
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    QString asString() const;
    void setAsString(const QString& text);
    double asFloat() const;
    void setAsFloat(double v) { setValue(v); }
    qint64 asInteger() const;
    void setAsInteger(qint64 v) { setValue(v); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    QByteArray asBlob() const;

    // The value as the screens show it, through the display format.
    QString displayText() const;
    const QString& title() const { return displayLabel.isEmpty() ? name_ : displayLabel; }

private:
    Dataset& dataset_;
    int index_;
    QString name_;
    QString sqlName_;
    FieldKind kind_;
    int size_;
};

// Formats a value with a display format (empty format: the default text form).
QString formatValue(const QVariant& value, FieldKind kind, const QString& displayFormat);
// A date display format ("dd/mm/yyyy hh:nn": mm the month, nn minutes) in QDateTime's notation.
QString dateDisplayFormatToQt(QString displayFormat);

} // namespace kalvo::data
