/*
 * Runs the soak's reading queries on schema kalvo_pec and turns their rows into targets,
 * destination states and integrity counts. Each query goes through selectRows, which throws with
 * the statement and the database's error, so a failed statement cannot pass for a count of zero.
 * Table and column names are put into the statement's text, while ids are bound as values.
 */
#include "soak_checks.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <stdexcept>

namespace soak {

namespace {

QSqlQuery selectRows(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    // Has to be set before the query runs; the callers only step onwards with next().
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    // A failed prepare skips exec, so the error thrown below is still the one from the prepare.
    ok = ok && q.exec();
    if (!ok) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    return q;
}

int countOf(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q = selectRows(db, sql);
    return q.next() ? q.value(0).toInt() : 0;
}

// Rows beyond the first of every key that occurs more than once.
int surplus(QSqlDatabase& db, const QString& table, const QString& key)
{
    // Keys with 3, 2 and 1 rows give 2 + 1 = 3, the single one being left out by HAVING. With no
    // repeated key SUM is NULL, which COALESCE turns into 0. GROUP BY puts NULLs in one group, so
    // rows with equal NULL keys count as repeats too.
    return countOf(db, QStringLiteral("SELECT COALESCE(SUM(n - 1), 0) FROM (SELECT COUNT(*) n FROM kalvo_pec.%1 "
                                      "GROUP BY %2 HAVING COUNT(*) > 1) x")
                           .arg(table, key));
}

// Rows whose `column` names no destination or origin.
int withoutRow(QSqlDatabase& db, const QString& table, const QString& column)
{
    // A NULL in the column equals no id, so such a row is counted as well.
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM kalvo_pec.%1 t WHERE NOT EXISTS "
                                      "(SELECT 1 FROM kalvo_pec.destino_abate d WHERE d.id_destino_abate = t.%2)")
                           .arg(table, column));
}

qint64 wholeNumber(const QVariant& v)
{
    // The value passes through double, which holds whole numbers exactly up to 2^53; a fraction is
    // rounded to the nearest, 2.6 to 3, not cut off.
    return v.isNull() ? 0 : qint64(std::llround(v.toDouble()));
}

} // namespace

QList<Target> chooseDestinations(QSqlDatabase& db, int count)
{
    // When two active 'D' rows share a sigla, each rules out the other and neither is chosen. The
    // order by id gives the same choice again on unchanged data.
    QSqlQuery q = selectRows(db, QStringLiteral(
        "SELECT d.id_destino_abate, d.sigla FROM kalvo_pec.destino_abate d "
        " WHERE d.tipo_destino = 'D' AND d.ativo = 1 AND d.sigla IS NOT NULL "
        "   AND NOT EXISTS (SELECT 1 FROM kalvo_pec.destino_abate o WHERE o.sigla = d.sigla "
        "                      AND o.id_destino_abate <> d.id_destino_abate AND o.tipo_destino = 'D' AND o.ativo = 1) "
        " ORDER BY d.id_destino_abate"));
    // Can end up shorter than `count`, even empty, without an exception.
    QList<Target> targets;
    while (q.next() && targets.size() < count) targets.append({wholeNumber(q.value(0)), q.value(1).toString()});
    return targets;
}

Target firstActiveOrigin(QSqlDatabase& db)
{
    // The id settles ties between equal siglas.
    QSqlQuery q = selectRows(db, QStringLiteral("SELECT d.id_destino_abate, d.sigla FROM kalvo_pec.destino_abate d "
                                         " WHERE d.tipo_destino = 'P' AND d.ativo = 1 ORDER BY d.sigla, d.id_destino_abate"));
    if (!q.next()) throw std::runtime_error("the database has no active origin");
    return {wholeNumber(q.value(0)), q.value(1).toString()};
}

DestinationState readDestination(QSqlDatabase& db, qint64 destination, qint64 origin)
{
    DestinationState state;
    {
        // The braces end this query before the next one starts on the same connection.
        QSqlQuery q = selectRows(db, QStringLiteral("SELECT prioridade, descricao FROM kalvo_pec.destino_abate "
                                             " WHERE id_destino_abate = ?"),
                          {destination});
        if (!q.next()) throw std::runtime_error("a destination of the soak is gone");
        state.counter = wholeNumber(q.value(0));
        state.description = q.value(1).toString();
    }
    // No pair at all leaves the list empty, unlike a missing destination, which throws; repeated
    // pairs all come back, in the order of their ids.
    QSqlQuery q = selectRows(db, QStringLiteral("SELECT classificacoes_permitidas, permitir FROM kalvo_pec.destino_abate_procedencia "
                                         " WHERE id_destino_abate = ? AND id_destino_procedencia = ? "
                                         " ORDER BY id_destino_abate_procedencia"),
                      {destination, origin});
    while (q.next()) state.pairs.append({q.value(0).toString(), int(wholeNumber(q.value(1)))});
    return state;
}

IntegrityCounts countIntegrity(QSqlDatabase& db)
{
    // The counts are separate statements with no transaction opened around them, so they fit
    // together only while nobody else writes.
    IntegrityCounts c;
    c.duplicatePairs = surplus(db, QStringLiteral("destino_abate_procedencia"), QStringLiteral("id_destino_abate, id_destino_procedencia"));
    c.duplicateAbbreviations = surplus(db, QStringLiteral("sigla_ident_rastreabilidade"), QStringLiteral("id_destino_procedencia, sigla"));
    c.duplicateCountryLinks = surplus(db, QStringLiteral("destino_abate_pais"), QStringLiteral("id_destino_abate, id_pais"));
    // The second count takes only pairs whose destination exists, so a pair that has lost both
    // ends counts once. Two pairs without a destination, one of them also without an origin, and
    // three without an origin only give 2 + 3 = 5.
    c.orphanPairs = withoutRow(db, QStringLiteral("destino_abate_procedencia"), QStringLiteral("id_destino_abate"))
                    + countOf(db, QStringLiteral("SELECT COUNT(*) FROM kalvo_pec.destino_abate_procedencia t WHERE EXISTS "
                                                 "(SELECT 1 FROM kalvo_pec.destino_abate d WHERE d.id_destino_abate = t.id_destino_abate) "
                                                 "AND NOT EXISTS (SELECT 1 FROM kalvo_pec.destino_abate d "
                                                 "WHERE d.id_destino_abate = t.id_destino_procedencia)"));
    c.orphanAbbreviations = withoutRow(db, QStringLiteral("sigla_ident_rastreabilidade"), QStringLiteral("id_destino_procedencia"));
    c.orphanChileRows = withoutRow(db, QStringLiteral("destino_abate_class_carcaca"), QStringLiteral("id_destino_abate"));
    c.orphanCountryLinks = withoutRow(db, QStringLiteral("destino_abate_pais"), QStringLiteral("id_destino_abate"));
    return c;
}

} // namespace soak
