/*
 * Removes the dependent rows by running the statements of removeDependentesSql() in their listed
 * order, all of them sharing the one id parameter bound here.
 */
#include "destino_abate_exclusao.h"
#include "data/connection.h"
#include "data/param_list.h"
#include "destino_abate_detalhe_sql.h"

namespace kalvo::destino_abate {

void excluiDependentes(kalvo::data::Connection& connection, double idDestinoAbate)
{
    kalvo::data::ParamList params;
    params.add(QStringLiteral("id_destino_abate"), kalvo::data::FieldKind::Float).setAsFloat(idDestinoAbate);
    for (const QString& sql : removeDependentesSql()) connection.execute(sql, &params);
}

} // namespace kalvo::destino_abate
