/*
 * The plug-in boundary of the slaughter-destination registry. C++ only.
 *
 * The three functions have C linkage (unmangled names, so a host finds them with dlsym or
 * QLibrary::resolve), but the library is not callable from C: the host must run a QApplication
 * (created before the first call, on the thread that makes every call), DBSync takes the address
 * of the host's open QSqlDatabase, and failures leave the calls as C++ exceptions.
 *
 * A host loads the library, writes its session parameter rows ("*BDE*" names) into
 * kalvo.kalvo_session, and then calls, from its GUI thread and in this order:
 *   DBSync            once (again later to re-attach),
 *   Ex_F_DestinoAbate as often as needed,
 *   LibExit           once, before unloading the library.
 * DBSync's database handle is the address of the host's open QSqlDatabase; the library keeps a
 * copy of that connection (same session, same transaction state) and never closes it.
 * The ignored arguments are kept for the hosts that pass them.
 *
 * Errors the host must catch: DBSync and Ex_F_DestinoAbate throw when they cannot do their work
 * (DBSync: no handle, the library already finished, the session table cannot be read or its rows
 * deleted; Ex_F_DestinoAbate: the server time cannot be read, the window cannot be created).
 * Whatever leaves them is derived from std::exception, and what() is a message for a person, in
 * UTF-8. The library's own exception classes are not visible outside it: catch std::exception
 *
 *     try { dbSync(nullptr, &db, nullptr); openRegistry(nullptr, true); }
 *     catch (const std::exception& e) { report(QString::fromUtf8(e.what())); }
 *
 * A failed Ex_F_DestinoAbate leaves no window behind. Errors while a window is on screen are
 * shown by the library's error window and do not reach the host.
 */
#ifndef KALVO_DESTINO_ABATE_H
#define KALVO_DESTINO_ABATE_H

#ifndef __cplusplus
#error "kalvo_destino_abate.h is C++ only: the host needs a QApplication, a QSqlDatabase and to catch std::exception"
#endif

#if defined(KALVO_BUILDING_PLUGIN)
#define KALVO_EXPORT __attribute__((visibility("default")))
#else
#define KALVO_EXPORT
#endif

extern "C" {

KALVO_EXPORT void DBSync(void* ignored1, void* databaseHandle, void* ignored2);
KALVO_EXPORT void Ex_F_DestinoAbate(void* ignored, bool modal);
KALVO_EXPORT void LibExit(void);

typedef void (*DBSyncFunction)(void*, void*, void*);
typedef void (*Ex_F_DestinoAbateFunction)(void*, bool);
typedef void (*LibExitFunction)(void);

} // extern "C"

#endif
