#pragma once
// What a save of a destination writes besides its own row, and the defaults of a new row. The
// routines write inside whatever transaction the caller runs: they neither start, commit nor
// roll back one, and let every database error through, so that a failure anywhere undoes the
// whole save.
#include <QString>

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

// Writes every row of the origins table (permitted or not) as a pairing of the destination:
// updated by its own key, or inserted with a new key when no stored row was updated.
void gravaProcedencias(kalvo::data::Connection& connection, kalvo::data::Dataset& procedencias,
                       double idDestinoAbate);

// An origin without control-point abbreviations gets NR, SB and SB-EX, each identified by
// itself; a destination, or an origin that has any, gets nothing.
void geraSiglasPadrao(kalvo::data::Connection& connection, double idDestinoAbate);

} // namespace kalvo::destino_abate
