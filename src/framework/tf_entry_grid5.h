#pragma once
// Base of the list windows: a toolbar of record commands over one main query, which the derived
// screen fills with its SQL and shows in a grid of its own. The base reads the user's denials
// when shown, enables the commands by them and by whether the list is empty, sorts by a column
// title and filters by rewriting the query's SQL text, and keeps the confirmed filter criteria
// while the window is open. Records are created, changed and deleted by the derived screen's
// detail window.
#include "data/data_source.h"
#include "data/memory_table.h"
#include "data/sql_dataset.h"
#include "tf_global_form5.h"
#include "ui/popup_menu.h"
#include <QPointer>

namespace kalvo::data {
class Field;
}
namespace kalvo::ui {
class DataGrid;
class EditableGrid;
}

namespace kalvo::framework {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    kalvo::ui::PopupMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* N1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* N2;
    QAction* Sair1;

    kalvo::data::SqlDataset MainTable;
    kalvo::data::DataSource DS_MainTable{&MainTable};
    kalvo::data::UpdateStatements& UPD_MainTable = MainTable.updateStatements;
    // The saved filter criteria: in memory only, so nothing of it ever reaches the database.
    kalvo::data::MemoryTable Q_Criterio_Filtro2;

    QWidget* Template_Panel1;
    QWidget* Template_Separator1;
    kalvo::ui::SpeedButton* B_Novo;
    kalvo::ui::SpeedButton* B_Altera;
    kalvo::ui::SpeedButton* B_Exclui;
    QWidget* Template_Separator2;
    kalvo::ui::SpeedButton* B_Localiza;
    kalvo::ui::SpeedButton* B_Pesquisa_Principal;
    kalvo::ui::SpeedButton* B_Filtro;
    kalvo::ui::SpeedButton* B_Print;
    QWidget* Template_Separator3;
    kalvo::ui::SpeedButton* B_Sair;

    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid the print command lists; the first one set wins.
    QPointer<kalvo::ui::DataGrid> Grid;
    QPointer<kalvo::ui::EditableGrid> cxGridTV;
    QPointer<kalvo::ui::EditableGrid> cxGridBandTV;

    // Record commands: derived screens bind B_Novo themselves and call these first.
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

    void CliqueTitulo(const kalvo::data::Field& Column);
    // Sorts by the view's focused column (not by Column), toggling the direction.
    void CliqueTituloCxGrid(kalvo::ui::EditableGrid& pGrid, int Column);

    void Ativa_Desativa_Botoes();
    // Replaces Destino's rows by copies of Origem's, field by field in order.
    static void CopiaCriterios(kalvo::data::Dataset& Destino, kalvo::data::Dataset& Origem);

    // What the print command lists.
    enum class PrintVariant { None, DataGrid, TableView, BandedView };
    struct PrintTarget {
        PrintVariant variant = PrintVariant::None;
        QWidget* grid = nullptr;
    };
    PrintTarget printTarget() const;

protected:
    virtual void FormShow();
    virtual void FormClose();
    virtual void MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
    virtual void MainTableAfterPost() { Ativa_Desativa_Botoes(); }
    virtual void MainTableAfterDelete() { Ativa_Desativa_Botoes(); }
    // Builds the automatic listing of a grid under a title and previews it; returns when the
    // preview is closed.
    virtual void printListing(const PrintTarget& target, const QString& title);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};

} // namespace kalvo::framework
