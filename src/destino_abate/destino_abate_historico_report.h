#pragma once
// The printed history of a destination or origin: a header with the company logo, the title, the
// row and the filter in force, one detail line per recorded change whose field and values grow to
// show them whole, and a footer with the product banner, the user, the date of printing and the
// page number. A4 landscape, so that the values get room. The owner fills ppImage1, ppLblRegistro,
// ppLblFiltro and ppNomeUsuario before each printing.
#include "report/report.h"

namespace kalvo::destino_abate {

class DestinoAbateHistoricoReport : public kalvo::report::Report {
public:
    // rows: DATA_ALTERACAO, USUARIO, TABELA, CAMPO, VALOR_ANTERIOR and VALOR_NOVO, as printed
    // (readable names, not the stored ones); not owned.
    explicit DestinoAbateHistoricoReport(kalvo::data::Dataset* rows);
    DestinoAbateHistoricoReport(const DestinoAbateHistoricoReport&) = delete;
    DestinoAbateHistoricoReport& operator=(const DestinoAbateHistoricoReport&) = delete;

    kalvo::report::Element* ppImage1;        // company logo
    kalvo::report::Element* ppLblRegistro;   // SIGLA - DESCRICAO of the row
    kalvo::report::Element* ppLblFiltro;     // the field and period shown, empty for all
    kalvo::report::Element* ppNomeUsuario;   // "Usuário: " and the database user

    // Captions in the active language.
    void retranslate();

private:
    void defineHeader();
    void defineDetail();
    void defineFooter();
};

} // namespace kalvo::destino_abate
