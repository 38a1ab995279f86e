#pragma once
// Statements of the record window's satellite queries, in portable SQL. Every value they compare
// with is a bound parameter.
#include <QStringList>

namespace kalvo::destino_abate {

// The control-point abbreviations of an origin; parameter ID_DESTINO_ABATE (floating-point).
inline QStringList pontoControleSql()
{
    return {
        "select * ",
        "  from KALVO_PEC.V_SIGLA_IDENT_RASTREABILIDADE S ",
        " WHERE S.ID_DESTINO_PROCEDENCIA = :ID_DESTINO_ABATE  ",
    };
}

// Only the identification printed for an abbreviation is edited.
inline QStringList pontoControleModifySql()
{
    return {
        "update KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE",
        "set",
        "  IDENTIFICACAO_SIGLA = :IDENTIFICACAO_SIGLA,",
        "  VERSAO_REGISTRO = :VERSAO_REGISTRO",
        "where",
        "  ID_SIGLA_IDENT_RASTREABILIDADE = :OLD_ID_SIGLA_IDENT_RASTREABILIDADE",
        "  and VERSAO_REGISTRO = :OLD_VERSAO_REGISTRO",
    };
}

// The Chile carcass classification of an origin; parameter ID_DESTINO_ABATE (floating-point).
// Rows without an age class or a quality are listed too.
inline QStringList classChileSql()
{
    return {
        "SELECT DA.*,",
        "       I.CODIGO_IDADE,",
        "       I.DESCRICAO DESCRICAO_IDADE,",
        "       Q.DESCRICAO DESCRICAO_QUALIDADE,",
        "       CASE DA.SEXO WHEN 'F' THEN 'Fêmea' WHEN 'I' THEN 'Macho Inteiro' WHEN 'C' THEN 'Macho Castrado'",
        "            ELSE 'Macho Castrado Quimicamente' END DESCRICAO_SEXO",
        "  FROM KALVO_PEC.DESTINO_ABATE_CLASS_CARCACA DA",
        "  LEFT JOIN KALVO_PEC.IDADE I ON I.ID_IDADE = DA.ID_IDADE",
        "  LEFT JOIN KALVO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = DA.ID_QUALIDADE_CARCACA",
        " WHERE DA.ID_DESTINO_ABATE = :ID_DESTINO_ABATE",
        // Rows without an age last, in the order they were made, on every backend.
        " ORDER BY CASE WHEN I.CODIGO_IDADE IS NULL THEN 1 ELSE 0 END, I.CODIGO_IDADE, DA.ID_DESTINO_ABATE_CLASS_CARCACA",
    };
}

// Every country, marked 1 when the destination links it; parameter id_destino_abate
// (floating-point).
inline QStringList paisesSql()
{
    return {
        "SELECT p.id_pais,",
        "       p.codigo_pais,",
        "       p.descricao,",
        "       CASE WHEN EXISTS (SELECT 1",
        "                           FROM kalvo_pec.destino_abate_pais dp",
        "                          WHERE dp.id_pais = p.id_pais",
        "                            AND dp.id_destino_abate = :id_destino_abate) THEN 1 ELSE 0 END selecionado",
        "  FROM kalvo_fis.pais p",
        " ORDER BY p.descricao",
    };
}

// How many origin links a destination has, and their removal; parameter id_destino_abate.
inline QString contaProcedenciasSql()
{
    return QStringLiteral("SELECT COUNT(*) contador FROM kalvo_pec.destino_abate_procedencia "
                          "WHERE id_destino_abate = :id_destino_abate");
}
inline QString removeProcedenciasSql()
{
    return QStringLiteral("DELETE FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_abate = :id_destino_abate");
}

// ---- Deleting a record -------------------------------------------------------------------------

// What belongs to the destination or origin :id_destino_abate besides the pairs in which it is
// the destination (ExcluirProcedenciasDestinoAbate removes those first): the pairs in which it is
// the origin, its control-point abbreviations, its Chile classification and its countries.
// Without a table alias: the embedded database takes none in a DELETE.
inline QStringList removeDependentesSql()
{
    return {
        QStringLiteral("DELETE FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_procedencia = :id_destino_abate"),
        QStringLiteral("DELETE FROM kalvo_pec.sigla_ident_rastreabilidade WHERE id_destino_procedencia = :id_destino_abate"),
        QStringLiteral("DELETE FROM kalvo_pec.destino_abate_class_carcaca WHERE id_destino_abate = :id_destino_abate"),
        QStringLiteral("DELETE FROM kalvo_pec.destino_abate_pais WHERE id_destino_abate = :id_destino_abate"),
    };
}

// ---- Change log of the control-point abbreviations ---------------------------------------------

// The changes of an origin's control-point abbreviations, newest first (changes of the same
// second in the order they were written); parameter CHAVE (text): the origin's id in integer
// digits, which the log keeps from the 24th character of its key on. A null name or value reads
// as empty text, so every change shows its line; OPERACAO is always null.
// IX_PARAMETRO_LOG_CHAVE holds the table, this very key expression, the date and the id: the
// rows are found and come already ordered, whatever the size of the log.
inline QStringList logsSql()
{
    return {
        "SELECT LOG.*",
        "  FROM (SELECT LOG.DATA_ALTERACAO,",
        "               LOG.USUARIO,",
        "               'CAMPO: ' || COALESCE(LOG.NOME_CAMPO, '') || ' VALOR ANTERIOR: ' || COALESCE(LOG.VALOR_ANTERIOR, '')",
        "                   || ' VALOR ATUAL: ' || COALESCE(LOG.VALOR_ATUAL, '') VALORES,",
        "               CAST(NULL AS VARCHAR(1)) OPERACAO,",
        "               LOG.NOME_CAMPO,",
        "               SUBSTR(LOG.VALOR_ANTERIOR, 1, 20) VALOR_ANTERIOR,",
        "               SUBSTR(LOG.VALOR_ATUAL, 1, 20) VALOR_ATUAL,",
        "               LOG.ID_PARAMETRO_LOG",
        "          FROM KALVO.PARAMETRO_LOG LOG",
        "         WHERE LOG.NOME_TABELA = 'KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE'",
        "           AND SUBSTR(LOG.CHAVE_TABELA, 24, LENGTH(LOG.CHAVE_TABELA)) = :CHAVE) LOG",
        " ORDER BY LOG.DATA_ALTERACAO DESC, LOG.ID_PARAMETRO_LOG DESC",
    };
}

// ---- Control-point abbreviations and countries ------------------------------------------------

// The width of SIGLA_IDENT_RASTREABILIDADE.IDENTIFICACAO_SIGLA: a longer text is refused before it
// is written (the embedded database would store it whole, the server refuses it).
inline constexpr int kIdentificacaoSiglaMax = 30;

// The country of a code (the first one, should the code repeat); parameter CODIGO_PAIS.
inline QString paisPorCodigoSql()
{
    return QStringLiteral("SELECT MIN(p.id_pais) id_pais FROM kalvo_fis.pais p WHERE p.codigo_pais = :CODIGO_PAIS");
}

// A link of the destination to the country of a code (the first one, should the code repeat),
// its key from the sequence; parameters id_destino_abate and CODIGO_PAIS. No row is inserted when
// no country has the code, nor when the link exists already (made by another workstation); a
// link found stored takes no number from the sequence, one made meanwhile is left by the conflict.
inline QString inserePaisSql()
{
    return QStringLiteral("INSERT INTO kalvo_pec.destino_abate_pais (id_destino_abate_pais, id_destino_abate, id_pais) "
                          "SELECT nextval('kalvo_pec.sq_destino_abate_pais'), :id_destino_abate, p.id_pais "
                          "FROM kalvo_fis.pais p "
                          "WHERE p.id_pais = (SELECT MIN(x.id_pais) FROM kalvo_fis.pais x WHERE x.codigo_pais = :CODIGO_PAIS) "
                          "AND NOT EXISTS (SELECT 1 FROM kalvo_pec.destino_abate_pais l "
                          "WHERE l.id_destino_abate = :id_destino_abate AND l.id_pais = p.id_pais) "
                          "ON CONFLICT DO NOTHING");
}

// Every link of the destination to the country of a code; parameters id_destino_abate and
// CODIGO_PAIS.
inline QString removePaisSql()
{
    return QStringLiteral("DELETE FROM kalvo_pec.destino_abate_pais WHERE id_destino_abate = :id_destino_abate "
                          "AND id_pais = (SELECT MIN(x.id_pais) FROM kalvo_fis.pais x WHERE x.codigo_pais = :CODIGO_PAIS)");
}

// ---- Chile carcass classification -------------------------------------------------------------

// What a posted classification row writes; the parameters are the row's fields, the key as read
// in OLD_ID_DESTINO_ABATE_CLASS_CARCACA.
inline QStringList classChileModifySql()
{
    return {
        "UPDATE kalvo_pec.destino_abate_class_carcaca",
        "   SET id_destino_abate = :id_destino_abate,",
        "       id_idade = :id_idade,",
        "       sexo = :sexo,",
        "       peso_inicial = :peso_inicial,",
        "       peso_final = :peso_final,",
        "       classificacao_peso = :classificacao_peso,",
        "       id_qualidade_carcaca = :id_qualidade_carcaca,",
        "       classificacao_qualidade = :classificacao_qualidade,",
        "       classificacao_idade_sexo = :classificacao_idade_sexo,",
        "       versao_registro = :versao_registro",
        " WHERE id_destino_abate_class_carcaca = :old_id_destino_abate_class_carcaca",
        "   AND versao_registro = :old_versao_registro",
    };
}
inline QStringList classChileInsertSql()
{
    return {
        "INSERT INTO kalvo_pec.destino_abate_class_carcaca",
        "  (id_destino_abate_class_carcaca, id_destino_abate, id_idade, sexo, peso_inicial, peso_final,",
        "   classificacao_peso, id_qualidade_carcaca, classificacao_qualidade, classificacao_idade_sexo, versao_registro)",
        "VALUES",
        "  (:id_destino_abate_class_carcaca, :id_destino_abate, :id_idade, :sexo, :peso_inicial, :peso_final,",
        "   :classificacao_peso, :id_qualidade_carcaca, :classificacao_qualidade, :classificacao_idade_sexo, :versao_registro)",
    };
}
inline QStringList classChileDeleteSql()
{
    return {
        "DELETE FROM kalvo_pec.destino_abate_class_carcaca",
        " WHERE id_destino_abate_class_carcaca = :old_id_destino_abate_class_carcaca",
        "   AND versao_registro = :old_versao_registro",
    };
}

// The lookups of the age and quality cells; the first column is the code chosen.
inline QString idadeLookupSql()
{
    return QStringLiteral("SELECT I.CODIGO_IDADE \"Código\", I.DESCRICAO \"Descrição\" FROM KALVO_PEC.IDADE I "
                          "ORDER BY I.CODIGO_IDADE");
}
inline QString qualidadeLookupSql()
{
    return QStringLiteral("SELECT I.ID_QUALIDADE_CARCACA \"Código\", I.DESCRICAO \"Descrição\" "
                          "FROM KALVO_PEC.QUALIDADE_CARCACA I ORDER BY I.ID_QUALIDADE_CARCACA");
}

// The origin :id_destino_abate, read before its Chile rows are checked and written; ended by the
// dialect's lockRowsSuffix, it keeps other workstations from writing rows of the same origin
// until the transaction ends.
inline QString travaOrigemSql()
{
    return QStringLiteral("SELECT id_destino_abate FROM kalvo_pec.destino_abate WHERE id_destino_abate = :id_destino_abate");
}

// Another row of the same origin with the same age class and sex whose weight band clashes with
// the row's. Parameters id_destino_abate, id_idade, sexo, id_destino_abate_class_carcaca (the
// row's own key, left out), and for a row with a band peso_inicial and peso_final. A missing
// bound reads as 0, as the checks before a post read it.
inline QString classChileRepetidaSql(bool comFaixa)
{
    const QString base = QStringLiteral(
        "SELECT 1 FROM kalvo_pec.destino_abate_class_carcaca d"
        " WHERE d.id_destino_abate = :id_destino_abate"
        "   AND d.id_idade = :id_idade"
        "   AND d.sexo = :sexo"
        "   AND d.id_destino_abate_class_carcaca <> :id_destino_abate_class_carcaca");
    // A band clashes with a band it overlaps (bounds included); no band clashes with no band.
    if (comFaixa)
        return base + QStringLiteral(
                   "   AND (COALESCE(d.peso_inicial, 0) <> 0 OR COALESCE(d.peso_final, 0) <> 0)"
                   "   AND COALESCE(d.peso_inicial, 0) <= :peso_final"
                   "   AND COALESCE(d.peso_final, 0) >= :peso_inicial");
    return base + QStringLiteral("   AND COALESCE(d.peso_inicial, 0) = 0 AND COALESCE(d.peso_final, 0) = 0");
}

} // namespace kalvo::destino_abate
