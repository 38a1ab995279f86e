#pragma once
// Statements of the destination record: the list query and the update statements that write
// the 60 stored columns (the derived columns of the list query are never sent back).
#include <QStringList>

namespace kalvo::destino_abate {

// The list query. Its two parameters are floating-point: :ativo (1 active, 0 inactive) and
// :tipo (0 destinations, 1 origins, anything else both). It ends in an outer query with no WHERE
// or ORDER BY of its own, so the list form can append its filter and sort clauses.
inline QStringList listSql()
{
    return {
        "SELECT *",
        "FROM(",
        "SELECT d.*,",
        "CASE d.tipo_destino WHEN 'D' THEN 'Destino' ELSE 'Procedência' END descricao_tipo ,",
        "md.descricao descricao_motivo  ,",
        "substr(converte_numero_em_horas(d.tempo_parada_lote), 1, 10) desc_tempo_parada_lote ,",
        "si.codigo_setor codigo_setor_industria ,",
        "si.descricao descricao_setor_industria ,",
        "mb.codigo_motivo_bloqueio ,",
        "mb.descricao descricao_motivo_bloqueio,",
        "lx.descricao descricao_layout",
        "FROM kalvo_pec.destino_abate d",
        "LEFT JOIN kalvo_pec.motivo_desclassificacao md ON md.sigla = d.motivo_desclass_cronologia",
        "LEFT JOIN kalvo_pcp.setor_industria si ON si.id_setor_industria = d.id_setor_industria",
        "LEFT JOIN kalvo_pcp.motivo_bloqueio mb ON mb.id_motivo_bloqueio = d.id_motivo_bloqueio",
        "LEFT JOIN kalvo_ven.layout_exp lx ON lx.id_layout_exp = d.id_layout_etiqueta",
        "WHERE d.ativo = :ativo",
        "AND d.tipo_destino = CASE :tipo WHEN 0 THEN 'D' WHEN 1 THEN 'P' ELSE d.tipo_destino END",
        "ORDER BY d.prioridade",
        ") destino",
    };
}

} // namespace kalvo::destino_abate
