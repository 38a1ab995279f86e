#pragma once
// "Inconsistências Contábeis": the inconsistencies the database found while posting documents to
// accounting, opened by the error handling when a posting was refused (CTB_ONLINE). The window
// only reads: the error handling fills and empties the table around it.
#include "data/data_source.h"
#include "data/sql_dataset.h"
#include "inconsistencia_report.h"
#include "tf_single_form5.h"

class QFrame;
class QLabel;

namespace kalvo::ui {
class EditableGrid;
}

namespace kalvo::relatorios {

class TF_ProcessarContabilizacaoInconsistencia : public kalvo::framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QWidget* ToolButton1;
    kalvo::ui::SpeedButton* B_Imprime;
    kalvo::data::Query Q_Inconsistencia;
    kalvo::data::DataSource DS_Inconsistencia;
    kalvo::ui::EditableGrid* cxGrid1;
    QFrame* footerStrip;   // the grid's footer
    QLabel* footerTotal;   // the count, in the footer under "Empresa"

    // Report header texts, computed once when the window is created.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // The printed report of the same rows, with the whole descriptions.
    InconsistenciaReport Relatorio{&Q_Inconsistencia};

    // Prints the report at once: the print dialog, no preview.
    void B_ImprimeClick();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void retranslate();
    void showTotal();
    void placeFooterTotal();
    void RelatorioBeforePrint();
};

// "Total:" and the count with thousands separators (the footer's format "Total:,0").
QString totalText(int count);

} // namespace kalvo::relatorios
