#pragma once
// The checks and derived values of a destination's save, run before the row is posted, in this
// order: label layout, chronology, deactivation stamp, active rows (priority, classification and
// its uniqueness), signature check, counter mark, blocked production. A failed check shows its
// message and stops the post (silent abort); values an earlier step set or cleared stay in the
// row's edit buffer.
class QWidget;

namespace kalvo::data {
class Connection;
class Dataset;
}
namespace kalvo::ui {
class DBCheckBox;
class DBEdit;
}

namespace kalvo::destino_abate {

// The detail window's label controls, whose state the first check reads and whose edit it
// focuses. Either may be missing; the row's fields then stand in for them.
struct ControlesEtiqueta {
    kalvo::ui::DBCheckBox* imprimeEtiqueta = nullptr;   // IMPRIME_ETIQUETA
    kalvo::ui::DBEdit* layoutEtiqueta = nullptr;        // LAYOUT_ETIQUETA
};

void validaGravacao(kalvo::data::Dataset& row, kalvo::data::Connection& connection,
                    const ControlesEtiqueta& controles, QWidget* parent);

} // namespace kalvo::destino_abate
