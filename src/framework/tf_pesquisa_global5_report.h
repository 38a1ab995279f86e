#pragma once
// The lookup that returns texts: every field of the confirmed row, or, in multi-select mode, one
// field of every marked row. It can narrow the list to active or inactive rows by an active-flag
// column. The caller fills parametrosPesquisa before Open; they are reset after every use.
#include "lookup_dialog.h"
#include <QStringList>
#include <QVariant>
#include <optional>

class QCheckBox;

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;      // multi-select: position of the returned field (SEL is 0)
    QVariant DefaultField = 2;     // 1-based position of the preselected search column
    QVariant DefaultOperator = 3;  // 1-based position of the preselected operator
    QString nomeCampoAtivo;        // empty: "ATIVO" when the statement names it
    pgStyle Style = pgWordSearch;  // not consulted: the search panel is always shown
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public kalvo::framework::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // The texts of the confirmed row(s); nothing when the user cancelled or the lookup failed
    // (a failure is reported to the application's error handler, never thrown).
    std::optional<QStringList> Open();

    void MontaConsulta();
    void LimpaParametros();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void showEvent(QShowEvent* event) override;
    void arrangeColumns() override;
    bool prepareSearch() override;
    QStringList extraConditions() override;
    void retranslate() override;

private:
    enum class Mark { All, None, Invert };
    void markRows(Mark mark);
    void configureGrid();
    QStringList resultTexts();
    bool activeFilterInUse() const { return !activeColumn_.isEmpty(); }

    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QFrame* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QString activeColumn_;
    bool multiSelect_ = false;
    bool firstSearchDone_ = false;
};
