/*
 * Turns the exception in flight into something the user sees: an abort stays silent, a standard
 * exception goes to the installed handler or else to a plain box, and anything else leaves a line
 * on stderr. One function-local static holds the handler, shared by the setter and the router.
 */
#include "error_routing.h"
#include "data/errors.h"
#include <QApplication>
#include "message_service.h"
#include <cstdio>

namespace kalvo::ui {
namespace {

ErrorHandler& installedHandler()
{
    static ErrorHandler handler;
    return handler;
}

void plainErrorBox(const std::exception& e)
{
    const auto* error = dynamic_cast<const kalvo::Error*>(&e);
    const QString text = error ? error->message() : QString::fromUtf8(e.what());
    if (QApplication::instance()) MessageService::error(text, QApplication::activeWindow());
    else std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

void setApplicationErrorHandler(ErrorHandler handler) { installedHandler() = std::move(handler); }

void handleCurrentException() noexcept
{
    try {
        throw;
    } catch (const kalvo::Abort&) {
        // Already told to the user, or nothing to tell.
    } catch (const std::exception& e) {
        // A handler that throws is caught here, because an exception leaving this noexcept
        // function would end the program.
        try {
            if (installedHandler()) installedHandler()(e);
            else plainErrorBox(e);
        } catch (...) {
            std::fprintf(stderr, "Erro ao mostrar o erro: %s\n", e.what());
        }
    } catch (...) {
        std::fprintf(stderr, "Erro desconhecido\n");
    }
}

} // namespace kalvo::ui
