// The three exports. Each one runs on the host's GUI thread; errors that the description lets
// reach the host leave as C++ exceptions derived from std::exception.
#include "kalvo_destino_abate.h"
#include "library_application.h"
#include <QApplication>

using kalvo::plugin::LibraryApplication;

namespace {

// The load sequence runs when the host loads the library, provided the host already has its
// application object (widgets need it); otherwise at the first call.
struct LoadSequence {
    LoadSequence()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) LibraryApplication::instance();
    }
    ~LoadSequence() { LibraryApplication::unload(); }
} loadSequence;

} // namespace

extern "C" {

KALVO_EXPORT void DBSync(void*, void* databaseHandle, void*)
{
    LibraryApplication::instance().DBSync(databaseHandle);
}

KALVO_EXPORT void Ex_F_DestinoAbate(void*, bool modal)
{
    LibraryApplication::instance().Ex_F_DestinoAbate(modal);
}

KALVO_EXPORT void LibExit(void)
{
    if (LibraryApplication::exists()) LibraryApplication::instance().LibExit();
}

} // extern "C"
