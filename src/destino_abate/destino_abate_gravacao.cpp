/*
 * Fills in a new record, checks its origin pairs and saves them in batches, guarding against
 * changes made by other workstations. The pairs as read from the database are held in a ParesLidos
 * map, filled by lePar; gravaProcedencias compares the table with it, updates the pairs that
 * differ, inserts the unknown ones and returns the map as it stands after the save. Each update
 * relies on the version held in that map, so a later save must start from the returned map, not
 * from the old one. The remaining functions confirm a save by its version and create an origin's
 * default abbreviations.
 */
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
#include <QCoreApplication>
#include <QScopeGuard>
#include <algorithm>
#include <vector>

namespace kalvo::destino_abate {

using kalvo::data::FieldKind;

namespace {

// Fields that start at 0 in a new record instead of null. The names go to fieldByName exactly as
// spelled here, so they must match the dataset's own spelling.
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

// Takes the key from the sequence at once, so the record has its id before it is first saved; a
// record then abandoned leaves a gap in the numbering.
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

// Looks only at the row the table stands on, so a caller that wants every pair checked has to call
// it for each row.
void validaProcedenciaCorrente(kalvo::data::Dataset& procedencias, QWidget* parent)
{
    if (!procedencias.isActive() || procedencias.isEmpty()) return;
    const QString classificacoes = procedencias.fieldByName(QStringLiteral("CLASSIFICACOES_PERMITIDAS")).asString();
    // The check has already shown a warning for each bad character, so no further message is given
    // here.
    if (!validaColunaClassificacaoChile(classificacoes, parent)) kalvo::abortSilently();
    // An empty text passes the format check above, so a pair that requires a classification needs
    // this second test.
    if (procedencias.fieldByName(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE")).asFloat() > 0
        && classificacoes.trimmed().isEmpty()) {
        kalvo::ui::MessageService::advertencia(
            QCoreApplication::translate("TF_DestinoAbate", "Informe a Classificação Chile!"), parent);
        kalvo::abortSilently();
    }
}

namespace {

// Pairs per statement: large enough that hundreds of origins take a few statements, small
// enough for every backend's limit on parameters.
constexpr int kLote = 25;

// One row of the table, copied before anything is written. The row number is kept so that
// escreveChaves can return to the row and store its new key.
struct Par {
    int row;
    QVariant chave, destino, origem, permitir, exige, classificacoes;
};

// Reads by row number instead of moving through the table, so the user's current row stays where
// it is.
std::vector<Par> lePares(kalvo::data::Dataset& procedencias, double idDestinoAbate)
{
    std::vector<Par> pares;
    const int rows = procedencias.recordCount();
    pares.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        // A pairing made before the destination had its key belongs to the row being saved.
        QVariant destino = valorEm(procedencias, row, "ID_DESTINO_ABATE");
        if (destino.isNull()) destino = idDestinoAbate;
        // The values are matched to Par's members by position, so this order must follow the
        // declaration.
        pares.push_back({row, valorEm(procedencias, row, "ID_DESTINO_ABATE_PROCEDENCIA"), destino,
                         valorEm(procedencias, row, "ID_DESTINO_PROCEDENCIA"), valorEm(procedencias, row, "PERMITIR"),
                         valorEm(procedencias, row, "EXIGE_CLASSIFICACAO_CHILE"),
                         valorEm(procedencias, row, "CLASSIFICACOES_PERMITIDAS")});
    }
    return pares;
}

// Numbers the parameters of a batch: name "K" with i = 2 gives "K2". The names and the count from
// 0 must agree with what the batch statements use.
void bind(kalvo::data::ParamList& params, const QString& name, int i, FieldKind kind, const QVariant& value)
{
    params.add(name + QString::number(i), kind).setValue(value);
}

// Two nulls are equal, but a null and an empty text are different, so clearing a null cell to
// empty text counts as a change.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

// A null flag converts to 0, so null and 0 are the same here and cause no update. The origin and
// destination are not compared: a change in them alone is not detected.
bool alterado(const Par& par, const ParLido& lido)
{
    return par.permitir.toInt() != lido.permitir.toInt() || par.exige.toInt() != lido.exige.toInt()
           || !mesmoValor(par.classificacoes, lido.classificacoes);
}

const QString kTabelaPares = QStringLiteral("KALVO_PEC.DESTINO_ABATE_PROCEDENCIA");

// Updates pairs the user changed, each only over the version read; a pair changed or removed
// elsewhere updates nothing, and then the whole save stops.
void atualizaAlterados(kalvo::data::Connection& connection, const std::vector<const Par*>& lote, const ParesLidos& lidos)
{
    const int n = int(lote.size());
    kalvo::data::ParamList params;
    for (int i = 0; i < n; ++i) {
        bind(params, QStringLiteral("K"), i, FieldKind::Float, lote[i]->chave);
        bind(params, QStringLiteral("P"), i, FieldKind::Float, lote[i]->permitir);
        bind(params, QStringLiteral("E"), i, FieldKind::Float, lote[i]->exige);
        bind(params, QStringLiteral("C"), i, FieldKind::Text, lote[i]->classificacoes);
        // at() finds an entry because gravaProcedencias lists a pair as changed only after finding
        // its key in this same map.
        bind(params, QStringLiteral("V"), i, FieldKind::Integer, lidos.at(lote[i]->chave.toDouble()).versao);
    }
    const QString sql = procedenciasUpdateSql(n);
    // The statement reports how many rows it changed: 24 for a batch of 25 means one pair no
    // longer had the version read, and the exception then stops the save.
    if (connection.execute(sql, &params) < n) throw kalvo::ConflictError(kTabelaPares, sql);
}

// Fetches all the keys with one query, one row per key, instead of one round trip per pair. The
// count is checked because the callers index the result by pair and would otherwise read past its
// end.
std::vector<double> proximasChaves(kalvo::data::Connection& connection, int quantas)
{
    kalvo::data::Query q(connection);
    q.setSqlText(proximosValoresSql());
    q.param(QStringLiteral("QUANTOS")).setAsFloat(quantas);
    q.param(QStringLiteral("SEQUENCIA")).setAsString(QStringLiteral("kalvo_pec.sq_destino_abate_procedencia"));
    q.open();
    std::vector<double> chaves;
    for (; !q.eof(); q.next()) chaves.push_back(q.field(0).asFloat());
    if (int(chaves.size()) != quantas)
        throw kalvo::Error(QStringLiteral("Sequence kalvo_pec.sq_destino_abate_procedencia não existe!"));
    return chaves;
}

// chaves points at the key of this batch's first pair, so chaves[i] belongs to lote[i].
void insereNovos(kalvo::data::Connection& connection, const std::vector<const Par*>& lote, const double* chaves)
{
    const int n = int(lote.size());
    kalvo::data::ParamList params;
    for (int i = 0; i < n; ++i) {
        bind(params, QStringLiteral("I"), i, FieldKind::Float, chaves[i]);
        bind(params, QStringLiteral("D"), i, FieldKind::Float, lote[i]->destino);
        bind(params, QStringLiteral("O"), i, FieldKind::Float, lote[i]->origem);
        bind(params, QStringLiteral("P"), i, FieldKind::Float, lote[i]->permitir);
        bind(params, QStringLiteral("E"), i, FieldKind::Float, lote[i]->exige);
        bind(params, QStringLiteral("C"), i, FieldKind::Text, lote[i]->classificacoes);
    }
    // A pair another workstation made meanwhile is not made twice: the statement skips it (the
    // pair is unique), and then the whole save stops.
    const QString sql = procedenciasInsertSql(n);
    if (connection.execute(sql, &params) < n) throw kalvo::ConflictError(kTabelaPares, sql);
}

// The table's rows learn the keys of their new pairs, so that a later save of the same table (the
// window stays open after a country change saves the destination) updates them instead of adding
// them again. Should the save roll back, those keys name no stored row, and the next save writes
// such pairs as new ones.
void escreveChaves(kalvo::data::Dataset& procedencias, const std::vector<const Par*>& novos,
                   const std::vector<double>& chaves)
{
    const kalvo::data::Bookmark atual = procedencias.bookmark();
    procedencias.disableControls();
    // Runs on an exception too, so a failed post cannot leave the controls disabled or the table
    // on another row.
    const auto restaura = qScopeGuard([&] {
        if (atual && procedencias.bookmarkValid(atual)) procedencias.gotoBookmark(atual);
        procedencias.enableControls();
    });
    kalvo::data::Field& chave = procedencias.fieldByName(QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA"));
    kalvo::data::Field& destino = procedencias.fieldByName(QStringLiteral("ID_DESTINO_ABATE"));
    for (std::size_t i = 0; i < novos.size(); ++i) {
        // The row numbers come from lePares, so the rows must keep their order from that reading
        // until the end of this loop.
        procedencias.moveTo(novos[i]->row);
        procedencias.edit();
        chave.setAsFloat(chaves[i]);
        // Pairs made before the destination had its key get it here, together with their own.
        destino.setValue(novos[i]->destino);
        procedencias.post();
    }
}

template <typename F>
void emLotes(const std::vector<const Par*>& pares, F&& f)
{
    // With 60 pairs the batches start at 0, 25 and 50, and the last one holds 10. The start is
    // passed on so that the caller can find the matching part of a parallel array; an empty list
    // makes no call.
    for (std::size_t at = 0; at < pares.size(); at += kLote) {
        const std::size_t end = std::min(pares.size(), at + kLote);
        f(std::vector<const Par*>(pares.begin() + at, pares.begin() + end), at);
    }
}

} // namespace

// Records the current row only. A row without a key has no entry, which is how gravaProcedencias
// later recognises it as new.
void lePar(ParesLidos& pares, const kalvo::data::Dataset& origens)
{
    const QVariant chave = origens.fieldByName(QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA")).value();
    if (chave.isNull()) return;
    pares[chave.toDouble()] = {origens.fieldByName(QStringLiteral("PERMITIR")).value(),
                               origens.fieldByName(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE")).value(),
                               origens.fieldByName(QStringLiteral("CLASSIFICACOES_PERMITIDAS")).value(),
                               origens.fieldByName(QStringLiteral("VERSAO_REGISTRO")).asInteger()};
}

// Returns the map for the next save and leaves lidos as it was, so that a caller whose transaction
// rolls back can keep using the old one.
ParesLidos gravaProcedencias(kalvo::data::Connection& connection, kalvo::data::Dataset& procedencias,
                             double idDestinoAbate, const ParesLidos& lidos)
{
    if (!procedencias.isActive()) return lidos;
    procedencias.checkBrowseMode();   // a cell still being edited belongs to the save
    const std::vector<Par> pares = lePares(procedencias, idDestinoAbate);

    // A key this workstation did not read is one a save that rolled back took from the sequence:
    // that pair was never stored, and is written as a new one.
    ParesLidos gravados = lidos;
    // These pointers refer to elements of pares, which must therefore stay unchanged until the
    // last batch and escreveChaves are done.
    std::vector<const Par*> alterados, novos;
    for (const Par& p : pares) {
        const auto lido = p.chave.isNull() ? lidos.end() : lidos.find(p.chave.toDouble());
        if (lido == lidos.end()) {
            novos.push_back(&p);
        } else if (alterado(p, lido->second)) {
            alterados.push_back(&p);
            // Anticipates the version the update leaves behind, so that the next save compares
            // with the stored one: a pair read at version 3 is recorded at 4.
            gravados[lido->first] = {p.permitir, p.exige, p.classificacoes, lido->second.versao + 1};
        }
    }
    // Receives lidos, not gravados: the versions in gravados are already raised, and the update
    // has to name the ones that were read.
    emLotes(alterados, [&](const std::vector<const Par*>& lote, std::size_t) { atualizaAlterados(connection, lote, lidos); });
    // Leaves before asking the sequence for keys when there is nothing to insert.
    if (novos.empty()) return gravados;
    const std::vector<double> chaves = proximasChaves(connection, int(novos.size()));
    emLotes(novos, [&](const std::vector<const Par*>& lote, std::size_t at) { insereNovos(connection, lote, &chaves[at]); });
    // Comes after every insert, so that a conflict in any batch leaves the table's rows without
    // the new keys.
    escreveChaves(procedencias, novos, chaves);
    // New pairs enter the map at version 1, the version a later update of them will look for.
    for (std::size_t i = 0; i < novos.size(); ++i)
        gravados[chaves[i]] = {novos[i]->permitir, novos[i]->exige, novos[i]->classificacoes, 1};
    return gravados;
}

// True only when the record exists and holds exactly the version given. A missing record gives
// false, and so does one that another save has since moved to a further version.
bool gravacaoAplicada(kalvo::data::Connection& connection, double idDestinoAbate, qint64 versaoGravada)
{
    kalvo::data::Query q(connection, QStringLiteral("SELECT versao_registro AS VERSAO FROM kalvo_pec.destino_abate\n"
                                                    " WHERE id_destino_abate = :ID"));
    q.param(QStringLiteral("ID")).setAsFloat(idDestinoAbate);
    q.open();
    return !q.isEmpty() && q.fieldByName(QStringLiteral("VERSAO")).asInteger() == versaoGravada;
}

// Does nothing unless the query returns a row for the id; otherwise it inserts three
// abbreviations, each with its own key from the sequence.
void geraSiglasPadrao(kalvo::data::Connection& connection, double idDestinoAbate)
{
    {
        // The inner block destroys the query before the inserts run on the same connection.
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
        // The printed identification starts out equal to the abbreviation itself, "SB" for "SB",
        // and can be edited afterwards.
        params.add(QStringLiteral("IDENTIFICACAO_SIGLA"), FieldKind::Text).setAsString(latin(sigla));
        params.add(QStringLiteral("ID_DESTINO_PROCEDENCIA"), FieldKind::Float).setAsFloat(idDestinoAbate);
        connection.execute(insert, &params);
    }
}

} // namespace kalvo::destino_abate
