#pragma once
// The filter dialog of the list windows. The user composes criteria (connector, column,
// operator, values); on confirmation they become the query's WHERE section, which is tried on
// the database first and only then written into the list's query, which is reopened.
//
// Lifetime: created by a list window for one filter command and released after it. The list
// window copies its saved criteria into Q_Criterio() before Filtro and back after a confirmed one.
#include "data/memory_table.h"
#include "data/param_list.h"
#include "data/sql_dataset.h"
#include "filter_criteria.h"
#include <QDialog>
#include <QList>

class QLabel;
class QToolButton;

namespace kalvo::data {
class DataSource;
}

namespace kalvo::framework {

class CriteriaRows;

// The five text columns of a criteria table, in this order: CONECTOR 2, CAMPO 30, OPERADOR 15,
// VALOR1 40, VALOR2 40.
void defineCriteriaFields(kalvo::data::MemoryTable& table);

class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent);
    ~TF_FiltroGlobal2() override;

    kalvo::data::MemoryTable& Q_Criterio() { return criterio_; }

    // Shows the dialog for MTable (an open query whose text ends in an outer SELECT without WHERE
    // or ORDER BY of its own, plus marker sections) and applies the confirmed criteria to it.
    // Errors of reopening MTable propagate; refused criteria are reported here and leave MTable
    // untouched.
    void Filtro(kalvo::data::SqlDataset& MTable);

    // Whether the database accepts lines (plus a clause that returns no rows) with the saved
    // parameter values.
    // values: the parameters the criteria lines name, set by name after the saved ones by position.
    bool TestaCriterio(kalvo::data::SqlDataset& Q, const QStringList& lines, bool hasCriteria,
                       const kalvo::data::ParamList& values = {});

    bool OK = false;
    QString CampoDefault;
    QList<kalvo::data::Param> ParametersValues;

    // Handlers
    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert(kalvo::data::Dataset& dataset);
    void DBComboBox2Change();
    void insertCriterion();
    void deleteCriterion();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    void retranslate();
    QList<filter::Criterion> readCriteria();

    // Children of the window as well, so that they are found by name like every other component.
    kalvo::data::MemoryTable criterio_{this};
    kalvo::data::DataSource* DS_Criterio = nullptr;
    kalvo::data::SqlDataset QryTeste{nullptr, this};
    CriteriaRows* DBCtrlGrid1 = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* insertButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QList<filter::Column> columns_;
};

} // namespace kalvo::framework
