#include "printing.h"
#include "data/errors.h"
#include "render.h"
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kalvo::report {

namespace {

PrintScript::Printer& scriptedPrinter()
{
    static PrintScript::Printer printer;
    return printer;
}

} // namespace

bool printDocument(const Document& document, QWidget* parent)
{
    if (const auto& scripted = scriptedPrinter()) return scripted(document);

    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw kalvo::Error(QStringLiteral("Nenhuma impressora instalada."));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setFullPage(true);
    printer.setPageLayout(document.page);
    printer.setFromTo(1, document.pageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, std::max(1, document.pageCount()));
    if (dialog.exec() != QDialog::Accepted) return false;

    // The dialog counts pages from 1 and paintDocument from 0, so a choice of 2 to 4 is passed on
    // as 1 to 3.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        paintDocument(document, printer, printer.fromPage() - 1, printer.toPage() - 1);
    else
        paintDocument(document, printer);
    if (printer.printerState() == QPrinter::Error)
        throw kalvo::Error(QStringLiteral("A impressora informou um erro; o relatório pode não ter sido impresso."));
    return true;
}

PrintScript::PrintScript(Printer printer) : previous_(std::exchange(scriptedPrinter(), std::move(printer))) {}

PrintScript::~PrintScript() { scriptedPrinter() = std::move(previous_); }

} // namespace kalvo::report
