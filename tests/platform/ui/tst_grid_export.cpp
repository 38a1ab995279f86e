// The export of a grid to CSV and XLSX: what the grid shows, in its order, with values typed;
// the regional separators; the workbook read back from its zip; the dialogs driven as a user
// drives them; cancelled and failed exports leave no file.
#include "export_checks.h"
#include "data/data_source.h"
#include "data/memory_table.h"
#include "suite_main.h"
#include "ui/data_grid.h"
#include "ui/editable_grid.h"
#include "ui/grid_export.h"
#include "ui/language_dispatcher.h"
#include "window_checks.h"
#include "ui/message_service.h"
#include "ui/popup_menu.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QHeaderView>
#include <QMenu>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_grid_export {

using namespace kalvo::data;
using namespace kalvo::ui;
using namespace kalvo::test;

namespace {

// Columns: 0 SIGLA, 1 PESO (0.00), 2 QTD (integer), 3 DATA (dd/mm/yyyy), 4 ATIVO (check),
// 5 SEXO (drop-down), 6 OBS (text that needs quoting).
struct Fixture {
    MemoryTable table;
    DataSource source{&table};
    DataGrid grid;

    Fixture()
    {
        table.addFieldDef(QStringLiteral("SIGLA"), FieldKind::Text, 5);
        table.addFieldDef(QStringLiteral("PESO"), FieldKind::Float);
        table.addFieldDef(QStringLiteral("QTD"), FieldKind::Integer);
        table.addFieldDef(QStringLiteral("DATA"), FieldKind::DateTime);
        table.addFieldDef(QStringLiteral("ATIVO"), FieldKind::Text, 1);
        table.addFieldDef(QStringLiteral("SEXO"), FieldKind::Text, 1);
        table.addFieldDef(QStringLiteral("OBS"), FieldKind::Text, 60);
        table.createDataset();
        table.fieldByName(QStringLiteral("PESO")).displayFormat = QStringLiteral("0.00");
        table.fieldByName(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy");
        const QList<QVariantList> rows = {
            {"NR", 1234.5, 7, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "1", "F", "simples"},
            {"SB", 0.25, QVariant(), QVariant(), "0", "C", "a;b \"c\"\nd"},
        };
        for (const QVariantList& r : rows) {
            table.append();
            for (int c = 0; c < r.size(); ++c) table.field(c).setValue(r.at(c));
            table.post();
        }
        table.first();
        GridColumn ativo = GridColumn::text(QStringLiteral("ATIVO"), QStringLiteral("Ativo"));
        ativo.editor = ColumnEditor::CheckBox;
        GridColumn sexo = GridColumn::text(QStringLiteral("SEXO"), QStringLiteral("Sexo"));
        sexo.editor = ColumnEditor::DropDown;
        sexo.items = {{QStringLiteral("Fêmea"), "F"}, {QStringLiteral("Macho Castrado"), "C"}};
        grid.setDataSource(&source);
        grid.setColumns({GridColumn::text(QStringLiteral("SIGLA"), QStringLiteral("Sigla")),
                         GridColumn::text(QStringLiteral("PESO"), QStringLiteral("Peso")),
                         GridColumn::text(QStringLiteral("QTD"), QStringLiteral("Qtd")),
                         GridColumn::text(QStringLiteral("DATA"), QStringLiteral("Data")), ativo, sexo,
                         GridColumn::text(QStringLiteral("OBS"), QStringLiteral("Obs; \"nota\""))});
        grid.resize(600, 200);
    }
};

// A dataset that reads its rows a page at a time, as a large query does.
class PagedTable : public Dataset {
public:
    int total = 3000;
    bool canFetchMore() const override { return isActive() && loadedCount() < total; }
    void fetchMore() override
    {
        const int first = loadedCount();
        const int last = std::min(total, first + 100) - 1;
        for (int i = first; i <= last; ++i) {
            builder_.begin(1);
            builder_.addInteger(i);
            appendFetched(builder_);
        }
        notifyRowsFetched(first, last);
    }

protected:
    void openData() override
    {
        addField(QStringLiteral("N"), FieldKind::Integer);
        fetchMore();
    }

private:
    PackedRowBuilder builder_;
};

} // namespace

class TestGridExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { dir_.reset(new QTemporaryDir); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // What the grid shows: visible columns in their visual order, captions, coded columns by
    // their captions, checks as 1/0, numbers in the regional form without thousands; the
    // separators of the regional settings and quoting.
    void csvFollowsTheGridAndTheRegion_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil)
                               << QByteArray("\xEF\xBB\xBF"
                                             "Peso;Sigla;Data;Ativo;Sexo;\"Obs; \"\"nota\"\"\"\r\n"
                                             "1234,50;NR;01/03/2024;1;Fêmea;simples\r\n"
                                             "0,25;SB;;0;Macho Castrado;\"a;b \"\"c\"\"\nd\"\r\n");
        QTest::newRow("en") << QLocale(QLocale::English, QLocale::UnitedStates)
                            << QByteArray("\xEF\xBB\xBF"
                                          "Peso,Sigla,Data,Ativo,Sexo,\"Obs; \"\"nota\"\"\"\r\n"
                                          "1234.50,NR,01/03/2024,1,Fêmea,simples\r\n"
                                          "0.25,SB,,0,Macho Castrado,\"a;b \"\"c\"\"\nd\"\r\n");
    }
    void csvFollowsTheGridAndTheRegion()
    {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, expected);
        QLocale::setDefault(locale);
        Fixture f;
        f.grid.setColumnVisible(2, false);                    // QTD hidden
        f.grid.horizontalHeader()->moveSection(1, 0);         // PESO moved to the front
        const QString path = dir_->filePath(QStringLiteral("grade.csv"));
        QVERIFY(GridExport::of(&f.grid)->exportTo(path, ExportFormat::Csv));
        QCOMPARE(readFile(path), expected);
    }

    // The workbook holds numbers, dates and checks as the spreadsheet's own values, the header
    // row frozen, the columns widened to their texts; it replaces an older file of that name.
    void xlsxHoldsTypedValues()
    {
        Fixture f;
        const QString path = dir_->filePath(QStringLiteral("grade.xlsx"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older file");
        }
        QVERIFY(GridExport::of(&f.grid)->exportTo(path, ExportFormat::Xlsx));
        QCOMPARE(entries(dir_->path()), QStringList{QStringLiteral("grade.xlsx")});

        const QString sheet = unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(!sheet.isEmpty(), "the file is no zip with a worksheet");
        QVERIFY(sheet.contains(QLatin1String("state=\"frozen\"")));
        QVERIFY(sheet.contains(QLatin1String("ySplit=\"1\"")));
        QVERIFY(sheet.contains(QLatin1String("<cols>")));

        // A2 text, B2 number with the column's format, C2 integer, D2 a date serial, E2/E3 checks.
        QVERIFY(cellXml(sheet, "A1").contains(QLatin1String("Sigla")));
        QVERIFY(cellXml(sheet, "A2").contains(QLatin1String("NR")));
        const QString peso = cellXml(sheet, "B2");
        QVERIFY2(peso.contains(QLatin1String("<v>1234.5</v>")) && !peso.contains(QLatin1String(" t=\"")), qPrintable(peso));
        QVERIFY(peso.contains(QLatin1String(" s=\"")));
        QVERIFY2(cellXml(sheet, "C2").contains(QLatin1String("<v>7</v>")), qPrintable(cellXml(sheet, "C2")));
        QVERIFY(cellXml(sheet, "C3").isEmpty());               // a null number stays an empty cell
        const QString data = cellXml(sheet, "D2");
        QVERIFY2(data.contains(QLatin1String("<v>45352</v>")) && data.contains(QLatin1String(" s=\"")), qPrintable(data));
        QVERIFY(cellXml(sheet, "E2").contains(QLatin1String("t=\"b\"")));
        QVERIFY(cellXml(sheet, "E2").contains(QLatin1String("<v>1</v>")));
        QVERIFY(cellXml(sheet, "E3").contains(QLatin1String("<v>0</v>")));
        QVERIFY(cellXml(sheet, "F3").contains(QLatin1String("Macho Castrado")));
        QVERIFY2(cellXml(sheet, "G3").contains(QLatin1String("a;b \"c\"\nd")), qPrintable(cellXml(sheet, "G3")));

        const QString styles = unzipped(path, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains(QLatin1String("formatCode=\"0.00\"")));
        QVERIFY(styles.contains(QLatin1String("formatCode=\"dd/mm/yyyy\"")));
    }

    // Rows a large query has not read yet are exported too, in the grid's order.
    void exportReadsEveryRow()
    {
        PagedTable table;
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        table.open();
        QVERIFY(table.loadedCount() < table.total);
        const QString path = dir_->filePath(QStringLiteral("n.csv"));
        QVERIFY(GridExport::of(&grid)->exportTo(path, ExportFormat::Csv));
        const QList<QByteArray> lines = readFile(path).split('\n');
        QCOMPARE(lines.size(), table.total + 2);              // header, rows, and the empty end
        QCOMPARE(lines.at(table.total), QByteArray("2999\r"));
    }

    // Cancelling in the progress dialog leaves no file and no temporary file, and an older
    // file of that name as it was.
    void cancelLeavesNoFile_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<bool>("older");
        QTest::newRow("csv") << ExportFormat::Csv << false;
        QTest::newRow("xlsx") << ExportFormat::Xlsx << false;
        QTest::newRow("csv over an older file") << ExportFormat::Csv << true;
        QTest::newRow("xlsx over an older file") << ExportFormat::Xlsx << true;
    }
    void cancelLeavesNoFile()
    {
        QFETCH(ExportFormat, format);
        QFETCH(bool, older);
        PagedTable table;
        table.total = 20000;
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        table.open();
        grid.show();
        const QString path = dir_->filePath(QStringLiteral("cancelado"));
        if (older) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("older");
        }
        GridExport& exporter = *GridExport::of(&grid);
        exporter.setProgressDelay(0);
        int valueWhenCancelled = -1;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* progress = grid.window()->findChild<QProgressDialog*>(QStringLiteral("progressExportar"));
            // Cancelled while the file is being written, not while the rows are read.
            if (!progress || !progress->isVisible() || progress->maximum() == 0 || progress->value() < 1000) return;
            valueWhenCancelled = progress->value();
            progress->cancel();
            poll.stop();
        });
        poll.start(0);
        QVERIFY(!exporter.exportTo(path, format));
        QVERIFY(valueWhenCancelled > 0);
        QVERIFY(valueWhenCancelled < table.total);
        QCOMPARE(entries(dir_->path()), older ? QStringList{QStringLiteral("cancelado")} : QStringList{});
        if (older) QCOMPARE(readFile(path), QByteArray("older"));
    }

    // A path that cannot be written gives one translated error and leaves nothing behind.
    void unwritablePathGivesMessageAndNoFile_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<QString>("target");     // relative to the test folder unless absolute
        QTest::addColumn<QString>("message");
        const QString noFolder = QStringLiteral("a pasta não existe ou não permite gravar");
        const QString notReplaced = QStringLiteral("não pode ser substituído");
        for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx}) {
            const char* name = format == ExportFormat::Csv ? "csv" : "xlsx";
            QTest::addRow("%s in a missing folder", name) << format << QStringLiteral("falta/x") << noFolder;
            QTest::addRow("%s under a file", name) << format << QStringLiteral("arquivo/x") << noFolder;
            QTest::addRow("%s over a folder", name) << format << QStringLiteral("pasta") << notReplaced;
        }
        QTest::newRow("csv on a full disk") << ExportFormat::Csv << QStringLiteral("/dev/full")
                                            << QStringLiteral("Não há espaço em disco");
        QTest::newRow("xlsx over a device") << ExportFormat::Xlsx << QStringLiteral("/dev/full") << notReplaced;
    }
    void unwritablePathGivesMessageAndNoFile()
    {
        QFETCH(ExportFormat, format);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("pasta")));
        {
            QFile file(dir_->filePath(QStringLiteral("arquivo")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QStringList before = entries(dir_->path());
        const QStringList devBefore = entries(QStringLiteral("/dev"));
        Fixture f;
        const QString path = QDir::isAbsolutePath(target) ? target : dir_->filePath(target);
        MessageScript script;
        QVERIFY(!GridExport::of(&f.grid)->exportTo(path, format));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().at(0).style, MessageScript::Style::Error);
        QVERIFY2(script.shown().at(0).text.contains(message), qPrintable(script.shown().at(0).text));
        QVERIFY(script.shown().at(0).text.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(entries(dir_->path()), before);
        QVERIFY(entries(dir_->path() + QStringLiteral("/pasta")).isEmpty());
        QCOMPARE(entries(QStringLiteral("/dev")), devBefore);
    }

    // Both grids carry the actions, with their shortcuts in the grid only; the context menu
    // offers them above the window's own items; the shortcut opens Qt's file dialog, and the
    // file chosen there is written.
    void actionsShortcutsAndMenu()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral(".:: Destinos ::."));
        auto* popup = new PopupMenu(QStringLiteral("PopupMenu1"), &window);
        popup->addItem(QStringLiteral("Novo1"), QStringLiteral("Novo"), QKeySequence(Qt::Key_Insert), {});
        Fixture f;
        f.grid.setParent(&window);
        EditableGrid editable(&window);
        editable.setDataset(&f.table);
        editable.move(0, 220);
        window.resize(620, 440);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (QTableView* view : {static_cast<QTableView*>(&f.grid), editable.view()}) {
            auto* csv = view->findChild<QAction*>(QStringLiteral("actExportarCsv"));
            auto* xlsx = view->findChild<QAction*>(QStringLiteral("actExportarXlsx"));
            QVERIFY(csv && xlsx);
            QCOMPARE(csv->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
            QCOMPARE(xlsx->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
            QCOMPARE(csv->shortcutContext(), Qt::WidgetWithChildrenShortcut);
            QVERIFY(view->actions().contains(csv) && view->actions().contains(xlsx));
            QVERIFY(!csv->text().isEmpty());

            Q_EMIT view->customContextMenuRequested(QPoint(5, 5));
            auto* menu = view->findChild<QMenu*>(QStringLiteral("gridExportMenu"));
            QVERIFY(menu);
            const QList<QAction*> items = menu->actions();
            QVERIFY(items.indexOf(csv) >= 0 && items.indexOf(xlsx) > items.indexOf(csv));
            QVERIFY(items.indexOf(popup->actions().constFirst()) > items.indexOf(xlsx));
            menu->close();
        }

        // The shortcut in the editable grid (the focus in its view) exports that grid only.
        editable.view()->setFocus();
        const QString path = dir_->filePath(QStringLiteral("pelo atalho.csv"));
        QString title;
        bool seen = false;
        withFileDialog(path, [&] { QTest::keyClick(editable.view(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); },
                       seen, &title);
        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("Exportar para CSV"));
        QVERIFY(readFile(path).startsWith("\xEF\xBB\xBF" "SIGLA;PESO;QTD"));

        // A dialog closed without a file writes nothing.
        withFileDialog({}, [&] { f.grid.findChild<QAction*>(QStringLiteral("actExportarXlsx"))->trigger(); }, seen);
        QVERIFY(seen);
        QCOMPARE(entries(dir_->path()), QStringList{QStringLiteral("pelo atalho.csv")});
    }

    // The file dialog and the progress speak the session's language, Qt's own labels included
    // (Qt's translations beside the registry's); with KALVO_SCREENSHOT_DIR set, a picture of each.
    void dialogsSpeakTheSessionLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lookIn");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("Portuguese") << int(LanguageDispatcher::Portuguese) << "Exportar para Excel (XLSX)" << "Procurar em:" << "pt";
        QTest::newRow("Spanish") << int(LanguageDispatcher::Spanish) << "Exportar a Excel (XLSX)" << "Ver en:" << "es";
        QTest::newRow("English") << int(LanguageDispatcher::English) << "Export to Excel (XLSX)" << "Look in:" << "en";
    }
    void dialogsSpeakTheSessionLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, lookIn);
        QFETCH(QString, suffix);
        LanguageDispatcher dispatcher;
        dispatcher.setTranslationDirectory(QStringLiteral(KALVO_QM_DIR));
        QVERIFY(dispatcher.setActiveLanguage(language));
        Fixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));

        bool seen = false;
        QString seenTitle, seenLookIn;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll.stop();
            seen = true;
            seenTitle = dialog->windowTitle();
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))) seenLookIn = label->text();
            QVERIFY(saveScreenshot(*dialog, QStringLiteral("export_file_dialog_") + suffix));
            dialog->reject();
        });
        poll.start(10);
        f.grid.findChild<QAction*>(QStringLiteral("actExportarXlsx"))->trigger();
        QVERIFY(seen);
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenLookIn, lookIn);
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// The numbers of the exported files are written in a Brazilian workstation's format.
int runGridExport(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    TestGridExport test;
    return QTest::qExec(&test, argc, argv);
}
KALVO_TEST_SUITE_MAIN(runGridExport)

} // namespace tst_grid_export

#include "tst_grid_export.moc"
