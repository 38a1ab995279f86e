/*
 * Passes the plan from the parent to the workers as a JSON file. writePlan() and readPlan() use
 * the same keys, so a key changed in one must change in the other. Failures on either side are
 * thrown as std::runtime_error with the path in the text.
 */
#include "soak_plan.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace soak {

namespace {

QJsonObject toJson(const Target& t)
{
    return {{QStringLiteral("id"), t.id}, {QStringLiteral("sigla"), t.sigla}};
}

// A missing or mistyped value gives id 0 and an empty sigla instead of an error; readPlan() relies
// on that to notice an absent witness.
Target targetFrom(const QJsonValue& v)
{
    const QJsonObject o = v.toObject();
    return {o.value(QStringLiteral("id")).toInteger(), o.value(QStringLiteral("sigla")).toString()};
}

} // namespace

void writePlan(const Plan& plan, const QString& path)
{
    QJsonArray destinations;
    for (const Target& t : plan.destinations) destinations.append(toJson(t));
    const QJsonObject o{{QStringLiteral("databaseFolder"), plan.databaseFolder},
                        {QStringLiteral("postgresConninfo"), plan.postgresConninfo},
                        {QStringLiteral("destinations"), destinations},
                        {QStringLiteral("witness"), toJson(plan.witness)}};
    // The conditions below run left to right and stop at the first failure, so the text is written
    // only after the permissions were narrowed.
    QFile file(path);
    // Only the owner reads it: a connection string may carry a password.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(QJsonDocument(o).toJson()) < 0)
        throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());
}

Plan readPlan(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path + ": " + file.errorString()).toStdString());
    // Text that is not JSON gives an empty object here, and so ends in the exception for missing
    // destinations below.
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    Plan plan;
    plan.databaseFolder = o.value(QStringLiteral("databaseFolder")).toString();
    plan.postgresConninfo = o.value(QStringLiteral("postgresConninfo")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("destinations")).toArray()) plan.destinations.append(targetFrom(v));
    plan.witness = targetFrom(o.value(QStringLiteral("witness")));
    if (plan.destinations.isEmpty() || plan.witness.sigla.isEmpty())
        throw std::runtime_error(("no destinations or no origin in " + path).toStdString());
    return plan;
}

} // namespace soak
