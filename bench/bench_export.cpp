// Exporting the destination list's grid to CSV and XLSX through the product (the grid's export:
// reading what the grid shows, typing and formatting each cell, the temporary file and its
// rename) against writing the same cells directly: plain QFile for CSV, libxlsxwriter for XLSX.
// Both sides format the same values the same way (regional numbers, dates as text in the CSV,
// dates and numbers as the spreadsheet's values in the XLSX) and write the same bytes' worth.
// The rows sit in an in-memory table behind the list's grid class with the list's columns (plus
// its priority as a number), so the figures are the export's alone, not the database read's.
// Timings are the best of several runs, the two sides taking turns; the goal is a ratio within 2.
// The dataset's own reading of the same cells (what the grid pays to paint them) is timed apart
// too, and the ratio printed without it, to tell the export's cost from the data layer's.
// Usage: bench_export [rows]   (default 100000; 2000 with KALVO_BENCH_SMALL set; KALVO_BENCH_REPEATS
// runs instead of 3 to 5)
#include "data/data_source.h"
#include "data/memory_table.h"
#include "ui/data_grid.h"
#include "ui/grid_table.h"
#include "ui/table_export.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>
#include <xlsxwriter.h>

using namespace kalvo;

namespace {

struct Row {
    QString sigla, descricao, tipo, usuario;
    double prioridade;
    QDateTime desativacao;
};

std::vector<Row> makeRows(int count)
{
    std::vector<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.push_back({QStringLiteral("S%1").arg(i), QStringLiteral("Destino de abate número %1; lote \"%2\"").arg(i).arg(i % 97),
                        i % 2 ? QStringLiteral("Destino") : QStringLiteral("Procedência"), QStringLiteral("USUARIO%1").arg(i % 13),
                        (i % 500) + 0.25, QDateTime(QDate(2020, 1, 1).addDays(i % 2000), QTime(0, 0))});
    }
    return rows;
}

void fill(data::MemoryTable& table, const std::vector<Row>& rows)
{
    table.addFieldDef(QStringLiteral("SIGLA"), data::FieldKind::Text, 10);
    table.addFieldDef(QStringLiteral("DESCRICAO"), data::FieldKind::Text, 60);
    table.addFieldDef(QStringLiteral("DESCRICAO_TIPO"), data::FieldKind::Text, 20);
    table.addFieldDef(QStringLiteral("PRIORIDADE"), data::FieldKind::Float);
    table.addFieldDef(QStringLiteral("USUARIO_DESATIVACAO"), data::FieldKind::Text, 30);
    table.addFieldDef(QStringLiteral("DATA_DESATIVACAO"), data::FieldKind::DateTime);
    table.createDataset();
    table.fieldByName(QStringLiteral("PRIORIDADE")).displayFormat = QStringLiteral("0.00");
    table.fieldByName(QStringLiteral("DATA_DESATIVACAO")).displayFormat = QStringLiteral("dd/mm/yyyy");
    for (const Row& r : rows) {
        table.append();
        table.field(0).setValue(r.sigla);
        table.field(1).setValue(r.descricao);
        table.field(2).setValue(r.tipo);
        table.field(3).setValue(r.prioridade);
        table.field(4).setValue(r.usuario);
        table.field(5).setValue(r.desativacao);
        table.post();
    }
    table.first();
}

QString quoted(const QString& text, QChar separator)
{
    bool quote = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    for (const QChar c : text) quote = quote || c == separator || c == u'"' || c == u'\n' || c == u'\r';
    if (!quote) return text;
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"') out += u'"';
        out += c;
    }
    return out + u'"';
}

// The same rows and cells written with QFile: one line per row, flushed in 64 KiB pieces.
void rawCsv(const QString& path, const std::vector<Row>& rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QChar sep = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    QByteArray buffer("\xEF\xBB\xBF");
    buffer += QStringLiteral("Sigla%1Descrição%1Tipo%1Prioridade%1Usuário Inativação%1Data Inativação\r\n").arg(sep).toUtf8();
    QString line;
    for (const Row& r : rows) {
        line.clear();
        line += quoted(r.sigla, sep) + sep + quoted(r.descricao, sep) + sep + quoted(r.tipo, sep) + sep
                + locale.toString(r.prioridade, 'f', 2) + sep + quoted(r.usuario, sep) + sep
                + r.desativacao.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1String("\r\n");
        buffer += line.toUtf8();
        if (buffer.size() >= (1 << 16)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
}

// The same cells written with libxlsxwriter: header, typed cells, frozen header, widths.
void rawXlsx(const QString& path, const std::vector<Row>& rows)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* number = workbook_add_format(book);
    format_set_num_format(number, "0.00");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    const char* titles[] = {"Sigla", "Descrição", "Tipo", "Prioridade", "Usuário Inativação", "Data Inativação"};
    for (int c = 0; c < 6; ++c) worksheet_write_string(sheet, 0, c, titles[c], bold);
    qsizetype widest[6] = {};
    unsigned row = 1;
    for (const Row& r : rows) {
        const QByteArray sigla = r.sigla.toUtf8(), descricao = r.descricao.toUtf8(), tipo = r.tipo.toUtf8(),
                         usuario = r.usuario.toUtf8();
        worksheet_write_string(sheet, row, 0, sigla.constData(), nullptr);
        worksheet_write_string(sheet, row, 1, descricao.constData(), nullptr);
        worksheet_write_string(sheet, row, 2, tipo.constData(), nullptr);
        worksheet_write_number(sheet, row, 3, r.prioridade, number);
        worksheet_write_string(sheet, row, 4, usuario.constData(), nullptr);
        const QDate d = r.desativacao.date();
        lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
        worksheet_write_datetime(sheet, row, 5, &when, date);
        widest[0] = std::max(widest[0], r.sigla.size());
        widest[1] = std::max(widest[1], r.descricao.size());
        widest[4] = std::max(widest[4], r.usuario.size());
        ++row;
    }
    for (int c = 0; c < 6; ++c) worksheet_set_column(sheet, c, c, std::max<double>(widest[c] + 2, 6), nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    if (workbook_close(book) != LXW_NO_ERROR) qFatal("cannot write %s", qPrintable(path));
}

double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt()
                               : qEnvironmentVariableIsSet("KALVO_BENCH_SMALL") ? 2000 : 100000;
    if (count <= 0) {
        std::fprintf(stderr, "usage: bench_export [rows]\n");
        return 2;
    }
    const int runs = qEnvironmentVariableIntValue("KALVO_BENCH_REPEATS") > 0 ? qEnvironmentVariableIntValue("KALVO_BENCH_REPEATS")
                     : count >= 100000                                       ? 3
                                                                             : 5;

    const std::vector<Row> rows = makeRows(count);
    data::MemoryTable table;
    fill(table, rows);
    data::DataSource source(&table);
    ui::DataGrid grid;
    grid.setDataSource(&source);
    grid.setColumns({ui::GridColumn::text(QStringLiteral("SIGLA"), QStringLiteral("Sigla")),
                     ui::GridColumn::text(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")),
                     ui::GridColumn::text(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo")),
                     ui::GridColumn::text(QStringLiteral("PRIORIDADE"), QStringLiteral("Prioridade")),
                     ui::GridColumn::text(QStringLiteral("USUARIO_DESATIVACAO"), QStringLiteral("Usuário Inativação")),
                     ui::GridColumn::text(QStringLiteral("DATA_DESATIVACAO"), QStringLiteral("Data Inativação"))});

    QTemporaryDir dir;
    const auto product = [&](ui::ExportFormat format, const QString& name) {
        ui::GridTable cells(grid);
        const ui::ExportResult result = ui::exportTable(cells, dir.filePath(name), format);
        if (!result.ok()) qFatal("the export failed: %s", qPrintable(result.detail));
    };

    // Every shown cell read from the dataset once, as the export reads it.
    const double readMs = bestOf(runs, [&] {
        qsizetype sink = 0;
        for (int r = 0; r < table.loadedCount(); ++r)
            for (int c = 0; c < table.fieldCount(); ++c) sink += table.valueAt(r, c).isNull() ? 0 : 1;
        if (sink < 0) std::puts("");
    });

    std::printf("export of %d list rows (best of %d runs); the dataset's reading of its cells: %.1f ms\n", count, runs,
                readMs);
    std::printf("%-6s %12s %12s %8s %22s %14s %14s\n", "format", "product ms", "direct ms", "ratio",
                "ratio without reading", "product bytes", "direct bytes");
    for (ui::ExportFormat format : {ui::ExportFormat::Csv, ui::ExportFormat::Xlsx}) {
        const bool csv = format == ui::ExportFormat::Csv;
        const QString mine = csv ? QStringLiteral("product.csv") : QStringLiteral("product.xlsx");
        const QString raw = csv ? QStringLiteral("direct.csv") : QStringLiteral("direct.xlsx");
        double productMs = 1e300, directMs = 1e300;
        for (int i = 0; i < runs; ++i) {   // taking turns, so both meet the same machine
            productMs = std::min(productMs, bestOf(1, [&] { product(format, mine); }));
            directMs = std::min(directMs, bestOf(1, [&] {
                                    if (csv) rawCsv(dir.filePath(raw), rows);
                                    else rawXlsx(dir.filePath(raw), rows);
                                }));
        }
        std::printf("%-6s %12.1f %12.1f %8.2f %22.2f %14lld %14lld\n", csv ? "CSV" : "XLSX", productMs, directMs,
                    productMs / directMs, std::max(productMs - readMs, 0.0) / directMs,
                    static_cast<long long>(QFile(dir.filePath(mine)).size()),
                    static_cast<long long>(QFile(dir.filePath(raw)).size()));
    }
    return 0;
}
