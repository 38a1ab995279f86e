// Opening the detail window on a destination when 500 origins are active against when 5 are:
// the change command of the list (AlteraRegistro on the list's query), the window shown with its
// permitted-origins grid filled and painted, then closed at once. The grid lists every active
// origin, so the count of active origins is what changes between the two measures; the
// destination has a stored pair for each of them.
//
// Where the window's show does not fill the origins grid itself, the fill is run right after the
// show, as the show will run it; the figure says which happened.
// Timings are the best of several runs: wall-clock, and the thread's CPU time, which other
// programs on a busy machine disturb less. On the embedded database by default; with
// KALVO_TEST_BACKEND=postgres and KALVO_TEST_POSTGRES (a libpq connection string) on PostgreSQL.
// Usage: bench_detail_origins [runs]   (default 15)
#include "data/data_source.h"
#include "data/sql_dataset.h"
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
#include <ctime>

using namespace kalvo;

namespace {

constexpr double kDestino = 70000;
constexpr double kFirstOrigin = 70001;
constexpr int kOrigins = 500;

void seed(test::EmbeddedSession& session)
{
    // Only the bench's own origins are active.
    session.exec(QStringLiteral("UPDATE kalvo_pec.destino_abate SET ATIVO = 0 WHERE TIPO_DESTINO = 'P'"));
    session.connection().startTransaction();
    session.exec(QStringLiteral("INSERT INTO kalvo_pec.destino_abate (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
                                "ATIVO, PRIORIDADE) VALUES (:p1, 'BENCH', 'Destino do benchmark', 'D', 1, '0')"),
                 {kDestino});
    for (int i = 0; i < kOrigins; ++i) {
        const double origem = kFirstOrigin + i;
        session.exec(QStringLiteral("INSERT INTO kalvo_pec.destino_abate (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
                                    "TIPO_DESTINO, ATIVO) VALUES (:p1, :p2, :p3, 'P', 1)"),
                     {origem, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                      QStringLiteral("Procedencia de carga %1").arg(i)});
        session.exec(QStringLiteral("INSERT INTO kalvo_pec.destino_abate_procedencia (ID_DESTINO_ABATE_PROCEDENCIA, "
                                    "ID_DESTINO_ABATE, ID_DESTINO_PROCEDENCIA, PERMITIR, EXIGE_CLASSIFICACAO_CHILE, "
                                    "CLASSIFICACOES_PERMITIDAS) VALUES (:p1, :p2, :p3, :p4, :p5, :p6)"),
                     {origem, kDestino, origem, i % 2, i % 3 == 0 ? 1 : 0,
                      i % 3 == 0 ? QVariant(QStringLiteral("V;C")) : QVariant()});
    }
    session.connection().commit();
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Opening {
    double ms = 1e300;
    double cpu = 1e300;
    int rows = 0;
    bool filledByShow = false;
    bool paintedOrigins = false;
};

Opening measure(TF_DestinoAbateDetalhe& detail, data::SqlDataset& mainTable, int runs)
{
    Opening best;
    for (int run = 0; run < runs; ++run) {
        mainTable.locate(QStringLiteral("ID_DESTINO_ABATE"), kDestino);
        QElapsedTimer t;
        const double cpuStart = cpuMs();
        t.start();
        QTimer::singleShot(0, &detail, [&] {
            best.filledByShow = detail.cdsDestinoProcedencia.isActive() && !detail.cdsDestinoProcedencia.isEmpty()
                                && detail.cdsDestinoProcedencia.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).asFloat()
                                       == kDestino;
            if (!best.filledByShow) detail.CarregaProcedencias(kDestino);
            // The window's show brings its first tab to the front: the origins tab is the one
            // painted, with the grid's visible rows, as on the screen (a plain repaint paints
            // nothing on the offscreen platform).
            detail.PageControl1->setCurrentWidget(detail.tbProcedencia);
            (void)detail.grab();
            best.paintedOrigins = detail.PageControl1->currentWidget() == detail.tbProcedencia;
            best.rows = detail.cdsDestinoProcedencia.recordCount();
            detail.B_Sair->click();
        });
        detail.AlteraRegistro(mainTable);
        best.ms = std::min(best.ms, t.nsecsElapsed() / 1e6);
        best.cpu = std::min(best.cpu, cpuMs() - cpuStart);
        detail.cdsDestinoProcedencia.close();   // the next showing starts from scratch
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    ui::MessageScript noBoxes;   // no message box may stop the measure

    test::EmbeddedSession session;
    seed(session);
    data::SqlDataset mainTable(&session.connection());
    mainTable.setSql(destino_abate::listSql());
    mainTable.param(QStringLiteral("ativo")).setAsFloat(1);
    mainTable.param(QStringLiteral("tipo")).setAsFloat(0);
    mainTable.open();
    data::DataSource source(&mainTable);
    TF_DestinoAbateDetalhe detail(&source);
    detail.PageControl1->setCurrentWidget(detail.tbProcedencia);

    std::printf("Opening the detail window on a destination, %s, best of %d runs\n",
                session.isServer() ? "PostgreSQL" : "embedded database", runs);
    const Opening many = measure(detail, mainTable, runs);
    session.exec(QStringLiteral("UPDATE kalvo_pec.destino_abate SET ATIVO = 0 WHERE TIPO_DESTINO = 'P' "
                                "AND ID_DESTINO_ABATE >= :p1"),
                 {kFirstOrigin + 5});
    const Opening few = measure(detail, mainTable, runs);
    std::printf("  origins grid filled by %s\n",
                many.filledByShow ? "the window's show" : "a call right after the show (the show does not fill it)");
    if (!many.paintedOrigins || !few.paintedOrigins) {
        std::fprintf(stderr, "The origins tab was not the one painted.\n");
        return 1;
    }
    std::printf("  %4d active origins: %8.2f ms wall, %8.2f ms CPU\n", few.rows, few.ms, few.cpu);
    std::printf("  %4d active origins: %8.2f ms wall, %8.2f ms CPU\n", many.rows, many.ms, many.cpu);
    std::printf("  ratio %d / %d: %.2f wall, %.2f CPU (goal: at most 2)\n", many.rows, few.rows, many.ms / few.ms,
                many.cpu / few.cpu);
    return 0;
}
