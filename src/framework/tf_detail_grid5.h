#pragma once
// Base of the detail windows: the modal window in which one record of a list window is inserted,
// changed, viewed or deleted. The window has no query of its own; the list hands over its main
// query, which the derived screen's data controls edit in place through the list's data source.
// The base owns the record cycle: insert or edit state, the modal showing, saving in one database
// transaction, the question about unsaved changes on closing, the read-only showing for users who
// may not change records, and Enter as a move to the next field.
#include "tf_global_form5.h"
#include "ui/popup_menu.h"
#include <QPointer>
#include <functional>
#include <vector>

class QKeyEvent;
class QMenu;

namespace kalvo::data {
class Field;
class SqlDataset;
}

namespace kalvo::framework {

// One control state recorded while the window is shown read-only. Entry 0 of the record holds
// the window's show handler instead of a control.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;   // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;
};

class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    kalvo::ui::PopupMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    QMenu* PopupMenu2;                  // attached to nothing here; derived screens use it
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    kalvo::ui::SpeedButton* B_Novo;
    kalvo::ui::SpeedButton* B_Grava;
    QWidget* Template_Separator2;
    kalvo::ui::SpeedButton* B_Sair;

    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    kalvo::data::SqlDataset* MainTable = nullptr;   // the list's query; never owned
    QPointer<QWidget> FirstTabField;
    std::function<void(bool isDelete)> OnCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The window's show handler (FormShow unless a read-only showing took it away).
    std::function<void()> OnShow;

    // Record operations of the list window.
    void NovoRegistro(kalvo::data::SqlDataset& MTable);
    void AlteraRegistro(kalvo::data::SqlDataset& MTable);
    void ConsultaRegistro(kalvo::data::SqlDataset& MTable);
    // Retorno: the answer already given (6 = Yes) when Pergunta is false. Returns the answer.
    int ExcluiRegistro(kalvo::data::SqlDataset& MTable, bool Pergunta, int Retorno);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    // True while Grava runs: a post of the list's row made now is part of that save, which
    // applies and commits it; a post at any other time stands on its own.
    bool isSaving() const { return saving_; }
    void ExecutaOnExit();
    // After a save or delete of the record has committed (the window's own state may follow it).
    virtual void savedRecordCommitted() {}
    // After the connection went during a save's COMMIT: whether that save committed after all, as
    // the stored record tells (the screen knows its row and the version the save wrote). A
    // screen that cannot tell answers no, and the user saves again.
    virtual bool gravacaoConfirmada() { return false; }
    // Reads the current record again as stored (the list's copy may be old); false, after telling
    // the user, when another workstation removed it.
    bool releRegistro();
    // Drops what was typed and shows the record as stored now, still open for a change.
    void recarregaRegistro();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click() { B_Novo->click(); }
    void Grava1Click() { B_Grava->click(); }
    void Sair1Click() { B_Sair->click(); }

    // Title click of a data grid bound to a query: sorts the query by the column's field.
    void CliqueTitulo(const kalvo::data::Field& Column);

    // Enter handling; true when the key was used up.
    bool FormKeyPress(QKeyEvent& event) override;

protected:
    virtual void FormShow();
    virtual void FormActivate();
    // Close check; false keeps the window open.
    virtual bool FormClose();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    // Shows the window modally; tests and the record operations go through here.
    virtual void showModal();

private:
    void FormCreate();
    void readDenials();
    void restoreSavedObjects();
    void lockForReadOnly();
    void cancelPendingState();
    void retranslate();
    QString textoConflito() const;
    QString textoConflitoExclusao() const;

    bool saving_ = false;
};

} // namespace kalvo::framework
