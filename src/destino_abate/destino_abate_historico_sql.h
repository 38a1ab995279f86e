#pragma once
// The statements of the history window. Values are bound; the filter adds fixed lines only.
#include <QStringList>

namespace kalvo::destino_abate {

struct FiltroHistorico {
    bool porCampo = false;     // :NOME_TABELA and :NOME_CAMPO
    bool porPeriodo = false;   // :DATA_INICIAL (inclusive) and :DATA_FINAL (exclusive)
};

// The history of a destination or origin (:ID_DESTINO_ABATE) and of its satellites, with the
// pairs in which it is the origin (:ID_PROCEDENCIA, the same id), newest first. CAMPO names the
// column with its table ("KALVO_PEC.DESTINO_ABATE.SIGLA"), as the column captions are keyed.
inline QStringList historicoSql(const FiltroHistorico& filtro)
{
    QStringList sql = {
        "SELECT H.DATA_ALTERACAO,",
        "       H.USUARIO,",
        "       H.NOME_TABELA,",
        "       H.NOME_TABELA || '.' || H.NOME_CAMPO AS CAMPO,",
        "       H.VALOR_ANTERIOR,",
        "       H.VALOR_NOVO,",
        "       H.NOME_CAMPO,",
        "       H.OPERACAO,",
        "       H.CHAVE_REGISTRO,",
        "       H.ID_DESTINO_ABATE_HISTORICO",
        "  FROM KALVO_PEC.DESTINO_ABATE_HISTORICO H",
        " WHERE (H.ID_DESTINO_ABATE = :ID_DESTINO_ABATE OR H.ID_PROCEDENCIA_PAR = :ID_PROCEDENCIA)",
    };
    if (filtro.porCampo) sql << "   AND H.NOME_TABELA = :NOME_TABELA AND H.NOME_CAMPO = :NOME_CAMPO";
    if (filtro.porPeriodo) sql << "   AND H.DATA_ALTERACAO >= :DATA_INICIAL AND H.DATA_ALTERACAO < :DATA_FINAL";
    sql << " ORDER BY H.DATA_ALTERACAO DESC, H.ID_DESTINO_ABATE_HISTORICO DESC";
    return sql;
}

// The columns that the row's history holds, for the field filter.
inline QStringList camposDoHistoricoSql()
{
    return {
        "SELECT DISTINCT H.NOME_TABELA, H.NOME_CAMPO",
        "  FROM KALVO_PEC.DESTINO_ABATE_HISTORICO H",
        " WHERE H.ID_DESTINO_ABATE = :ID_DESTINO_ABATE OR H.ID_PROCEDENCIA_PAR = :ID_PROCEDENCIA",
    };
}

} // namespace kalvo::destino_abate
