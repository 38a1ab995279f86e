#include "destino_abate_gravacao.h"
#include "classificacao_chile.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "data/param_list.h"
#include "data/sql_dataset.h"
#include "destino_abate_sql.h"
#include "shared_routines.h"
#include "ui/message_service.h"

namespace kalvo::destino_abate {

using kalvo::data::FieldKind;

namespace {

const char* const kFlagsZeradas[] = {
    "CLASSIFICA_BRINCO_DIF_DIA", "UTILIZA_CRONOLOGIA", "DATA_ABATE", "PH", "TEMPO_MATURACAO",
    "CLASSIFICADO_ABATE", "IMPRIME_ETIQUETA", "UTILIZA_CONTROLE_PECA", "EXIGENCIA_CRONOLOGIA",
    "MES_MININO_CRONOLOGIA", "MES_MAXIMO_CRONOLOGIA", "DESCLASSIFICA_PH", "MERCADO_INTERNO",
    "DATA_PRODUCAO_DATA_ABATE", "VALIDAR_SEXO_CARCACA_QUARTEIO", "LOTE_ABATE_TESTEIRA",
    "EXIGE_CONFERENCIA_ASSINATURA", "REBAIXA_PROCEDENCIA_LOTE_AUT", "EXIGE_ETIQUETA_INTERNA", "RASTREADO",
    "UTILIZA_SEPARACAO_LOTE", "COLETA_PRIMEIRA_CAIXA_LOTE", "COLETA_ALEATORIA_CAIXA_LOTE",
    "UTILIZA_COLETA_LOTE", "COLETA_ULTIMA_CAIXA_LOTE", "CONTROLE_LOTE_POR_OP", "UTILIZA_CLASSIFICACAO_CHILE",
    "EXIGE_CONTROLE_CONTRA_MARCA", "GERAR_PRODUCAO_BLOQUEADA", "IMPRIMIR_ETIQUETA_P1",
};

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

QVariant valorEm(kalvo::data::Dataset& ds, int row, const char* field)
{
    return ds.valueAt(row, ds.fieldByName(latin(field)).index());
}

} // namespace

void aplicaPadroesNovoRegistro(kalvo::data::Dataset& row)
{
    row.fieldByName(QStringLiteral("ID_DESTINO_ABATE"))
        .setAsFloat(kalvo::plugin::ProximoSequencial(QStringLiteral("kalvo_pec.sq_destino_abate")));
    row.fieldByName(QStringLiteral("FORMA_CLASSIFICACAO_CRONOLOGIA")).setAsString(QStringLiteral("G"));
    row.fieldByName(QStringLiteral("MODELO_RASTREABILIDADE")).setAsString(QStringLiteral("S"));
    row.fieldByName(QStringLiteral("TIPO_DESTINO")).setAsString(QStringLiteral("D"));
    row.fieldByName(QStringLiteral("ATIVO")).setAsInteger(1);
    for (const char* flag : kFlagsZeradas) row.fieldByName(latin(flag)).setAsInteger(0);
}

void validaProcedenciaCorrente(kalvo::data::Dataset& procedencias, QWidget* parent)
{
    if (!procedencias.isActive() || procedencias.isEmpty()) return;
    const QString classificacoes = procedencias.fieldByName(QStringLiteral("CLASSIFICACOES_PERMITIDAS")).asString();
    if (!validaColunaClassificacaoChile(classificacoes, parent)) kalvo::abortSilently();
    if (procedencias.fieldByName(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE")).asFloat() > 0
        && classificacoes.trimmed().isEmpty()) {
        kalvo::ui::MessageService::advertencia(QStringLiteral("Informe a Classificação Chile!"), parent);
        kalvo::abortSilently();
    }
}

void gravaProcedencias(kalvo::data::Connection& connection, kalvo::data::Dataset& procedencias,
                       double idDestinoAbate)
{
    if (!procedencias.isActive()) return;
    procedencias.checkBrowseMode();   // a cell still being edited belongs to the save
    const QString update = procedenciaUpdateSql().join(u'\n');
    const QString insert = procedenciaInsertSql().join(u'\n');
    const int rows = procedencias.recordCount();
    for (int row = 0; row < rows; ++row) {
        kalvo::data::ParamList params;
        params.add(QStringLiteral("PERMITIR"), FieldKind::Float).setValue(valorEm(procedencias, row, "PERMITIR"));
        params.add(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE"), FieldKind::Float)
            .setValue(valorEm(procedencias, row, "EXIGE_CLASSIFICACAO_CHILE"));
        params.add(QStringLiteral("CLASSIFICACOES_PERMITIDAS"), FieldKind::Text)
            .setValue(valorEm(procedencias, row, "CLASSIFICACOES_PERMITIDAS"));
        const QVariant chave = valorEm(procedencias, row, "ID_DESTINO_ABATE_PROCEDENCIA");
        params.add(QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA"), FieldKind::Float).setValue(chave);
        if (!chave.isNull() && connection.execute(update, &params) > 0) continue;

        // A pairing with no stored row yet. Its destination is the row being saved, also when
        // the table was filled before the row had its key.
        params.byName(QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA"))
            .setAsFloat(kalvo::plugin::ProximoSequencial(QStringLiteral("kalvo_pec.sq_destino_abate_procedencia")));
        const QVariant destino = valorEm(procedencias, row, "ID_DESTINO_ABATE");
        params.add(QStringLiteral("ID_DESTINO_ABATE"), FieldKind::Float)
            .setValue(destino.isNull() ? QVariant(idDestinoAbate) : destino);
        params.add(QStringLiteral("ID_DESTINO_PROCEDENCIA"), FieldKind::Float)
            .setValue(valorEm(procedencias, row, "ID_DESTINO_PROCEDENCIA"));
        connection.execute(insert, &params);
    }
}

void geraSiglasPadrao(kalvo::data::Connection& connection, double idDestinoAbate)
{
    {
        kalvo::data::Query origem(connection);
        origem.setSql(origemSemSiglasSql());
        origem.param(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(idDestinoAbate);
        origem.open();
        if (origem.isEmpty()) return;
    }
    const QString insert = siglaInsertSql().join(u'\n');
    for (const char* sigla : {"NR", "SB", "SB-EX"}) {
        kalvo::data::ParamList params;
        params.add(QStringLiteral("ID_SIGLA_IDENT_RASTREABILIDADE"), FieldKind::Float)
            .setAsFloat(kalvo::plugin::ProximoSequencial(QStringLiteral("kalvo_pec.sq_sigla_ident_rastreabilidade")));
        params.add(QStringLiteral("SIGLA"), FieldKind::Text).setAsString(latin(sigla));
        params.add(QStringLiteral("IDENTIFICACAO_SIGLA"), FieldKind::Text).setAsString(latin(sigla));
        params.add(QStringLiteral("ID_DESTINO_PROCEDENCIA"), FieldKind::Float).setAsFloat(idDestinoAbate);
        connection.execute(insert, &params);
    }
}

} // namespace kalvo::destino_abate
