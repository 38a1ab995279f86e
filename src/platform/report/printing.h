#pragma once
// Printing a document on paper: the print dialog, then the chosen printer. One place decides, so
// tests can stand in for the printer (PrintScript) and a machine without printers gets a clear
// message instead of an empty dialog.
#include "layout.h"
#include <functional>

class QWidget;

namespace kalvo::report {

// Shows the print dialog for the document and prints it on the chosen printer. Returns false when
// the user cancels. Throws kalvo::Error ("Nenhuma impressora instalada.") when the machine has no
// printer, or when the printer cannot be started.
bool printDocument(const Document& document, QWidget* parent = nullptr);

// While alive, printDocument hands every document to `printer` instead of a real printer and
// returns what it returns; no dialog is shown.
class PrintScript {
public:
    using Printer = std::function<bool(const Document&)>;
    explicit PrintScript(Printer printer);
    ~PrintScript();
    PrintScript(const PrintScript&) = delete;
    PrintScript& operator=(const PrintScript&) = delete;

private:
    Printer previous_;
};

} // namespace kalvo::report
