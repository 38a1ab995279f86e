#pragma once
// The checks a Chile classification row passes before it is written, the ones that need only the
// row itself. A row carries up to three groups (age and sex, weight band, quality); a group left
// wholly empty is skipped, a group begun must be complete.
#include <QVariant>

namespace kalvo::data {
class Dataset;
}

namespace kalvo::destino_abate {

struct LinhaChile {
    QVariant idIdade, sexo, classificacaoIdadeSexo;
    QVariant pesoInicial, pesoFinal, classificacaoPeso;
    QVariant idQualidade, classificacaoQualidade;

    static LinhaChile from(const kalvo::data::Dataset& row);   // the current row's fields
    bool temIdadeSexo() const;   // both an age class and a sex
    bool temFaixaPeso() const;   // a lower or an upper bound that is not 0
};

// A number is missing when empty or 0; a letter when empty.
bool faltaNumero(const QVariant& value);
bool faltaLetra(const QVariant& value);

// The first failed check's message (a source text of the detail window's translation context),
// nullptr when the row passes. faixaPermitida: the company prints the traceability label where a
// weight band can be used (either of its two parameters is not 0).
const char* problemaLinhaChile(const LinhaChile& linha, bool faixaPermitida);

} // namespace kalvo::destino_abate
