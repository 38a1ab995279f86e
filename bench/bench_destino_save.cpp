// The destination registry's own paths through its real windows, against the same work done raw.
//   save:    saving a destination whose permitted-origins table holds 500 active origins through
//            the detail window's save (validation, the row's modify statement, the 500 pairs in
//            batches, one transaction), against the same statements run raw in one
//            transaction on the same connection: sqlite3 C interface on the embedded database,
//            libpq on the server. Measured twice: a first save (500 new pairs, their keys taken
//            from the sequence in one statement) and a later save (500 pairs updated by their
//            keys). Both sides keep the statements that write prepared from one save to the
//            next (the library's connection does so for every INSERT, UPDATE and DELETE it runs).
//   refresh: the list window's refresh at 1,000, 10,000 and 100,000 rows, up to the grid's
//            first page painted. It should not grow with the row count (on the server the list's
//            first rows come before the server has computed the rest of the list).
// Timings are the best of several runs, the two sides taking turns.
// Usage: QT_QPA_PLATFORM=offscreen bench_destino_save [rows...]   (default 1000 10000 100000)
// The server is measured too when KALVO_BENCH_POSTGRES (or KALVO_TEST_POSTGRES) gives one (an
// empty value leaves it out); with KALVO_TEST_BACKEND=postgres, the server alone.
// The server runs too when KALVO_BENCH_POSTGRES (or KALVO_TEST_POSTGRES) gives one (libpq
// connection string of a login that may create databases; a scratch database is made and dropped).
#include "data/connection.h"
#include "data/sql_dataset.h"
#include "data/sql_parameters.h"
#include "data_module.h"
#include "db/conninfo.h"
#include "db/embedded_database.h"
#include "db/postgres_database.h"
#include "destino_abate_sql.h"
#include "radio_group.h"
#include "shared_routines.h"
#include "tf_destino_abate.h"
#include "tf_destino_abate_detalhe.h"
#include "ui/data_grid.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>

using namespace kalvo;

namespace {

constexpr int kOrigens = 500;
// KALVO_BENCH_REPEATS: fewer runs (CTest's run only checks that it runs).
const int kRepeats = qEnvironmentVariableIntValue("KALVO_BENCH_REPEATS") > 0 ? qEnvironmentVariableIntValue("KALVO_BENCH_REPEATS") : 7;
// The destination saved and its origins, keys from the registry's sequence as the screens take them.
double gDestino = 0;
std::vector<double> gOrigens;

void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
}

double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// One statement of the raw side: its text with positional placeholders and the names to bind.
struct RawStatement {
    QByteArray text;
    QStringList names;
};

// The raw engine of a backend: one transaction, statements prepared once per transaction.
class Raw {
public:
    virtual ~Raw() = default;
    virtual void begin() = 0;
    virtual void commit() = 0;
    // Runs a statement with values by name; returns the rows changed, or the first column of
    // the first row read into `value` when given.
    virtual int run(const RawStatement& s, const QVariantMap& values, QVariant* value = nullptr) = 0;
    // Runs a query and keeps the first column of every row.
    virtual void runRows(const RawStatement& s, const QVariantMap& values, std::vector<double>& out) = 0;
};

// Parsed once per text, as the library's statement caches do: later saves only look it up.
const RawStatement& rawStatement(const QString& sql, bool dollar)
{
    static std::map<std::pair<QString, bool>, RawStatement> parsedTexts;
    auto it = parsedTexts.find({sql, dollar});
    if (it != parsedTexts.end()) return it->second;
    const data::ParsedSql parsed = data::parseParameters(sql);
    QString text = parsed.positional;
    if (dollar)
        for (qsizetype i = parsed.at.size() - 1; i >= 0; --i) text.replace(parsed.at.at(i), 1, QStringLiteral("$%1").arg(i + 1));
    return parsedTexts.emplace(std::pair{sql, dollar}, RawStatement{text.toUtf8(), parsed.names}).first->second;
}

class RawSqlite : public Raw {
public:
    explicit RawSqlite(sqlite3* db) : db_(db) {}
    ~RawSqlite() override { finalize(); }
    void begin() override { plain("BEGIN"); }
    void commit() override { plain("COMMIT"); }   // statements stay prepared, as the library's do
    int run(const RawStatement& s, const QVariantMap& values, QVariant* value) override
    {
        sqlite3_stmt*& stmt = prepared_[s.text];
        if (!stmt && sqlite3_prepare_v2(db_, s.text.constData(), -1, &stmt, nullptr) != SQLITE_OK) fail();
        sqlite3_reset(stmt);
        for (int i = 0; i < s.names.size(); ++i) {
            const QVariant v = values.value(s.names[i].toUpper());
            if (v.isNull()) {
                sqlite3_bind_null(stmt, i + 1);
            } else if (v.typeId() == QMetaType::QString) {
                const QByteArray u = v.toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_double(stmt, i + 1, v.toDouble());
            }
        }
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (value) *value = sqlite3_column_double(stmt, 0);
            return 0;
        }
        if (rc != SQLITE_DONE) fail();
        return sqlite3_changes(db_);
    }
    void runRows(const RawStatement& s, const QVariantMap& values, std::vector<double>& out) override
    {
        QVariant v;
        run(s, values, &v);
        sqlite3_stmt* stmt = prepared_[s.text];
        out.push_back(v.toDouble());
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) out.push_back(sqlite3_column_double(stmt, 0));
        if (rc != SQLITE_DONE) fail();
    }

private:
    void plain(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    }
    void finalize()
    {
        for (auto& [text, stmt] : prepared_) sqlite3_finalize(stmt);
        prepared_.clear();
    }
    [[noreturn]] void fail()
    {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db_));
        std::exit(1);
    }
    sqlite3* db_;
    std::map<QByteArray, sqlite3_stmt*> prepared_;
};

class RawLibpq : public Raw {
public:
    explicit RawLibpq(PGconn* conn) : conn_(conn) {}
    // Its statements stay prepared from one save to the next, as the library's do; only its own
    // are deallocated at the end (the library's connection keeps its own).
    ~RawLibpq() override
    {
        for (const auto& [text, name] : prepared_) PQclear(PQexec(conn_, QByteArray("DEALLOCATE " + name).constData()));
    }
    void begin() override { plain("BEGIN"); }
    void commit() override { plain("COMMIT"); }
    int run(const RawStatement& s, const QVariantMap& values, QVariant* value) override
    {
        auto it = prepared_.find(s.text);
        if (it == prepared_.end()) {
            const QByteArray name = "raw_s" + QByteArray::number(int(prepared_.size()));
            check(PQprepare(conn_, name.constData(), s.text.constData(), int(s.names.size()), nullptr));
            it = prepared_.emplace(s.text, name).first;
        }
        std::vector<QByteArray> texts(s.names.size());
        std::vector<const char*> params(s.names.size(), nullptr);
        for (int i = 0; i < s.names.size(); ++i) {
            const QVariant v = values.value(s.names[i].toUpper());
            if (v.isNull()) continue;
            texts[i] = v.toString().toUtf8();
            params[i] = texts[i].constData();
        }
        PGresult* r = PQexecPrepared(conn_, it->second.constData(), int(params.size()), params.data(), nullptr, nullptr, 0);
        const int changed = QByteArray(PQcmdTuples(r)).toInt();
        if (value && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) *value = QByteArray(PQgetvalue(r, 0, 0)).toDouble();
        check(r);
        return changed;
    }
    void runRows(const RawStatement& s, const QVariantMap& values, std::vector<double>& out) override
    {
        std::vector<QByteArray> texts(s.names.size());
        std::vector<const char*> params(s.names.size(), nullptr);
        for (int i = 0; i < s.names.size(); ++i) {
            const QVariant v = values.value(s.names[i].toUpper());
            texts[i] = v.toString().toUtf8();
            params[i] = texts[i].constData();
        }
        PGresult* r = PQexecParams(conn_, s.text.constData(), int(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
        for (int row = 0; row < PQntuples(r); ++row) out.push_back(QByteArray(PQgetvalue(r, row, 0)).toDouble());
        check(r);
    }

private:
    void plain(const char* sql) { check(PQexec(conn_, sql)); }
    void check(PGresult* r)
    {
        const ExecStatusType st = PQresultStatus(r);
        PQclear(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(conn_));
            std::exit(1);
        }
    }
    PGconn* conn_;
    std::map<QByteArray, QByteArray> prepared_;
};

// The data of the save: one destination and its active origins.
void fillSaveData(data::Connection& c)
{
    const QString sequence = QStringLiteral("kalvo_pec.sq_destino_abate");
    gDestino = plugin::ProximoSequencial(sequence);
    for (int i = 0; i < kOrigens; ++i) gOrigens.push_back(plugin::ProximoSequencial(sequence));
    data::ParamList d;
    d.add(QStringLiteral("ID"), data::FieldKind::Float).setAsFloat(gDestino);
    c.execute(QStringLiteral("INSERT INTO kalvo_pec.destino_abate (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
                             "ATIVO, FORMA_CLASSIFICACAO_CRONOLOGIA, MODELO_RASTREABILIDADE) "
                             "VALUES (:ID, 'DST', 'Destino', 'D', 1, 'G', 'S')"),
              &d);
    c.startTransaction();
    for (int i = 0; i < kOrigens; ++i) {
        data::ParamList p;
        p.add(QStringLiteral("ID"), data::FieldKind::Float).setAsFloat(gOrigens[i]);
        p.add(QStringLiteral("SIGLA"), data::FieldKind::Text).setAsString(QStringLiteral("P%1").arg(i));
        c.execute(QStringLiteral("INSERT INTO kalvo_pec.destino_abate (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
                                 "ATIVO, PRIORIDADE, CLASSIFICACAO_RASTREABILIDADE) "
                                 "VALUES (:ID, :SIGLA, :SIGLA, 'P', 1, :ID, :SIGLA)"),
                  &p);
    }
    c.commit();
}

// The destination's stored columns as the save binds them.
QVariantMap rowValues(data::Connection& c)
{
    data::Query q(c, QStringLiteral("SELECT * FROM kalvo_pec.destino_abate WHERE ID_DESTINO_ABATE = :ID"));
    q.param(QStringLiteral("ID")).setAsFloat(gDestino);
    q.open();
    QVariantMap values;
    for (const char* col : destino_abate::kColunas) values[QString::fromLatin1(col)] = q.fieldByName(QString::fromLatin1(col)).value();
    values[QStringLiteral("OLD_ID_DESTINO_ABATE")] = gDestino;
    // Written over the version read, as the window writes it.
    const qint64 version = q.fieldByName(QStringLiteral("VERSAO_REGISTRO")).asInteger();
    values[QStringLiteral("OLD_VERSAO_REGISTRO")] = version;
    values[QStringLiteral("VERSAO_REGISTRO")] = version + 1;
    return values;
}

// The raw side of one save: the same statements the save runs, in one transaction.
void rawSave(Raw& raw, bool dollar, const QVariantMap& row, const std::map<double, double>& keys,
             const std::map<double, qint64>& versions)
{
    constexpr int kLote = 25;
    raw.begin();
    raw.run(rawStatement(destino_abate::modifySql().join(u'\n'), dollar), row);
    std::vector<int> novos;
    for (int at = 0; at < kOrigens; at += kLote) {
        QVariantMap p;
        int n = 0;
        for (int i = at; i < std::min(kOrigens, at + kLote); ++i) {
            const auto key = keys.find(gOrigens[i]);
            if (key == keys.end()) {
                novos.push_back(i);
                continue;
            }
            p[QStringLiteral("K%1").arg(n)] = key->second;
            p[QStringLiteral("P%1").arg(n)] = i % 2;
            p[QStringLiteral("E%1").arg(n)] = 0;
            p[QStringLiteral("C%1").arg(n)] = QVariant();
            p[QStringLiteral("V%1").arg(n)] = versions.at(key->second);
            ++n;
        }
        if (n > 0) raw.run(rawStatement(destino_abate::procedenciasUpdateSql(n), dollar), p);
    }
    if (!novos.empty()) {
        std::vector<double> chaves;
        raw.runRows(rawStatement(destino_abate::proximosValoresSql(), dollar),
                    {{QStringLiteral("QUANTOS"), double(novos.size())},
                     {QStringLiteral("SEQUENCIA"), QStringLiteral("kalvo_pec.sq_destino_abate_procedencia")}},
                    chaves);
        for (std::size_t at = 0; at < novos.size(); at += kLote) {
            QVariantMap p;
            const int n = int(std::min(novos.size(), at + kLote) - at);
            for (int j = 0; j < n; ++j) {
                const int i = novos[at + j];
                p[QStringLiteral("I%1").arg(j)] = chaves[at + j];
                p[QStringLiteral("D%1").arg(j)] = gDestino;
                p[QStringLiteral("O%1").arg(j)] = gOrigens[i];
                p[QStringLiteral("P%1").arg(j)] = i % 2;
                p[QStringLiteral("E%1").arg(j)] = 0;
            }
            raw.run(rawStatement(destino_abate::procedenciasInsertSql(n), dollar), p);
        }
    }
    raw.commit();
}

std::map<double, double> storedKeys(data::Connection& c)
{
    std::map<double, double> keys;
    data::Query q(c, QStringLiteral("SELECT ID_DESTINO_PROCEDENCIA, ID_DESTINO_ABATE_PROCEDENCIA "
                                    "FROM kalvo_pec.destino_abate_procedencia"));
    q.open();
    for (; !q.eof(); q.next()) keys[q.field(0).asFloat()] = q.field(1).asFloat();
    return keys;
}

// The version of every stored pair, by its key.
std::map<double, qint64> storedVersions(data::Connection& c)
{
    std::map<double, qint64> versions;
    data::Query q(c, QStringLiteral("SELECT ID_DESTINO_ABATE_PROCEDENCIA, VERSAO_REGISTRO FROM kalvo_pec.destino_abate_procedencia"));
    q.open();
    for (; !q.eof(); q.next()) versions[q.field(0).asFloat()] = q.field(1).asInteger();
    return versions;
}

void benchSave(const char* backend, data::Connection& c, Raw& raw, bool dollar)
{
    fillSaveData(c);
    TF_DestinoAbate lista;
    lista.rdgSituacaoClick();
    if (!lista.MainTable.locate(QStringLiteral("ID_DESTINO_ABATE"), gDestino)) std::exit(1);
    TF_DestinoAbateDetalhe& detalhe = *F_DestinoAbateDetalhe;
    detalhe.MainTable = &lista.MainTable;
    int turn = 0;
    auto windowSave = [&] {
        lista.MainTable.edit();
        lista.MainTable.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Destino %1").arg(++turn));
        detalhe.Grava();
    };
    const QString dropPairs = QStringLiteral("DELETE FROM kalvo_pec.destino_abate_procedencia");
    for (bool later : {false, true}) {
        double best[2] = {1e300, 1e300};
        for (int r = 0; r < kRepeats; ++r) {
            if (!later) c.execute(dropPairs);
            // The record and the tab as the window loads them when it opens (the raw side wrote the
            // rows meanwhile), every pair changed (new pairs are all written anyway).
            lista.MainTable.refreshRecord();
            detalhe.CarregaProcedencias(gDestino);
            detalhe.MarcaProcedencias(QStringLiteral("I"));
            best[0] = std::min(best[0], elapsedMs(windowSave));
            if (!later) c.execute(dropPairs);
            const QVariantMap row = rowValues(c);
            const std::map<double, double> keys = storedKeys(c);
            const std::map<double, qint64> versions = storedVersions(c);
            best[1] = std::min(best[1], elapsedMs([&] { rawSave(raw, dollar, row, keys, versions); }));
        }
        std::printf("%-9s %-28s %10.2f %10.2f %7.2f\n", backend, later ? "save, 500 pairs updated" : "save, 500 pairs new",
                    best[0], best[1], best[0] / best[1]);
    }
}

void benchRefresh(const char* backend, const std::function<void(int)>& fillTo, const std::vector<int>& sizes)
{
    for (int rows : sizes) {
        fillTo(rows);
        TF_DestinoAbate lista;
        lista.resize(701, 531);
        lista.show();
        QApplication::processEvents();
        lista.grbTipo->setItemIndex(2);
        double best = 1e300;
        for (int r = 0; r < kRepeats; ++r) {
            best = std::min(best, elapsedMs([&] {
                lista.rdgSituacaoClick();
                lista.DBGrid1->viewport()->repaint();
            }));
        }
        std::printf("%-9s %-28s %10.2f %10s %7s   (rows loaded %d)\n", backend,
                    qPrintable(QStringLiteral("refresh, %1 rows").arg(rows)), best, "", "", lista.MainTable.loadedCount());
    }
}

void header()
{
    std::printf("%-9s %-28s %10s %10s %7s\n", "backend", "measure", "window ms", "raw ms", "ratio");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty()) sizes = {1000, 10000, 100000};
    // KALVO_TEST_BACKEND=postgres measures the server alone.
    const bool serverOnly = qgetenv("KALVO_TEST_BACKEND") == "postgres";
    const QString admin = qEnvironmentVariable("KALVO_BENCH_POSTGRES", qEnvironmentVariable("KALVO_TEST_POSTGRES"));
    if (serverOnly && admin.isEmpty()) {
        std::printf("No PostgreSQL server given (KALVO_BENCH_POSTGRES or KALVO_TEST_POSTGRES): skipped.\n");
        return 77;
    }
    header();

    if (!serverOnly) {
        QTemporaryDir dir;
        db::EmbeddedOptions options;
        options.folder = dir.filePath(QStringLiteral("db"));
        options.withDemoData = false;
        QSqlDatabase db = db::openEmbedded(options, QStringLiteral("bench-sqlite"));
        {
            plugin::TDataModule_Library module;
            module.Database1.attachBorrowed(db);
            RawSqlite raw(module.Database1.sqliteHandle());
            benchSave("embedded", module.Database1, raw, false);
            int filled = 0;
            benchRefresh("embedded", [&](int rows) {
                db::insertSyntheticDestinations(db, rows - filled);
                filled = rows;
            }, sizes);
            module.Database1.detach();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-sqlite"));

    if (admin.isEmpty()) {
        std::printf("(server: give KALVO_BENCH_POSTGRES to measure it too)\n");
        return 0;
    }
    const QString scratch = QStringLiteral("kalvo_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    {
        QSqlDatabase adminDb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
        db::applyConninfo(adminDb, admin);
        if (!adminDb.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(adminDb.lastError().text()));
            return 1;
        }
        exec(adminDb, QStringLiteral("CREATE DATABASE %1").arg(scratch));
        {
            db::PostgresOptions options;
            options.conninfo = db::conninfoWith(admin, QStringLiteral("dbname"), scratch);
            options.withDemoData = false;
            QSqlDatabase db = db::openPostgres(options, QStringLiteral("bench-pg"));
            {
                plugin::TDataModule_Library module;
                module.Database1.attachBorrowed(db);
                RawLibpq raw(module.Database1.postgresHandle());
                benchSave("server", module.Database1, raw, true);
                int filled = 0;
                benchRefresh("server", [&](int rows) {
                    exec(db, QStringLiteral("INSERT INTO kalvo_pec.destino_abate (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
                                            "TIPO_DESTINO, ATIVO, PRIORIDADE) SELECT g + 100000, 'S' || g, 'Destino ' || g, "
                                            "CASE WHEN g % 2 = 0 THEN 'D' ELSE 'P' END, CASE WHEN g % 10 = 0 THEN 0 ELSE 1 END, g "
                                            "FROM generate_series(%1, %2) g").arg(filled + 1).arg(rows));
                    exec(db, QStringLiteral("ANALYZE kalvo_pec.destino_abate"));
                    filled = rows;
                }, sizes);
                module.Database1.detach();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-pg"));
        exec(adminDb, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(scratch));
        adminDb.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    return 0;
}
