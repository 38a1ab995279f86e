// The three exports. Each one runs on the host's GUI thread; errors that the description lets
// reach the host leave as C++ exceptions derived from std::exception.
#include "kalvo_destino_abate.h"
#include "library_application.h"
#include "data/pg_pending.h"
#include <QApplication>
#include <stdexcept>

using kalvo::plugin::LibraryApplication;

namespace {

// The load sequence runs when the host loads the library, provided the host already has its
// application object (widgets need it); otherwise at the first call.
struct LoadSequence {
    LoadSequence()
    {
        // Nothing may leave a load: the loader cannot pass an exception on and the process would
        // abort. What failed here fails again at the first call, which reports it to the host.
        try {
            if (qobject_cast<QApplication*>(QCoreApplication::instance())) LibraryApplication::instance();
        } catch (...) {
        }
    }
    ~LoadSequence() { LibraryApplication::unload(); }
} loadSequence;

// Only std::exception crosses the boundary (the host cannot see the library's other types).
template <typename Call>
void acrossTheBoundary(Call call)
{
    // The host gets its connection back idle: a list's COMMIT still under way is waited for.
    struct Settle {
        ~Settle() { kalvo::data::pgSettleAll(); }
    } settle;
    try {
        call();
    } catch (const std::exception&) {
        throw;
    } catch (...) {
        throw std::runtime_error("Erro desconhecido na biblioteca do cadastro de destinos de abate");
    }
}

} // namespace

extern "C" {

KALVO_EXPORT void DBSync(void*, void* databaseHandle, void*)
{
    acrossTheBoundary([&] { LibraryApplication::instance().DBSync(databaseHandle); });
}

KALVO_EXPORT void Ex_F_DestinoAbate(void*, bool modal)
{
    acrossTheBoundary([&] { LibraryApplication::instance().Ex_F_DestinoAbate(modal); });
}

KALVO_EXPORT void LibExit(void)
{
    if (LibraryApplication::exists()) acrossTheBoundary([] { LibraryApplication::instance().LibExit(); });
}

} // extern "C"
