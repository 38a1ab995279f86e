// "Selecionar Todos" on the countries tab of the detail window, over 250 countries none of which
// the destination links yet: the click through the real window (the destination's save first,
// then for every country its link, each country committed on its own), against
// the same statements run raw with the same commits (one transaction per country) on the same
// connection: sqlite3 C interface on the embedded database, libpq on the server. The raw side
// keeps its writing statement prepared, as the library's connection does.
// Timings are the best of several runs, the two sides taking turns; the destination's save alone
// is printed too, as part of what the user waits.
// On the embedded database by default; with KALVO_TEST_BACKEND=postgres and KALVO_TEST_POSTGRES
// (a libpq connection string) on PostgreSQL.
// Usage: bench_paises [runs]   (default 7)
#include "data/data_source.h"
#include "data/sql_dataset.h"
#include "data/sql_parameters.h"
#include "destino_abate_detalhe_sql.h"
#include "destino_abate_sql.h"
#include "test_session.h"
#include "tf_destino_abate_detalhe.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace kalvo;

namespace {

// KALVO_BENCH_SMALL: 50 countries, only to see that it runs.
const int kPaises = qEnvironmentVariableIsSet("KALVO_BENCH_SMALL") ? 50 : 250;
constexpr double kPrimeiroPais = 50000;

[[noreturn]] void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::exit(1);
}

// Exactly kPaises countries.
void seed(test::EmbeddedSession& session)
{
    session.exec(QStringLiteral("DELETE FROM kalvo_pec.destino_abate_pais"));
    session.exec(QStringLiteral("DELETE FROM kalvo_fis.pais"));
    session.connection().startTransaction();
    for (int i = 0; i < kPaises; ++i)
        session.exec(QStringLiteral("INSERT INTO kalvo_fis.pais (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (:p1, :p2, :p3)"),
                     {kPrimeiroPais + i, 1000 + i, QStringLiteral("Pais %1").arg(i, 3, 10, QLatin1Char('0'))});
    session.connection().commit();
}

// The same statements with positional placeholders ($n on the server).
QByteArray positional(const QString& sql, bool dollar, QStringList* names = nullptr)
{
    const data::ParsedSql parsed = data::parseParameters(sql);
    QString text = parsed.positional;
    if (dollar)
        for (qsizetype i = parsed.at.size() - 1; i >= 0; --i) text.replace(parsed.at.at(i), 1, QStringLiteral("$%1").arg(i + 1));
    if (names) *names = parsed.names;
    return text.toUtf8();
}

bool isCode(const QString& name) { return name.compare(u"CODIGO_PAIS", Qt::CaseInsensitive) == 0; }

// One country as the window writes it: its link, in a transaction of its own.
class Raw {
public:
    virtual ~Raw() = default;
    virtual void linkCountry(double codigo, double destino) = 0;
};

class RawSqlite : public Raw {
public:
    explicit RawSqlite(sqlite3* db) : db_(db)
    {
        prepare(destino_abate::inserePaisSql(), &insert_, &insertNames_);
    }
    ~RawSqlite() override { sqlite3_finalize(insert_); }
    void linkCountry(double codigo, double destino) override
    {
        plain("BEGIN");
        sqlite3_reset(insert_);
        for (int i = 0; i < insertNames_.size(); ++i)
            sqlite3_bind_double(insert_, i + 1, isCode(insertNames_[i]) ? codigo : destino);
        if (sqlite3_step(insert_) != SQLITE_DONE || sqlite3_changes(db_) != 1)
            fail("sqlite3", QString::fromUtf8(sqlite3_errmsg(db_)));
        plain("COMMIT");
    }

private:
    void prepare(const QString& sql, sqlite3_stmt** stmt, QStringList* names = nullptr)
    {
        if (sqlite3_prepare_v2(db_, positional(sql, false, names).constData(), -1, stmt, nullptr) != SQLITE_OK)
            fail("sqlite3", QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    void plain(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail("sqlite3", QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    sqlite3* db_;
    sqlite3_stmt* insert_ = nullptr;
    QStringList insertNames_;
};

class RawLibpq : public Raw {
public:
    explicit RawLibpq(PGconn* conn) : conn_(conn)
    {
        // Kept prepared, as the library keeps its writing statements.
        check(PQprepare(conn_, "bench_paises_insert", positional(destino_abate::inserePaisSql(), true, &insertNames_).constData(),
                        int(insertNames_.size()), nullptr));
    }
    ~RawLibpq() override { PQclear(PQexec(conn_, "DEALLOCATE bench_paises_insert")); }
    void linkCountry(double codigo, double destino) override
    {
        check(PQexec(conn_, "BEGIN"));
        const QByteArray code = QByteArray::number(codigo, 'f', 0);
        const QByteArray dest = QByteArray::number(destino, 'f', 0);
        std::vector<const char*> values;
        for (const QString& name : insertNames_)
            values.push_back(isCode(name) ? code.constData() : dest.constData());
        check(PQexecPrepared(conn_, "bench_paises_insert", int(values.size()), values.data(), nullptr, nullptr, 0));
        check(PQexec(conn_, "COMMIT"));
    }

private:
    void check(PGresult* r)
    {
        const ExecStatusType st = PQresultStatus(r);
        PQclear(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) fail("libpq", QString::fromUtf8(PQerrorMessage(conn_)));
    }
    PGconn* conn_;
    QStringList insertNames_;
};

double number(data::Connection& c, const QString& sql)
{
    data::Query q(c, sql);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asFloat();
}

double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    ui::MessageScript noBoxes;   // no message box may stop the measure

    test::EmbeddedSession session;
    seed(session);
    data::Connection& connection = session.connection();
    const double destino = number(connection, QStringLiteral("SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate "
                                                             "WHERE tipo_destino = 'D' AND ativo = 1"));
    data::SqlDataset mainTable(&connection);
    mainTable.setSql(destino_abate::listSql());
    mainTable.param(QStringLiteral("ativo")).setAsFloat(1);
    mainTable.param(QStringLiteral("tipo")).setAsFloat(0);
    mainTable.setCachedUpdates(true);
    mainTable.setObjectName(QStringLiteral("MainTable"));
    mainTable.open();
    data::DataSource source(&mainTable);
    TF_DestinoAbateDetalhe detail(&source);
    std::unique_ptr<Raw> raw;
    if (session.isServer()) raw = std::make_unique<RawLibpq>(connection.postgresHandle());
    else raw = std::make_unique<RawSqlite>(connection.sqliteHandle());
    const QString unlinkAll = QStringLiteral("DELETE FROM kalvo_pec.destino_abate_pais");

    double window = 1e300, rawMs = 1e300, save = 1e300;
    int linked = 0;
    for (int run = 0; run < runs; ++run) {
        session.exec(unlinkAll);
        mainTable.locate(QStringLiteral("ID_DESTINO_ABATE"), destino);
        QTimer::singleShot(0, &detail, [&] {
            detail.PageControl1->setCurrentWidget(detail.TabPaises);
            (void)detail.grab();   // the grid painted as the user sees it before the click
            window = std::min(window, elapsedMs([&] {
                detail.btnSelecionarTodosPaises->click();
                (void)detail.grab();   // and after it
            }));
            linked = int(number(connection, QStringLiteral("SELECT COUNT(*) FROM kalvo_pec.destino_abate_pais")));
            save = std::min(save, elapsedMs([&] {
                detail.Grava();
                detail.MainTable->edit();
            }));
            detail.B_Sair->click();
        });
        detail.AlteraRegistro(mainTable);
        session.exec(unlinkAll);
        rawMs = std::min(rawMs, elapsedMs([&] {
            for (int i = 0; i < kPaises; ++i) raw->linkCountry(1000 + i, destino);
        }));
    }
    if (linked != kPaises) fail("bench_paises", QStringLiteral("the window linked %1 countries of %2").arg(linked).arg(kPaises));
    std::printf("\"Selecionar Todos\" over %d countries, %s, best of %d runs\n", kPaises,
                session.isServer() ? "PostgreSQL" : "embedded database", runs);
    std::printf("  window: %8.2f ms (of which the destination's save about %.2f ms)\n", window, save);
    std::printf("  raw:    %8.2f ms (%d transactions)\n", rawMs, kPaises);
    std::printf("  ratio window / raw: %.2f (goal: at most 1.5)\n", window / rawMs);
    std::printf("  the user waits %.2f s for the click\n", window / 1000);
    return 0;
}
