// Reading the destination list through a dataset on the PostgreSQL server against libpq running
// the same statement in the same process, on 1,000, 10,000 and 100,000 rows with every one of the
// table's 60 columns filled. Both sides do the same work for every value: convert it by its type
// and keep it, packed into rows of the same form.
//   full read:   open, read every row, close
//   first rows:  open, read the first batch (the dataset's fetch size), close: the dataset closes
//                its server cursor, libpq cancels the rest of the statement (single-row mode)
// Usage: KALVO_BENCH_POSTGRES="host=... user=... dbname=postgres" bench_server_read [rows...]
// (either form of connection string; the login must be allowed to create databases; a scratch
// database is created and dropped).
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
#include <vector>

using namespace kalvo;

namespace {

constexpr int kRepeats = 5;

template <typename F>
double bestMs(F&& work)
{
    double best = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

QString withDatabase(const QString& conninfo, const QString& database)
{
    return db::conninfoWith(conninfo, QStringLiteral("dbname"), database);
}

void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql.left(80)), qPrintable(q.lastError().text()));
        std::exit(1);
    }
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

// Reads the statement's rows (all when limitRows < 0) into an arena; returns the rows read.
long long rawRead(PGconn* conn, const QByteArray& sql, long long limitRows)
{
    const char* values[] = {"1", "2"};
    data::RowArena arena;
    data::PackedRowBuilder builder;
    std::vector<data::PackedRow> rows;
    if (limitRows < 0) {
        std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexecParams(conn, sql.constData(), 2, nullptr, values, nullptr, nullptr, 0), PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) { std::fprintf(stderr, "%s\n", PQerrorMessage(conn)); std::exit(1); }
        const int n = PQntuples(r.get());
        rows.reserve(n);
        for (int i = 0; i < n; ++i) {
            packRow(r.get(), i, builder);
            rows.push_back(builder.finish(arena));
        }
        return static_cast<long long>(rows.size());
    }
    PQsendQueryParams(conn, sql.constData(), 2, nullptr, values, nullptr, nullptr, 0);
    PQsetSingleRowMode(conn);
    bool cancelled = false;
    while (PGresult* r = PQgetResult(conn)) {
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE && static_cast<long long>(rows.size()) < limitRows) {
            packRow(r, 0, builder);
            rows.push_back(builder.finish(arena));
        }
        if (!cancelled && static_cast<long long>(rows.size()) == limitRows) {
            PQrequestCancel(conn);   // the close: stop the rest, read what is already on its way
            cancelled = true;
        }
        PQclear(r);
    }
    return static_cast<long long>(rows.size());
}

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
        else if (name == QLatin1String("tempo_parada_lote")) value = QStringLiteral("(g % 48) / 24.0");
        else if (type == QLatin1String("numeric")) value = QStringLiteral("(g * 7 + %1) % 1000 / 10.0").arg(columns.size());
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString admin = qEnvironmentVariable("KALVO_BENCH_POSTGRES", qEnvironmentVariable("KALVO_TEST_POSTGRES"));
    if (admin.isEmpty()) {
        std::fprintf(stderr, "Give the server in KALVO_BENCH_POSTGRES (libpq connection string).\n");
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty()) sizes = {1000, 10000, 100000};

    const QString scratch = QStringLiteral("kalvo_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    QSqlDatabase adminDb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
    db::applyConninfo(adminDb, admin);
    if (!adminDb.open()) { std::fprintf(stderr, "%s\n", qPrintable(adminDb.lastError().text())); return 1; }
    exec(adminDb, QStringLiteral("CREATE DATABASE %1").arg(scratch));

    std::printf("%-8s %-12s %10s %10s %7s\n", "rows", "measure", "dataset ms", "libpq ms", "ratio");
    {
        db::PostgresOptions options;
        options.conninfo = withDatabase(admin, scratch);
        options.withDemoData = false;
        QSqlDatabase db = db::openPostgres(options, QStringLiteral("bench"));
        PGconn* raw = PQconnectdb(db::formatConninfo(*db::parseConninfo(options.conninfo)).toUtf8().constData());
        if (PQstatus(raw) != CONNECTION_OK) { std::fprintf(stderr, "%s\n", PQerrorMessage(raw)); return 1; }
        data::Connection connection;
        connection.attachBorrowed(db);
        const QByteArray sql = libpqText(destino_abate::listSql().join(u'\n'));
        const QString fill = fillingSelect(db);
        int inserted = 0;
        for (int rows : sizes) {
            exec(db, fill.arg(inserted + 1).arg(rows));
            inserted = rows;
            exec(db, QStringLiteral("ANALYZE kalvo_pec.destino_abate"));

            data::SqlDataset dataset(&connection);
            dataset.setSql(destino_abate::listSql());
            dataset.param("ativo").setAsFloat(1);
            dataset.param("tipo").setAsFloat(2);
            long long sink = 0;
            const double fullDataset = bestMs([&] {
                dataset.open();
                dataset.fetchAll();
                sink += dataset.recordCount();
                dataset.close();
            });
            const double fullRaw = bestMs([&] { sink += rawRead(raw, sql, -1); });
            const double firstDataset = bestMs([&] {
                dataset.open();
                sink += dataset.loadedCount();
                dataset.close();
            });
            const double firstRaw = bestMs([&] { sink += rawRead(raw, sql, dataset.fetchSize); });
            std::printf("%-8d %-12s %10.1f %10.1f %7.2f\n", rows, "full read", fullDataset, fullRaw, fullDataset / fullRaw);
            std::printf("%-8d %-12s %10.2f %10.2f %7.2f\n", rows, "first rows", firstDataset, firstRaw, firstDataset / firstRaw);
            std::fprintf(stderr, "(rows read %lld)\n", sink);
        }
        PQfinish(raw);
        connection.detach();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    exec(adminDb, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(scratch));
    return 0;
}
