#pragma once
// The export of a grid to CSV and XLSX, as every grid of the product offers it: two actions of the
// grid's view, actExportarCsv (Ctrl+Shift+C) and actExportarXlsx (Ctrl+Shift+X), in the grid's
// context menu (above the window's own items) and working while the focus is in the grid or one
// of its cell editors. Each asks for the file with Qt's own file dialog, shows a progress dialog
// that can cancel when the export takes a while, and reports a failure through the message
// service; a cancelled or failed export leaves no file behind.
//
// The shortcuts: Ctrl+C and Ctrl+X copy and cut inside the cells, and no window of the product
// uses Ctrl+Shift, so C for CSV and X for XLSX clash with nothing.
#include "table_export.h"
#include <QObject>
#include <QPointer>

class QAction;
class QTableView;

namespace kalvo::ui {

class GridExport : public QObject {
    Q_OBJECT
public:
    // Installs the export on a view once (a second call returns the first installation); it
    // lives and goes with the view.
    static GridExport* install(QTableView* view);
    static GridExport* of(const QTableView* view);

    QAction* csvAction() const { return csv_; }
    QAction* xlsxAction() const { return xlsx_; }

    // How long an export runs before its progress dialog appears (milliseconds).
    int progressDelay() const { return progressDelay_; }
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

    // Asks for the file, then exports; what the actions do.
    void exportWithDialog(ExportFormat format);
    // Exports to the file, with the progress dialog; a failure is shown to the user. True when
    // the file was written.
    bool exportTo(const QString& path, ExportFormat format);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GridExport(QTableView* view);
    void retranslate();
    void showContextMenu(const QPoint& at);
    QString askFileName(ExportFormat format);
    void reportFailure(const ExportResult& result, const QString& path);

    QTableView* view_;
    QAction* csv_;
    QAction* xlsx_;
    int progressDelay_ = 500;
};

} // namespace kalvo::ui
