/*
 * Turns the table and column names stored in the history into the texts the user knows from the
 * screens. Two fixed lists hold source texts with their translation contexts. The lookups scan a
 * list from the top, ignoring letter case, and translate only the entry that matches, at the
 * moment of the call. A text may carry a group text, which juntos puts in front. The functions
 * that hand out table names and column keys read the same two lists, so a new entry reaches them
 * without further code.
 */
#include "historico_campos.h"
#include <QCoreApplication>
#include <array>
#include <vector>

namespace kalvo::destino_abate {

namespace {

// The contexts the texts were declared in: the detail window (labels, tabs, grid titles), the
// list window (its columns) and the history window (the few texts no screen has).
constexpr const char* kDetalhe = "TF_DestinoAbateDetalhe";
constexpr const char* kLista = "TF_DestinoAbate";
// Qt finds a translation by context and source text together. The marked texts below repeat this
// name as a literal because the extraction tool reads the source code and cannot follow a
// constant.
constexpr const char* kHistorico = "TF_DestinoAbateHistorico";

// Holds the lookup key instead of a translated string, so a list built once still gives the right
// text after the language changes. The pointers are not owned and must refer to string literals. A
// null context means there is no text.
struct Texto {
    const char* context = nullptr;
    const char* source = nullptr;
    // Qt hands back the source text itself when no translation is loaded, so an entry with a
    // context still gives a readable caption.
    QString translated() const { return context ? QCoreApplication::translate(context, source) : QString(); }
};

// A caption is the control's own text, after the frame, tab or band it sits in where the text
// alone would not say which setting it is (">=", "Classificação", "Layout").
struct Legenda {
    const char* tabela;
    const char* campo;
    Texto texto;
    // Left out for a caption that is clear alone; its null context is what juntos tests.
    Texto grupo = {};
};

// The schema is part of the name: lookups compare the whole string, so a bare table name finds
// nothing.
constexpr const char* kDestino = "KALVO_PEC.DESTINO_ABATE";
constexpr const char* kPares = "KALVO_PEC.DESTINO_ABATE_PROCEDENCIA";
constexpr const char* kPaises = "KALVO_PEC.DESTINO_ABATE_PAIS";
constexpr const char* kChile = "KALVO_PEC.DESTINO_ABATE_CLASS_CARCACA";
constexpr const char* kSiglas = "KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE";

// These three only pair a text with its context and translate nothing. The text must equal the one
// declared on the screen to the letter, accents included, or the lookup misses and the source text
// appears.
Texto d(const char* s) { return {kDetalhe, s}; }
Texto l(const char* s) { return {kLista, s}; }
Texto h(const char* s) { return {kHistorico, s}; }

// One entry per column, found by table and column together because names repeat across tables:
// ID_DESTINO_ABATE is "Código" in the destination table, "Destino" in the pairs and "Procedência"
// in the Chile rows. The first match wins, so a second entry for the same pair would never be
// reached.
const std::vector<Legenda>& legendas()
{
    // The texts of other contexts are extracted where they are declared; only the history's own
    // are marked here.
    static const std::vector<Legenda> all = {
        {kDestino, "ID_DESTINO_ABATE", h(QT_TRANSLATE_NOOP("TF_DestinoAbateHistorico", "Código"))},
        {kDestino, "SIGLA", d("Sigla")},
        {kDestino, "DESCRICAO", d("Descrição")},
        {kDestino, "CLASSIFICA_BRINCO_DIF_DIA", d("Classificar Animal quando Brinco diferente de D.I.A.")},
        {kDestino, "UTILIZA_CRONOLOGIA", d("Utiliza Cronologia")},
        {kDestino, "FORMA_CLASSIFICACAO_CRONOLOGIA", d("Forma Classificação"), d("Utiliza Cronologia")},
        {kDestino, "MODELO_RASTREABILIDADE", d("Modelo de Rastreabilidade")},
        {kDestino, "DATA_ABATE", d("Data de Abate"), d("Exigências")},
        {kDestino, "PH", d("PH"), d("Exigências")},
        {kDestino, "TEMPO_MATURACAO", d("Tempo de Maturação da Carcaça")},
        {kDestino, "CLASSIFICADO_ABATE", d("Classificado Abate"), d("Exigências")},
        {kDestino, "IMPRIME_ETIQUETA", d("Imprime Etiqueta na Desossa")},
        {kDestino, "QUANTIDADE_TEMPO", d("Horas"), d("Tempo de Maturação da Carcaça")},
        {kDestino, "LAYOUT_ETIQUETA", d("Layout"), d("Imprime Etiqueta na Desossa")},
        {kDestino, "UTILIZA_CONTROLE_PECA", d("Controle de Peças Produzidas em Relação a Entrada de Matéria Prima")},
        {kDestino, "EXIGENCIA_CRONOLOGIA", d("Cronologia (meses)")},
        {kDestino, "MES_MININO_CRONOLOGIA", d("Início Faixa"), d("Cronologia (meses)")},
        {kDestino, "MES_MAXIMO_CRONOLOGIA", d("Fim Faixa"), d("Cronologia (meses)")},
        {kDestino, "CLASSIFICACAO_RASTREABILIDADE", d("Classificação")},
        {kDestino, "DESCLASSIFICA_PH", d("Desclassifica pH")},
        {kDestino, "LIMITE_PH", d("<="), d("Câmara Sem Maturação")},
        {kDestino, "MINIMO_PH", d(">="), d("Câmara Sem Maturação")},
        {kDestino, "LIMITE_PH_MATURADO", d("<="), d("Câmara Maturada")},
        {kDestino, "MINIMO_PH_MATURADO", d(">="), d("Câmara Maturada")},
        {kDestino, "MERCADO_INTERNO", d("Mercado Interno")},
        {kDestino, "TIPO_DESTINO", d("Tipo")},
        {kDestino, "TEXTO_ADICIONAL", d("Texto Adicional Etiqueta")},
        {kDestino, "DATA_PRODUCAO_DATA_ABATE", d("Data Produção igual Data Abate")},
        {kDestino, "VALIDAR_SEXO_CARCACA_QUARTEIO", d("Validar Sexo das Carcaças na Entrada do Quarteio")},
        {kDestino, "PRIORIDADE", d("Prioridade")},
        {kDestino, "LOTE_ABATE_TESTEIRA", d("Imprimir Lote Abate na Etiqueta Testeira")},
        {kDestino, "EXIGE_CONFERENCIA_ASSINATURA",
         d("Exige Conferência de Assinatura na Documentação Apresentada no Recebimento dos Animais")},
        {kDestino, "ATIVO", d("Ativo")},
        {kDestino, "USUARIO_DESATIVACAO", l("Usuário Inativação")},
        {kDestino, "DATA_DESATIVACAO", l("Data Inativação")},
        {kDestino, "MOTIVO_DESCLASS_CRONOLOGIA", d("Motivo Desclassificação"), d("Cronologia (meses)")},
        {kDestino, "EXIGE_ETIQUETA_INTERNA", d("Exige Conferência de Etiqueta Interna na Embalagem Secundária")},
        {kDestino, "REBAIXA_PROCEDENCIA_LOTE_AUT", d("Rebaixar Procedência do Lote Automaticamente")},
        {kDestino, "RASTREADO", d("Rastreado")},
        {kDestino, "UTILIZA_SEPARACAO_LOTE", d("Utiliza Controle de Separação por Lote")},
        {kDestino, "QTDE_MAXIMA_KG_LOTE", d("Qtde Máxima por Lote")},
        {kDestino, "FORMATACAO_LOTE", d("Formatação Lote")},
        {kDestino, "TEMPO_PARADA_LOTE", d("Tempo Parada")},
        {kDestino, "COLETA_PRIMEIRA_CAIXA_LOTE", d("1º Caixa do Lote"), d("Realiza Coleta Amostra")},
        {kDestino, "COLETA_ALEATORIA_CAIXA_LOTE", d("Caixas Aleatórias"), d("Realiza Coleta Amostra")},
        {kDestino, "QTDE_CAIXA_COLETA_LOTE", d("Caixas"), d("Caixas Aleatórias")},
        {kDestino, "COLETA_ULTIMA_CAIXA_LOTE", d("Última Caixa do Lote"), d("Realiza Coleta Amostra")},
        {kDestino, "UTILIZA_COLETA_LOTE", d("Realiza Coleta Amostra")},
        {kDestino, "CONTROLE_LOTE_POR_OP", d("Conforme Programado por O.P")},
        {kDestino, "UTILIZA_CLASSIFICACAO_CHILE", d("Utilizar Classificação Chile")},
        {kDestino, "EXIGE_CONTROLE_CONTRA_MARCA", d("Exige o Controle de Contra Marca")},
        {kDestino, "GERAR_PRODUCAO_BLOQUEADA", d("Gerar Produção Bloqueada")},
        {kDestino, "ID_SETOR_INDUSTRIA", d("Setor Responsável"), d("Gerar Produção Bloqueada")},
        {kDestino, "ID_MOTIVO_BLOQUEIO", d("Motivo"), d("Gerar Produção Bloqueada")},
        {kDestino, "OBSERVACAO_BLOQUEIO", d("Observação"), d("Gerar Produção Bloqueada")},
        {kDestino, "VOLUME_MAXIMO_CONTRA_MARCA", d("Volume Máximo"), d("Contra Marca (Shipping Mark)")},
        {kDestino, "PESO_MAXIMO_CONTRA_MARCA", d("Peso Máximo"), d("Contra Marca (Shipping Mark)")},
        {kDestino, "IMPRIMIR_ETIQUETA_P1", d("Imprimir Etiqueta Auxiliar ao Identificar o Animal")},
        {kDestino, "ID_LAYOUT_ETIQUETA", d("Layout"), d("Etiqueta Auxiliar")},
        {kDestino, "PORTA_IMPRESSAO_PONTO1", d("Porta"), d("Etiqueta Auxiliar")},

        {kPares, "ID_DESTINO_ABATE_PROCEDENCIA", h("Código")},
        {kPares, "ID_DESTINO_ABATE", d("Destino")},
        {kPares, "ID_DESTINO_PROCEDENCIA", d("Procedência")},
        {kPares, "PERMITIR", d("Permitir")},
        {kPares, "EXIGE_CLASSIFICACAO_CHILE", d("Exige"), d("Classificação Chile")},
        {kPares, "CLASSIFICACOES_PERMITIDAS", d("Classificações Permitidas")},

        {kPaises, "ID_DESTINO_ABATE_PAIS", h("Código")},
        {kPaises, "ID_DESTINO_ABATE", d("Destino")},
        {kPaises, "ID_PAIS", h(QT_TRANSLATE_NOOP("TF_DestinoAbateHistorico", "País"))},

        {kChile, "ID_DESTINO_ABATE_CLASS_CARCACA", h("Código")},
        {kChile, "ID_DESTINO_ABATE", d("Procedência")},
        {kChile, "ID_IDADE", d("Idade")},
        {kChile, "SEXO", d("Sexo")},
        {kChile, "CLASSIFICACAO_IDADE_SEXO", d("Classificação"), d("Classificação por Idade e Sexo")},
        {kChile, "PESO_INICIAL", d("Inicial"), d("Classificação por Peso")},
        {kChile, "PESO_FINAL", d("Final"), d("Classificação por Peso")},
        {kChile, "CLASSIFICACAO_PESO", d("Classificação"), d("Classificação por Peso")},
        {kChile, "ID_QUALIDADE_CARCACA", d("Código"), d("Classificação por Qualidade")},
        {kChile, "CLASSIFICACAO_QUALIDADE", d("Classificação"), d("Classificação por Qualidade")},

        {kSiglas, "ID_SIGLA_IDENT_RASTREABILIDADE", h("Código")},
        {kSiglas, "SIGLA", d("Sigla")},
        {kSiglas, "IDENTIFICACAO_SIGLA", d("Identificação")},
        {kSiglas, "ID_DESTINO_PROCEDENCIA", d("Procedência")},
    };
    return all;
}

struct NomeTabela {
    const char* tabela;
    Texto texto;
    Texto grupo = {};
};

// The order here is the order tabelasDoHistorico returns. The size is written in the return type
// and again in the variable: a row beyond it does not compile, while a size larger than the rows
// leaves entries with a null name.
const std::array<NomeTabela, 5>& nomesDasTabelas()
{
    static const std::array<NomeTabela, 5> all = {{
        {kDestino, h(QT_TRANSLATE_NOOP("TF_DestinoAbateHistorico", "Destino / Procedência"))},
        {kPares, d("Habilitações Permitidas")},
        {kPaises, d("Países")},
        {kChile, d("Classificação Chile")},
        {kSiglas, d("Siglas"), d("Ponto de Controle 1")},
    }};
    return all;
}

// Puts the group before the caption: QUANTIDADE_TEMPO has "Horas" in the group "Tempo de Maturação
// da Carcaça" and reads "Tempo de Maturação da Carcaça - Horas" in the source language. Each part
// is translated in its own context, and without a group the caption stands alone.
QString juntos(const Texto& texto, const Texto& grupo)
{
    const QString own = texto.translated();
    return grupo.context ? grupo.translated() + QStringLiteral(" - ") + own : own;
}

} // namespace

const QStringList& tabelasDoHistorico()
{
    // Built on the first call and kept, which is fine because stored names do not depend on the
    // language. The returned reference stays valid until the program's static data is destroyed.
    static const QStringList names = [] {
        QStringList out;
        for (const NomeTabela& t : nomesDasTabelas()) out << QString::fromLatin1(t.tabela);
        return out;
    }();
    return names;
}

// The whole name must match, in capitals or not: "kalvo_pec.destino_abate_pais" gives "Países" in
// the source language.
QString nomeDaTabela(const QString& tabela)
{
    for (const NomeTabela& t : nomesDasTabelas())
        if (tabela.compare(QLatin1String(t.tabela), Qt::CaseInsensitive) == 0) return juntos(t.texto, t.grupo);
    return tabela;
}

// Both names must match the same entry. LIMITE_PH of the destination table gives "Câmara Sem
// Maturação - <=" in the source language; the same column under another table finds nothing.
QString legendaDoCampo(const QString& tabela, const QString& campo)
{
    for (const Legenda& l : legendas())
        if (tabela.compare(QLatin1String(l.tabela), Qt::CaseInsensitive) == 0
            && campo.compare(QLatin1String(l.campo), Qt::CaseInsensitive) == 0)
            return juntos(l.texto, l.grupo);
    // Unlike nomeDaTabela, the input is not handed back, so a caller can tell a missing caption
    // from a real one.
    return {};
}

QStringList camposComLegenda()
{
    QStringList out;
    // The table part already contains a dot, as in "KALVO_PEC.DESTINO_ABATE.PH", so the column is
    // what follows the last dot. Keys come in list order, not sorted.
    for (const Legenda& l : legendas()) out << QString::fromLatin1(l.tabela) + u'.' + QString::fromLatin1(l.campo);
    return out;
}

} // namespace kalvo::destino_abate
