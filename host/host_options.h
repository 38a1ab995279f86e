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
    bool withDemoData = true; // a database created now gets the demo data (not with --no-demo)
    bool createSchema = false; // --create-schema: a server database of another application gets our schemas
    // --backup DIR: copy the embedded database into DIR and end; --restore DIR: copy the backup in
    // DIR into the --database folder and end. Absolute paths; at most one of them is set.
    QString backupFolder;
    QString restoreFolder;
};

// The command line read: either options to run with, or a text to print and leave (the help,
// or what is wrong, in the language --language names).
struct CommandLine {
    std::optional<HostOptions> options;
    QString text;
    bool help = false;        // text is the help or the version (print it and end with 0), not an error
};

CommandLine parseHostOptions(const QStringList& arguments);

// The embedded database of a command line without --database or --postgres: "Kalvo/demo-db" in
// the user's data folder ($XDG_DATA_HOME, else ~/.local/share), created with demo data when missing.
QString defaultDatabaseFolder();
