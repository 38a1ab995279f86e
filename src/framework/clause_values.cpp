/*
 * Hands out parameter names for values, keeps each value under its name, and copies them by name
 * into a dataset's own parameter list.
 */
#include "clause_values.h"

#include "data/errors.h"
#include "data/sql_parameters.h"

namespace kalvo::framework {

ClauseValues::ClauseValues(QString prefix, QStringList takenNames)
    : prefix_(std::move(prefix)), taken_(std::move(takenNames))
{
}

QString ClauseValues::bind(const QVariant& value, kalvo::data::FieldKind kind)
{
    // With prefix "FILTRO_" and filtro_1 already taken, the loop goes on to FILTRO_2, because the
    // comparison ignores case.
    QString name;
    do {
        name = prefix_ + QString::number(next_++);
    } while (taken_.contains(name, Qt::CaseInsensitive));
    taken_.append(name);
    kalvo::data::Param& param = params_.add(name, kind);
    param.setValue(value);
    return u':' + name;
}

void applyClauseValues(kalvo::data::ParamList& target, const kalvo::data::ParamList& values)
{
    // Walks values, not target, so a parameter of target that values does not name keeps what it
    // holds.
    for (const kalvo::data::Param& generated : values) {
        kalvo::data::Param* param = target.find(generated.name());
        if (!param)
            throw kalvo::Error(QStringLiteral("Parâmetro '%1' não está no comando").arg(generated.name()));
        *param = generated;
    }
}

QStringList ClauseValues::namesIn(const QStringList& sql)
{
    return kalvo::data::distinctParameterNames(sql.join(u'\n'));
}

} // namespace kalvo::framework
