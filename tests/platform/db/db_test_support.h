#pragma once
// Fixture of the embedded-database tests: a fresh database in its own temporary folder, and
// one-line helpers to run statements on it.
#include "db/embedded_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>

#include <optional>

namespace kalvo::db::test {

// Owns one temporary folder and the connections opened on it; closes and removes them all.
class TempDatabase {
public:
    explicit TempDatabase(bool withDemoData = true, const QString& user = QStringLiteral("KALVO"),
                          std::optional<QString> rolePassword = std::nullopt)
        : withDemoData_(withDemoData), rolePassword_(std::move(rolePassword))
    {
        main = open(user);
    }
    ~TempDatabase()
    {
        main = QSqlDatabase();
        for (const QString& name : std::as_const(names_)) {
            {
                QSqlDatabase db = QSqlDatabase::database(name, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    QString folder() const { return dir_.filePath(QStringLiteral("db")); }

    // Another connection on the same database, as a second workstation would have.
    QSqlDatabase open(const QString& user = QStringLiteral("KALVO"))
    {
        EmbeddedOptions options;
        options.folder = folder();
        options.user = user;
        options.withDemoData = withDemoData_;
        options.rolePassword = rolePassword_;
        const QString name = QStringLiteral("tst_db_%1_%2").arg(quintptr(this)).arg(names_.size());
        names_ << name;
        return openEmbedded(options, name);
    }

    void close(QSqlDatabase& db)
    {
        const QString name = db.connectionName();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        names_.removeAll(name);
    }

    QSqlDatabase main;

private:
    QTemporaryDir dir_;
    bool withDemoData_;
    std::optional<QString> rolePassword_;
    QStringList names_;
};

// Runs a statement and returns the first column of its first row (invalid QVariant when no row).
// Fails the test when the statement fails.
inline QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        QTest::qFail(qPrintable(query.lastError().text() + QStringLiteral(" -- ") + sql), __FILE__, __LINE__);
        return {};
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        QTest::qFail(qPrintable(query.lastError().text() + QStringLiteral(" -- ") + sql), __FILE__, __LINE__);
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

// Runs a statement expected to succeed; returns whether it did and reports the error if not.
inline bool run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(db);
    const bool ok = query.prepare(sql) && [&] {
        for (const QVariant& value : values)
            query.addBindValue(value);
        return query.exec();
    }();
    if (!ok)
        qWarning("%s -- %s", qPrintable(query.lastError().text()), qPrintable(sql));
    return ok;
}

// Runs a statement expected to fail and returns the database's message (empty when it succeeded).
inline QString failure(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        return query.lastError().databaseText();
    for (const QVariant& value : values)
        query.addBindValue(value);
    // The SQLite driver steps to the first row inside exec, so an error raised there shows here.
    if (query.exec())
        return {};
    return query.lastError().databaseText();
}

} // namespace kalvo::db::test
