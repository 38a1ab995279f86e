#pragma once
// The ordered steps that bring a database of an older schema version up to this program's, on
// both backends. Each backend runs them in one transaction of its own (all or nothing) and marks
// the new version inside it: the embedded files in their user_version, the server in the table
// kalvo.versao_esquema. A step keeps every row: rows that a key the step adds would refuse are
// moved, unchanged, into a table beside theirs (see setAsideRowsRefusedByKeys), never deleted.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kalvo::db::detail {

// The schema version this program creates and expects, on both backends.
int schemaVersion();

// A script of a step as one backend runs it: a resource (e.g. "sqlite/upgrade_4.sql"), written
// either with every name already qualified by its schema, or, when `schema` is set, unqualified,
// as the creation scripts of that schema's file are (the runner qualifies what it creates).
struct StepScript {
    QString resource;
    QString schema;
};

struct UpgradeStep {
    int version = 0;                 // the version the step leads to (from version - 1)
    QString description;             // what it changes, in the words of the announcement
    bool setsAsideRows = false;      // runs setAsideRowsRefusedByKeys before its scripts
    std::vector<StepScript> sqlite;
    std::vector<StepScript> postgres;
};

// The oldest version a step starts from; older databases are refused.
int oldestUpgradableVersion();

// The steps from `from` up to `to`, in order. Throws std::runtime_error (in Portuguese) when
// `from` is older than oldestUpgradableVersion().
std::vector<UpgradeStep> stepsBetween(int from, int to);

// What an upgrade is about to do, for the person who started the program.
QString upgradeAnnouncement(const QString& where, int from, int to, const std::vector<UpgradeStep>& steps);

// The statements of the database being upgraded, inside its transaction.
struct UpgradeSql {
    std::function<void(const QString& sql)> execute;   // throws on failure
    std::function<qint64(const QString& sql)> count;   // first column of the first row
};

// Version 4 adds unique keys (a pair, an origin's abbreviation, a destination's country) and
// foreign keys towards DESTINO_ABATE that older databases never had. Rows that would break them
// (a later copy of a pair, abbreviation or country link; a child row whose destination or origin
// is gone) are moved into kalvo_pec.RETIDO_<table>, with the table's columns and the reason
// (MOTIVO_RETENCAO: 'REPETIDO' or 'SEM_DESTINO'); of repeated rows the one with the lowest key
// stays. Such a table is created only when it receives rows. Answers one line per table touched.
QStringList setAsideRowsRefusedByKeys(const UpgradeSql& sql);

// Prefixes the names that CREATE TABLE / INDEX / VIEW / TRIGGER define in `script` with `schema`,
// so that a creation script of one file runs on a connection with every schema attached.
QString qualifyDefinitions(const QString& script, const QString& schema);

} // namespace kalvo::db::detail
