#pragma once
// The library's application object: it owns every global window and the data module, runs the
// load sequence, and carries out the three exports. GUI thread only.
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class QDateTime;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_Erro;
class TF_DestinoAbate;

namespace kalvo::plugin {

class TDataModule_Library;

class LibraryApplication : public QObject {
    Q_OBJECT
public:
    LibraryApplication();
    ~LibraryApplication() override;

    // The instance created by the load sequence (created on first use when the library was
    // loaded before the host had its QApplication).
    static LibraryApplication& instance();
    static bool exists();
    // Frees the instance: the library is being unloaded.
    static void unload();

    void DBSync(void* databaseHandle);
    void Ex_F_DestinoAbate(bool modal);
    void LibExit();

    // Global objects, reached by name by the screens.
    QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
    QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
    QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
    QPointer<TF_Erro> F_Erro;
    QPointer<TF_DestinoAbate> F_DestinoAbate;

private:
    void ExibeDestinoAbate(TF_DestinoAbate* window, bool modal, const QDateTime& server);
    // A modeless destination window that was closed: handed to the event loop to free.
    void freeWhenIdle(QObject* window);
    // Frees at once what the event loop has not freed yet.
    void freeClosedWindows();
    // Gives the host's session back the time zone it had before DBSync took the workstation's.
    void restoreHostTimeZone();

    std::unique_ptr<TDataModule_Library> dataModule_;
    // The host session's own time zone, while the library has set the workstation's on it.
    std::optional<QString> hostTimeZone_;
    // Windows owned by the application object: every global and every destination window that
    // is still open.
    std::vector<std::unique_ptr<QObject>> owned_;
    // Closed modeless destination windows the event loop has yet to free.
    std::vector<QPointer<QObject>> closing_;
};

// The clock check of a modal call: the clocks agree when they differ by at most 3 hours,
// compared to the second (the server reports whole seconds).
bool ClocksAgree(const QDateTime& server, const QDateTime& local);

} // namespace kalvo::plugin
