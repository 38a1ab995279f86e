/*
 * Copies a Chile classification row into a struct of QVariants and checks it in a fixed order: age
 * and sex, then quality, then the weight band. LinhaChile::from takes the copy, faltaNumero and
 * faltaLetra decide whether a cell counts as filled, and problemaLinhaChile builds on them to
 * return the first message that applies. Nothing here writes data or shows a dialog, and the
 * returned text is still untranslated.
 */
#include "chile_regras.h"
#include "data/dataset.h"
#include <QCoreApplication>
#include <cmath>

namespace kalvo::destino_abate {

namespace {

QVariant valueOf(const kalvo::data::Dataset& row, const char* field)
{
    return row.fieldByName(QString::fromLatin1(field)).value();
}

double numero(const QVariant& value) { return value.isNull() ? 0.0 : value.toDouble(); }

// An empty weight is none; a NaN or an infinity is no weight at all, and compares false with any
// bound, so it would pass the band's order check.
bool pesoValido(const QVariant& value) { return value.isNull() || std::isfinite(numero(value)); }

} // namespace

LinhaChile LinhaChile::from(const kalvo::data::Dataset& row)
{
    LinhaChile l;
    l.idIdade = valueOf(row, "ID_IDADE");
    l.sexo = valueOf(row, "SEXO");
    l.classificacaoIdadeSexo = valueOf(row, "CLASSIFICACAO_IDADE_SEXO");
    l.pesoInicial = valueOf(row, "PESO_INICIAL");
    l.pesoFinal = valueOf(row, "PESO_FINAL");
    l.classificacaoPeso = valueOf(row, "CLASSIFICACAO_PESO");
    l.idQualidade = valueOf(row, "ID_QUALIDADE_CARCACA");
    l.classificacaoQualidade = valueOf(row, "CLASSIFICACAO_QUALIDADE");
    return l;
}

// Text that is not a number converts to 0 and so counts as missing too. A NaN does not equal 0, so
// it counts as present and is left for pesoValido to refuse.
bool faltaNumero(const QVariant& value) { return value.isNull() || value.toString().trimmed().isEmpty() || numero(value) == 0; }

bool faltaLetra(const QVariant& value) { return value.isNull() || value.toString().trimmed().isEmpty(); }

bool LinhaChile::temIdadeSexo() const { return !faltaNumero(idIdade) && !faltaLetra(sexo); }

bool LinhaChile::temFaixaPeso() const { return !faltaNumero(pesoInicial) || !faltaNumero(pesoFinal); }

// The age and quality groups are entered as soon as one of their cells is filled, and then the
// first missing cell is reported: a row holding only the sex "F" stops at the age message.
const char* problemaLinhaChile(const LinhaChile& l, bool faixaPermitida)
{
    if (!faltaNumero(l.idIdade) || !faltaLetra(l.classificacaoIdadeSexo) || !faltaLetra(l.sexo)) {
        if (faltaNumero(l.idIdade))
            return QT_TRANSLATE_NOOP("TF_DestinoAbateDetalhe", "Atenção! É Necessário informar a Idade! ");
        if (faltaLetra(l.classificacaoIdadeSexo))
            return QT_TRANSLATE_NOOP("TF_DestinoAbateDetalhe",
                                     "Atenção! É Necessário informar a Classificação por Idade! ");
        if (faltaLetra(l.sexo)) return QT_TRANSLATE_NOOP("TF_DestinoAbateDetalhe", "Atenção! É Necessário informar o Sexo! ");
    }
    if (!faltaNumero(l.idQualidade) || !faltaLetra(l.classificacaoQualidade)) {
        if (faltaNumero(l.idQualidade))
            return QT_TRANSLATE_NOOP("TF_DestinoAbateDetalhe", "Atenção! É Necessário informar a Qualidade! ");
        if (faltaLetra(l.classificacaoQualidade))
            return QT_TRANSLATE_NOOP("TF_DestinoAbateDetalhe",
                                     "Atenção! É Necessário informar a Classificação por Qualidade! ");
    }
    if (l.temFaixaPeso()) {
        if (!pesoValido(l.pesoInicial) || !pesoValido(l.pesoFinal))
            return QT_TRANSLATE_NOOP("TF_DestinoAbateDetalhe", "Atenção! Peso inválido! ");
        // A missing bound counts as 0: 200 with no upper bound fails because 200 > 0, while no
        // lower bound with 180 passes as the band 0 to 180. Equal bounds pass.
        if (numero(l.pesoInicial) > numero(l.pesoFinal))
            return QT_TRANSLATE_NOOP("TF_DestinoAbateDetalhe", "Atenção! Peso Inicial não pode ser Maior que o Final! ");
        if (faltaLetra(l.classificacaoPeso))
            return QT_TRANSLATE_NOOP("TF_DestinoAbateDetalhe",
                                     "Atenção! É Necessário informar a Classificação do grupo Peso! ");
        // Tested last, so this message appears only for a band that is otherwise complete.
        if (!faixaPermitida)
            return QT_TRANSLATE_NOOP(
                "TF_DestinoAbateDetalhe",
                "Atenção! Para que seja possível a classificação por faixa de peso, é necessário que o local de "
                "Impressão da Etiqueta da Rastreabilidade seja na Pesagem do Abate. Verifique nos Parâmetros de  "
                "Originação - Abate - Rastreabilidade - Ponto Controle - Classificação Final");
    }
    return nullptr;
}

} // namespace kalvo::destino_abate
