/*
 * Stores parameter values as given and converts them to their kind when boundValue() is called.
 * Names match regardless of case through find(), on which byName() and reshape() rest. It scans
 * short lists and looks longer ones up in a hash built on demand.
 */
#include "param_list.h"
#include "errors.h"
#include "value_conversion.h"

namespace kalvo::data {

void Param::setValue(const QVariant& value)
{
    value_ = value;
    // A null leaves an undeclared kind open for a later value to settle.
    if (kind_ == FieldKind::Unknown && !value.isNull()) kind_ = kindFromMetaType(value.metaType());
}

QString Param::asString() const { return variantToText(value_); }
double Param::asFloat() const { return variantToFloat(value_); }

QVariant Param::boundValue() const { return convertToKind(value_, kind_); }

Param* ParamList::find(const QString& name)
{
    constexpr qsizetype kShortList = 8;
    if (params_.size() <= kShortList) {
        for (Param& p : params_)
            if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
        return nullptr;
    }
    // add() leaves the index alone; a size mismatch, say 9 entries for 10 parameters, makes the
    // next search rebuild it.
    if (index_.size() != params_.size()) {
        index_.clear();
        index_.reserve(params_.size());
        for (qsizetype i = 0; i < params_.size(); ++i) {
            const QString key = params_.at(i).name().toCaseFolded();
            if (!index_.contains(key)) index_.insert(key, i);   // the first of equal names, as a search finds it
        }
    }
    const auto found = index_.constFind(name.toCaseFolded());
    return found == index_.cend() ? nullptr : &params_[found.value()];
}

const Param* ParamList::find(const QString& name) const
{
    return const_cast<ParamList*>(this)->find(name);
}

Param& ParamList::byName(const QString& name)
{
    if (Param* p = find(name)) return *p;
    throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

const Param& ParamList::byName(const QString& name) const
{
    return const_cast<ParamList*>(this)->byName(name);
}

Param& ParamList::add(const QString& name, FieldKind kind)
{
    params_.append(Param(name, kind));
    // The reference may dangle once the list grows again.
    return params_.last();
}

void ParamList::reshape(const QStringList& names)
{
    QList<Param> next;
    next.reserve(names.size());
    for (const QString& name : names) {
        // Copied, not moved: a name listed twice finds its old entry both times.
        if (const Param* old = find(name)) next.append(*old);
        else next.append(Param(name));
    }
    params_ = std::move(next);
    // Needed when the new list is as long as the old, since find() compares only sizes.
    index_.clear();
}

} // namespace kalvo::data
