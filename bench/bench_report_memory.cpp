// Memory of a long report of memo rows, as a change-log report prints them: date, user and operation
// columns and a memo of one to a few dozen lines per row (now and then one long enough to flow over a
// page). For each row count, in a process of its own so the peak is that count's alone: the memory held
// after the layout, after writing the PDF, after printing (on a printer that writes PDF) and after
// paging through every page in the preview's page viewer, and the peak, all over the memory the rows
// themselves take; and the time per page of each step.
// Usage: bench_report_memory [rows ...]   (default 1000 5000 20000)
#include "process_memory.h"
#include "data/memory_table.h"
#include "report/layout.h"
#include "report/page_viewer.h"
#include "report/render.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace kalvo;
using namespace kalvo::report;

namespace {

using kalvo::bench::currentRssKb;
using kalvo::bench::peakRssKb;

// Words of a change note; the row number picks how many, so lengths vary as real notes do.
QString noteOf(int row)
{
    static const QStringList words = QStringLiteral(
        "Identificação alterada de procedência ponto controle sigla país habilitado classificação "
        "peso inicial final idade qualidade bloqueio motivo setor destino abate usuário anterior novo")
                                         .split(QLatin1Char(' '));
    const int count = row % 97 == 0 ? 1200 : 8 + (row * 37) % 90;   // one row in 97 runs over a page
    QStringList note;
    note.reserve(count);
    for (int i = 0; i < count; ++i) note << words.at((row + i * 7) % words.size());
    return note.join(QLatin1Char(' '));
}

void fill(data::MemoryTable& table, int rows)
{
    using data::FieldKind;
    table.addFieldDef(QStringLiteral("DATA"), FieldKind::DateTime);
    table.addFieldDef(QStringLiteral("USUARIO"), FieldKind::Text, 30);
    table.addFieldDef(QStringLiteral("OPERACAO"), FieldKind::Text, 1);
    table.addFieldDef(QStringLiteral("OBS"), FieldKind::Text);
    table.createDataset();
    const QDateTime base(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < rows; ++i) {
        table.append();
        table.fieldByName(QStringLiteral("DATA")).setValue(base.addSecs(i * 300));
        table.fieldByName(QStringLiteral("USUARIO")).setValue(QStringLiteral("usuario%1").arg(i % 13));
        table.fieldByName(QStringLiteral("OPERACAO")).setValue(QStringLiteral("AIE").mid(i % 3, 1));
        table.fieldByName(QStringLiteral("OBS")).setValue(noteOf(i));
        table.post();
    }
    table.first();
}

void buildReport(Report& report, data::MemoryTable& table)
{
    const QFont font = reportFont(QStringLiteral("Arial"), 8);
    const QFont bold = reportFont(QStringLiteral("Arial"), 8, true);
    report.title = QStringLiteral("Log de alterações");
    report.pageHeader.height = 18;
    report.pageHeader.add(Element::label(QStringLiteral("Titulo"), QRectF(0, 4, 190, 0), report.title,
                                         reportFont(QStringLiteral("Arial"), 14, true), Qt::AlignRight));
    report.pageHeader.add(Element::line(QStringLiteral("Linha"), QRectF(0, 16, 190, 0)));
    report.columnHeader.height = 5;
    report.columnHeader.background = QColor(0xE0, 0xE0, 0xE0);
    const struct {
        const char* field;
        const char* title;
        double left, width;
    } columns[] = {{"DATA", "Data", 0, 28}, {"USUARIO", "Usuário", 30, 25}, {"OPERACAO", "Op.", 57, 8}};
    for (const auto& c : columns) {
        report.columnHeader.add(Element::label(QStringLiteral("T_%1").arg(QLatin1String(c.field)), QRectF(c.left, 0.5, c.width, 0),
                                               QString::fromUtf8(c.title), bold));
        report.detail.add(Element::dataText(QStringLiteral("F_%1").arg(QLatin1String(c.field)), QRectF(c.left, 0.5, c.width, 0),
                                            QString::fromLatin1(c.field), font));
    }
    report.columnHeader.add(Element::label(QStringLiteral("T_OBS"), QRectF(67, 0.5, 123, 0), QStringLiteral("Alteração"), bold));
    report.detail.height = 4.5;
    report.detail.add(Element::memo(QStringLiteral("F_OBS"), QRectF(67, 0.5, 123, 0), QStringLiteral("OBS"), font));
    report.pageFooter.height = 8;
    report.pageFooter.frameTop = true;
    report.pageFooter.add(Element::systemData(QStringLiteral("Emissao"), QRectF(0, 1.5, 60, 0), SystemDataKind::PrintDateTime,
                                              font, Qt::AlignLeft, QStringLiteral("Emissão: ")));
    report.pageFooter.add(Element::systemData(QStringLiteral("Pagina"), QRectF(150, 1.5, 40, 0), SystemDataKind::PageNumber,
                                              font, Qt::AlignRight, QStringLiteral("Pag.: ")));
    report.dataset = &table;
}

int measure(int rows)
{
    data::MemoryTable table;
    fill(table, rows);
    Report report;
    buildReport(report, table);
    QTemporaryDir dir;
    const long base = currentRssKb();

    QElapsedTimer timer;
    timer.start();
    const Document document = layoutReport(report);
    const double layoutMs = timer.nsecsElapsed() / 1e6;
    const long afterLayout = currentRssKb();

    timer.restart();
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    writePdf(document, pdf);
    const double pdfMs = timer.nsecsElapsed() / 1e6;
    const long afterPdf = currentRssKb();

    timer.restart();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        paintDocument(document, printer);
    }
    const double printMs = timer.nsecsElapsed() / 1e6;
    const long afterPrint = currentRssKb();

    const int pages = document.pageCount();
    timer.restart();
    long afterViewer = 0;   // with the viewer still open on the last page
    {
        PageViewer viewer;
        viewer.resize(1280, 800);
        viewer.setDocument(document);
        viewer.show();
        QCoreApplication::processEvents();
        for (int page = 1; page <= pages; ++page) {
            viewer.gotoPage(page);
            viewer.repaint();
        }
        afterViewer = currentRssKb();
    }
    const double viewMs = timer.nsecsElapsed() / 1e6;

    const auto mb = [base](long kb) { return (kb - base) / 1024.0; };
    std::printf("%6d rows %5d pages | MB held after layout %5.1f, PDF %5.1f, print %5.1f, preview %5.1f; peak %5.1f"
                " | ms/page: layout %.2f, PDF %.2f, print %.2f, preview %.2f | PDF %.1f MB\n",
                rows, pages, mb(afterLayout), mb(afterPdf), mb(afterPrint), mb(afterViewer), mb(peakRssKb()),
                layoutMs / pages, pdfMs / pages, printMs / pages, viewMs / pages, QFileInfo(pdf).size() / 1e6);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.front() == QLatin1String("--one")) return measure(args.back().toInt());

    const QStringList counts = args.isEmpty() ? QStringList{QStringLiteral("1000"), QStringLiteral("5000"), QStringLiteral("20000")} : args;
    for (const QString& count : counts) {
        // A process of its own: the peak of one count must not hide in the peak of a larger one.
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(app.applicationFilePath(), {QStringLiteral("--one"), count});
        if (!one.waitForFinished(-1) || one.exitCode() != 0) return 1;
    }
    return 0;
}
