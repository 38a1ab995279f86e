#include "tf_detail_grid5.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "data_module.h"
#include "enter_key.h"
#include "record_transaction.h"
#include "shared_routines.h"
#include "title_sort.h"
#include "user_denials.h"
#include "ui/data_grid.h"
#include "ui/editable_grid.h"
#include "ui/db_edit.h"
#include "ui/connect_handler.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QAbstractItemView>
#include <QTabBar>
#include <QToolButton>

namespace kalvo::framework {

using kalvo::ui::connectHandler;

namespace {

// Named components only: the windows name theirs, Qt's own inner parts have no name or "qt_".
bool isNamedComponent(const QObject* object)
{
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// A button of the window itself; the scroll arrows of a tab bar and the buttons of a grid's cell
// editors belong to those controls.
bool isSpeedButton(const QObject* object)
{
    const QMetaObject* meta = object->metaObject();
    if (meta != &kalvo::ui::SpeedButton::staticMetaObject && meta != &QToolButton::staticMetaObject) return false;
    if (!isNamedComponent(object)) return false;
    for (const QObject* p = object->parent(); p; p = p->parent())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p)) return false;
    return true;
}

// An item of one of the window's menus (controls keep actions of their own, a line edit's clear
// action for one).
bool isMenuItem(const QObject* object)
{
    const auto* action = qobject_cast<const QAction*>(object);
    if (!action || !isNamedComponent(object)) return false;
    const QList<QObject*> owners = action->associatedObjects();
    return std::any_of(owners.begin(), owners.end(), [](QObject* o) { return qobject_cast<QMenu*>(o) != nullptr; });
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The common look writes in white on the toolbar; the content is read in black.
    QPalette text = palette();
    text.setColor(QPalette::WindowText, Qt::black);
    setPalette(text);

    PopupMenu1 = new kalvo::ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), {}, QKeySequence(Qt::Key_Insert), [this] { Novo1Click(); });
    Grava1 = PopupMenu1->addItem(QStringLiteral("Grava1"), {}, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Grava1Click(); });
    N1 = PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), {}, QKeySequence(Qt::Key_Escape), [this] { Sair1Click(); });

    // Not attached to the window: its shortcuts would clash with PopupMenu1's.
    auto* menu2 = new QMenu(this);
    menu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = menu2->addAction(QString());
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = menu2->addAction(QString());
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1 = menu2->addAction(QString());
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu2 = menu2;

    using kalvo::ui::themedIcon;
    B_Novo = Panel_ToolBar->addButton(QStringLiteral("B_Novo"), {}, {},
                                      themedIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
    B_Grava = Panel_ToolBar->addButton(QStringLiteral("B_Grava"), {}, {},
                                       themedIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton));
    Template_Separator2 = Panel_ToolBar->addDivider(QStringLiteral("Template_Separator2"));
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), {}, {},
                                      themedIcon(QStringLiteral("application-exit"), QStyle::SP_DialogCloseButton));
    // Handlers are virtual: a derived screen's own B_GravaClick also runs from Grava1.
    connectHandler(B_Novo, &QToolButton::clicked, this, &TF_DetailGrid5::B_NovoClick);
    connectHandler(B_Grava, &QToolButton::clicked, this, &TF_DetailGrid5::B_GravaClick);
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_DetailGrid5::B_SairClick);

    retranslate();
    setKeyPreview(true);   // the window sees every key before the focused control
    FormCreate();
}

TF_DetailGrid5::~TF_DetailGrid5()
{
    qApp->removeEventFilter(this);
}

void TF_DetailGrid5::retranslate()
{
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
    B_Novo->setCaption(tr("&Novo"));
    B_Novo->setHint(tr("Gravar e inserir um registro"));
    B_Grava->setCaption(tr("&Grava"));
    B_Grava->setHint(tr("Gravar e fechar a tela"));
    B_Sair->setCaption(tr("&Sair"));
    B_Sair->setHint(tr("Fechar a janela"));
}

void TF_DetailGrid5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    TF_Global_Form5::changeEvent(event);
}

void TF_DetailGrid5::FormCreate()
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    OnShow = [this] { FormShow(); };
    FirstTabField = QApplication::focusWidget() && QApplication::focusWidget()->window() == this
                        ? QApplication::focusWidget()
                        : nullptr;
}

// ---- record operations ------------------------------------------------------------------

void TF_DetailGrid5::readDenials()
{
    const UserDenials denials = readUserDenials(kalvo::plugin::Data_Base());
    NO_Insert = denials.NO_Insert;
    NO_Update = denials.NO_Update;
    NO_Delete = denials.NO_Delete;
}

void TF_DetailGrid5::cancelPendingState()
{
    // The list's query is always back in browse state when the window is gone.
    if (MainTable && MainTable->isEditing()) MainTable->cancel();
}

void TF_DetailGrid5::NovoRegistro(kalvo::data::SqlDataset& MTable)
{
    MainTable = &MTable;
    readDenials();
    restoreSavedObjects();
    SaveObjectsNow = false;
    Novo();
    auto backToBrowse = qScopeGuard([this] { cancelPendingState(); });
    showModal();
}

void TF_DetailGrid5::AlteraRegistro(kalvo::data::SqlDataset& MTable)
{
    MainTable = &MTable;
    readDenials();
    // A change starts from an unlocked window as an insert does; it locks again below when the
    // user still may not change records.
    restoreSavedObjects();
    SaveObjectsNow = NO_Update;
    // A change starts from the row as stored now, not from the copy the list read earlier.
    if (!releRegistro()) return;
    Altera();
    auto backToBrowse = qScopeGuard([this] { cancelPendingState(); });
    showModal();
}

void TF_DetailGrid5::ConsultaRegistro(kalvo::data::SqlDataset& MTable)
{
    MainTable = &MTable;
    struct Remembered {
        QPointer<QObject> control;
        bool enabled;
    };
    const QList<QObject*> controls = {B_Grava, B_Novo, Grava1, Novo1};
    QList<Remembered> remembered;
    for (QObject* c : controls) {
        const bool enabled = c->property("enabled").toBool();
        remembered.append({c, enabled});
        c->setProperty("enabled", false);
    }
    auto giveBack = qScopeGuard([&] {
        for (const Remembered& r : remembered)
            if (r.control) r.control->setProperty("enabled", r.enabled);
    });
    showModal();
}

int TF_DetailGrid5::ExcluiRegistro(kalvo::data::SqlDataset& MTable, bool Pergunta, int Retorno)
{
    if (Pergunta) Retorno = int(kalvo::ui::MessageService::confirmYesNo(tr("Deseja excluir registro?"), this));
    if (Retorno != int(kalvo::ui::MessageResult::Yes)) return Retorno;
    MainTable = &MTable;
    if (!MTable.connection()) throw kalvo::Error(QStringLiteral("A consulta não tem banco de dados"));
    try {
        RecordTransaction(*MTable.connection())
            .run(
                [&] {
                    MTable.deleteRecord();
                    MTable.applyUpdates();
                    if (OnCommit) OnCommit(true);
                },
                [this] { Cancela(); });
    } catch (const kalvo::ConflictError&) {
        kalvo::ui::MessageService::warning(textoConflitoExclusao(), this);
        kalvo::abortSilently();
    }
    MTable.commitUpdates();
    savedRecordCommitted();
    return Retorno;
}

void TF_DetailGrid5::showModal()
{
    exec();
}

// ---- steps ----------------------------------------------------------------------------------

void TF_DetailGrid5::Novo()
{
    if (MainTable) MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    if (MainTable) MainTable->edit();
}

void TF_DetailGrid5::Grava()
{
    if (!MainTable) return;
    kalvo::data::SqlDataset& table = *MainTable;
    if (!table.connection()) throw kalvo::Error(QStringLiteral("A consulta não tem banco de dados"));
    const QScopedValueRollback<bool> saving(saving_, true);
    // The checks of the post may ask the user: they run before the transaction, so that no lock
    // waits for an answer. The post only keeps the record in the cache.
    table.post();
    try {
        RecordTransaction(*table.connection())
            .run(
                [&] {
                    table.applyUpdates();
                    if (OnCommit) OnCommit(false);
                },
                [this] { Altera(); });
    } catch (const kalvo::ConflictError&) {
        // Nothing was written and the window keeps what was typed, unless the user takes the
        // stored record instead.
        if (kalvo::ui::MessageService::confirmYesNoWarning(textoConflito(), this) == kalvo::ui::MessageResult::Yes)
            recarregaRegistro();
        kalvo::abortSilently();
    } catch (const kalvo::CommitOutcomeUnknown&) {
        // Saved twice never: the record tells whether the COMMIT went through before the
        // connection did. Otherwise the loss is shown and the window keeps what was typed.
        bool confirmada = false;
        try {
            confirmada = gravacaoConfirmada();
        } catch (const std::exception& e) {
            qWarning("Checking the save after the connection was lost failed: %s", e.what());
        }
        if (!confirmada) throw;
        table.cancel();   // put back in edit for another try, which is not needed
    }
    table.commitUpdates();
    savedRecordCommitted();
}

QString TF_DetailGrid5::textoConflito() const
{
    return tr("Outra estação de trabalho alterou ou excluiu este registro depois que ele foi aberto, e nada foi "
              "gravado.\n\nDeseja recarregar o registro como está gravado agora? O que foi digitado nesta tela "
              "será descartado.");
}

QString TF_DetailGrid5::textoConflitoExclusao() const
{
    return tr("Outra estação de trabalho alterou ou excluiu este registro depois que ele foi lido, e nada foi "
              "excluído. Consulte o registro novamente antes de excluí-lo.");
}

bool TF_DetailGrid5::releRegistro()
{
    if (!MainTable || MainTable->updateStatements.refreshSql.isEmpty() || MainTable->isEditing()
        || MainTable->updatesPending() || MainTable->currentRow() < 0)
        return true;
    if (MainTable->refreshRecord()) return true;
    kalvo::ui::MessageService::warning(
        tr("Este registro foi excluído por outra estação de trabalho depois que a lista foi lida."), this);
    return false;
}

void TF_DetailGrid5::recarregaRegistro()
{
    if (!MainTable) return;
    const bool inserting = MainTable->updateStatus() == kalvo::data::UpdateStatus::Inserted;
    Cancela();
    if (inserting || !releRegistro()) {
        // Nothing left to show: a new row is gone with its typed values, a removed one is gone.
        if (isVisible()) reject();
        return;
    }
    Altera();
    if (OnShow) OnShow();
}

void TF_DetailGrid5::Cancela()
{
    if (MainTable) MainTable->cancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QPointer<QWidget> active = focusWidget();
    QPointer<kalvo::ui::DBEdit> edit = qobject_cast<kalvo::ui::DBEdit*>(active.data());
    kalvo::ui::DBEdit::Handler handler;
    if (edit) handler = edit->takeExitHandler();
    auto giveBack = qScopeGuard([&] {
        if (edit) edit->setExitHandler(handler);
        if (active && active->isVisible() && active->isEnabled()) active->setFocus();
    });
    if (edit) edit->updateRecord();
    if (active) active->clearFocus();
    if (edit && handler) handler(*edit);
}

// ---- read-only showing ----------------------------------------------------------------------

void TF_DetailGrid5::restoreSavedObjects()
{
    if (SavedObjectsCount > 0 && !SavedObjects.empty()) {
        OnShow = SavedObjects.front().OnShow;
        for (int i = 1; i < SavedObjectsCount && i < int(SavedObjects.size()); ++i) {
            const TSavedObject& saved = SavedObjects[i];
            if (!saved.SavedObject) continue;
            if (saved.SavedClass == QLatin1String("TDBGrid")) {
                if (auto* grid = qobject_cast<kalvo::ui::DataGrid*>(saved.SavedObject)) grid->setReadOnly(saved.ReadOnly);
            } else if (saved.SavedClass == QLatin1String("TcxGrid")) {
                if (auto* grid = qobject_cast<kalvo::ui::EditableGrid*>(saved.SavedObject)) grid->setReadOnly(saved.ReadOnly);
            } else {
                saved.SavedObject->setProperty("enabled", saved.Enabled);
            }
        }
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
}

void TF_DetailGrid5::lockForReadOnly()
{
    raise();
    activateWindow();
    TSavedObject entry0;
    entry0.OnShow = std::exchange(OnShow, nullptr);
    SavedObjects.assign(1, entry0);
    for (QObject* object : findChildren<QObject*>()) {
        TSavedObject saved;
        saved.SavedObject = object;
        if (isSpeedButton(object) && object != B_Sair) {
            saved.SavedClass = QStringLiteral("TSpeedButton");
            saved.Enabled = object->property("enabled").toBool();
            object->setProperty("enabled", false);
        } else if (isMenuItem(object) && object != Sair1) {
            saved.SavedClass = QStringLiteral("TMenuItem");
            saved.Enabled = object->property("enabled").toBool();
            object->setProperty("enabled", false);
        } else if (object->metaObject() == &kalvo::ui::DataGrid::staticMetaObject) {
            auto* grid = static_cast<kalvo::ui::DataGrid*>(object);
            saved.SavedClass = QStringLiteral("TDBGrid");
            saved.ReadOnly = grid->isReadOnly();
            grid->setReadOnly(true);
        } else if (auto* editable = qobject_cast<kalvo::ui::EditableGrid*>(object)) {
            // A grid that writes its rows at once would let a user who may not change records
            // change them anyway: it is locked with the rest.
            saved.SavedClass = QStringLiteral("TcxGrid");
            saved.ReadOnly = editable->isReadOnly();
            editable->setReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(saved);
    }
    SavedObjectsCount = int(SavedObjects.size());
}

// ---- window handlers ------------------------------------------------------------------------

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isVisible() && FirstTabField->isEnabled()
        && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow) return;
    lockForReadOnly();
    SaveObjectsNow = false;
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Coming back from the task bar is no new showing.
    if (event->spontaneous()) return;
    if (OnShow) kalvo::ui::guard([this] { OnShow(); });
    // The locking must not wait for the window manager to activate the window.
    kalvo::ui::guard([this] { FormActivate(); });
}

bool TF_DetailGrid5::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) kalvo::ui::guard([this] { FormActivate(); });
    return TF_Global_Form5::event(event);
}

bool TF_DetailGrid5::FormClose()
{
    if (!MainTable || NO_Update) return true;
    kalvo::data::SqlDataset& table = *MainTable;
    if (table.isEditing()) ExecutaOnExit();
    if (!table.cachedUpdates() || !(table.updatesPending() || kalvo::plugin::RegistroAlterado(&table))) return true;
    switch (kalvo::ui::MessageService::confirmYesNoCancel(tr("Dados alterados. Deseja gravar o registro?"), this)) {
    case kalvo::ui::MessageResult::Yes:
        // A failure is shown like every error; the window stays open with the record in edit state.
        return kalvo::ui::guard([this] { Grava(); });
    case kalvo::ui::MessageResult::No:
        Cancela();
        return true;
    default:
        return false;   // Cancel: nothing changes
    }
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    kalvo::ui::guard([&] { mayClose = FormClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    TF_Global_Form5::closeEvent(event);
}

void TF_DetailGrid5::keyPressEvent(QKeyEvent* event)
{
    // Esc closes through the close check (the dialog's own Esc would skip it).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

void TF_DetailGrid5::CliqueTitulo(const kalvo::data::Field& Column)
{
    sortByField(Column, clauses::WhereMarkerRule::WhenNoOrderByMarker);
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent& event)
{
    return handleEnterKey(*this, event, [this] { focusNextChild(); });
}

} // namespace kalvo::framework
