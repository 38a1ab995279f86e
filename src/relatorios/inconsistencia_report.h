#pragma once
// The printed list of accounting-posting inconsistencies ("Relação Inconsistências
// Contabilização"): a header with the company and the period, one detail line per inconsistency
// with its whole description flowing over as many lines and pages as it needs, and a footer with
// the product banner, the date of printing and the page number. The owner fills pplbEmpresa and
// pplbPeriodo before each printing.
#include "report/report.h"

namespace kalvo::relatorios {

class InconsistenciaReport : public kalvo::report::Report {
public:
    // rows: the inconsistencies (not owned).
    explicit InconsistenciaReport(kalvo::data::Dataset* rows);
    InconsistenciaReport(const InconsistenciaReport&) = delete;
    InconsistenciaReport& operator=(const InconsistenciaReport&) = delete;

    kalvo::report::Element* pplbEmpresa;
    kalvo::report::Element* pplbPeriodo;

private:
    void defineHeader();
    void defineDetail();
    void defineFooter();
};

} // namespace kalvo::relatorios
