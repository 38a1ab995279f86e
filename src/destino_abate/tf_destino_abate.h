#pragma once
// The destination list window. Until the list form of the screen framework is in place it shows
// the list query read-only, so that the registry can already be opened and looked at.
#include "data/data_source.h"
#include "data/sql_dataset.h"
#include <QDialog>

class QPushButton;
class QTableView;

class TF_DestinoAbate : public QDialog {
    Q_OBJECT
public:
    explicit TF_DestinoAbate(QWidget* parent = nullptr);
    ~TF_DestinoAbate() override;

    // The list's current row; the detail window and the change log read it.
    kalvo::data::SqlDataset MainTable;
    kalvo::data::DataSource DS_MainTable;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void openMainTable();
    void retranslate();
    QTableView* grid_ = nullptr;
    QPushButton* sair_ = nullptr;
};
