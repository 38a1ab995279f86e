#pragma once
// The default report page of the system: the company logo and the report's title at the top of
// every page, a footer with the product banner, the time of printing and the page number. Reports
// built on it add their bands and elements; the caller sets the title (QRLabel1's text) and lays
// the report out, previews or prints it. One object serves one printing: the logo is fetched once
// per object.
#include "report/report.h"
#include <QObject>

namespace kalvo::framework {

class TF_Relatorio_Default5 : public QObject {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject* parent = nullptr);

    kalvo::report::Report QuickRep;
    kalvo::report::Band& QRBand2;   // page header
    kalvo::report::Band& QRBand4;   // page footer
    // Elements keep their address while they stay in their band.
    kalvo::report::Element* QRImage1;    // company logo
    kalvo::report::Element* QRLabel1;    // report title, right-aligned to the band
    kalvo::report::Element* QRShape2;    // line under the header
    kalvo::report::Element* ShapeRodape; // line at the top of the footer
    kalvo::report::Element* QRLabel4;    // product banner
    kalvo::report::Element* QRLabel5;    // "Emissão:"
    kalvo::report::Element* QRSysData1;  // date and time of printing
    kalvo::report::Element* QRLabel6;    // "Página:"
    kalvo::report::Element* QRSysData2;  // page number, right-aligned to the band

    // Width of every band: the printable width of the page, in millimetres.
    double bandWidth() const { return QuickRep.printableWidth(); }

    // Gives QRImage1 the current company's logo, once per report; a missing or unreadable logo
    // leaves the image empty and never stops the report.
    void CarregaLogotipo();

protected:
    virtual void QuickRepBeforePrint();
    virtual void QRBand2BeforePrint();
    // Puts what is right-aligned to the bands (title, page number) back at their right edge and
    // draws the lines across the whole band, after the page changed its width.
    void alignToBands();
};

} // namespace kalvo::framework
