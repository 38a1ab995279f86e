#pragma once
// A fresh embedded database in a temporary folder with the library's data module attached to it
// the way DBSync attaches it (borrowed), for one test function.
#include "data/connection.h"
#include "data/param_list.h"
#include "data_module.h"
#include "db/embedded_database.h"
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kalvo::test {

class EmbeddedSession {
public:
    // rolePassword: the database is created with the role KALVO_USER under that password.
    explicit EmbeddedSession(const std::optional<QString>& rolePassword = std::nullopt)
    {
        if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
        database_.open(folder(), rolePassword);
        module_ = std::make_unique<kalvo::plugin::TDataModule_Library>();
        module_->Database1.attachBorrowed(database_.db);
    }
    EmbeddedSession(const EmbeddedSession&) = delete;
    EmbeddedSession& operator=(const EmbeddedSession&) = delete;

    QString folder() const { return dir_.filePath(QStringLiteral("db")); }
    kalvo::plugin::TDataModule_Library& module() { return *module_; }
    kalvo::data::Connection& connection() { return module_->Database1; }

    // Runs a statement with positional values bound to :p1, :p2, ...
    int exec(const QString& sql, const QVariantList& values = {})
    {
        kalvo::data::ParamList params;
        for (qsizetype i = 0; i < values.size(); ++i)
            params.add(QStringLiteral("p%1").arg(i + 1)).setValue(values.at(i));
        return connection().execute(sql, &params);
    }

    // A connection of the test's own, closed and unregistered when it goes.
    struct OpenDatabase {
        QString name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QSqlDatabase db;
        void open(const QString& folder, const std::optional<QString>& rolePassword)
        {
            kalvo::db::EmbeddedOptions options;
            options.folder = folder;
            options.rolePassword = rolePassword;
            db = kalvo::db::openEmbedded(options, name);
        }
        ~OpenDatabase()
        {
            if (!db.isValid()) return;
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    };

private:
    QTemporaryDir dir_;
    OpenDatabase database_;   // the host's connection
    std::unique_ptr<kalvo::plugin::TDataModule_Library> module_;
};

} // namespace kalvo::test
