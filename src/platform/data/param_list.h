#pragma once
// Typed parameters of a statement. A parameter keeps its declared kind and value across changes
// of the statement text, as long as the new text still names it.
#include "field_kind.h"
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace kalvo::data {

class Param {
public:
    Param() = default;
    Param(QString name, FieldKind kind = FieldKind::Unknown) : name_(std::move(name)), kind_(kind) {}

    const QString& name() const { return name_; }
    FieldKind kind() const { return kind_; }
    void setKind(FieldKind kind) { kind_ = kind; }

    const QVariant& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }
    void clear() { value_ = QVariant(); }
    void setValue(const QVariant& value);     // keeps the declared kind when there is one

    void setAsString(const QString& v) { kind_ = FieldKind::Text; value_ = v; }
    void setAsFloat(double v) { kind_ = FieldKind::Float; value_ = v; }
    void setAsInteger(qint64 v) { kind_ = FieldKind::Integer; value_ = v; }
    void setAsDateTime(const QDateTime& v) { kind_ = FieldKind::DateTime; value_ = v; }
    void setAsBlob(const QByteArray& v) { kind_ = FieldKind::Blob; value_ = v; }

    QString asString() const;
    double asFloat() const;

    // The value converted to the declared kind, ready for binding; null stays null.
    QVariant boundValue() const;

private:
    QString name_;
    FieldKind kind_ = FieldKind::Unknown;
    QVariant value_;
};

class ParamList {
public:
    qsizetype count() const { return params_.size(); }
    bool isEmpty() const { return params_.isEmpty(); }
    Param& at(qsizetype i) { return params_[i]; }
    const Param& at(qsizetype i) const { return params_.at(i); }

    Param* find(const QString& name);
    const Param* find(const QString& name) const;
    // Throws kalvo::Error when there is no parameter of that name.
    Param& byName(const QString& name);
    const Param& byName(const QString& name) const;
    Param& add(const QString& name, FieldKind kind = FieldKind::Unknown);
    void clear()
    {
        params_.clear();
        index_.clear();
    }

    // Makes the list exactly `names`, keeping kind and value of every name that survives.
    void reshape(const QStringList& names);

    auto begin() { return params_.begin(); }
    auto end() { return params_.end(); }
    auto begin() const { return params_.begin(); }
    auto end() const { return params_.end(); }

private:
    QList<Param> params_;
    // Position of each name (case-folded, first of equal names), built when a long list is
    // searched: a save's batch statements bind a hundred values and more by name.
    mutable QHash<QString, qsizetype> index_;
};

} // namespace kalvo::data
