// Reading the destination list through a dataset on the PostgreSQL server against libpq running
// the same statement in the same process, on 10,000 and 100,000 rows.
//   full read:   open the dataset and read every row into it / PQexecParams and read every value
//   first rows:  open, with the first batch of rows in memory / libpq's first rows of the same
//                statement in single-row mode
// Usage: KALVO_BENCH_POSTGRES="host=... user=... dbname=postgres" bench_server_read [rows...]
// (the login must be allowed to create databases; a scratch database is created and dropped).
#include "data/connection.h"
#include "data/sql_dataset.h"
#include "data/sql_parameters.h"
#include "db/postgres_database.h"
#include "destino_abate/destino_abate_sql.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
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
    QString c = conninfo;
    c.remove(QRegularExpression(QStringLiteral(R"re(\bdbname\s*=\s*\S+)re")));
    return c.simplified() + QStringLiteral(" dbname=") + database;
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

long long rawRead(PGconn* conn, const QByteArray& sql, long long limitRows)
{
    const char* values[] = {"1", "2"};
    long long checksum = 0;
    if (limitRows < 0) {
        std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexecParams(conn, sql.constData(), 2, nullptr, values, nullptr, nullptr, 0), PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) { std::fprintf(stderr, "%s\n", PQerrorMessage(conn)); std::exit(1); }
        const int rows = PQntuples(r.get()), cols = PQnfields(r.get());
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c) checksum += PQgetisnull(r.get(), i, c) ? 0 : PQgetlength(r.get(), i, c);
        return checksum;
    }
    PQsendQueryParams(conn, sql.constData(), 2, nullptr, values, nullptr, nullptr, 0);
    PQsetSingleRowMode(conn);
    long long rows = 0;
    while (PGresult* r = PQgetResult(conn)) {
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE && rows < limitRows) {
            ++rows;
            for (int c = 0; c < PQnfields(r); ++c) checksum += PQgetlength(r, 0, c);
            if (rows == limitRows) PQrequestCancel(conn);
        }
        PQclear(r);
    }
    return checksum;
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
    if (sizes.empty()) sizes = {10000, 100000};

    const QString scratch = QStringLiteral("kalvo_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    QSqlDatabase adminDb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
    adminDb.setConnectOptions(admin);
    if (!adminDb.open()) { std::fprintf(stderr, "%s\n", qPrintable(adminDb.lastError().text())); return 1; }
    exec(adminDb, QStringLiteral("CREATE DATABASE %1").arg(scratch));

    std::printf("%-8s %-12s %10s %10s %7s\n", "rows", "measure", "dataset ms", "libpq ms", "ratio");
    {
        db::PostgresOptions options;
        options.conninfo = withDatabase(admin, scratch);
        options.withDemoData = false;
        QSqlDatabase db = db::openPostgres(options, QStringLiteral("bench"));
        PGconn* raw = PQconnectdb(options.conninfo.toUtf8().constData());
        if (PQstatus(raw) != CONNECTION_OK) { std::fprintf(stderr, "%s\n", PQerrorMessage(raw)); return 1; }
        data::Connection connection;
        connection.attachBorrowed(db);
        const QByteArray sql = libpqText(destino_abate::listSql().join(u'\n'));
        int inserted = 0;
        for (int rows : sizes) {
            exec(db, QStringLiteral(
                "INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo, prioridade,"
                " tempo_parada_lote, classificacao_rastreabilidade, texto_adicional)"
                " SELECT g, 'S' || g, 'Destino sintético ' || g, CASE WHEN g % 5 = 4 THEN 'P' ELSE 'D' END,"
                " CASE WHEN g % 10 = 9 THEN 0 ELSE 1 END, g % 97, (g % 48) / 24.0, chr(65 + g % 26), 'Texto ' || g"
                " FROM generate_series(%1, %2) g").arg(inserted + 1).arg(rows));
            inserted = rows;
            exec(db, QStringLiteral("ANALYZE kalvo_pec.destino_abate"));

            data::SqlDataset dataset(&connection);
            dataset.setSql(destino_abate::listSql());
            dataset.param("ativo").setAsFloat(1);
            dataset.param("tipo").setAsFloat(2);
            long long sink = 0;
            const double fullDataset = bestMs([&] { dataset.close(); dataset.open(); sink += dataset.recordCount(); });
            const double fullRaw = bestMs([&] { sink += rawRead(raw, sql, -1); });
            // Closing a half-read result makes the driver read the rest: only the open is timed.
            double firstDataset = 1e300;
            for (int i = 0; i < kRepeats; ++i) {
                dataset.close();
                QElapsedTimer t;
                t.start();
                dataset.open();
                firstDataset = std::min(firstDataset, t.nsecsElapsed() / 1e6);
            }
            const double firstRaw = bestMs([&] { sink += rawRead(raw, sql, dataset.fetchSize); });
            dataset.close();
            std::printf("%-8d %-12s %10.1f %10.1f %7.2f\n", rows, "full read", fullDataset, fullRaw, fullDataset / fullRaw);
            std::printf("%-8d %-12s %10.2f %10.2f %7.2f\n", rows, "first rows", firstDataset, firstRaw, firstDataset / firstRaw);
            std::fprintf(stderr, "(checksum %lld)\n", sink);
        }
        PQfinish(raw);
        connection.detach();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    exec(adminDb, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(scratch));
    return 0;
}
