#include "library_application.h"
#include "db/lock_wait.h"
#include "own_connection.h"
#include "data/errors.h"
#include "db/embedded_database.h"
#include "data_module.h"
#include "session_parameters.h"
#include "session_time_zone.h"
#include "shared_routines.h"
#include "tf_destino_abate.h"
#include "tf_erro.h"
#include "tf_pesquisa_global.h"
#include "tf_processar_contabilizacao_inconsistencia.h"
#include "ui/error_routing.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <cfenv>

namespace kalvo::plugin {
namespace {

std::unique_ptr<LibraryApplication>& theInstance()
{
    static std::unique_ptr<LibraryApplication> instance;
    return instance;
}

template <typename T>
T* own(std::vector<std::unique_ptr<QObject>>& owned, std::unique_ptr<T> object)
{
    T* raw = object.get();
    owned.push_back(std::move(object));
    return raw;
}

template <typename T>
void release(std::vector<std::unique_ptr<QObject>>& owned, QPointer<T>& global)
{
    T* object = global.data();
    global = nullptr;    // the variable is empty before its object goes
    std::erase_if(owned, [object](const auto& o) { return o.get() == object; });
}

} // namespace

bool ClocksAgree(const QDateTime& server, const QDateTime& local)
{
    constexpr qint64 kLimitSeconds = 3 * 60 * 60;   // 0.125 day
    auto wholeSeconds = [](QDateTime t) { return t.addMSecs(-t.time().msec()); };
    const qint64 difference = wholeSeconds(local).secsTo(wholeSeconds(server));
    return difference >= -kLimitSeconds && difference <= kLimitSeconds;
}

LibraryApplication::LibraryApplication()
{
    // Floating-point faults give infinities and NaNs, never traps.
    std::fenv_t previous;
    std::feholdexcept(&previous);
    // The globals, in the load order.
    F_PesquisaGlobal2 = own(owned_, std::make_unique<TF_PesquisaGlobal2>());
    F_PesquisaGlobal5 = own(owned_, std::make_unique<TF_PesquisaGlobal5>());
    F_PesquisaGlobal5Report = own(owned_, std::make_unique<TF_PesquisaGlobal5Report>());
    F_Erro = own(owned_, std::make_unique<TF_Erro>());
    // The framework cannot know the report above it: the error window is told how to make it.
    F_Erro->setInconsistencyWindowFactory(
        [] { return std::make_unique<kalvo::relatorios::TF_ProcessarContabilizacaoInconsistencia>(); });
    dataModule_ = std::make_unique<TDataModule_Library>();
    dataModule_->Database1.setConnector(&openOwnConnection);
    dataModule_->Database1.setLockTimeout(kalvo::db::lockTimeoutMs());
    // The default short date format "dd/mm/yyyy" is the library's own constant (kDateFormat):
    // it does not depend on the regional settings, so there is nothing to switch here.
}

LibraryApplication::~LibraryApplication()
{
    ui::setApplicationErrorHandler({});
    // Windows first: they hold datasets on the data module's connection.
    freeClosedWindows();
    owned_.clear();
    dataModule_.reset();
}

LibraryApplication& LibraryApplication::instance()
{
    auto& p = theInstance();
    if (!p) p = std::make_unique<LibraryApplication>();
    return *p;
}

bool LibraryApplication::exists() { return static_cast<bool>(theInstance()); }

void LibraryApplication::unload()
{
    auto& p = theInstance();
    // Widgets cannot be destroyed once the host's QApplication is gone; the process is ending
    // then and takes everything with it.
    if (p && !QCoreApplication::instance()) (void)p.release();
    p.reset();
}

void LibraryApplication::DBSync(void* databaseHandle)
{
    if (!databaseHandle) throw kalvo::Error(QStringLiteral("DBSync: a conexão do banco de dados não foi informada"));
    if (!dataModule_) throw kalvo::Error(QStringLiteral("DBSync: a biblioteca já foi finalizada (LibExit)"));
    TF_Erro* erro = F_Erro.data();
    ui::setApplicationErrorHandler([erro](const std::exception& e) {
        if (erro) erro->Translate(e);
    });
    auto& connection = dataModule_->Database1;
    const QSqlDatabase& host = *static_cast<const QSqlDatabase*>(databaseHandle);
    restoreHostTimeZone();               // a session synchronised before gets its own zone back
    connection.detach();                 // closes every dataset open on it; the host's stays open
    connection.attachBorrowed(host);
    hostTimeZone_ = sessionTimeZone(connection);
    const QString params = LeParametrosSessao();
    connection.detach();
    connection.setParams(sessionParameterLines(params));
    connection.attachBorrowed(host);
    useWorkstationTimeZone(connection);
    // What the session now has is what a reconnect gives a new one.
    dataModule_->rememberSession();
    const int language = languageParameter(connection.paramValue(QStringLiteral("LANGUAGE")));
    // A number outside 1 to 3 leaves the language as it is: the dispatcher has no such language.
    dataModule_->siLangDispatcher_Main.setActiveLanguage(language);
}

void LibraryApplication::Ex_F_DestinoAbate(bool modal)
{
    // The server time comes first, in both modes: when the database cannot be read the call
    // fails before any window exists, so none is left behind hidden.
    const QDateTime server = DataHoraServidor();
    F_DestinoAbate = own(owned_, std::make_unique<TF_DestinoAbate>());
    ExibeDestinoAbate(F_DestinoAbate, modal, server);
}

void LibraryApplication::ExibeDestinoAbate(TF_DestinoAbate* window, bool modal, const QDateTime& server)
{
    if (!modal) {
        // Freed once closed: hidden, the list would keep its half-read rows (on the embedded
        // database, a read lock on the file) until the library is unloaded.
        connect(window, &QDialog::finished, this, [this, window] { freeWhenIdle(window); });
        window->show();
        return;
    }
    struct FreeOnExit {
        LibraryApplication& app;
        ~FreeOnExit() { release(app.owned_, app.F_DestinoAbate); }
    } freeOnExit{*this};
    if (!ClocksAgree(server, QDateTime::currentDateTime())) {
        kalvo::ui::MessageService::advertencia(tr("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    window->exec();
}

void LibraryApplication::freeWhenIdle(QObject* window)
{
    // Not from inside the window's own signal, nor under a dialog it opened: the event loop frees
    // it once its handlers have returned.
    std::erase_if(closing_, [](const QPointer<QObject>& freed) { return freed.isNull(); });
    for (auto& o : owned_) {
        if (o.get() != window) continue;
        closing_.emplace_back(window);
        o.release()->deleteLater();
    }
    std::erase_if(owned_, [](const auto& o) { return !o; });
}

void LibraryApplication::freeClosedWindows()
{
    // The library's code goes with it at unload: nothing of it may be left for the event loop.
    for (const QPointer<QObject>& window : closing_) delete window.data();
    closing_.clear();
}

void LibraryApplication::LibExit()
{
    release(owned_, F_PesquisaGlobal2);
    release(owned_, F_PesquisaGlobal5);
    ui::setApplicationErrorHandler({});
    release(owned_, F_Erro);
    freeClosedWindows();
    // Destination windows still open hold datasets on the data module's connection.
    for (auto& o : owned_)
        if (auto* w = qobject_cast<TF_DestinoAbate*>(o.get())) w->MainTable.close();
    restoreHostTimeZone();
    dataModule_.reset();
}

void LibraryApplication::restoreHostTimeZone()
{
    const std::optional<QString> zone = std::exchange(hostTimeZone_, std::nullopt);
    if (!zone || !dataModule_ || !dataModule_->Database1.isAttached()) return;
    try {
        restoreSessionTimeZone(dataModule_->Database1, *zone);
    } catch (const kalvo::DatabaseError&) {
        // A session the server has ended keeps no zone to give back.
    }
}

} // namespace kalvo::plugin
