#pragma once
// What the three lookup dialogs share: the tool strip, the search panel (column, operator, case
// mode, word), the read-only grid over a query whose text ends in the two marker lines, the word
// search, the title-click sort and the confirm / cancel keys. The dialogs differ in their operator
// lists, whether a search that finds one row confirms it, and what they return.
//
// Lifetime: one instance per dialog class lives from library load to exit and is reused for every
// lookup, one modal call at a time (GUI thread). The query is closed again before a lookup returns.
#include "data/data_source.h"
#include "data/sql_dataset.h"
#include "lookup_search.h"
#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

namespace kalvo::ui {
class DatasetModel;
}

enum pgStyle { pgSingle, pgWordSearch };

namespace kalvo::framework {

class LookupDialog : public QDialog {
    Q_OBJECT
public:
    struct Behaviour {
        QStringList operators;
        bool confirmsSingleMatch = true;   // a search that finds exactly one row confirms it
        bool searchButtonInPanel = false;  // B_Pesquisa in the panel instead of B_Localiza on the strip
        bool hidesRowId = true;            // ROWID columns stay out of the grid and the column list
    };

    // 1 while the search panel is in use, 0 otherwise.
    int Tag = 0;

    // Handlers
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void Localizar1Click();
    void DBGrid1TitleClick(int column);

    // The statement the dialog runs on, and its connection.
    kalvo::data::SqlDataset Query;

protected:
    LookupDialog(const QString& objectName, Behaviour behaviour, QWidget* parent);

    enum class SearchOutcome { Refused, Confirmed, SeveralRows, NoRows, Shown };
    // Runs the search with the current column, operator, case mode and word.
    SearchOutcome search();
    // Binds the query to the library's database component; every lookup starts with it.
    void attachToLibrary();
    // Replaces the query text and opens it; the columns named ROWID are hidden afterwards.
    // values: the search's own parameters, named in sql (the sort keeps them by name).
    void openQuery(const QStringList& sql, const kalvo::data::ParamList& values = {});
    void reopenQuery();
    // Fills the column list with the query's field names minus `leaveOut` and preselects the
    // 1-based column and operator.
    void fillSearchLists(int defaultField, int defaultOperator, const QStringList& leaveOut = {});
    void showSearchPanel(bool on);
    // Hides grid columns whose field should not be shown (ROWID and whatever subclasses add).
    virtual void arrangeColumns();
    // Lines that every search adds after its own condition (the report's active filter).
    virtual QStringList extraConditions() { return {}; }
    // Runs before every search; false stops it (the report's missing situation).
    virtual bool prepareSearch() { return true; }

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void retranslate();

    Behaviour behaviour_;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* B_Tabela = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    QFrame* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QTableView* DBGrid1 = nullptr;
    kalvo::ui::DatasetModel* gridModel = nullptr;
    kalvo::data::DataSource* DataSource1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QAction* Localizar1 = nullptr;
    QFrame* bodyPanel = nullptr;   // holds the grid; subclasses add panels around it

private:
    void buildWindow();
    lookup::CaseMode caseMode() const;
};

// Closes a lookup's query when the lookup returns, also by an exception.
struct QueryCloser {
    kalvo::data::SqlDataset& query;
    ~QueryCloser() { query.close(); }
};

} // namespace kalvo::framework
