/*
 * Fills a dataset from a cursor in batches and writes changed records back through the statements
 * supplied for them. Opening reads the first batch; more come on request, or from a zero-delay
 * timer while the cursor holds the database. The cursor is released after a short batch, a read
 * failure or a close, and a null cursor means there is nothing more to read. Writing binds each
 * statement from the record's values and runs it inside a transaction scope.
 */
#include "sql_dataset.h"
#include "connection.h"
#include "cursor.h"
#include "errors.h"
#include "sql_parameters.h"
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <utility>

namespace kalvo::data {

SqlDataset::SqlDataset(Connection* connection, QObject* parent) : Dataset(parent)
{
    finishRead_.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, so waiting events get a turn
    // between slices.
    finishRead_.setInterval(0);
    connect(&finishRead_, &QTimer::timeout, this, &SqlDataset::finishReadSlice);
    setConnection(connection);
}

SqlDataset::~SqlDataset()
{
    // Released explicitly, because as a member it would otherwise be destroyed only after the
    // dataset had left the connection.
    cursor_.reset();
    if (connection_) connection_->unregisterDataset(this);
}

void SqlDataset::setConnection(Connection* connection)
{
    if (connection == connection_) return;
    close();
    if (connection_) connection_->unregisterDataset(this);
    connection_ = connection;
    if (connection_) connection_->registerDataset(this);
}

// Drops the link without calling unregisterDataset; the null pointer also keeps the destructor
// from calling it.
void SqlDataset::forgetConnection()
{
    cursor_.reset();
    connection_ = nullptr;
}

Connection& SqlDataset::requireConnection() const
{
    if (!connection_) throw Error(QStringLiteral("Conjunto de dados sem conexão com o banco"));
    return *connection_;
}

void SqlDataset::setSql(const QStringList& lines)
{
    close();
    sql_ = lines;
    params_.reshape(distinctParameterNames(sqlText()));
}

void SqlDataset::addSqlLine(const QString& line)
{
    QStringList lines = sql_;
    lines << line;
    setSql(lines);
}

void SqlDataset::openData()
{
    Connection& c = requireConnection();
    fetched_ = 0;
    cursor_ = c.openCursor(sqlText(), &params_, fetchSize);
    clearFields();
    const Dialect& dialect = c.dialect();
    for (const ColumnInfo& col : cursor_->columns()) addField(dialect.reportedFieldName(col.name), col.kind, 0, col.name);
    fetchMore();
}

void SqlDataset::closeData()
{
    cursor_.reset();
    readFailure_ = nullptr;
    finishRead_.stop();
}

void SqlDataset::fetchMore()
{
    // A failure kept by a timer slice surfaces here, in the next call, and is cleared first so
    // that it is thrown once.
    if (readFailure_) std::rethrow_exception(std::exchange(readFailure_, nullptr));
    if (!cursor_) return;
    const int first = loadedCount();
    // Declared outside the try so that a retry continues the count: with a fetchSize of 100 and a
    // session lost after 30 rows, the second readBatch stops after 70 more.
    int read = 0;
    try {
        try {
            readBatch(read);
        } catch (const std::exception&) {
            // A session that died while the list waited is replaced, and the list reads on there.
            if (!connection_ || !connection_->recoverLostSession() || !cursor_) throw;
            readBatch(read);
        }
    } catch (...) {
        cursor_.reset();
        throw;
    }
    // A total that is an exact multiple shows its end one call later: after 200 rows in batches of
    // 100, the third call reads 0 and reports the empty range 200 to 199.
    if (read < fetchSize) cursor_.reset();   // the end: free the statement at once
    notifyRowsFetched(first, first + read - 1);
    finishReadSoon();
}

void SqlDataset::readBatch(int& read)
{
    while (read < fetchSize && cursor_->fetch(builder_)) {
        appendFetched(builder_);
        ++fetched_;
        ++read;
    }
}

// Passes fetched_ to the new cursor so that reading goes on after the rows already appended. If
// reopening throws, cursor_ stays null.
void SqlDataset::readOnFromNewSession()
{
    if (!cursor_ || !connection_) return;
    cursor_.reset();   // its server side ended with the old session
    cursor_ = connection_->openCursor(sqlText(), &params_, fetchSize, fetched_);
}

void SqlDataset::finishReadSoon()
{
    // Without an event loop (a worker thread of its own) the rows are read as they are asked for.
    if (cursor_ && cursor_->holdsDatabase() && !finishRead_.isActive() && thread()->eventDispatcher())
        finishRead_.start();
}

// The time is checked between batches, so a slice can overrun by the length of one batch.
void SqlDataset::finishReadSlice()
{
    // Slices of a few milliseconds keep the window answering while a long list is read.
    constexpr int kSliceMs = 8;
    QElapsedTimer slice;
    slice.start();
    try {
        while (cursor_ && slice.elapsed() < kSliceMs) fetchMore();
    } catch (...) {
        // Called from the timer, so no caller could catch this and it must not escape into the
        // event loop; it waits for the next fetchMore, and the timer is not started again.
        readFailure_ = std::current_exception();
        return;
    }
    finishReadSoon();
}

int SqlDataset::execSql()
{
    close();
    rowsAffected_ = requireConnection().execute(sqlText(), &params_);
    return rowsAffected_;
}

void SqlDataset::refresh()
{
    const int row = currentRow();
    close();
    open();
    // Row 0 or no row needs no move; the position is restored by number, not by key, so it may
    // land on a different record.
    if (row > 0) moveTo(row);
}

// Looks each name up in order: OLD_ plus a field name gives the stored value, a plain field name
// the record's current value, and anything else the dataset's own parameter. OLD_CODE therefore
// reads the stored CODE, but if there is no field CODE it is tried as a field named OLD_CODE. A
// name found nowhere throws.
ParamList SqlDataset::bindFor(const QString& text, const Record& record) const
{
    ParamList bound;
    for (const QString& name : distinctParameterNames(text)) {
        Param& p = bound.add(name);
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const Field* f = old ? findField(name.mid(4)) : nullptr;
        if (f) {
            p.setKind(f->kind());
            p.setValue(record.stored.isValid() ? record.stored.value(f->index(), f->kind()) : QVariant());
            continue;
        }
        f = findField(name);
        if (f) {
            p.setKind(f->kind());
            p.setValue(recordValue(record, f->index()));
            continue;
        }
        if (const Param* own = params_.find(name)) { p = *own; continue; }
        throw Error(QStringLiteral("Parâmetro '%1' do comando de atualização não corresponde a nenhum campo").arg(name));
    }
    return bound;
}

namespace {

// The table a modify or delete statement writes, for the conflict message.
QString writtenTable(const QString& statement)
{
    static const QRegularExpression table(QStringLiteral(R"re(^\s*(?:UPDATE|DELETE(?:\s*/\*.*?\*/)?\s+FROM)(?:\s*/\*.*?\*/)?\s+([\w.]+))re"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = table.match(statement);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

} // namespace

void SqlDataset::writeOne(const Record& record)
{
    const QStringList* lines = nullptr;
    switch (record.status) {
    case UpdateStatus::Modified: lines = &updateStatements.modifySql; break;
    case UpdateStatus::Inserted: lines = &updateStatements.insertSql; break;
    case UpdateStatus::Deleted: lines = &updateStatements.deleteSql; break;
    case UpdateStatus::Unmodified: return;
    }
    if (lines->isEmpty())
        throw Error(QStringLiteral("Não há comando de atualização para esta operação"));
    const QString text = lines->join(u'\n');
    const ParamList bound = bindFor(text, record);
    const int changed = requireConnection().execute(text, &bound);
    // The statements find their row by key and, where the row has a version, by the version read:
    // no row means another workstation changed or removed it meanwhile.
    if (changed == 0 && record.status != UpdateStatus::Inserted) throw ConflictError(writtenTable(text), text);
}

// Rereads the current row by its stored values and returns false, leaving the record as it was,
// when the query finds none. Columns are matched to fields by reported name, ignoring case.
bool SqlDataset::refreshRecord()
{
    if (updateStatements.refreshSql.isEmpty()) throw Error(QStringLiteral("Não há comando para reler o registro"));
    raiseIfInactive();
    if (isEditing() || currentRow() < 0) throw Error(QStringLiteral("Só um registro gravado pode ser relido"));
    Record probe;
    probe.stored = currentRecord()->stored;
    const QString text = updateStatements.refreshSql.join(u'\n');
    const ParamList bound = bindFor(text, probe);
    std::unique_ptr<Cursor> cursor = requireConnection().openCursor(text, &bound, 1);
    PackedRowBuilder row;
    if (!cursor->fetch(row)) return false;
    RowArena arena;
    const PackedRow read = row.finish(arena);
    QVariantList values;
    values.reserve(fieldCount());
    const QList<ColumnInfo>& columns = cursor->columns();
    for (int c = 0; c < fieldCount(); ++c) {
        const Field& f = field(c);
        // The fallback for a field that the refresh statement does not return: it keeps its
        // present stored value.
        QVariant v = storedValue(c);
        for (int i = 0; i < int(columns.size()); ++i)
            if (requireConnection().dialect().reportedFieldName(columns[i].name).compare(f.name(), Qt::CaseInsensitive) == 0) {
                v = read.value(i, f.kind());
                break;
            }
        values.append(v);
    }
    // The values are already copied into the list, so the statement can be freed before the record
    // is replaced.
    cursor.reset();
    replaceCurrentStoredValues(values);
    return true;
}

void SqlDataset::writeRecord(const Record& record)
{
    Connection& c = requireConnection();
    TransactionScope scope(c);
    writeOne(record);
    scope.commit();
}

// One scope covers the whole list: if the third of five records conflicts, the exception skips the
// commit for the first two as well.
void SqlDataset::writeCache(const std::vector<const Record*>& records)
{
    Connection& c = requireConnection();
    TransactionScope scope(c);
    for (const Record* r : records) writeOne(*r);
    scope.commit();
}

} // namespace kalvo::data
