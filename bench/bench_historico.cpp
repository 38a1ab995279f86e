// What the change history costs a save: a destination whose permitted-origins table holds 500
// origins saved with the history's triggers in place against the same save without them, on the
// same database (the triggers are dropped and made again between runs on the embedded database,
// disabled and enabled on the server). The save is what the registry's save writes: the
// destination's row, then its pairs through the registry's own routine (in batches, keys from the
// sequence), in one transaction. Measured twice: a first save (every pair new: each writes a
// history row per column that holds a value) and a later save (every pair changed in one column:
// one history row each).
// Timings are the best of several runs, the two sides taking turns, each after a save that is not
// timed (the statements prepared again after the triggers changed). On the embedded database by
// default; with KALVO_TEST_BACKEND=postgres and KALVO_TEST_POSTGRES (a libpq connection string)
// on PostgreSQL.
// Usage: bench_historico [origins] [runs]   (default 500 and 7; KALVO_BENCH_SMALL=1 makes it 50
// origins, KALVO_BENCH_REPEATS the number of runs)
#include "data/memory_table.h"
#include "data/sql_dataset.h"
#include "destino_abate_gravacao.h"
#include "test_session.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

using namespace kalvo;

namespace {

constexpr double kDestino = 80000;
constexpr double kFirstOrigin = 80001;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) fail(sql + QStringLiteral(": ") + q.lastError().text());
}

// Takes the history's triggers away and puts them back, as they were made.
class HistoryTriggers {
public:
    explicit HistoryTriggers(test::EmbeddedSession& session) : session_(session)
    {
        if (session.isServer()) return;
        QSqlQuery q(session.db());
        if (!q.exec(QStringLiteral("SELECT name, sql FROM sqlite_temp_master WHERE type = 'trigger' AND name LIKE '%\\_HIST\\_%' ESCAPE '\\'")))
            fail(q.lastError().text());
        // The schema keeps a TEMP trigger's text without the word TEMP.
        static const QRegularExpression create(QStringLiteral("^CREATE\\s+TRIGGER"), QRegularExpression::CaseInsensitiveOption);
        while (q.next())
            triggers_.push_back({q.value(0).toString(), q.value(1).toString().replace(create, QStringLiteral("CREATE TEMP TRIGGER"))});
        if (triggers_.size() != 15) fail(QStringLiteral("expected 15 history triggers, found %1").arg(triggers_.size()));
    }
    void set(bool on)
    {
        if (session_.isServer()) {
            for (const auto& [table, trigger] : serverTriggers())
                run(session_.db(), QStringLiteral("ALTER TABLE kalvo_pec.%1 %2 TRIGGER %3")
                                       .arg(table, on ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE"), trigger));
            return;
        }
        for (const auto& [name, sql] : triggers_) {
            run(session_.db(), QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(name));
            if (on) run(session_.db(), sql);
        }
    }

private:
    static std::vector<std::pair<QString, QString>> serverTriggers()
    {
        return {{"destino_abate", "trg_destino_abate_historico"},
                {"destino_abate_procedencia", "trg_destino_abate_proc_historico"},
                {"destino_abate_pais", "trg_destino_abate_pais_historico"},
                {"destino_abate_class_carcaca", "trg_class_carcaca_historico"},
                {"sigla_ident_rastreabilidade", "trg_sigla_ident_historico"}};
    }
    test::EmbeddedSession& session_;
    std::vector<std::pair<QString, QString>> triggers_;
};

void seed(test::EmbeddedSession& session, int origins)
{
    session.connection().startTransaction();
    session.exec(QStringLiteral("INSERT INTO kalvo_pec.destino_abate (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
                                "ATIVO, PRIORIDADE) VALUES (:p1, 'HIST', 'Destino do benchmark', 'D', 1, 0)"),
                 {kDestino});
    for (int i = 0; i < origins; ++i)
        session.exec(QStringLiteral("INSERT INTO kalvo_pec.destino_abate (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
                                    "ATIVO) VALUES (:p1, :p2, :p3, 'P', 1)"),
                     {kFirstOrigin + i, QStringLiteral("H%1").arg(i, 3, 10, QLatin1Char('0')),
                      QStringLiteral("Procedencia de carga %1").arg(i)});
    session.connection().commit();
}

// The permitted-origins table as the detail window holds it: every origin, none stored yet.
void fillOrigins(data::MemoryTable& table, int origins)
{
    using data::FieldKind;
    table.clearFieldDefs();
    table.addFieldDef(QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA"), FieldKind::Float);
    table.addFieldDef(QStringLiteral("ID_DESTINO_ABATE"), FieldKind::Float);
    table.addFieldDef(QStringLiteral("ID_DESTINO_PROCEDENCIA"), FieldKind::Float);
    table.addFieldDef(QStringLiteral("PERMITIR"), FieldKind::Integer);
    table.addFieldDef(QStringLiteral("SIGLA_PROCEDENCIA"), FieldKind::Text, 80);
    table.addFieldDef(QStringLiteral("DESCRICAO_PROCEDENCIA"), FieldKind::Text, 100);
    table.addFieldDef(QStringLiteral("CLASSIFICACOES_PERMITIDAS"), FieldKind::Text, 30);
    table.addFieldDef(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE"), FieldKind::Integer);
    table.createDataset();
    for (int i = 0; i < origins; ++i) {
        table.append();
        table.fieldByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).setAsFloat(kFirstOrigin + i);
        table.fieldByName(QStringLiteral("PERMITIR")).setAsInteger(i % 2);
        table.fieldByName(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE")).setAsInteger(i % 3 == 0 ? 1 : 0);
        if (i % 3 == 0) table.fieldByName(QStringLiteral("CLASSIFICACOES_PERMITIDAS")).setAsString(QStringLiteral("V;C"));
        table.post();
    }
}

void flipPermitir(data::MemoryTable& table)
{
    data::Field& permitir = table.fieldByName(QStringLiteral("PERMITIR"));
    for (table.first(); !table.eof(); table.next()) {
        table.edit();
        permitir.setAsInteger(permitir.asInteger() != 0 ? 0 : 1);
        table.post();
    }
}

struct Save {
    double firstMs = 0;   // every pair new
    double laterMs = 0;   // every pair changed
};

// One save: the destination's row and its pairs, in one transaction.
double save(test::EmbeddedSession& session, data::MemoryTable& origins, destino_abate::ParesLidos& lidos, int turn)
{
    data::Connection& connection = session.connection();
    QElapsedTimer clock;
    clock.start();
    connection.startTransaction();
    session.exec(QStringLiteral("UPDATE kalvo_pec.destino_abate SET DESCRICAO = :p1, PRIORIDADE = :p2 WHERE ID_DESTINO_ABATE = :p3"),
                 {QStringLiteral("Destino do benchmark %1").arg(turn), turn, kDestino});
    lidos = destino_abate::gravaProcedencias(connection, origins, kDestino, lidos);
    connection.commit();
    return clock.nsecsElapsed() / 1e6;
}

Save measure(test::EmbeddedSession& session, int origins, int turn)
{
    data::MemoryTable table;
    fillOrigins(table, origins);
    destino_abate::ParesLidos lidos;
    Save s;
    s.firstMs = save(session, table, lidos, turn);
    flipPermitir(table);
    s.laterMs = save(session, table, lidos, turn + 1);
    if (lidos.size() != std::size_t(origins)) fail(QStringLiteral("the save stored %1 pairs").arg(lidos.size()));
    session.exec(QStringLiteral("DELETE FROM kalvo_pec.destino_abate_procedencia WHERE ID_DESTINO_ABATE = :p1"), {kDestino});
    return s;
}

int historyRows(test::EmbeddedSession& session)
{
    kalvo::data::Query q(session.connection(), QStringLiteral("SELECT COUNT(*) FROM kalvo_pec.destino_abate_historico"));
    q.open();
    return q.field(0).asInteger();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const bool small = qEnvironmentVariableIntValue("KALVO_BENCH_SMALL") != 0;
    const int origins = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : (small ? 50 : 500);
    const int repeats = qEnvironmentVariableIntValue("KALVO_BENCH_REPEATS");
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : (repeats > 0 ? repeats : 7);

    test::EmbeddedSession session;
    seed(session, origins);
    HistoryTriggers triggers(session);

    Save with{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    Save without = with;
    int written = 0;
    for (int r = 0; r < runs; ++r) {
        // The two sides take turns, so that a slow moment of the machine falls on both.
        for (const bool on : {r % 2 == 0, r % 2 != 0}) {
            triggers.set(on);
            // Changing the triggers makes every statement prepare again: one save first, so that
            // the measure sees statements kept prepared, as a workstation's saves do.
            measure(session, origins, 2 * r);
            const int before = on ? historyRows(session) : 0;
            const Save s = measure(session, origins, 2 * r);
            Save& best = on ? with : without;
            best.firstMs = std::min(best.firstMs, s.firstMs);
            best.laterMs = std::min(best.laterMs, s.laterMs);
            if (on) written = historyRows(session) - before;
        }
    }
    triggers.set(true);

    std::printf("Save of a destination with %d permitted origins, %s, best of %d runs\n", origins,
                session.isServer() ? "PostgreSQL" : "embedded database", runs);
    std::printf("%-34s %12s %12s %7s\n", "", "history ms", "without ms", "ratio");
    std::printf("%-34s %12.2f %12.2f %7.2f\n", "first save (every pair new)", with.firstMs, without.firstMs,
                with.firstMs / without.firstMs);
    std::printf("%-34s %12.2f %12.2f %7.2f\n", "later save (every pair changed)", with.laterMs, without.laterMs,
                with.laterMs / without.laterMs);
    std::printf("history rows written by one run (two saves and the pairs' removal): %d\n", written);
    return 0;
}
