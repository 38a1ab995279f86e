#pragma once
// A small list/detail screen pair over a test table, written the way the registry writes its
// screens: the list's query ends in an outer SELECT over a parenthesised subquery, changes go
// through update statements with :COL / :OLD_COL, the detail window edits the list's row through
// the list's data source.
#include "data/data_source.h"
#include "data/memory_table.h"
#include "data/sql_dataset.h"
#include "tf_detail_grid5.h"
#include "tf_entry_grid5.h"
#include "ui/data_screen.h"
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

namespace kalvo::ui {
class DBEdit;
class DBCheckBox;
class DBMemo;
class DataGrid;
}

namespace kalvo::test {

class EmbeddedSession;

// kalvo_pec.TESTE_ITEM with the rows 1 "Parafuso", 2 "Arruela", 3 "Porca" (ATIVO 1, 1, 0).
void createTesteItem(EmbeddedSession& session);
int countTesteItem(EmbeddedSession& session, const QString& condition = QStringLiteral("1 = 1"));

// The list's main query: SQL, cached updates, update statements, defaults of a new row (the next
// ID and ATIVO 1) and the save validation (a description is required).
void setUpTesteItemQuery(kalvo::data::SqlDataset& query);

class TF_TesteItemDetalhe : public kalvo::framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_TesteItemDetalhe(kalvo::data::DataSource* listSource, QWidget* parent = nullptr);

    kalvo::ui::DBEdit* edtDescricao;
    kalvo::ui::DBCheckBox* chkAtivo;
    kalvo::ui::DBMemo* memObs;
    kalvo::ui::DataGrid* grdHistorico;
    QToolButton* b_Lookup;
    QTabWidget* pgcDados;   // its tab bar has scroll buttons of its own

    kalvo::data::MemoryTable cdsHistorico;
    kalvo::data::DataSource dsHistorico;
    kalvo::ui::DataScreen screen;
    int exitChecks = 0;    // runs of the description's exit check
    int showRuns = 0;      // runs of the window's show handler
    // Runs once the window is up, from the event loop of its modal showing (tests act here).
    std::function<void()> whenShown;

protected:
    void FormShow() override;
    void showModal() override;
};

// The list window of the pair. Its detail window is created once and kept.
class TF_TesteItemLista : public kalvo::framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_TesteItemLista(QWidget* parent = nullptr);

    kalvo::ui::DataGrid* DBGrid1;
    QLineEdit* edtBusca;   // a plain field beside the grid
    TF_TesteItemDetalhe* F_Detalhe;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void DBGrid1DblClick();

    // What the print command was asked to list.
    QList<PrintTarget> printed;
    QStringList printTitles;

protected:
    void printListing(const PrintTarget& target, const QString& title) override;
};

} // namespace kalvo::test
