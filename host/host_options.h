#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// What the host was asked to do, from its command line.
struct HostOptions {
    QString databaseFolder;   // embedded database; created with demo data when missing
    QString postgresConninfo; // PostgreSQL server instead; schema and demo data created when empty
    QString language = QStringLiteral("1");
    QString company = QStringLiteral("1");
    QString user = QStringLiteral("KALVO");
    QString pluginPath;
    QString screenshotFile;   // grab the first library window to this PNG, then close it
    bool modeless = false;
};

// Returns the options, or nothing after printing the reason (help, bad option) to `error`.
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString* error);
