// A plug-in for the end-to-end tests: the registry's own code behind the three exports, whose
// Ex_F_DestinoAbate opens the list, then the detail window on the list's first row as "Altera"
// does, and prints what that window read of the session's company instead of waiting for a
// person:
//     EMPRESA=<current company> LOCAL_IMP_ETQ_RASTREABILIDADE=<n> MODO_CLASSIFICACAO_FINAL=<n>
// The real host loads it with --plugin, so the company is the one the host's session setup made
// current on its connection.
#include "kalvo_destino_abate.h"
#include "library_application.h"
#include "shared_routines.h"
#include "tf_destino_abate.h"
#include "tf_destino_abate_detalhe.h"
#include <QApplication>
#include <QTimer>
#include <cstdio>

using kalvo::plugin::LibraryApplication;

namespace {

// As the real plug-in's load sequence: the application object is made at load, so that it is
// freed at unload, before the statics it was made after.
struct LoadSequence {
    LoadSequence()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) LibraryApplication::instance();
    }
    ~LoadSequence() { LibraryApplication::unload(); }
} loadSequence;

void printCompanyParameters(const TF_DestinoAbateDetalhe& detail)
{
    std::printf("EMPRESA=%d LOCAL_IMP_ETQ_RASTREABILIDADE=%d MODO_CLASSIFICACAO_FINAL=%d\n",
                kalvo::plugin::RetornaEmpresaAtual().toInt(), int(detail.LocalImpEtqRastreabilidade),
                int(detail.ModoClassificacaoFinal));
    std::fflush(stdout);
}

} // namespace

extern "C" {

KALVO_EXPORT void DBSync(void*, void* databaseHandle, void*) { LibraryApplication::instance().DBSync(databaseHandle); }

KALVO_EXPORT void Ex_F_DestinoAbate(void*, bool)
{
    LibraryApplication& app = LibraryApplication::instance();
    app.Ex_F_DestinoAbate(false);
    TF_DestinoAbate* list = app.F_DestinoAbate;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [] {
        TF_DestinoAbateDetalhe* detail = F_DestinoAbateDetalhe;
        if (!detail || QApplication::activeModalWidget() != detail) return;
        printCompanyParameters(*detail);
        detail->reject();
    });
    poll.start();
    list->B_AlteraClick();
    poll.stop();
    list->close();
}

KALVO_EXPORT void LibExit(void)
{
    if (LibraryApplication::exists()) LibraryApplication::instance().LibExit();
}

} // extern "C"
