// The change log of one origin's control-point abbreviations, with a log that also holds 50,000
// rows of other origins:
//  1. opening the log window until its first rows are painted, with 500, 5,000 and 50,000 rows
//     of the origin (the first rows should come as fast whatever the count);
//  2. its printed report: layout and PDF time, pages, and the process memory (current and peak)
//     at 1,000, 5,000 and 20,000 rows, printed per page.
// Timings of the window are the best of several runs. On the embedded database by default; with
// KALVO_TEST_BACKEND=postgres and KALVO_TEST_POSTGRES (a libpq connection string) on PostgreSQL.
// Usage: bench_destino_log [runs]   (default 7; KALVO_BENCH_SMALL set: a few hundred rows, seconds)
#include "process_memory.h"
#include "data/sql_dataset.h"
#include "report/layout.h"
#include "report/render.h"
#include "test_session.h"
#include "tf_destino_abate_detalhe_log.h"
#include "ui/editable_grid.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace kalvo;

namespace {

constexpr int kOrigem = 20;        // an origin of the demo
constexpr int kOtherOrigem = 21;   // whose log rows are only in the way

using kalvo::bench::currentRssKb;
using kalvo::bench::peakRssKb;

// Replaces the log rows of an origin with `rows` changes, one second apart.
void seedLog(test::EmbeddedSession& session, int origem, int rows)
{
    const QString key = QStringLiteral("ID_DESTINO_PROCEDENCIA=%1").arg(origem);
    session.exec(QStringLiteral("DELETE FROM kalvo.parametro_log WHERE chave_tabela = :p1"), {key});
    const QString when = session.isServer() ? QStringLiteral("TIMESTAMP '2025-01-01 00:00:00' + n.i * INTERVAL '1 second'")
                                            : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', '2025-01-01', '+' || n.i || ' seconds')");
    session.connection().startTransaction();
    session.exec(QStringLiteral(
                     "INSERT INTO kalvo.parametro_log (DATA_ALTERACAO, USUARIO, NOME_TABELA, CHAVE_TABELA, NOME_CAMPO,"
                     " VALOR_ANTERIOR, VALOR_ATUAL)"
                     " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                     " SELECT %2, 'BENCH', 'KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE', :p1, 'IDENTIFICACAO_SIGLA',"
                     " 'SIGLA ANTERIOR ' || n.i, 'SIGLA NOVA DE NUMERO ' || n.i FROM n")
                     .arg(rows)
                     .arg(when),
                 {key});
    session.connection().commit();
}

struct Opening {
    double ms = 1e300;
    int shown = 0;
};

Opening openWindow(data::Dataset& listRows, int runs)
{
    Opening best;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        TF_DestinoAbateDetalheLog window(&listRows);
        QTimer::singleShot(0, &window, [&] {
            // Painted with the grid's visible rows, as on the screen.
            (void)window.grab();
            best.shown = window.cxGridDBTableView1->model()->rowCount();
            window.B_Sair->click();
        });
        window.exec();
        best.ms = std::min(best.ms, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    ui::MessageScript noBoxes;

    // KALVO_BENCH_SMALL: a run of seconds, only to see that it runs.
    const bool small = qEnvironmentVariableIsSet("KALVO_BENCH_SMALL");
    const int others = small ? 2000 : 50000;
    const std::vector<int> windowRows = small ? std::vector<int>{50, 200, 500} : std::vector<int>{500, 5000, 50000};
    const std::vector<int> reportRows = small ? std::vector<int>{100, 300} : std::vector<int>{1000, 5000, 20000};
    test::EmbeddedSession session;
    seedLog(session, kOtherOrigem, others);
    data::Query listRows(session.connection(),
                         QStringLiteral("SELECT * FROM kalvo_pec.destino_abate WHERE ID_DESTINO_ABATE = %1").arg(kOrigem));
    listRows.open();

    std::printf("Change log of one origin, %s (%d rows of another origin in the log)\n",
                session.isServer() ? "PostgreSQL" : "embedded database", others);
    std::printf("Opening the window until its first rows are painted, best of %d runs\n", runs);
    double smallest = 0;
    (void)openWindow(listRows, 1);   // the first window of the process loads fonts and styles
    for (int rows : windowRows) {
        seedLog(session, kOrigem, rows);
        const Opening o = openWindow(listRows, runs);
        if (smallest == 0) smallest = o.ms;
        std::printf("  %6d rows: %8.2f ms (%d rows read at first)   x%.2f of %d\n", rows, o.ms, o.shown, o.ms / smallest,
                    windowRows.front());
    }

    std::printf("Printed report: layout and PDF\n");
    QTemporaryDir folder;
    for (int rows : reportRows) {
        seedLog(session, kOrigem, rows);
        TF_DestinoAbateDetalheLog window(&listRows);
        window.show();   // the showing opens the log
        const long before = currentRssKb();
        QElapsedTimer t;
        t.start();
        long held = 0;
        int pages = 0;
        double layoutMs = 0;
        {
            const report::Document doc = report::layoutReport(window.ppReport1);
            layoutMs = t.nsecsElapsed() / 1e6;
            pages = doc.pageCount();
            held = currentRssKb() - before;
            report::writePdf(doc, folder.filePath(QStringLiteral("log.pdf")));
        }
        const double totalMs = t.nsecsElapsed() / 1e6;
        const qint64 pdfKb = QFileInfo(folder.filePath(QStringLiteral("log.pdf"))).size() / 1024;
        std::printf("  %6d rows, %5d pages: layout %8.1f ms, +PDF %8.1f ms (%.2f ms/page); PDF %lld KB\n", rows, pages,
                    layoutMs, totalMs - layoutMs, totalMs / pages, static_cast<long long>(pdfKb));
        std::printf("                       memory: +%ld KB held by the laid-out pages (%.1f KB/page), current %ld KB, "
                    "peak %ld KB\n",
                    held, double(held) / pages, currentRssKb(), peakRssKb());
        window.close();
    }
    return 0;
}
