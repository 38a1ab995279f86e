#pragma once
// The printed change log of an origin's control-point abbreviations: a header with the company
// logo, the title and the origin, one detail line per change whose text of values grows to show
// it whole, and a footer with the product banner, the user, the date of printing and the page
// number. The owner fills ppImage1, ppLblProcedencia and ppNomeUsuario before each printing.
#include "report/report.h"

namespace kalvo::destino_abate {

class DestinoAbateLogReport : public kalvo::report::Report {
public:
    // rows: the log rows (DATA_ALTERACAO, USUARIO, VALORES, OPERACAO), not owned.
    explicit DestinoAbateLogReport(kalvo::data::Dataset* rows);
    DestinoAbateLogReport(const DestinoAbateLogReport&) = delete;
    DestinoAbateLogReport& operator=(const DestinoAbateLogReport&) = delete;

    kalvo::report::Element* ppImage1;           // company logo
    kalvo::report::Element* ppLblProcedencia;   // SIGLA - DESCRICAO of the origin
    kalvo::report::Element* ppNomeUsuario;      // "Usuário: " and the database user

    // Captions in the active language.
    void retranslate();

private:
    void defineHeader();
    void defineDetail();
    void defineFooter();
};

} // namespace kalvo::destino_abate
