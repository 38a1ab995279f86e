#pragma once
// The record window of the registry: one destination or origin of the list window, edited in
// place through the list's data source. It keeps no copy of the record; the list owns the query,
// its save rules and its propagation steps. This window adds what happens while the record is
// being edited: the rules between settings, the code lookups and their checks, the stop-time
// editor, the change of type, the page changes and the satellite tabs.
//
// The class is split over several files, one per concern:
//   tf_destino_abate_detalhe.cpp               showing, rules between settings, type, pages, saving
//   tf_destino_abate_detalhe_layout.cpp        where every control sits
//   tf_destino_abate_detalhe_lookups.cpp       the code lookups and their checks, the stop time
//   tf_destino_abate_detalhe_procedencias.cpp  the permitted-origins tab
//   tf_destino_abate_detalhe_siglas.cpp        the control-point abbreviations ("Siglas")
//   tf_destino_abate_detalhe_paises.cpp        the countries tab
//   tf_destino_abate_detalhe_chile.cpp         the Chile carcass classification tab
//
// Handlers and routines are Q_INVOKABLE so that they are reachable by name from outside.
#include "data/data_source.h"
#include "data/memory_table.h"
#include "data/sql_dataset.h"
#include "destino_abate_gravacao.h"
#include "tf_detail_grid5.h"
#include "ui/data_screen.h"
#include <QPointer>
#include <functional>
#include <optional>

class QHideEvent;
class QKeyEvent;
class QTabWidget;
class QTableView;
class QWidget;

namespace kalvo::ui {
class DBCheckBox;
class DBEdit;
class EditableGrid;
class SpeedButton;
}

class TF_DestinoAbateDetalhe : public kalvo::framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // listSource: the list window's DS_MainTable, to which every data control is bound.
    explicit TF_DestinoAbateDetalhe(kalvo::data::DataSource* listSource, QWidget* parent = nullptr);
    ~TF_DestinoAbateDetalhe() override;

    // --- Layout -------------------------------------------------------------------------------
    kalvo::ui::SpeedButton* b_log = nullptr;
    kalvo::ui::SpeedButton* B_Historico = nullptr;   // every recorded change of the row and its satellites
    QWidget* Panel2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;            // "Rastreabilidade Abate"
    QTabWidget* PageControl2 = nullptr;
    QWidget* tabGeral = nullptr;
    QWidget* tabChile = nullptr;             // origins only
    QWidget* TabSheet2 = nullptr;            // "Rastreabilidade Desossa"
    QWidget* tbProcedencia = nullptr;        // "Habilitações Permitidas", destinations only
    QWidget* tbPontoControle = nullptr;      // "Ponto de Controle 1", origins only
    QTabWidget* PageControl3 = nullptr;
    QWidget* TabPontoControleSiglas = nullptr;
    QWidget* tbPontoControle1Etiqueta = nullptr;
    QWidget* TabPaises = nullptr;            // destinations only
    QWidget* tbContraMarca = nullptr;

    // The declared data controls, reachable by name (screen.edit("DBEdit1"), ...).
    kalvo::ui::DataScreen screen;
    // What the list window's save validation reads and focuses.
    kalvo::ui::DBCheckBox* DBCheckBox6 = nullptr;   // IMPRIME_ETIQUETA
    kalvo::ui::DBEdit* DBEdit4 = nullptr;           // LAYOUT_ETIQUETA

    // Company parameters read at every showing; the Chile weight-band check needs them.
    qint32 LocalImpEtqRastreabilidade = 0;
    qint32 ModoClassificacaoFinal = 0;

    // --- Permitted origins ("Habilitações Permitidas") ------------------------------------------
    kalvo::data::MemoryTable cdsDestinoProcedencia;
    kalvo::data::DataSource DS_Destino_Procedencia{&cdsDestinoProcedencia};
    kalvo::ui::SpeedButton* b_SelecionarTodos = nullptr;
    kalvo::ui::SpeedButton* b_DesmarcarTodos = nullptr;
    kalvo::ui::SpeedButton* b_InverterSelecao = nullptr;
    kalvo::ui::EditableGrid* cxProcedencia = nullptr;
    QTableView* cxProcedenciaDBBandedTableView1 = nullptr;   // the grid's inner view

    Q_INVOKABLE void ExcluirProcedenciasDestinoAbate(double pDestinoAbate);
    Q_INVOKABLE void CarregaProcedencias(double idDestinoAbate);
    Q_INVOKABLE void MarcaProcedencias(const QString& mode);
    Q_INVOKABLE void b_SelecionarTodosClick();
    Q_INVOKABLE void b_DesmarcarTodosClick();
    Q_INVOKABLE void b_InverterSelecaoClick();
    Q_INVOKABLE void cdsDestinoProcedenciaAfterScroll();
    // "Exige" (column 4) and "Classificações Permitidas" (column 5). A validate handler may
    // replace the value before it reaches the row.
    Q_INVOKABLE void cxProcedenciaDBBandedTableView1Column4PropertiesValidate(QVariant& value);
    Q_INVOKABLE void cxProcedenciaDBBandedTableView1Column4PropertiesEditValueChanged();
    Q_INVOKABLE void cxProcedenciaDBBandedTableView1Column5PropertiesValidate(QVariant& value);
    // The tab's hints, band captions and column titles in the current language.
    void retranslateProcedencias();

    // --- Control-point abbreviations and countries ----------------------------------------------
    // "Siglas": only the identification is edited; each post is written and committed at once.
    kalvo::ui::EditableGrid* cxGrdPontoControle = nullptr;
    QTableView* cxGridDBTableView1 = nullptr;   // the grid's inner view
    Q_INVOKABLE void qryPontoControleAfterPost();
    // "Países": a change of a country's mark saves the destination, then writes and commits the link.
    kalvo::ui::SpeedButton* btnSelecionarTodosPaises = nullptr;
    kalvo::ui::SpeedButton* btnDesmarcarTodosPaises = nullptr;
    kalvo::ui::SpeedButton* btnInverterPaisesSelecionado = nullptr;
    kalvo::ui::EditableGrid* cxGrid1 = nullptr;
    QTableView* grdPaisesDestino = nullptr;     // the grid's inner view
    Q_INVOKABLE void MarcaTodosPaises(int valor);
    Q_INVOKABLE void InverteSelecaoPaises();
    Q_INVOKABLE void btnSelecionarTodosPaisesClick();
    Q_INVOKABLE void btnDesmarcarTodosPaisesClick();
    Q_INVOKABLE void btnInverterPaisesSelecionadoClick();
    Q_INVOKABLE void cxGridDBColumnSelecionadoPropertiesEditValueChanged();
    // Links the country of that code to the open destination (inserir 1) or removes its links
    // (inserir 0), committed on its own; throws, nothing written, when it fails.
    Q_INVOKABLE bool Q_AtualizarPaises(double codigoPais, int inserir);
    void retranslateSatelites();

    // --- Satellite queries the show and page-change steps reopen ---------------------------------
    kalvo::data::SqlDataset qryPontoControle;
    kalvo::data::DataSource dsPontoControle{&qryPontoControle};
    kalvo::data::SqlDataset Q_ClassChile;
    kalvo::data::DataSource dsClassChile{&Q_ClassChile};
    kalvo::data::SqlDataset Q_Paises;
    kalvo::data::DataSource ds_paises{&Q_Paises};

    // --- Chile classification ---------------------------------------------------------------
    // Rows of the open origin, each written (in its own transaction) as soon as it is posted or
    // deleted; the origin's save or cancel does not undo them.
    kalvo::ui::DBCheckBox* DBCheckBox14 = nullptr;   // UTILIZA_CLASSIFICACAO_CHILE
    kalvo::ui::EditableGrid* grdClassificacaoChile = nullptr;
    QTableView* grdClassificacaoChileDBBandedTableView1 = nullptr;   // the grid's inner view
    kalvo::ui::SpeedButton* btnAddClassif = nullptr;
    kalvo::ui::SpeedButton* btnAltClassif = nullptr;
    kalvo::ui::SpeedButton* btnExcluiClassi = nullptr;

    // The statements a posted or deleted row of Q_ClassChile is written with.
    kalvo::data::UpdateStatements& upd_ClassChile() { return Q_ClassChile.updateStatements; }

    Q_INVOKABLE void DBCheckBox14Click();
    Q_INVOKABLE void Q_ClassChileAfterOpen();
    Q_INVOKABLE void Q_ClassChileAfterInsert();
    Q_INVOKABLE void Q_ClassChileBeforePost();
    Q_INVOKABLE void Q_ClassChileAfterPost();
    Q_INVOKABLE void btnAddClassifClick();
    Q_INVOKABLE void btnAltClassifClick();
    Q_INVOKABLE void btnExcluiClassiClick();
    Q_INVOKABLE void grdClassificacaoChileColumn1PropertiesButtonClick();
    Q_INVOKABLE void grdClassificacaoChileColumn1PropertiesValidate(QVariant& value);
    Q_INVOKABLE void grdClassificacaoChileColumn8PropertiesButtonClick();
    Q_INVOKABLE void grdClassificacaoChileColumn8PropertiesValidate(QVariant& value);
    Q_INVOKABLE void grdClassificacaoChileColumn3PropertiesCloseUp();
    Q_INVOKABLE void grdClassificacaoChileColumn4PropertiesCloseUp();
    Q_INVOKABLE void grdClassificacaoChileColumn7PropertiesCloseUp();
    Q_INVOKABLE void grdClassificacaoChileColumn10PropertiesCloseUp();
    // key: a Qt key code; set to 0 when the key was handled.
    Q_INVOKABLE void grdClassificacaoChileKeyDown(int& key);
    Q_INVOKABLE void grdClassificacaoChileEditKeyDown(int& key);
    // Moves the focus to the next cell (the first of the next row after the last column) and
    // opens its editor.
    Q_INVOKABLE void AvancaColunaGrade(QTableView* view);
    void retranslateChile();

    // --- Routines and handlers of the record window ---------------------------------------------
    Q_INVOKABLE bool VerificaRelacionamentosProcedencia();
    Q_INVOKABLE void AjustaAbasTipoDestino();
    Q_INVOKABLE void HabilitaCronologia();
    Q_INVOKABLE void HabilitaFaixasPH();
    Q_INVOKABLE void HabilitaRebaixaProcedencia();
    Q_INVOKABLE void HabilitaProducaoBloqueada(bool habilita);

    // A change of type to origin may remove the destination's origin links. The removal waits
    // for the record's save, which runs it inside its own transaction (the list window calls
    // this from its save); leaving the window without saving drops it.
    void applyPendingOriginLinkRemoval();
    bool hasPendingOriginLinkRemoval() const { return pendingOriginLinkRemoval_ != 0; }

    // The stored pairs as this window read them (what a save compares against), and what a save
    // wrote of them: adopted once that save has committed (savedRecordCommitted).
    const kalvo::destino_abate::ParesLidos& paresLidos() const { return paresLidos_; }
    void paresGravados(std::optional<kalvo::destino_abate::ParesLidos> pares) { paresGravados_ = std::move(pares); }
    void savedRecordCommitted() override;
    bool gravacaoConfirmada() override;

    void B_GravaClick() override;
    Q_INVOKABLE void b_logClick();
    Q_INVOKABLE void B_HistoricoClick();
    Q_INVOKABLE void DBCheckBox2Click();
    Q_INVOKABLE void DBCheckBox6Click();
    Q_INVOKABLE void DBCheckBox7Click();
    Q_INVOKABLE void DBCheckBox8Click();
    Q_INVOKABLE void DBCheckBox11Click();
    Q_INVOKABLE void DBCheckBoxEtiquetaClick();
    Q_INVOKABLE void chkUtilizaColetaLoteClick();
    Q_INVOKABLE void chkColetaAleatoriaClick();
    Q_INVOKABLE void chkContraMarcaClick();
    Q_INVOKABLE void chkControleSeparacaoClick();
    Q_INVOKABLE void ckbGerarProducaoBloqueadaClick();
    Q_INVOKABLE void ckCronologiaClick();
    Q_INVOKABLE void rgTipoDestinoChange();
    Q_INVOKABLE void PageControl1Change();

    // Lookups and code checks.
    Q_INVOKABLE void b_LayoutClick();
    Q_INVOKABLE void btnMotivoClick();
    Q_INVOKABLE void btnSetorResponsavelClick();
    Q_INVOKABLE void btnMotivoBloqueioClick();
    Q_INVOKABLE void BEtqCouroClick();
    Q_INVOKABLE void DBEdit4Exit();
    Q_INVOKABLE void DBEditLayoutEtqExit();
    Q_INVOKABLE void edtMotivoCronologiaExit();
    Q_INVOKABLE void edtSetorResponsavelExit();
    Q_INVOKABLE void edtMotivoBloqueioExit();
    Q_INVOKABLE void edtTempoParadaExit();
    // Returns the error text, empty when the text is a valid time of day.
    Q_INVOKABLE QString edtTempoParadaPropertiesValidate(const QString& text);

protected:
    void FormShow() override;
    void FormActivate() override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildLayout(kalvo::data::DataSource* listSource);
    // The window's own texts (caption, tabs, the log button) in the active language.
    void retranslate();
    void buildDesossaPage(kalvo::data::DataSource* listSource);
    void putOnFrameEdge(kalvo::ui::DBCheckBox* box);
    void fitCheckBoxesToTheirTexts();
    void connectRules();
    void connectLookups();
    // Builds the permitted-origins tab's strip, buttons and grid on tbProcedencia.
    void buildProcedenciasTab();
    // The abbreviations grid on TabPontoControleSiglas; the countries strip and grid on TabPaises.
    void buildSiglasTab();
    void buildPaisesTab();
    // Saves a record being edited (the base form's save) and puts it back in edit.
    void gravaDestinoAntesDosPaises();
    // Sets a country's mark in the grid's rows without writing anything.
    void marcaPaisNaGrade(int valor);
    // Runs through the countries in the grid's order and stores for each the mark `novaMarca`
    // makes of the one shown, one commit per country.
    void marcaCadaPais(const std::function<int(int marca)>& novaMarca);

    bool isShowing() const;
    bool hasCurrentRecord() const;   // the list's query is open on a record
    bool isEditingRecord() const;    // ... in edit or insert state
    bool isInserting() const;
    void ensureEditing();
    kalvo::data::Field& recordField(const char* name) const;
    struct BlockingCode {
        const char* codeField;
        const char* descriptionField;
        const char* idField;          // also the id's column in the lookup
        const QStringList& sql;
        const char* parameter;
        const char* message;          // QT_TR_NOOP text
    };
    void checkBlockingCode(const BlockingCode& code);
    double recordId() const;
    bool isChecked(const char* checkBox) const;
    void reopenForRecord(kalvo::data::SqlDataset& query, const QString& param);
    void readCompanyParameters();
    void enableSexValidationByType();
    // The lookup dialog with the screen's arguments; Null when the user cancelled.
    QVariant pesquisa(const QString& sql);

    double pendingOriginLinkRemoval_ = 0;   // the destination whose links go at the save; 0: none
    kalvo::destino_abate::ParesLidos paresLidos_;
    std::optional<kalvo::destino_abate::ParesLidos> paresGravados_;

    // --- Chile classification ---
    // Builds the Chile tab: its check box on the list's source, the grid and its buttons.
    void buildChileTab(kalvo::data::DataSource* listSource);
    void configureClassChile();
    void focusChileColumn(int column);    // clears the selection, focuses the cell, opens its editor
    void postPendingChileRow();
    // Writes the posted or deleted row at once, in its own transaction.
    void applyChileRow();
    bool chileGridEditable_ = false;
};

// The detail window's global instance: created by the list window, released with it.
extern QPointer<TF_DestinoAbateDetalhe> F_DestinoAbateDetalhe;
