#pragma once
// The values a built WHERE clause compares with, kept out of its text: each becomes a parameter of
// the dataset under a generated name. A value then cannot change what the statement does, however
// the server reads quotes and backslashes, and a value that looks like a clause marker line never
// reaches a line of the text.
#include "data/field_kind.h"
#include "data/param_list.h"
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kalvo::framework {

class ClauseValues {
public:
    // Names are prefix + a number; takenNames (the statement's own parameters) are skipped, so a
    // generated name never stands for a screen's parameter.
    ClauseValues(QString prefix, QStringList takenNames);

    // A new parameter holding value with kind; returns its placeholder (":NAME") for the text.
    QString bind(const QVariant& value, kalvo::data::FieldKind kind);

    const kalvo::data::ParamList& params() const { return params_; }
    bool isEmpty() const { return params_.isEmpty(); }

    // The parameter names used by a statement's text.
    static QStringList namesIn(const QStringList& sql);

private:
    QString prefix_;
    QStringList taken_;
    int next_ = 1;
    kalvo::data::ParamList params_;
};

// Gives each parameter of target named in values that value's kind and value. Call after the
// statement text with the placeholders was set; throws kalvo::Error when the text lacks one.
void applyClauseValues(kalvo::data::ParamList& target, const kalvo::data::ParamList& values);

} // namespace kalvo::framework
