#pragma once
// The library's one container of shared non-visual components: the database component every
// statement runs on, the language dispatcher and the grid localizer.
//
// Lifetime: the library creates exactly one instance at load and frees it at exit; while it
// lives it is reachable through DataModule_Library() and its connection through Data_Base().
// Creating a second one while the first lives is refused. GUI thread only.
#include "data/connection.h"
#include "session_profile.h"
#include "ui/grid_localizer.h"
#include "ui/language_dispatcher.h"
#include <QObject>
#include <QStringList>

namespace kalvo::plugin {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // Runs DataModuleCreate, so a grid translation file beside the host executable that cannot
    // be read makes the construction fail (kalvo::Error).
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;
    TDataModule_Library(const TDataModule_Library&) = delete;
    TDataModule_Library& operator=(const TDataModule_Library&) = delete;

    // Alias "Data_Base". Borrowed from the host after DBSync; before that a statement makes it
    // connect by itself through its connector (set by whoever knows the deployment), after
    // which Database1AfterConnect prepares the session.
    kalvo::data::Connection Database1{QStringLiteral("Data_Base")};
    // 1 Portuguese, 2 Spanish, 3 English; starts in Portuguese.
    kalvo::ui::LanguageDispatcher siLangDispatcher_Main;
    // Inactive unless a translation file was found at creation.
    kalvo::ui::GridLocalizer cxLocalizer;

    // Loads traducaodevexpress.ini from the host executable's folder when it is there.
    void DataModuleCreate();
    // The same for a given file: nothing happens when there is no file at `path`; otherwise
    // the file is loaded, its second language selected and the localizer activated.
    void loadGridTranslations(const QString& path);
    static QString gridTranslationFilePath();

    // Prepares a session that Database1 opened by itself: enables the role KALVO_USER with the
    // installation's password, sets the NLS parameters, gives the session the workstation's time
    // zone and makes DEFAULT COMPANY current (1 when missing or not a number). Errors reach
    // whoever opened the statement that made the component connect, and the component closes
    // the connection again.
    // A session opened again after the old one died gets what the old one had (rememberSession);
    // without that, an own connection is prepared as new.
    void Database1AfterConnect(kalvo::data::Connection& sender);
    // Reads what Database1's session was given, for a reconnect to give it again: after DBSync
    // has prepared the host's session, and after the library changed it.
    void rememberSession();

    // Makes a company current in the database session.
    void SetEmpresa(double codigo);

    // The component's parameter list as declared; the host's session parameters replace it at
    // DBSync. Server, user and password are deployment settings and stay empty here.
    static QStringList declaredDatabaseParams();

private:
    SessionProfile session_;
};

// The instance alive, or null before the library created it and after it was freed.
TDataModule_Library* DataModule_Library();

// The database component of the data module (the alias "Data_Base" of every statement).
// Throws kalvo::Error when no data module exists.
kalvo::data::Connection& Data_Base();

// The statement that enables the role on the connection's backend, in one place because the
// backends differ in how a role is taken (see data_module.cpp).
struct RoleStatement {
    QString sql;
    bool needsPassword = false;   // binds :role and :password when true
    QString switchRole;           // run after sql when the backend switches roles itself
};
RoleStatement roleStatement(const kalvo::data::Dialect& dialect);

// DEFAULT COMPANY of a parameter list as a company code: the value converted with the
// library's number format, 1 when missing or not a number.
double defaultCompany(const QString& value);

} // namespace kalvo::plugin
