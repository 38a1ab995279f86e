// Reading the destination list through a dataset on the PostgreSQL server against libpq running
// the same statement in the same process, on 1,000, 10,000, 100,000 and 1,000,000 rows with every
// one of the table's 60 columns filled. Both sides do the same work for every value: convert it by
// its type and keep it, packed into rows of the same form. Each measure is the best of several
// runs, the two sides taking turns.
//   full read:   open, read every row, close
//   first rows:  open until the first batch (the dataset's fetch size) is in memory: the dataset's
//                open, against a libpq cursor's BEGIN, DECLARE and first FETCH
//   close:       closing that half-read result: the dataset's close (its server cursor, and the
//                rest of the result if the server is still computing it), against the libpq
//                cursor's CLOSE and COMMIT
// Usage: KALVO_BENCH_POSTGRES="host=... user=... dbname=postgres" bench_server_read [rows...]
// (either form of connection string, or KALVO_TEST_POSTGRES; the login must be allowed to create
// databases; a scratch database is created and dropped, also when the run fails).
#include "data/connection.h"
#include "data/sql_dataset.h"
#include "data/sql_parameters.h"
#include "data/packed_row.h"
#include "db/conninfo.h"
#include "db/postgres_database.h"
#include "destino_abate/destino_abate_sql.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <charconv>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace kalvo;

namespace {

// KALVO_BENCH_REPEATS: runs per measure (default 5).
const int kRepeats = qEnvironmentVariableIntValue("KALVO_BENCH_REPEATS") > 0 ? qEnvironmentVariableIntValue("KALVO_BENCH_REPEATS") : 5;

QString withDatabase(const QString& conninfo, const QString& database)
{
    return db::conninfoWith(conninfo, QStringLiteral("dbname"), database);
}

void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw std::runtime_error(qPrintable(sql.left(80) + QStringLiteral(": ") + q.lastError().text()));
}

// A database of the run's own, dropped however the run ends.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString& admin)
        : name_(QStringLiteral("kalvo_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
        db::applyConninfo(db, admin);
        if (!db.open()) throw std::runtime_error(qPrintable(db.lastError().text()));
        exec(db, QStringLiteral("CREATE DATABASE %1").arg(name_));
    }
    ~ScratchDatabase()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("admin"));
            QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;
    const QString& name() const { return name_; }

private:
    QString name_;
};

using RawConnection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

void rawCommand(PGconn* conn, const char* sql)
{
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(conn, sql), PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(conn));
}

// The same text the dataset sends: both parameters are numbers, so both state their type.
QByteArray libpqText(const QString& sql)
{
    const data::ParsedSql parsed = data::parseParameters(sql);
    QString text = parsed.positional;
    for (qsizetype i = parsed.at.size() - 1; i >= 0; --i)
        text.replace(parsed.at.at(i), 1, QStringLiteral("CAST($%1 AS numeric)").arg(i + 1));
    return text.toUtf8();
}

// Type OIDs of numbers, as the server reports them.
bool isNumber(Oid type)
{
    return type == 20 || type == 21 || type == 23 || type == 700 || type == 701 || type == 1700;
}

// One row into the packed form: numbers converted, everything else kept as its text.
void packRow(const PGresult* r, int row, data::PackedRowBuilder& builder)
{
    const int cols = PQnfields(r);
    builder.begin(cols);
    for (int c = 0; c < cols; ++c) {
        if (PQgetisnull(r, row, c)) { builder.addNull(); continue; }
        const char* text = PQgetvalue(r, row, c);
        const int length = PQgetlength(r, row, c);
        if (isNumber(PQftype(r, c))) {
            double v = 0;
            std::from_chars(text, text + length, v);
            builder.addFloat(v);
        } else {
            builder.addText(text, length);
        }
    }
}

// Reads every row of the statement into an arena; returns the rows read.
long long rawRead(PGconn* conn, const QByteArray& sql)
{
    const char* values[] = {"1", "2"};
    data::RowArena arena;
    data::PackedRowBuilder builder;
    std::vector<data::PackedRow> rows;
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexecParams(conn, sql.constData(), 2, nullptr, values, nullptr, nullptr, 0), PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(conn));
    const int n = PQntuples(r.get());
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        packRow(r.get(), i, builder);
        rows.push_back(builder.finish(arena));
    }
    return static_cast<long long>(rows.size());
}

// A libpq cursor over the statement, in a transaction of its own, with its first batch read.
class RawCursor {
public:
    RawCursor(PGconn* conn, const QByteArray& sql, int batch) : conn_(conn)
    {
        const char* values[] = {"1", "2"};
        rawCommand(conn_, "BEGIN");
        std::unique_ptr<PGresult, decltype(&PQclear)> declared(
            PQexecParams(conn_, ("DECLARE bench_cursor NO SCROLL CURSOR FOR " + sql).constData(), 2, nullptr, values,
                         nullptr, nullptr, 0), PQclear);
        if (PQresultStatus(declared.get()) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(conn_));
        std::unique_ptr<PGresult, decltype(&PQclear)> r(
            PQexec(conn_, ("FETCH FORWARD " + QByteArray::number(batch) + " FROM bench_cursor").constData()), PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(conn_));
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            packRow(r.get(), i, builder_);
            rows_.push_back(builder_.finish(arena_));
        }
    }
    long long rows() const { return static_cast<long long>(rows_.size()); }
    void close()
    {
        rawCommand(conn_, "CLOSE bench_cursor");
        rawCommand(conn_, "COMMIT");
    }

private:
    PGconn* conn_;
    data::RowArena arena_;
    data::PackedRowBuilder builder_;
    std::vector<data::PackedRow> rows_;
};

// Every column of the table filled, each by its type (numbers, text up to its length, dates).
QString fillingSelect(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT column_name, data_type, character_maximum_length FROM information_schema.columns"
                          " WHERE table_schema = 'kalvo_pec' AND table_name = 'destino_abate' ORDER BY ordinal_position"));
    QStringList columns, values;
    while (q.next()) {
        const QString name = q.value(0).toString(), type = q.value(1).toString();
        QString value;
        if (name == QLatin1String("id_destino_abate")) value = QStringLiteral("g");
        else if (name == QLatin1String("tipo_destino")) value = QStringLiteral("CASE WHEN g % 5 = 4 THEN 'P' ELSE 'D' END");
        else if (name == QLatin1String("ativo")) value = QStringLiteral("CASE WHEN g % 10 = 9 THEN 0 ELSE 1 END");
        else if (name == QLatin1String("prioridade")) value = QStringLiteral("g % 97");
        // Two active rows never share a classification.
        else if (name == QLatin1String("classificacao_rastreabilidade")) value = QStringLiteral("'C' || g");
        else if (name == QLatin1String("tempo_parada_lote")) value = QStringLiteral("(g % 48) / 24.0");
        else if (type == QLatin1String("numeric")) value = QStringLiteral("(g * 7 + %1) % 1000 / 10.0").arg(columns.size());
        else if (type == QLatin1String("integer") || type == QLatin1String("bigint") || type == QLatin1String("smallint"))
            value = QStringLiteral("g % 1000");
        else if (type.startsWith(QLatin1String("timestamp")))
            value = QStringLiteral("timestamp '2026-01-01' + g * interval '1 minute'");
        else
            value = QStringLiteral("left('%1 ' || g, %2)").arg(name).arg(q.value(2).toInt() > 0 ? q.value(2).toInt() : 200);
        columns << name;
        values << value;
    }
    return QStringLiteral("INSERT INTO kalvo_pec.destino_abate (%1) SELECT %2 FROM generate_series(%3, %4) g")
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

struct Figures {
    double first = 1e300, close = 1e300;
};

int run(const QString& admin, const std::vector<int>& sizes)
{
    const ScratchDatabase scratch(admin);
    std::printf("%-8s %-12s %10s %10s %7s\n", "rows", "measure", "dataset ms", "libpq ms", "ratio");
    db::PostgresOptions options;
    options.conninfo = withDatabase(admin, scratch.name());
    options.withDemoData = false;
    struct Bench {
        QSqlDatabase db;
        ~Bench()
        {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        }
    } bench{db::openPostgres(options, QStringLiteral("bench"))};
    RawConnection raw(PQconnectdb(db::formatConninfo(*db::parseConninfo(options.conninfo)).toUtf8().constData()), PQfinish);
    if (PQstatus(raw.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(raw.get()));
    data::Connection connection;
    connection.attachBorrowed(bench.db);
    const QByteArray sql = libpqText(destino_abate::listSql().join(u'\n'));
    const QString fill = fillingSelect(bench.db);
    int inserted = 0;
    for (int rows : sizes) {
        if (rows > inserted) {
            // The change history would write a row per filled column of every row: a million rows
            // would make the fill, not the read, the run's length. The read never sees the history.
            exec(bench.db, QStringLiteral("ALTER TABLE kalvo_pec.destino_abate DISABLE TRIGGER trg_destino_abate_historico"));
            exec(bench.db, fill.arg(inserted + 1).arg(rows));
            exec(bench.db, QStringLiteral("ALTER TABLE kalvo_pec.destino_abate ENABLE TRIGGER trg_destino_abate_historico"));
        }
        inserted = std::max(inserted, rows);
        exec(bench.db, QStringLiteral("ANALYZE kalvo_pec.destino_abate"));

        data::SqlDataset dataset(&connection);
        dataset.setSql(destino_abate::listSql());
        dataset.param("ativo").setAsFloat(1);
        dataset.param("tipo").setAsFloat(2);
        long long sink = 0;
        double fullDataset = 1e300, fullRaw = 1e300;
        Figures ours, theirs;
        for (int i = 0; i < kRepeats; ++i) {
            QElapsedTimer t;
            t.start();
            dataset.open();
            dataset.fetchAll();
            sink += dataset.recordCount();
            dataset.close();
            fullDataset = std::min(fullDataset, t.nsecsElapsed() / 1e6);

            t.restart();
            sink += rawRead(raw.get(), sql);
            fullRaw = std::min(fullRaw, t.nsecsElapsed() / 1e6);

            t.restart();
            dataset.open();
            ours.first = std::min(ours.first, t.nsecsElapsed() / 1e6);
            sink += dataset.loadedCount();
            t.restart();
            dataset.close();
            ours.close = std::min(ours.close, t.nsecsElapsed() / 1e6);

            t.restart();
            RawCursor cursor(raw.get(), sql, dataset.fetchSize);
            theirs.first = std::min(theirs.first, t.nsecsElapsed() / 1e6);
            sink += cursor.rows();
            t.restart();
            cursor.close();
            theirs.close = std::min(theirs.close, t.nsecsElapsed() / 1e6);
        }
        std::printf("%-8d %-12s %10.1f %10.1f %7.2f\n", rows, "full read", fullDataset, fullRaw, fullDataset / fullRaw);
        std::printf("%-8d %-12s %10.2f %10.2f %7.2f\n", rows, "first rows", ours.first, theirs.first, ours.first / theirs.first);
        std::printf("%-8d %-12s %10.2f %10.2f %7.2f\n", rows, "close", ours.close, theirs.close, ours.close / theirs.close);
        std::fflush(stdout);
        std::fprintf(stderr, "(rows read %lld)\n", sink);
    }
    connection.detach();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString admin = qEnvironmentVariable("KALVO_BENCH_POSTGRES", qEnvironmentVariable("KALVO_TEST_POSTGRES"));
    if (admin.isEmpty()) {
        std::printf("No PostgreSQL server given (KALVO_BENCH_POSTGRES or KALVO_TEST_POSTGRES): skipped.\n");
        return 77;
    }
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty()) sizes = {1000, 10000, 100000, 1000000};
    try {
        return run(admin, sizes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
