/*
 * Builds and runs the list window: a toolbar, a popup menu that repeats its commands, the main
 * query, and the filter criteria confirmed by the user. The constructor wires everything but reads
 * no data; showing the window creates the criteria dataset, reads the user's denials, opens the
 * query and then sets the button states from both. Menu items act by clicking their button, so the
 * button's enabled state and virtual handler govern both routes. Filtering passes copies of the
 * criteria to a dialog and back, and printing takes the first grid the window has set.
 */
#include "tf_entry_grid5.h"
#include "data_module.h"
#include "enter_key.h"
#include "title_sort.h"
#include "tf_filtro_global2.h"
#include "tf_listagem5.h"
#include "tf_preview.h"
#include "user_denials.h"
#include "ui/data_grid.h"
#include "ui/font_scale.h"
#include "ui/editable_grid.h"
#include "ui/connect_handler.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <memory>

namespace kalvo::framework {

using kalvo::ui::connectHandler;

// MainTable is bound to the connection here but opened only in FormShow, so a derived constructor
// that runs after this one can still prepare the query and set the grid pointers before anything
// is read.
TF_EntryGrid5::TF_EntryGrid5(QWidget* parent)
    : TF_Global_Form5(parent), MainTable(&kalvo::plugin::Data_Base())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // Lifts the size limits: QWIDGETSIZE_MAX is Qt's value for no maximum. With equal minimum and
    // maximum sizes, neither the resize below nor the maximize button could change the window.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(kalvo::ui::scaled(QSize(640, 420)));
    // The common look writes in white on the toolbar; the content is read in black.
    QPalette text = palette();
    text.setColor(QPalette::WindowText, Qt::black);
    setPalette(text);

    // Template_Panel1 (41 px) holds the toolbar strip.
    Template_Panel1 = new QWidget(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    Template_Panel1->setFixedHeight(kalvo::ui::scaled(41));
    Template_Panel1->setAutoFillBackground(true);
    // The panel takes the toolbar's place while the toolbar is still in the window's layout.
    // Adding the toolbar to the panel first would take it out of that layout, and there would be
    // nothing left to replace.
    layout()->replaceWidget(Panel_ToolBar, Template_Panel1);
    auto* panelLayout = new QVBoxLayout(Template_Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Panel_ToolBar);
    // The stretch takes the height the toolbar leaves over, which keeps the strip at the top of
    // the panel.
    panelLayout->addStretch();

    using kalvo::ui::themedIcon;
    Template_Separator1 = Panel_ToolBar->addDivider(QStringLiteral("Template_Separator1"));
    B_Novo = Panel_ToolBar->addButton(QStringLiteral("B_Novo"), {}, {}, themedIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
    B_Altera = Panel_ToolBar->addButton(QStringLiteral("B_Altera"), {}, {},
                                        themedIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    B_Exclui = Panel_ToolBar->addButton(QStringLiteral("B_Exclui"), {}, {},
                                        themedIcon(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon));
    Template_Separator2 = Panel_ToolBar->addDivider(QStringLiteral("Template_Separator2"));
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), {}, {},
                                          themedIcon(QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    B_Pesquisa_Principal = Panel_ToolBar->addButton(QStringLiteral("B_Pesquisa_Principal"), {}, {});
    // Hidden and without a click handler here, though retranslate gives it a caption and hint like
    // the others.
    B_Pesquisa_Principal->hide();
    B_Filtro = Panel_ToolBar->addButton(QStringLiteral("B_Filtro"), {}, {},
                                        themedIcon(QStringLiteral("view-filter"), QStyle::SP_FileDialogListView));
    B_Print = Panel_ToolBar->addButton(QStringLiteral("B_Print"), {}, {},
                                       themedIcon(QStringLiteral("document-print"), QStyle::SP_DriveFDIcon));
    Template_Separator3 = Panel_ToolBar->addDivider(QStringLiteral("Template_Separator3"));
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), {}, {},
                                      themedIcon(QStringLiteral("application-exit"), QStyle::SP_DialogCloseButton));
    // Handlers are virtual, so a derived screen's own handler runs from the button and its item.
    connectHandler(B_Novo, &QToolButton::clicked, this, &TF_EntryGrid5::B_NovoClick);
    connectHandler(B_Altera, &QToolButton::clicked, this, &TF_EntryGrid5::B_AlteraClick);
    connectHandler(B_Exclui, &QToolButton::clicked, this, &TF_EntryGrid5::B_ExcluiClick);
    connectHandler(B_Localiza, &QToolButton::clicked, this, &TF_EntryGrid5::B_LocalizaClick);
    connectHandler(B_Filtro, &QToolButton::clicked, this, &TF_EntryGrid5::B_FiltroClick);
    connectHandler(B_Print, &QToolButton::clicked, this, &TF_EntryGrid5::B_PrintClick);
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_EntryGrid5::B_SairClick);

    PopupMenu1 = new kalvo::ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    // click() does nothing on a disabled button, so a shortcut cannot start a command that the
    // toolbar refuses.
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), {}, QKeySequence(Qt::Key_Insert), [this] { B_Novo->click(); });
    Altera1 = PopupMenu1->addItem(QStringLiteral("Altera1"), {}, QKeySequence(Qt::ALT | Qt::Key_Return),
                                  [this] { B_Altera->click(); });
    Exclui1 = PopupMenu1->addItem(QStringLiteral("Exclui1"), {}, QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                  [this] { B_Exclui->click(); });
    N1 = PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Filtro1 = PopupMenu1->addItem(QStringLiteral("Filtro1"), {}, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { B_Filtro->click(); });
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), {}, QKeySequence(Qt::CTRL | Qt::Key_P), [this] { B_Print->click(); });
    N2 = PopupMenu1->addSeparatorItem(QStringLiteral("N2"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), {}, QKeySequence(Qt::ALT | Qt::Key_F4), [this] { B_Sair->click(); });

    MainTable.setObjectName(QStringLiteral("MainTable"));
    // Posted changes stay in the cache until they are applied. The detail window relies on this:
    // its Grava posts first and applies inside a transaction, and its close check asks about
    // unsaved data only when updates are cached.
    MainTable.setCachedUpdates(true);
    MainTable.events.afterOpen = [this](kalvo::data::Dataset&) { MainTableAfterOpen(); };
    MainTable.events.afterPost = [this](kalvo::data::Dataset&) { MainTableAfterPost(); };
    MainTable.events.afterDelete = [this](kalvo::data::Dataset&) { MainTableAfterDelete(); };
    DS_MainTable.setObjectName(QStringLiteral("DS_MainTable"));
    Q_Criterio_Filtro2.setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    // Members, and children too, so that the window's components are all found by name; a member
    // leaves its parent when it is destroyed, before the window deletes its remaining children.
    MainTable.setParent(this);
    DS_MainTable.setParent(this);
    Q_Criterio_Filtro2.setParent(this);
    defineCriteriaFields(Q_Criterio_Filtro2);

    // Must come after all buttons and menu items exist, since it uses each of them; they were
    // created with empty captions.
    retranslate();
}

// Closing in the destructor body happens while the members of this class are still alive. The
// derived part is already gone, so a virtual call made during the close reaches this class's
// version at most.
TF_EntryGrid5::~TF_EntryGrid5()
{
    // FormDestroy
    MainTable.close();
}

void TF_EntryGrid5::retranslate()
{
    const struct {
        kalvo::ui::SpeedButton* button;
        QAction* item;
        QString caption;
        QString hint;
    } commands[] = {
        {B_Novo, Novo1, tr("&Novo"), tr("Cria um novo registro")},
        {B_Altera, Altera1, tr("&Altera"), tr("Altera o registro corrente")},
        {B_Exclui, Exclui1, tr("&Exclui"), tr("Exclui o registro corrente")},
        {B_Localiza, nullptr, tr("&Localiza"), tr("Localiza um registro")},
        {B_Pesquisa_Principal, nullptr, tr("&Pesquisa"), tr("Localiza um registro")},
        {B_Filtro, Filtro1, tr("&Filtro"), tr("Filtra os dados")},
        {B_Print, Imprime1, tr("&Imprime"), tr("Imprime relatório de conferência")},
        {B_Sair, Sair1, tr("&Sair"), tr("Fechar a janela")},
    };
    // B_Localiza and B_Pesquisa_Principal have no menu item, hence the null test.
    for (const auto& c : commands) {
        c.button->setCaption(c.caption);
        c.button->setHint(c.hint);
        if (c.item) c.item->setText(c.caption);
    }
}

void TF_EntryGrid5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    TF_Global_Form5::changeEvent(event);
}

// ---- showing, closing ---------------------------------------------------------------------

void TF_EntryGrid5::showEvent(QShowEvent* event)
{
    // FormShow runs inside guard, so a query that fails to open does not throw through Qt's event
    // delivery.
    TF_Global_Form5::showEvent(event);
    // Coming back from the task bar is no new showing.
    if (!event->spontaneous()) kalvo::ui::guard([this] { FormShow(); });
}

// Runs at each real showing, so the denials and the rows are read afresh. The order matters: the
// button states depend on the denials and on whether the open query has rows. If open throws, the
// last step is not reached.
void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2.createDataset();
    // The window is painted before the queries run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const UserDenials denials = readUserDenials(kalvo::plugin::Data_Base());
    NO_Insert = denials.NO_Insert;
    NO_Update = denials.NO_Update;
    NO_Delete = denials.NO_Delete;
    MainTable.open();
    Ativa_Desativa_Botoes();
}

// Unlike the detail window's close check, FormClose has no say in whether the window closes: the
// base handles the event even when FormClose fails.
void TF_EntryGrid5::closeEvent(QCloseEvent* event)
{
    kalvo::ui::guard([this] { FormClose(); });
    TF_Global_Form5::closeEvent(event);
}

void TF_EntryGrid5::FormClose()
{
    // The criteria confirmed in this window go with it; the query keeps its SQL text.
    Q_Criterio_Filtro2.close();
}

// Only a plain Enter is taken, which leaves Alt+Return to Altera1. Returning here also keeps the
// dialog from pressing its default button. When the focus is in another window, the key goes on to
// the base.
void TF_EntryGrid5::keyPressEvent(QKeyEvent* event)
{
    // Enter that no control used: to the next field, or the data grid's next column.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->window() == this) {
            if (kalvo::ui::DataGrid* grid = dataGridOf(focused)) {
                selectNextColumn(*grid);
            } else {
                focusNextChild();
                event->accept();
            }
            return;
        }
    }
    // Esc is no command of a list window (the dialog would otherwise close on it).
    if (event->key() == Qt::Key_Escape) {
        // The return before the base call is what prevents the closing; ignore only marks the key
        // as unused.
        event->ignore();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

// ---- commands -------------------------------------------------------------------------------

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // Does not depend on rows, so a first record can be added to an empty list. With three rows
    // and NO_Delete set, Altera and Print are enabled and Exclui is not; with no rows, all three
    // are off.
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRecords = MainTable.isActive() && !MainTable.isEmpty();
    // A hidden button keeps whatever state it had. NO_Update leaves B_Altera alone: a change then
    // opens the record read-only.
    auto setIfShown = [](QWidget* button, bool enabled) {
        // isHidden looks at the button's own state; isVisible would also be false whenever a
        // parent is hidden.
        if (!button->isHidden()) button->setEnabled(enabled);
    };
    setIfShown(B_Altera, hasRecords);
    setIfShown(B_Print, hasRecords);
    setIfShown(B_Exclui, hasRecords && !NO_Delete);
    // The items copy the buttons' final state, so this must follow the changes above. For a hidden
    // button, that is the state it kept.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Only takes the focus off the window's current control; a window without one is left as it
    // is.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void TF_EntryGrid5::B_SairClick()
{
    close();
}

void TF_EntryGrid5::CliqueTitulo(const kalvo::data::Field& Column)
{
    // A first sort of a text without markers appends the WHERE marker, the ORDER BY marker and the
    // sort line. A second click drops the text from the ORDER BY marker on, finds the WHERE marker
    // still there and adds no other, so a later filter has one place to go, ahead of the sort.
    sortByField(Column, clauses::WhereMarkerRule::WhenNoWhereMarker);
}

void TF_EntryGrid5::CliqueTituloCxGrid(kalvo::ui::EditableGrid& pGrid, int /*Column*/)
{
    // The clicked column's number is ignored; the grid's focused column decides the sort.
    sortByFocusedColumn(pGrid, clauses::WhereMarkerRule::WhenNoWhereMarker);
}

// Fields are matched by position, not by name, so both datasets must list them in the same order.
// With five fields in one and four in the other, positions 0 to 3 are copied. An inactive Origem
// leaves Destino open with nothing copied, and an active one is left at its end.
void TF_EntryGrid5::CopiaCriterios(kalvo::data::Dataset& Destino, kalvo::data::Dataset& Origem)
{
    Destino.close();
    Destino.open();
    if (!Origem.isActive()) return;
    Origem.checkBrowseMode();
    Origem.first();
    const int columns = std::min(Destino.fieldCount(), Origem.fieldCount());
    while (!Origem.eof()) {
        Destino.append();
        for (int i = 0; i < columns; ++i) Destino.field(i).setValue(Origem.field(i).value());
        Origem.next();
        Destino.post();
    }
}

void TF_EntryGrid5::B_FiltroClick()
{
    // Owned by the window for the command's duration and released after it, also on failure.
    std::unique_ptr<TF_FiltroGlobal2> dialog = std::make_unique<TF_FiltroGlobal2>(this);
    F_FiltroGlobal2 = dialog.get();
    // The dialog works on a copy, so cancelling leaves the window's criteria as they were. After
    // OK the copy comes back and fills the dialog the next time it opens.
    CopiaCriterios(dialog->Q_Criterio(), Q_Criterio_Filtro2);
    dialog->Filtro(MainTable);
    if (dialog->OK) CopiaCriterios(Q_Criterio_Filtro2, dialog->Q_Criterio());
}

TF_EntryGrid5::PrintTarget TF_EntryGrid5::printTarget() const
{
    // The order sets the priority: a window with both Grid and cxGridTV prints Grid. Without any
    // of the three, the variant stays None and B_PrintClick does nothing.
    if (Grid) return {PrintVariant::DataGrid, Grid};
    if (cxGridTV) return {PrintVariant::TableView, cxGridTV};
    if (cxGridBandTV) return {PrintVariant::BandedView, cxGridBandTV};
    return {};
}

void TF_EntryGrid5::B_PrintClick()
{
    const PrintTarget target = printTarget();
    if (target.variant == PrintVariant::None) return;
    printListing(target, tr("Listagem ") + windowTitle());
}

// The casts trust the variant to name the real type of the grid, so the two must be paired as
// printTarget pairs them; a wrong pair is undefined behaviour.
void TF_EntryGrid5::printListing(const PrintTarget& target, const QString& title)
{
    // Owned here for the one printing: freed when the preview closes, and also when building or
    // previewing failed.
    const auto listing = std::make_unique<TF_Listagem5>();
    switch (target.variant) {
    case PrintVariant::None: return;
    case PrintVariant::DataGrid: listing->CriaRelatorio(*static_cast<kalvo::ui::DataGrid*>(target.grid)); break;
    case PrintVariant::TableView:
        listing->CriaRelatorio(*static_cast<kalvo::ui::EditableGrid*>(target.grid), TF_Listagem5::GridView::Table);
        break;
    case PrintVariant::BandedView:
        listing->CriaRelatorio(*static_cast<kalvo::ui::EditableGrid*>(target.grid), TF_Listagem5::GridView::Banded);
        break;
    }
    listing->QRLabel1->text = title;
    // Declared after the listing and so destroyed before it: the preview never outlives the report
    // it shows.
    TF_Preview preview(this);
    preview.Execute(listing->QuickRep);
}

} // namespace kalvo::framework
