#pragma once
// Statements of the destination record: the list query and the update statements that write
// the 60 stored columns (the derived columns of the list query are never sent back). The update
// statements are generated from one column list, so a column added here reaches all of them.
#include "data/sql_markers.h"
#include <QStringList>
#include <array>

namespace kalvo::destino_abate {

// The stored columns, in the order the modify statement assigns them.
inline constexpr std::array<const char*, 60> kColunas = {
    "ID_DESTINO_ABATE", "SIGLA", "DESCRICAO", "CLASSIFICA_BRINCO_DIF_DIA", "UTILIZA_CRONOLOGIA",
    "FORMA_CLASSIFICACAO_CRONOLOGIA", "MODELO_RASTREABILIDADE", "DATA_ABATE", "PH", "TEMPO_MATURACAO",
    "CLASSIFICADO_ABATE", "IMPRIME_ETIQUETA", "QUANTIDADE_TEMPO", "LAYOUT_ETIQUETA", "UTILIZA_CONTROLE_PECA",
    "EXIGENCIA_CRONOLOGIA", "MES_MININO_CRONOLOGIA", "MES_MAXIMO_CRONOLOGIA", "CLASSIFICACAO_RASTREABILIDADE",
    "DESCLASSIFICA_PH", "LIMITE_PH", "MINIMO_PH", "LIMITE_PH_MATURADO", "MINIMO_PH_MATURADO", "MERCADO_INTERNO",
    "TIPO_DESTINO", "TEXTO_ADICIONAL", "DATA_PRODUCAO_DATA_ABATE", "VALIDAR_SEXO_CARCACA_QUARTEIO", "PRIORIDADE",
    "LOTE_ABATE_TESTEIRA", "EXIGE_CONFERENCIA_ASSINATURA", "ATIVO", "USUARIO_DESATIVACAO", "DATA_DESATIVACAO",
    "MOTIVO_DESCLASS_CRONOLOGIA", "EXIGE_ETIQUETA_INTERNA", "REBAIXA_PROCEDENCIA_LOTE_AUT", "RASTREADO",
    "UTILIZA_SEPARACAO_LOTE", "QTDE_MAXIMA_KG_LOTE", "FORMATACAO_LOTE", "TEMPO_PARADA_LOTE",
    "COLETA_PRIMEIRA_CAIXA_LOTE", "COLETA_ALEATORIA_CAIXA_LOTE", "QTDE_CAIXA_COLETA_LOTE",
    "COLETA_ULTIMA_CAIXA_LOTE", "UTILIZA_COLETA_LOTE", "CONTROLE_LOTE_POR_OP", "UTILIZA_CLASSIFICACAO_CHILE",
    "EXIGE_CONTROLE_CONTRA_MARCA", "GERAR_PRODUCAO_BLOQUEADA", "ID_SETOR_INDUSTRIA", "ID_MOTIVO_BLOQUEIO",
    "OBSERVACAO_BLOQUEIO", "VOLUME_MAXIMO_CONTRA_MARCA", "PESO_MAXIMO_CONTRA_MARCA", "IMPRIMIR_ETIQUETA_P1",
    "ID_LAYOUT_ETIQUETA", "PORTA_IMPRESSAO_PONTO1",
};

// The version the database keeps for every row (see the schema): a change writes the next one,
// and only over the version it read.
inline constexpr const char* kColunaVersao = "VERSAO_REGISTRO";

// The insert names the same columns (and the version); only the two counter-mark maxima move up, right after the
// counter-mark flag.
inline QStringList colunasInsercao()
{
    QStringList colunas;
    for (const char* c : kColunas) colunas << QString::fromLatin1(c);
    colunas << QString::fromLatin1(kColunaVersao);
    const int marca = int(colunas.indexOf(QStringLiteral("EXIGE_CONTROLE_CONTRA_MARCA")));
    for (const char* movida : {"PESO_MAXIMO_CONTRA_MARCA", "VOLUME_MAXIMO_CONTRA_MARCA"}) {
        colunas.removeOne(QString::fromLatin1(movida));
        colunas.insert(marca + 1, QString::fromLatin1(movida));
    }
    return colunas;
}

// The row as the list shows it: the stored columns and the descriptions of what they refer to.
inline QStringList registroSelectSql()
{
    return {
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
    };
}

// The list query. Its two parameters are floating-point: :ativo (1 active, 0 inactive) and
// :tipo (0 destinations, 1 origins, anything else both). It ends in an outer query with no WHERE
// of its own, so the list form can add its filter clause. The rows come by priority: an order
// inside the subquery is one no database promises to keep, so the outer query sorts, in the list
// form's sort section (after its ORDER BY marker line), which a title click replaces and a
// filter keeps last. The key breaks ties, so equal priorities always list alike.
inline QStringList listSql()
{
    QStringList sql = {"SELECT *", "FROM("};
    sql << registroSelectSql();
    sql << QStringList{
        "WHERE d.ativo = :ativo",
        "AND d.tipo_destino = CASE :tipo WHEN 0 THEN 'D' WHEN 1 THEN 'P' ELSE d.tipo_destino END",
        ") destino",
    };
    sql << kalvo::data::orderByMarker() << QStringLiteral("ORDER BY destino.prioridade, destino.id_destino_abate");
    return sql;
}

// One row of the list read again, as stored now (a change starts from it, not from the copy the
// list read earlier); parameter OLD_ID_DESTINO_ABATE.
inline QStringList registroSql()
{
    QStringList sql = registroSelectSql();
    sql << QStringLiteral("WHERE d.id_destino_abate = :OLD_ID_DESTINO_ABATE");
    return sql;
}

inline QStringList modifySql()
{
    QStringList sql = {QStringLiteral("UPDATE KALVO_PEC.DESTINO_ABATE"), QStringLiteral("SET")};
    for (std::size_t i = 0; i < kColunas.size(); ++i) {
        const QString coluna = QString::fromLatin1(kColunas[i]);
        sql << coluna.leftJustified(31) + QStringLiteral("= :") + coluna + QStringLiteral(",");
    }
    sql << QStringLiteral("VERSAO_REGISTRO                = :VERSAO_REGISTRO");
    sql << QStringLiteral("WHERE") << QStringLiteral("ID_DESTINO_ABATE               = :OLD_ID_DESTINO_ABATE")
        << QStringLiteral("AND VERSAO_REGISTRO            = :OLD_VERSAO_REGISTRO");
    return sql;
}

inline QStringList insertSql()
{
    const QStringList colunas = colunasInsercao();
    QStringList sql = {QStringLiteral("INSERT INTO KALVO_PEC.DESTINO_ABATE"), QStringLiteral("(")};
    for (qsizetype i = 0; i < colunas.size(); ++i)
        sql << colunas[i] + (i + 1 < colunas.size() ? QStringLiteral(",") : QStringLiteral(")"));
    sql << QStringLiteral("VALUES") << QStringLiteral("(");
    for (qsizetype i = 0; i < colunas.size(); ++i)
        sql << QStringLiteral(":") + colunas[i] + (i + 1 < colunas.size() ? QStringLiteral(",") : QStringLiteral(")"));
    return sql;
}

inline QStringList deleteSql()
{
    // A row changed elsewhere since it was read is not deleted unseen.
    return {"delete /*PRG#7731*/ from kalvo_pec.destino_abate", "where", "ID_DESTINO_ABATE = :OLD_ID_DESTINO_ABATE",
            "AND VERSAO_REGISTRO = :OLD_VERSAO_REGISTRO"};
}

// Another active row with the same classification (the row itself never counts).
inline QStringList classificacaoRepetidaSql()
{
    return {"SELECT DESCRICAO  ", " FROM KALVO_PEC.DESTINO_ABATE D  ", " WHERE ID_DESTINO_ABATE <> :ID_DESTINO_ABATE ",
            "  AND CLASSIFICACAO_RASTREABILIDADE =   :CLASSIFICACAO_RASTREABILIDADE ", "  AND ATIVO = 1 "};
}

inline QStringList setorAtivoSql()
{
    return {"SELECT SI.ID_SETOR_INDUSTRIA, ", "       SI.DESCRICAO ", "  FROM KALVO_PCP.SETOR_INDUSTRIA SI ",
            " WHERE SI.CODIGO_SETOR = :CODIGO_SETOR ", "   AND SI.ATIVO = 1 "};
}

inline QStringList motivoBloqueioAtivoSql()
{
    return {"SELECT MB.ID_MOTIVO_BLOQUEIO, ", "       MB.DESCRICAO ", "  FROM KALVO_PCP.MOTIVO_BLOQUEIO MB ",
            " WHERE MB.TIPO = 'B' ", "   AND MB.ATIVO = 1 ",
            "   AND MB.CODIGO_MOTIVO_BLOQUEIO  = :CODIGO_MOTIVO_BLOQUEIO "};
}

// The permitted origins of a destination are written in batches, a statement for many pairs, so
// that a destination with hundreds of origins saves in a few statements. Values are always bound:
// row i of a batch has the parameters named below with the suffix i.

// Pairs updated by their own keys over the version read: :K (key), :P (PERMITIR),
// :E (EXIGE_CLASSIFICACAO_CHILE), :C (CLASSIFICACOES_PERMITIDAS), :V (VERSAO_REGISTRO read; the
// next one is written).
inline QString procedenciasUpdateSql(int rows)
{
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << QStringLiteral("(CAST(:K%1 AS NUMERIC), CAST(:P%1 AS NUMERIC), CAST(:E%1 AS NUMERIC), "
                                 "CAST(:C%1 AS VARCHAR(30)), CAST(:V%1 AS INTEGER))").arg(i);
    return QStringLiteral("UPDATE /*PRG #7731*/ KALVO_PEC.DESTINO_ABATE_PROCEDENCIA AS DP\n"
                          "SET PERMITIR = V.COLUMN2, EXIGE_CLASSIFICACAO_CHILE = V.COLUMN3, "
                          "CLASSIFICACOES_PERMITIDAS = V.COLUMN4, VERSAO_REGISTRO = V.COLUMN5 + 1\n"
                          "FROM (VALUES\n")
           + values.join(QStringLiteral(",\n"))
           + QStringLiteral(") AS V\nWHERE DP.ID_DESTINO_ABATE_PROCEDENCIA = V.COLUMN1 AND DP.VERSAO_REGISTRO = V.COLUMN5");
}

// New pairs: :I (key), :D (destination), :O (origin), :P, :E, :C as above.
inline QString procedenciasInsertSql(int rows)
{
    QStringList values;
    for (int i = 0; i < rows; ++i) values << QStringLiteral("(:I%1, :D%1, :O%1, :P%1, :E%1, :C%1)").arg(i);
    return QStringLiteral("INSERT INTO /*PRG #7731*/ kalvo_pec.destino_abate_procedencia\n"
                          "(id_destino_abate_procedencia, id_destino_abate, id_destino_procedencia,\n"
                          " permitir, EXIGE_CLASSIFICACAO_CHILE, CLASSIFICACOES_PERMITIDAS)\nVALUES\n")
           + values.join(QStringLiteral(",\n")) + QStringLiteral("\nON CONFLICT DO NOTHING");
}

// :QUANTOS values of the sequence named by :SEQUENCIA, one per row, in one statement.
inline QString proximosValoresSql()
{
    return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :QUANTOS)\n"
                          "SELECT nextval(:SEQUENCIA) AS SEQUENCIAL FROM N");
}

// An origin that has no control-point abbreviation yet (a destination never qualifies).
inline QStringList origemSemSiglasSql()
{
    return {"SELECT D.ID_DESTINO_ABATE", "FROM KALVO_PEC.DESTINO_ABATE D", "WHERE D.TIPO_DESTINO = 'P'",
            "AND  D.ID_DESTINO_ABATE  =  :ID_DESTINO_ABATE",
            "AND NOT EXISTS (SELECT 1", "FROM KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE S",
            "WHERE S.ID_DESTINO_PROCEDENCIA = D.ID_DESTINO_ABATE)"};
}

inline QStringList siglaInsertSql()
{
    return {"INSERT INTO KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE( ID_SIGLA_IDENT_RASTREABILIDADE,", "SIGLA,",
            "IDENTIFICACAO_SIGLA,", "ID_DESTINO_PROCEDENCIA)",
            "VALUES (:ID_SIGLA_IDENT_RASTREABILIDADE, :SIGLA, :IDENTIFICACAO_SIGLA, :ID_DESTINO_PROCEDENCIA)"};
}

} // namespace kalvo::destino_abate
