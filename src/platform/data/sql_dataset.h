#pragma once
// A dataset over one SQL statement on a Connection. The text is kept as lines (the filter and
// sort markers are whole lines), its :NAME parameters keep their kinds and values across text
// changes, rows are read lazily, and changes are written through update statements whose
// :COLUMN parameters take the record's new values and :OLD_COLUMN its values as read.
#include "dataset.h"
#include "param_list.h"
#include <QStringList>
#include <QTimer>
#include <exception>
#include <memory>

namespace kalvo::data {

class Connection;
class Cursor;

struct UpdateStatements {
    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
    // Reads one row again by its key (:OLD_<key> or :<key> take the values as read), returning
    // the dataset's own columns; used by refreshRecord.
    QStringList refreshSql;
    bool isEmpty() const { return modifySql.isEmpty() && insertSql.isEmpty() && deleteSql.isEmpty(); }
};

class SqlDataset : public Dataset {
    Q_OBJECT
public:
    explicit SqlDataset(Connection* connection, QObject* parent = nullptr);
    ~SqlDataset() override;

    Connection* connection() const { return connection_; }
    void setConnection(Connection* connection);

    // The statement, line by line. Changing it closes the dataset.
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines);
    void setSqlText(const QString& text) { setSql(text.split(u'\n')); }
    void addSqlLine(const QString& line);
    void clearSql() { setSql({}); }
    QString sqlText() const { return sql_.join(u'\n'); }

    ParamList& params() { return params_; }
    const ParamList& params() const { return params_; }
    Param& param(const QString& name) { return params_.byName(name); }

    UpdateStatements updateStatements;   // used when posting or applying
    int fetchSize = 256;                  // rows read at a time

    // Runs the statement as a command (no rows); the number of rows it changed.
    int execSql();
    int rowsAffected() const { return rowsAffected_; }

    // Closes and opens again, staying on the same row number where it still exists.
    void refresh();
    // Reads the current record again from the database (updateStatements.refreshSql); false when
    // the row is gone. The record must be in browse state without cached changes.
    bool refreshRecord();

    // A read that holds the database (see Cursor::holdsDatabase) is finished from the event loop
    // a slice at a time soon after it opens, so that other workstations' saves are held up for
    // the time it takes to read the rows, not for as long as the list stays open. A failure met
    // there is thrown by the next fetchMore(), as a read asked for then would have met it.
    bool canFetchMore() const override { return cursor_ || readFailure_; }
    void fetchMore() override;

    void forgetConnection();   // the connection is going away
    // The session the rows were read on was replaced by a new one: the rest of the result is read
    // from there, after the rows this list already holds.
    void readOnFromNewSession();

protected:
    void openData() override;
    void closeData() override;
    void writeRecord(const Record& record) override;
    void writeCache(const std::vector<const Record*>& records) override;

private:
    void finishReadSoon();
    void finishReadSlice();
    void readBatch(int& read);
    void writeOne(const Record& record);
    ParamList bindFor(const QString& text, const Record& record) const;
    Connection& requireConnection() const;

    Connection* connection_ = nullptr;
    QStringList sql_;
    ParamList params_;
    std::unique_ptr<Cursor> cursor_;
    qint64 fetched_ = 0;   // rows the statement gave so far
    PackedRowBuilder builder_;
    QTimer finishRead_{this};
    std::exception_ptr readFailure_;
    int rowsAffected_ = 0;
};

// The short-lived query: one statement, run and read within one scope.
class Query : public SqlDataset {
    Q_OBJECT
public:
    explicit Query(Connection& connection, const QString& sql = {})
        : SqlDataset(&connection) { if (!sql.isEmpty()) setSqlText(sql); }
};

} // namespace kalvo::data
