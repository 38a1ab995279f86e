/*
 * The plug-in boundary of the slaughter-destination registry.
 *
 * A host loads the library, writes its session parameter rows ("*BDE*" names) into
 * kalvo.kalvo_session, and then calls, from its GUI thread and in this order:
 *   DBSync            once (again later to re-attach),
 *   Ex_F_DestinoAbate as often as needed,
 *   LibExit           once, before unloading the library.
 *
 * The host must have created its QApplication before the first call.
 * DBSync's database handle is the address of the host's open QSqlDatabase; the library keeps a
 * copy of that connection (same session, same transaction state) and never closes it.
 * The ignored arguments are kept for the hosts that pass them.
 *
 * Errors before a window is shown (the session table cannot be read, the server time cannot be
 * read) leave DBSync / Ex_F_DestinoAbate as C++ exceptions derived from std::exception whose
 * what() is the message (UTF-8): a C++ host catches std::exception around the calls.
 */
#ifndef KALVO_DESTINO_ABATE_H
#define KALVO_DESTINO_ABATE_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KALVO_BUILDING_PLUGIN)
#define KALVO_EXPORT __attribute__((visibility("default")))
#else
#define KALVO_EXPORT
#endif

KALVO_EXPORT void DBSync(void* ignored1, void* databaseHandle, void* ignored2);
KALVO_EXPORT void Ex_F_DestinoAbate(void* ignored, bool modal);
KALVO_EXPORT void LibExit(void);

typedef void (*DBSyncFunction)(void*, void*, void*);
typedef void (*Ex_F_DestinoAbateFunction)(void*, bool);
typedef void (*LibExitFunction)(void);

#ifdef __cplusplus
}
#endif

#endif
