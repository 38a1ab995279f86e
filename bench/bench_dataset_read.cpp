// Reading the destination list through a dataset against the sqlite3 C interface running the
// same statement in the same process. Both sides do the same work in each measure:
//   full read:  open and read every row, every column (the dataset keeps them; the raw side
//               reads each value by its type)
//   visible:    full read plus the display text of the list's visible columns in every row, as
//               the grid paints them (the raw side formats the same values the same way)
//   first rows: open with the first batch (the dataset's lazy reading) / step that many rows
//   cold cache: full read after SQLite's page cache is emptied and the database files are
//               dropped from the operating system's cache
// Timings are the best of several runs, the two sides taking turns: wall-clock time, and the
// thread's CPU time, which other programs on a busy machine disturb less (it leaves out waiting
// for the disk, so the cold-cache figure that matters is the wall-clock one). Held memory is what the heap
// grew by while the dataset read every row (rows, record bookkeeping, fields), per row read;
// on disk is the table's pages per table row. One table row in ten is inactive and not read.
// Usage: bench_dataset_read [rows...]   (default 1000 10000 100000 1000000)
#include "data/connection.h"
#include "data/field.h"
#include "data/sql_dataset.h"
#include "data/sql_parameters.h"
#include "db/embedded_database.h"
#include "destino_abate/destino_abate_sql.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

using namespace kalvo;

namespace {

// The columns the list screen shows.
const char* const kVisible[] = {"SIGLA", "DESCRICAO", "DESCRICAO_TIPO", "PRIORIDADE", "CLASSIFICACAO_RASTREABILIDADE"};

struct VisibleColumn {
    int index;
    data::FieldKind kind;
};

db::EmbeddedOptions benchOptions(const QString& folder)
{
    db::EmbeddedOptions options;
    options.folder = folder;
    options.withDemoData = false;
    return options;
}

int repeatsFor(int rows) { return rows >= 1000000 ? 3 : rows >= 100000 ? 5 : rows >= 10000 ? 9 : 15; }

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Timing {
    double wall = 1e300;
    double cpu = 1e300;
    void keepBest(const std::function<void()>& work)
    {
        QElapsedTimer t;
        const double cpuStart = cpuMs();
        t.start();
        work();
        wall = std::min(wall, t.nsecsElapsed() / 1e6);
        cpu = std::min(cpu, cpuMs() - cpuStart);
    }
};

struct Pair {
    Timing dataset;
    Timing raw;
};

// Runs both sides in turns and keeps each side's best time.
Pair bestOf(int repeats, const std::function<void()>& prepare, const std::function<void()>& dataset,
            const std::function<void()>& raw)
{
    Pair best;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        best.dataset.keepBest(dataset);
        prepare();
        best.raw.keepBest(raw);
    }
    return best;
}

// The raw engine: prepare, bind, step, read every column by its type; the visible columns also
// become display texts.
long long rawRead(sqlite3* db, const QString& sql, long long limitRows, const std::vector<VisibleColumn>& visible)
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
    sqlite3_mutex* mutex = sqlite3_db_mutex(db);
    while (rows < limitRows && sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        // Values through the fastest path the C interface offers: the row read under the
        // connection's mutex, each column once as a sqlite3_value.
        sqlite3_mutex_enter(mutex);
        for (int c = 0; c < n; ++c) {
            sqlite3_value* v = sqlite3_column_value(stmt, c);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: checksum += sqlite3_value_int64(v); break;
            case SQLITE_FLOAT: checksum += static_cast<long long>(sqlite3_value_double(v)); break;
            case SQLITE_NULL: break;
            case SQLITE_BLOB: checksum += sqlite3_value_bytes(v) + (sqlite3_value_blob(v) ? 1 : 0); break;
            default: checksum += sqlite3_value_bytes(v) + (sqlite3_value_text(v) ? 1 : 0); break;
            }
        }
        for (const VisibleColumn& vc : visible) {
            sqlite3_value* v = sqlite3_column_value(stmt, vc.index);
            QVariant value;
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: value = QVariant(qint64(sqlite3_value_int64(v))); break;
            case SQLITE_FLOAT: value = QVariant(sqlite3_value_double(v)); break;
            case SQLITE_NULL: break;
            default:
                value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
                break;
            }
            checksum += data::formatValue(value, vc.kind, {}).size();
        }
        sqlite3_mutex_leave(mutex);
    }
    sqlite3_finalize(stmt);
    return checksum + rows;
}

// Empties SQLite's page cache and drops the database files from the operating system's cache.
void coolDown(sqlite3* db, const QString& folder)
{
    sqlite3_db_release_memory(db);
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        const int fd = ::open(QFile::encodeName(file.absoluteFilePath()).constData(), O_RDONLY);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

double scalar(data::Connection& connection, const QString& sql)
{
    data::Query q(connection, sql);
    q.open();
    return q.field(0).asFloat();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty()) sizes = {1000, 10000, 100000, 1000000};

    std::printf("%-9s %-9s %-11s %11s %11s %7s %11s %11s %7s\n", "table", "rows read", "measure", "dataset ms",
                "sqlite3 ms", "ratio", "dataset cpu", "sqlite3 cpu", "ratio");
    std::vector<QString> memoryLines;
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
            const int repeats = repeatsFor(rows);

            data::SqlDataset dataset(&connection);
            dataset.setSql(destino_abate::listSql());
            dataset.param("ativo").setAsFloat(1);
            dataset.param("tipo").setAsFloat(2);
            dataset.open();
            std::vector<VisibleColumn> visible;
            for (const char* column : kVisible) {
                const data::Field& f = dataset.fieldByName(QString::fromLatin1(column));
                visible.push_back({f.index(), f.kind()});
            }
            dataset.close();

            long long sink = 0;
            int loaded = 0;
            const auto nothing = [] {};
            const auto datasetFullRead = [&] {
                dataset.close();
                dataset.open();
                loaded = dataset.recordCount();
            };
            const auto rawFullRead = [&] { sink += rawRead(raw, sql, rows, {}); };

            const Pair full = bestOf(repeats, nothing, datasetFullRead, rawFullRead);
            // Held memory, measured on a run of its own while SQLite's page cache is warm and full,
            // by a dataset of its own: a dataset read before keeps its blocks for the next read.
            dataset.close();
            double heldPerRow = 0;
            {
                const size_t before = heapInUse();
                data::SqlDataset fresh(&connection);
                fresh.setSql(destino_abate::listSql());
                fresh.param("ativo").setAsFloat(1);
                fresh.param("tipo").setAsFloat(2);
                fresh.open();
                const int count = fresh.recordCount();   // reads every row
                heldPerRow = double(heapInUse() - before) / count;
            }
            const double activeRows = scalar(connection, QStringLiteral(
                "SELECT COUNT(*) FROM kalvo_pec.destino_abate WHERE ativo = 1"));
            const double diskPerRow = scalar(connection, QStringLiteral(
                "SELECT SUM(pgsize) FROM dbstat('kalvo_pec') WHERE lower(name) = 'destino_abate'")) / rows;
            const double recordPerRow = scalar(connection, QStringLiteral(
                "SELECT SUM(payload) FROM dbstat('kalvo_pec') WHERE lower(name) = 'destino_abate'")) / rows;
            const Pair shown = bestOf(
                repeats, nothing,
                [&] {
                    datasetFullRead();
                    for (int r = 0; r < loaded; ++r)
                        for (const VisibleColumn& v : visible)
                            sink += data::formatValue(dataset.valueAt(r, v.index), v.kind, {}).size();
                },
                [&] { sink += rawRead(raw, sql, rows, visible); });
            const Pair first = bestOf(
                repeats, nothing,
                [&] {
                    dataset.close();
                    dataset.open();
                },
                [&] { sink += rawRead(raw, sql, dataset.fetchSize, {}); });
            const Pair cold = bestOf(std::min(repeats, 5), [&] { coolDown(raw, dir.path()); }, datasetFullRead,
                                     rawFullRead);

            dataset.close();
            if (loaded != static_cast<int>(activeRows)) {
                std::fprintf(stderr, "the dataset read %d rows, the table has %.0f active\n", loaded, activeRows);
                return 1;
            }

            const auto line = [&](const char* measure, const Pair& p) {
                std::printf("%-9d %-9d %-11s %11.2f %11.2f %7.2f %11.2f %11.2f %7.2f\n", rows, loaded, measure,
                            p.dataset.wall, p.raw.wall, p.dataset.wall / p.raw.wall, p.dataset.cpu, p.raw.cpu,
                            p.dataset.cpu / p.raw.cpu);
            };
            line("full read", full);
            line("visible", shown);
            line("first rows", first);
            line("cold cache", cold);
            std::fflush(stdout);
            memoryLines.push_back(QString::asprintf("%-9d %-9d %13.0f %13.0f %13.0f %7.2f", rows, loaded, heldPerRow,
                                                    diskPerRow, recordPerRow, heldPerRow / diskPerRow));
            std::fprintf(stderr, "(checksum %lld)\n", sink);
        }
        QSqlDatabase::removeDatabase(name);
    }
    std::printf("\n%-9s %-9s %13s %13s %13s %7s\n", "table", "rows read", "held B/row", "disk B/row", "record B/row",
                "ratio");
    for (const QString& l : memoryLines) std::printf("%s\n", qPrintable(l));
    return 0;
}
