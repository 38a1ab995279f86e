#pragma once
// What a save of a destination writes besides its own row, and the defaults of a new row. The
// routines write inside whatever transaction the caller runs: they neither start, commit nor
// roll back one, and let every database error through, so that a failure anywhere undoes the
// whole save.
#include <QString>
#include <QtGlobal>
#include <map>

class QWidget;

namespace kalvo::data {
class Connection;
class Dataset;
}

namespace kalvo::destino_abate {

// The defaults of a row just inserted, its key taken from the sequence at once.
void aplicaPadroesNovoRegistro(kalvo::data::Dataset& row);

// Checks the origins table's current row (its permitted Chile classifications); a failed check
// has shown its message and stops the save (silent abort).
void validaProcedenciaCorrente(kalvo::data::Dataset& procedencias, QWidget* parent);

// A stored pair as this workstation read it: the save writes a pair only where the user changed
// it, and only over the version it read, so that a change made elsewhere meanwhile is never
// overwritten unseen.
struct ParLido {
    QVariant permitir, exige, classificacoes;
    qint64 versao = 0;
};
using ParesLidos = std::map<double, ParLido>;   // by the pair's key

// The pair of each row of an origins query that has one (columns ID_DESTINO_ABATE_PROCEDENCIA,
// PERMITIR, EXIGE_CLASSIFICACAO_CHILE, CLASSIFICACOES_PERMITIDAS, VERSAO_REGISTRO), read at the
// current row.
void lePar(ParesLidos& pares, const kalvo::data::Dataset& origens);

// Writes the rows of the origins table as pairings of the destination: a row without a stored
// pair (permitted or not) is inserted with a new key; a stored pair the user changed is updated
// over the version read. Throws kalvo::ConflictError when a pair changed, vanished or was made
// elsewhere since `lidos` was read. Returns the pairs as stored once the save commits.
ParesLidos gravaProcedencias(kalvo::data::Connection& connection, kalvo::data::Dataset& procedencias,
                             double idDestinoAbate, const ParesLidos& lidos);

// Whether the save that wrote `versaoGravada` over the row of this key committed: it did when the
// row carries that version now (a new row: it exists, its key came from the sequence). Asked
// after the connection went during the save's COMMIT; the statement reconnects first.
bool gravacaoAplicada(kalvo::data::Connection& connection, double idDestinoAbate, qint64 versaoGravada);

// An origin without control-point abbreviations gets NR, SB and SB-EX, each identified by
// itself; a destination, or an origin that has any, gets nothing.
void geraSiglasPadrao(kalvo::data::Connection& connection, double idDestinoAbate);

} // namespace kalvo::destino_abate
