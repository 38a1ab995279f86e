/*
 * Adds CSV and XLSX export to a table view, through two shortcut actions and a context menu. A
 * chosen action asks for a file name, then exportTo() reads the grid into a table and hands it to
 * exportTable(), which reports back through a step callback that drives the progress dialog and
 * carries the user's cancel. A failure ends in a message chosen by its status, while a cancel ends
 * quietly. The object is a child of its view, found again by object name, and the last folder is
 * shared by all grids for the session.
 */
#include "grid_export.h"
#include "connect_handler.h"
#include "message_service.h"
#include "popup_menu.h"
#include "xlsx_writer.h"
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTableView>

namespace kalvo::ui {

namespace {

const char* const kObjectName = "gridExport";

// The folder of the last export, offered again for the next one in this session.
QString& lastFolder()
{
    static QString folder = QDir::homePath();
    return folder;
}

QString suffixOf(ExportFormat format) { return format == ExportFormat::Csv ? QStringLiteral("csv") : QStringLiteral("xlsx"); }

// A file name from the window's title: what is left of it after the characters a file name
// cannot hold (".:: Destinos ::." gives "Destinos").
QString suggestedName(const QWidget& window)
{
    QString name = window.windowTitle();
    name.replace(QRegularExpression(QStringLiteral("[^\\w\\s-]+")), QStringLiteral(" "));
    name = name.simplified();
    // A title made only of punctuation leaves nothing, so a fixed name stands in.
    return name.isEmpty() ? QStringLiteral("grade") : name;
}

// The window's own popup menu, which a right click on the grid would have opened.
QMenu* windowMenuAbove(const QWidget& view)
{
    // Climbs from the view's parent and takes the first ancestor with a custom menu policy that
    // directly owns a PopupMenu. The climb ends at the window itself, so a menu of the window that
    // owns a dialog is not picked up.
    for (QWidget* w = view.parentWidget(); w; w = w->parentWidget()) {
        if (w->contextMenuPolicy() == Qt::CustomContextMenu)
            if (auto* menu = w->findChild<PopupMenu*>(QString(), Qt::FindDirectChildrenOnly)) return menu;
        if (w->isWindow()) break;
    }
    return nullptr;
}

} // namespace

GridExport* GridExport::install(QTableView* view)
{
    // Installing twice returns the existing object, which keeps the actions and their shortcuts
    // from being added a second time; two actions with the same shortcut would make it ambiguous.
    if (GridExport* installed = of(view)) return installed;
    return new GridExport(view);
}

GridExport* GridExport::of(const QTableView* view)
{
    return view ? view->findChild<GridExport*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly) : nullptr;
}

GridExport::GridExport(QTableView* view) : QObject(view), view_(view)
{
    setObjectName(QLatin1String(kObjectName));
    auto makeAction = [this](const char* name, QKeyCombination key, ExportFormat format) {
        auto* action = new QAction(view_);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(key));
        // The shortcut works only while the view or a widget inside it has the focus, so several
        // grids in one window can each carry the same keys.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        view_->addAction(action);
        connectHandler(action, &QAction::triggered, this, [this, format] { exportWithDialog(format); });
        return action;
    };
    csv_ = makeAction("actExportarCsv", Qt::CTRL | Qt::SHIFT | Qt::Key_C, ExportFormat::Csv);
    xlsx_ = makeAction("actExportarXlsx", Qt::CTRL | Qt::SHIFT | Qt::Key_X, ExportFormat::Xlsx);
    retranslate();
    view_->installEventFilter(this);
    // With this policy a right click arrives as a signal instead of a context menu event, so
    // showContextMenu() decides what is shown.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &GridExport::showContextMenu);
}

void GridExport::retranslate()
{
    csv_->setText(tr("Exportar para CSV..."));
    xlsx_->setText(tr("Exportar para Excel (XLSX)..."));
}

bool GridExport::eventFilter(QObject* watched, QEvent* event)
{
    // The action texts are set once at construction, so a language change has to set them again;
    // the event still goes on to the view.
    if (watched == view_ && event->type() == QEvent::LanguageChange) retranslate();
    return QObject::eventFilter(watched, event);
}

void GridExport::showContextMenu(const QPoint& at)
{
    // The grid's own actions, then what the window's menu offers there.
    auto* menu = new QMenu(view_);
    menu->setObjectName(QStringLiteral("gridExportMenu"));
    // popup() returns at once, so the menu cannot live on the stack and deletes itself when
    // closed. The actions it lists keep their own parents and outlive it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(view_->actions());
    if (QMenu* windowMenu = windowMenuAbove(*view_)) {
        menu->addSeparator();
        menu->addActions(windowMenu->actions());
    }
    menu->popup(view_->viewport()->mapToGlobal(at));
}

QString GridExport::askFileName(ExportFormat format)
{
    const bool csv = format == ExportFormat::Csv;
    QFileDialog dialog(view_->window(), csv ? tr("Exportar para CSV") : tr("Exportar para Excel (XLSX)"));
    dialog.setObjectName(QStringLiteral("dlgExportar"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(csv ? tr("Texto separado por vírgulas (*.csv)") : tr("Pasta de trabalho do Excel (*.xlsx)"));
    dialog.setDefaultSuffix(suffixOf(format));
    dialog.setDirectory(lastFolder());
    dialog.selectFile(suggestedName(*view_->window()) + u'.' + suffixOf(format));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered as soon as a name is accepted, so the folder is offered again even if the export
    // is then cancelled or fails; backing out of the dialog leaves it unchanged.
    lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

void GridExport::exportWithDialog(ExportFormat format)
{
    const QString path = askFileName(format);
    if (!path.isEmpty()) exportTo(path, format);
}

bool GridExport::exportTo(const QString& path, ExportFormat format)
{
    // A range of 0 to 0 shows a busy indicator, as the number of rows is not known while the grid
    // is being read.
    QProgressDialog progress(tr("Lendo as linhas da grade..."), tr("Cancelar"), 0, 0, view_->window());
    progress.setObjectName(QStringLiteral("progressExportar"));
    progress.setWindowTitle(format == ExportFormat::Csv ? tr("Exportar para CSV") : tr("Exportar para Excel (XLSX)"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressDelay_);
    // Reaching the maximum must not reset or close the dialog by itself: the export ends when
    // exportTable() returns, not at the last step.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    bool writing = false;
    const ExportStep step = [&](int done, int total) {
        // The first step with a total marks the change from reading to writing. With total 500 the
        // bar goes from busy to a range of 0 to 500, once, and later steps only move the value.
        if (total > 0 && !writing) {
            writing = true;
            progress.setLabelText(tr("Gravando o arquivo %1...").arg(QFileInfo(path).fileName()));
            progress.setMaximum(total);
        }
        // On a modal progress dialog setValue() also processes events, which lets a click on
        // Cancel be noticed by the next line; false then asks the export to stop.
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    GridTable table(*view_);
    ExportOptions options;
    options.sheetName = XlsxWriter::sheetNameFor(table.caption(), tr("Planilha1"));
    // The words a spreadsheet of the session's language shows for its own TRUE and FALSE (and
    // reads back as such when it opens the file): what the same check is in the XLSX export.
    options.trueText = tr("VERDADEIRO");
    options.falseText = tr("FALSO");
    const ExportResult result = exportTable(table, path, format, options, step);
    progress.reset();
    if (result.status == ExportStatus::Written) return true;
    // A cancel was the user's own choice, so it returns false without a message.
    if (result.status != ExportStatus::Cancelled) reportFailure(result, path);
    return false;
}

void GridExport::reportFailure(const ExportResult& result, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    QString text;
    switch (result.status) {
    case ExportStatus::FolderMissing:
        text = tr("Não foi possível gravar o arquivo \"%1\": a pasta não existe (ou foi removida durante a gravação).")
                   .arg(file);
        break;
    case ExportStatus::NoPermission:
        text = tr("Não foi possível gravar o arquivo \"%1\": não há permissão para gravar nessa pasta (ou ela é somente leitura).")
                   .arg(file);
        break;
    case ExportStatus::DiskFull:
        text = tr("Não há espaço em disco para gravar o arquivo \"%1\".").arg(file);
        break;
    case ExportStatus::CannotReplace:
        text = tr("O arquivo \"%1\" não pode ser substituído: está aberto em outro programa ou não é um arquivo comum.")
                   .arg(file);
        break;
    // The remaining statuses share a general text, followed by the result's own detail when it has
    // one.
    default:
        text = tr("Não foi possível gravar o arquivo \"%1\".").arg(file);
        if (!result.detail.isEmpty()) text += u'\n' + result.detail;
        break;
    }
    text += u'\n' + tr("Nenhum arquivo foi gravado.");
    MessageService::error(text, view_->window());
}

} // namespace kalvo::ui
