// Reading the destination list through a dataset against the sqlite3 C interface running the
// same statement in the same process, on 10,000 and 100,000 rows.
//   full read:   open the dataset and read every row into it / step through every row reading
//                every column
//   first rows:  open, with the first batch of rows in memory (the dataset's lazy reading)
//   decode all:  full read plus converting every value to its field kind (what painting every
//                cell of every row would cost); shown for information
// Usage: bench_dataset_read [rows...]   (default 10000 100000)
#include "data/connection.h"
#include "data/sql_dataset.h"
#include "data/sql_parameters.h"
#include "db/embedded_database.h"
#include "destino_abate/destino_abate_sql.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace kalvo;

namespace {

constexpr int kRepeats = 5;

db::EmbeddedOptions benchOptions(const QString& folder)
{
    db::EmbeddedOptions options;
    options.folder = folder;
    options.withDemoData = false;
    return options;
}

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

// The raw engine doing the same work: prepare, bind, step, read every column by its type.
long long rawRead(sqlite3* db, const QString& sql, long long limitRows)
{
    const data::ParsedSql parsed = data::parseParameters(sql);
    const QByteArray text = parsed.positional.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_bind_double(stmt, 1, 1.0);   // :ativo
    sqlite3_bind_double(stmt, 2, 2.0);   // :tipo
    long long checksum = 0, rows = 0;
    const int n = sqlite3_column_count(stmt);
    while (rows < limitRows && sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: checksum += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: checksum += static_cast<long long>(sqlite3_column_double(stmt, c)); break;
            case SQLITE_NULL: break;
            default: checksum += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) ? 1 : 0); break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return checksum + rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty()) sizes = {10000, 100000};

    std::printf("%-8s %-12s %10s %10s %7s\n", "rows", "measure", "dataset ms", "sqlite3 ms", "ratio");
    for (int rows : sizes) {
        QTemporaryDir dir;
        const QString name = QStringLiteral("bench%1").arg(rows);
        {
            QSqlDatabase db = db::openEmbedded(benchOptions(dir.path()), name);
            db::insertSyntheticDestinations(db, rows);
            data::Connection connection;
            connection.attachBorrowed(db);
            sqlite3* raw = connection.sqliteHandle();
            const QString sql = destino_abate::listSql().join(u'\n');

            data::SqlDataset dataset(&connection);
            dataset.setSql(destino_abate::listSql());
            dataset.param("ativo").setAsFloat(1);
            dataset.param("tipo").setAsFloat(2);

            long long sink = 0;
            int loaded = 0;
            const double fullDataset = bestMs([&] {
                dataset.close();
                dataset.open();
                loaded = dataset.recordCount();
            });
            const double fullRaw = bestMs([&] { sink += rawRead(raw, sql, rows); });
            const double firstDataset = bestMs([&] {
                dataset.close();
                dataset.open();
            });
            const double firstRaw = bestMs([&] { sink += rawRead(raw, sql, dataset.fetchSize); });
            const double decodeDataset = bestMs([&] {
                dataset.close();
                dataset.open();
                const int n = dataset.recordCount();
                for (int r = 0; r < n; ++r)
                    for (int c = 0; c < dataset.fieldCount(); ++c) sink += dataset.valueAt(r, c).isNull() ? 0 : 1;
            });
            dataset.close();
            data::Query count(connection, QStringLiteral("SELECT COUNT(*) AS N FROM kalvo_pec.destino_abate WHERE ativo = 1"));
            count.open();
            if (loaded != count.fieldByName(QStringLiteral("N")).asInteger()) {
                std::fprintf(stderr, "the dataset read %d rows, the table has %lld active\n", loaded,
                             count.fieldByName(QStringLiteral("N")).asInteger());
                return 1;
            }
            count.close();
            std::printf("%-8d %-12s %10.1f %10.1f %7.2f\n", rows, "full read", fullDataset, fullRaw, fullDataset / fullRaw);
            std::printf("%-8d %-12s %10.2f %10.2f %7.2f\n", rows, "first rows", firstDataset, firstRaw, firstDataset / firstRaw);
            std::printf("%-8d %-12s %10.1f %10.1f %7.2f\n", rows, "decode all", decodeDataset, fullRaw, decodeDataset / fullRaw);
            std::fprintf(stderr, "(checksum %lld)\n", sink);
        }
        QSqlDatabase::removeDatabase(name);
    }
    return 0;
}
