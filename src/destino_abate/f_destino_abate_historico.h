#pragma once
// "Histórico de Alterações": every recorded change of the list window's current destination or
// origin and of its satellites (pairs, countries, Chile rows, abbreviations), newest first, with
// who made it and when, filtered by field and period, and printed through the preview window.
// The window only reads the history; the database's triggers write it.
#include "data/data_source.h"
#include "data/memory_table.h"
#include "data/sql_dataset.h"
#include "destino_abate_historico_report.h"
#include "tf_single_form5.h"
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace kalvo::framework {
class TF_Preview;
}
namespace kalvo::ui {
class EditableGrid;
class SpeedButton;
}

class TF_DestinoAbateHistorico : public kalvo::framework::TF_Single_Form5 {
    Q_OBJECT
public:
    // listRows: the list window's query, whose current row the history is about (not owned; read
    // at every showing and every printing).
    explicit TF_DestinoAbateHistorico(kalvo::data::Dataset* listRows, QWidget* parent = nullptr);
    ~TF_DestinoAbateHistorico() override;

    kalvo::ui::SpeedButton* B_Imprimir = nullptr;
    QLabel* lblCampo = nullptr;
    QComboBox* cbCampo = nullptr;             // "(Todos)", then the fields the history holds
    QCheckBox* chkPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    QDateEdit* edtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    QDateEdit* edtDataFinal = nullptr;        // inclusive: the whole day counts

    kalvo::data::Query qryHistorico;
    kalvo::data::DataSource dsHistorico{&qryHistorico};
    kalvo::ui::EditableGrid* grdHistorico = nullptr;
    QTableView* grdHistoricoView = nullptr;   // the grid's view

    // The rows as printed, with the readable table and field names; filled by B_ImprimirClick.
    kalvo::data::MemoryTable cdsRelatorio;
    kalvo::destino_abate::DestinoAbateHistoricoReport ppReport1{&cdsRelatorio};
    QPointer<kalvo::framework::TF_Preview> F_Preview;   // while B_ImprimirClick shows it

    // Reads the history again with the filter the controls show.
    Q_INVOKABLE void AplicaFiltro();
    Q_INVOKABLE void B_ImprimirClick();
    Q_INVOKABLE void ppReport1BeforePrint();

protected:
    void FormShow() override;
    void changeEvent(QEvent* event) override;

private:
    void buildFilter();
    void buildGrid();
    void retranslate();
    void fillFieldChoices();
    void fillReportRows();
    QString filterText() const;
    QVariant currentId() const;
    QString currentRowText(const char* field) const;

    kalvo::data::Dataset* listRows_;
};

// The window while the detail window's history button shows it.
extern QPointer<TF_DestinoAbateHistorico> F_DestinoAbateHistorico;
