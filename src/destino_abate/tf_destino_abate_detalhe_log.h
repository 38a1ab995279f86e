#pragma once
// "Log de Alteração das Siglas do Ponto de Controle 1": the history of the control-point
// abbreviations of the list window's current row, newest first, and its printed report through
// the preview window. The window only reads the log; the database writes it.
#include "data/data_source.h"
#include "data/sql_dataset.h"
#include "destino_abate_log_report.h"
#include "tf_single_form5.h"
#include <QPointer>

class QTableView;

namespace kalvo::framework {
class TF_Preview;
}
namespace kalvo::ui {
class EditableGrid;
class SpeedButton;
}

class TF_DestinoAbateDetalheLog : public kalvo::framework::TF_Single_Form5 {
    Q_OBJECT
public:
    // listRows: the list window's query, whose current row the log and the report are about
    // (not owned; read at every showing and every printing).
    explicit TF_DestinoAbateDetalheLog(kalvo::data::Dataset* listRows, QWidget* parent = nullptr);
    ~TF_DestinoAbateDetalheLog() override;

    kalvo::ui::SpeedButton* SpeedButton1 = nullptr;
    kalvo::data::Query qryLogs;
    kalvo::data::DataSource dsLogs{&qryLogs};
    kalvo::ui::EditableGrid* cxGrdPontoControle = nullptr;
    QTableView* cxGridDBTableView1 = nullptr;   // the grid's view
    kalvo::destino_abate::DestinoAbateLogReport ppReport1{&qryLogs};
    // The preview while SpeedButton1Click shows it.
    QPointer<kalvo::framework::TF_Preview> F_Preview;

    Q_INVOKABLE void SpeedButton1Click();
    Q_INVOKABLE void ppReport1BeforePrint();

protected:
    void FormShow() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    QString currentRowText(const char* field) const;

    kalvo::data::Dataset* listRows_;
};

// The text the log keeps for a registry row's id: its integer digits (a whole number read as a
// floating-point value loses its decimal part); empty for a null id.
QString chaveDoLog(const QVariant& id);

// The window while the detail window's log button shows it.
extern QPointer<TF_DestinoAbateDetalheLog> F_DestinoAbateDetalheLog;
