/*
 * Drives the record window while a destination or origin is being edited: which controls are
 * enabled, visible or cleared, which tabs apply to the type, and when the satellite queries are
 * read again. Control events reach these rules through the handlers wired in connectRules, and
 * FormShow applies the same states itself so that the screen matches the row it opens on. The row
 * belongs to MainTable, shared with the list window, so a rule that sets a field changes the
 * list's dataset directly. Removing origin links is only noted when the type changes;
 * applyPendingOriginLinkRemoval runs it later, during the save.
 */
#include "tf_destino_abate_detalhe.h"
#include "data/connection.h"
#include "data/field.h"
#include "data_module.h"
#include "destino_abate_detalhe_sql.h"
#include "shared_routines.h"
#include "ui/connect_handler.h"
#include "ui/db_check_box.h"
#include "ui/db_edit.h"
#include "ui/db_mask_edit.h"
#include "ui/db_memo.h"
#include "ui/db_radio_group.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

// A QPointer turns null by itself when the window is deleted, so code holding on to it must test
// it before each use.
QPointer<TF_DestinoAbateDetalhe> F_DestinoAbateDetalhe;

using kalvo::data::DatasetState;
using kalvo::ui::DBCheckBox;
using kalvo::ui::connectHandler;

namespace {

// Writable edits take the window colour, read-only ones the button face.
void setWritable(QWidget* edit, bool writable)
{
    // Set by property name so that one helper serves edits of different classes. A widget without
    // a readOnly property would merely store the value and stay writable.
    edit->setProperty("readOnly", !writable);
    QPalette palette = edit->palette();
    // Taken from the application's palette, not the edit's own, whose Base colour an earlier call
    // may already have replaced.
    const QColor colour = writable ? QApplication::palette().color(QPalette::Base)
                                   : QApplication::palette().color(QPalette::Button);
    palette.setColor(QPalette::Active, QPalette::Base, colour);
    palette.setColor(QPalette::Inactive, QPalette::Base, colour);
    edit->setPalette(palette);
}

} // namespace

// The layout comes first because the lookups by name here and in connectRules need the controls to
// exist. The satellite queries get their SQL and parameters here, and reopenForRecord later binds
// them to a record.
TF_DestinoAbateDetalhe::TF_DestinoAbateDetalhe(kalvo::data::DataSource* listSource, QWidget* parent)
    : TF_DetailGrid5(parent),
      screen(staticMetaObject.className()),
      qryPontoControle(&kalvo::plugin::Data_Base()),
      Q_ClassChile(&kalvo::plugin::Data_Base()),
      Q_Paises(&kalvo::plugin::Data_Base())
{
    setObjectName(QStringLiteral("F_DestinoAbateDetalhe"));
    buildLayout(listSource);
    retranslate();
    DBCheckBox6 = screen.checkBox(QStringLiteral("DBCheckBox6"));
    DBEdit4 = screen.edit(QStringLiteral("DBEdit4"));

    namespace sql = kalvo::destino_abate;
    qryPontoControle.setObjectName(QStringLiteral("qryPontoControle"));
    qryPontoControle.setSql(sql::pontoControleSql());
    // A placeholder id: reopenForRecord puts the record's id in its place before opening the
    // query.
    qryPontoControle.param(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(0);
    qryPontoControle.setCachedUpdates(true);
    // Only a modify statement is set here, since rows of this query are edited in place; the
    // abbreviations themselves are created by the first post of a new origin.
    qryPontoControle.updateStatements.modifySql = sql::pontoControleModifySql();
    qryPontoControle.setVersionField(QStringLiteral("VERSAO_REGISTRO"));
    dsPontoControle.setObjectName(QStringLiteral("dsPontoControle"));
    Q_ClassChile.setObjectName(QStringLiteral("Q_ClassChile"));
    Q_ClassChile.setSql(sql::classChileSql());
    Q_ClassChile.param(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(0);
    Q_ClassChile.setCachedUpdates(true);
    Q_ClassChile.setVersionField(QStringLiteral("VERSAO_REGISTRO"));
    dsClassChile.setObjectName(QStringLiteral("dsClassChile"));
    Q_Paises.setObjectName(QStringLiteral("Q_Paises"));
    Q_Paises.setSql(sql::paisesSql());
    // The parameter name is in lower case here, unlike in the two queries above, and
    // PageControl1Change passes it in this same spelling.
    Q_Paises.param(QStringLiteral("id_destino_abate")).setAsFloat(0);
    Q_Paises.setCachedUpdates(true);
    ds_paises.setObjectName(QStringLiteral("ds_paises"));

    connectRules();
    connectLookups();
    buildProcedenciasTab();
    buildSiglasTab();
    buildPaisesTab();
    buildChileTab(listSource);
    retranslateSatelites();
}

TF_DestinoAbateDetalhe::~TF_DestinoAbateDetalhe() = default;

void TF_DestinoAbateDetalhe::connectRules()
{
    // clickRule is assigned, not added to, so a second rule for the same box would replace the
    // first.
    const auto rule = [this](const char* box, void (TF_DestinoAbateDetalhe::*handler)()) {
        screen.checkBox(QString::fromLatin1(box))->clickRule = [this, handler](DBCheckBox&) { (this->*handler)(); };
    };
    rule("DBCheckBox2", &TF_DestinoAbateDetalhe::DBCheckBox2Click);
    rule("DBCheckBox6", &TF_DestinoAbateDetalhe::DBCheckBox6Click);
    rule("DBCheckBox7", &TF_DestinoAbateDetalhe::DBCheckBox7Click);
    rule("DBCheckBox8", &TF_DestinoAbateDetalhe::DBCheckBox8Click);
    rule("DBCheckBox11", &TF_DestinoAbateDetalhe::DBCheckBox11Click);
    rule("DBCheckBoxEtiqueta", &TF_DestinoAbateDetalhe::DBCheckBoxEtiquetaClick);
    rule("chkUtilizaColetaLote", &TF_DestinoAbateDetalhe::chkUtilizaColetaLoteClick);
    rule("chkColetaAleatoria", &TF_DestinoAbateDetalhe::chkColetaAleatoriaClick);
    rule("chkContraMarca", &TF_DestinoAbateDetalhe::chkContraMarcaClick);
    rule("chkControleSeparacao", &TF_DestinoAbateDetalhe::chkControleSeparacaoClick);
    // Shares the handler of chkControleSeparacao, which reads only that box, so a click here just
    // applies the same enabled states again.
    rule("chkConformeProgramadoOP", &TF_DestinoAbateDetalhe::chkControleSeparacaoClick);
    rule("ckbGerarProducaoBloqueada", &TF_DestinoAbateDetalhe::ckbGerarProducaoBloqueadaClick);
    rule("ckCronologia", &TF_DestinoAbateDetalhe::ckCronologiaClick);
    screen.radioGroup(QStringLiteral("rgTipoDestino"))->changeHandler = [this](kalvo::ui::DBRadioGroup&) {
        rgTipoDestinoChange();
    };
    // currentChanged also fires when code changes the page or hides the tab in view, so the
    // handler must not assume that the user clicked.
    connectHandler(PageControl1, &QTabWidget::currentChanged, this, &TF_DestinoAbateDetalhe::PageControl1Change);
    connectHandler(b_log, &QToolButton::clicked, this, &TF_DestinoAbateDetalhe::b_logClick);
    connectHandler(B_Historico, &QToolButton::clicked, this, &TF_DestinoAbateDetalhe::B_HistoricoClick);
}

// ---- the record -------------------------------------------------------------------------------

bool TF_DestinoAbateDetalhe::isShowing() const { return isVisible(); }

// A record in edit or insert counts even if no row is current. Otherwise the table must be open
// with a current row.
bool TF_DestinoAbateDetalhe::hasCurrentRecord() const
{
    return MainTable && MainTable->isActive() && (MainTable->isEditing() || MainTable->currentRow() >= 0);
}

bool TF_DestinoAbateDetalhe::isEditingRecord() const { return MainTable && MainTable->isEditing(); }

bool TF_DestinoAbateDetalhe::isInserting() const { return MainTable && MainTable->state() == DatasetState::Insert; }

// Callers must have checked MainTable first. During an insert isEditing() is already true, so
// edit() is not called on a new row.
void TF_DestinoAbateDetalhe::ensureEditing()
{
    if (!MainTable->isEditing()) MainTable->edit();
}

kalvo::data::Field& TF_DestinoAbateDetalhe::recordField(const char* name) const
{
    return MainTable->fieldByName(QString::fromLatin1(name));
}

double TF_DestinoAbateDetalhe::recordId() const { return recordField("ID_DESTINO_ABATE").asFloat(); }

// A partially checked box counts as off, because only Qt::Checked gives true.
bool TF_DestinoAbateDetalhe::isChecked(const char* checkBox) const
{
    return screen.checkBox(QString::fromLatin1(checkBox))->checkState() == Qt::Checked;
}

void TF_DestinoAbateDetalhe::reopenForRecord(kalvo::data::SqlDataset& query, const QString& param)
{
    // Closing first makes open run the query again with the new id, instead of keeping the rows of
    // the record shown before.
    query.close();
    query.param(param).setAsFloat(recordId());
    query.open();
}

// ---- showing ----------------------------------------------------------------------------------

void TF_DestinoAbateDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Cleared before the early return, so a removal agreed to in an earlier showing cannot reach
    // this record.
    pendingOriginLinkRemoval_ = 0;
    if (!MainTable || !MainTable->isActive()) return;

    screen.widget(QStringLiteral("cxDBRadioGroup1"))->setEnabled(isChecked("DBCheckBox2"));
    // Visibility is set directly here instead of through DBCheckBox7Click and DBCheckBox6Click,
    // which can also clear QUANTIDADE_TEMPO and LAYOUT_ETIQUETA when their box is off.
    const bool maturacao = isChecked("DBCheckBox7");
    screen.edit(QStringLiteral("DBEdit3"))->setVisible(maturacao);
    screen.captionOf(QStringLiteral("DBEdit3"))->setVisible(maturacao);
    const bool etiqueta = isChecked("DBCheckBox6");
    DBEdit4->setVisible(etiqueta);
    screen.captionOf(QStringLiteral("DBEdit4"))->setVisible(etiqueta);
    screen.button(QStringLiteral("b_Layout"))->setVisible(etiqueta);
    HabilitaCronologia();
    HabilitaFaixasPH();
    // The first page is selected before tabs are hidden. Hiding the page in view would make Qt
    // pick another one and run PageControl1Change, which can post a new record.
    PageControl1->setCurrentWidget(TabSheet1);
    AjustaAbasTipoDestino();
    QWidget* sigla = screen.edit(QStringLiteral("DBEdit1"));
    if (sigla->isVisible() && sigla->isEnabled()) sigla->setFocus();
    enableSexValidationByType();
    reopenForRecord(qryPontoControle, QStringLiteral("ID_DESTINO_ABATE"));
    HabilitaRebaixaProcedencia();
    // The type can be chosen only while the record is being inserted.
    screen.widget(QStringLiteral("rgTipoDestino"))->setEnabled(isInserting());
    chkUtilizaColetaLoteClick();
    chkControleSeparacaoClick();
    chkColetaAleatoriaClick();
    chkContraMarcaClick();
    reopenForRecord(Q_ClassChile, QStringLiteral("ID_DESTINO_ABATE"));
    DBCheckBox14Click();
    // TIPO_DESTINO holds P for an origin and D for a destination. With P the Chile tab shows and
    // tbContraMarca is hidden; with D it is the other way round.
    const bool origem = recordField("TIPO_DESTINO").asString() == QLatin1String("P");
    PageControl2->setTabVisible(PageControl2->indexOf(tabChile), origem);
    PageControl1->setTabVisible(PageControl1->indexOf(tbContraMarca), !origem);
    readCompanyParameters();
    // With any value other than 1 this also clears the blocking fields, if the record is in edit.
    HabilitaProducaoBloqueada(recordField("GERAR_PRODUCAO_BLOQUEADA").asInteger() == 1);
    DBCheckBoxEtiquetaClick();
    // Enabled after the frame's rule has run, so that the user can still tick the box whatever
    // that rule did to it.
    screen.checkBox(QStringLiteral("DBCheckBoxEtiqueta"))->setEnabled(true);
}

void TF_DestinoAbateDetalhe::readCompanyParameters()
{
    // A company without a parameters row has neither setting: both read as 0, which the Chile
    // weight bands take as "not configured".
    LocalImpEtqRastreabilidade = 0;
    ModoClassificacaoFinal = 0;
    const auto row = kalvo::plugin::BuscaRegistro(
        QStringLiteral("kalvo_pec.parametros"), QStringLiteral("LOCAL_IMP_ETQ_RASTREABILIDADE, MODO_CLASSIFICACAO_FINAL"),
        QStringLiteral("CODIGO_EMPRESA"), QString(), kalvo::plugin::RetornaEmpresaAtual());
    if (!row) return;
    // The values come in the order of the column list above. Text that is not a number, an empty
    // one included, converts to 0, the same as a missing row; "2.0" gives 2.
    LocalImpEtqRastreabilidade = qint32(row->at(0).asString().toDouble());
    ModoClassificacaoFinal = qint32(row->at(1).asString().toDouble());
}

void TF_DestinoAbateDetalhe::FormActivate()
{
    TF_DetailGrid5::FormActivate();
    // The insert may have ended while the window stayed open, for example through the post in
    // PageControl1Change, so the type group is set again at each activation.
    if (MainTable && MainTable->isActive()) screen.widget(QStringLiteral("rgTipoDestino"))->setEnabled(isInserting());
}

void TF_DestinoAbateDetalhe::hideEvent(QHideEvent* event)
{
    // Gone without a save (or after one): a removal of origin links asked for no longer applies.
    pendingOriginLinkRemoval_ = 0;
    TF_DetailGrid5::hideEvent(event);
}

// ---- rules between settings -------------------------------------------------------------------

void TF_DestinoAbateDetalhe::DBCheckBox2Click()
{
    // Only enables or disables the group: switching the box off leaves the stored choice alone,
    // unlike the rules of DBCheckBox7 and DBCheckBox6.
    screen.widget(QStringLiteral("cxDBRadioGroup1"))->setEnabled(isChecked("DBCheckBox2"));
}

void TF_DestinoAbateDetalhe::DBCheckBox7Click()
{
    const bool shown = isChecked("DBCheckBox7");
    screen.edit(QStringLiteral("DBEdit3"))->setVisible(shown);
    screen.captionOf(QStringLiteral("DBEdit3"))->setVisible(shown);
    // The hidden quantity is cleared so that the save does not keep a value the user cannot see.
    // The two tests stop a box that changes outside an edit from altering the record.
    if (!shown && isShowing() && isEditingRecord()) recordField("QUANTIDADE_TEMPO").clear();
}

void TF_DestinoAbateDetalhe::DBCheckBox6Click()
{
    const bool shown = isChecked("DBCheckBox6");
    DBEdit4->setVisible(shown);
    screen.captionOf(QStringLiteral("DBEdit4"))->setVisible(shown);
    screen.button(QStringLiteral("b_Layout"))->setVisible(shown);
    if (!shown && isShowing() && isEditingRecord()) recordField("LAYOUT_ETIQUETA").clear();
}

void TF_DestinoAbateDetalhe::DBCheckBox8Click() { HabilitaFaixasPH(); }

void TF_DestinoAbateDetalhe::HabilitaFaixasPH()
{
    // Disabled edits take the button face by themselves.
    const bool on = isChecked("DBCheckBox8");
    // The values in these edits stay in the record when the box is off; only typing is prevented.
    for (const char* name : {"DBEdit5", "DBEdit7", "DBEdit8", "DBEdit9"})
        screen.edit(QString::fromLatin1(name))->setEnabled(on);
}

void TF_DestinoAbateDetalhe::ckCronologiaClick()
{
    if (!isShowing() || !hasCurrentRecord()) return;
    ensureEditing();
    kalvo::data::Field& exigencia = recordField("EXIGENCIA_CRONOLOGIA");
    const int wanted = isChecked("ckCronologia") ? 1 : 0;
    // The field is set before HabilitaCronologia, which reads the field and not the box. Null
    // counts as different from both values, so an unticked box turns null into 0, while a stored 0
    // is not written again.
    if (exigencia.isNull() || exigencia.asInteger() != wanted) exigencia.setAsInteger(wanted);
    HabilitaCronologia();
}

void TF_DestinoAbateDetalhe::HabilitaCronologia()
{
    if (!isShowing() || !hasCurrentRecord()) return;
    const bool on = recordField("EXIGENCIA_CRONOLOGIA").asInteger() == 1;
    for (const char* name : {"gbExigeCronologia", "dbInicioFaixaCrono", "dbFimFaixaCrono", "edtMotivoCronologia",
                             "btnMotivo"})
        screen.widget(QString::fromLatin1(name))->setEnabled(on);
}

void TF_DestinoAbateDetalhe::DBCheckBox11Click() { HabilitaRebaixaProcedencia(); }

void TF_DestinoAbateDetalhe::HabilitaRebaixaProcedencia()
{
    // Only what the box shows: the save writes 0 whenever the signature check is off.
    DBCheckBox* rebaixa = screen.checkBox(QStringLiteral("ckbRebaixarProcedenciaLoteAutomaticamente"));
    const bool on = isChecked("DBCheckBox11");
    rebaixa->setEnabled(on);
    if (!on) rebaixa->setCheckState(Qt::Unchecked);
}

void TF_DestinoAbateDetalhe::chkControleSeparacaoClick()
{
    const bool on = isChecked("chkControleSeparacao");
    for (const char* name : {"edtQtdeMaximaLote", "edtFormatacao", "edtTempoParada", "chkConformeProgramadoOP"})
        screen.widget(QString::fromLatin1(name))->setEnabled(on);
}

void TF_DestinoAbateDetalhe::chkUtilizaColetaLoteClick()
{
    const bool on = isChecked("chkUtilizaColetaLote");
    for (const char* name : {"chkColeta1Lote", "chkColetaAleatoria", "chkColetaUltima"})
        screen.widget(QString::fromLatin1(name))->setEnabled(on);
    // The edit needs both boxes: with batch collection on and chkColetaAleatoria off it stays
    // disabled. chkColetaAleatoriaClick tests the same pair, so the result does not depend on
    // which box was clicked last.
    screen.edit(QStringLiteral("edtCaixasAleatorias"))->setEnabled(on && isChecked("chkColetaAleatoria"));
}

void TF_DestinoAbateDetalhe::chkColetaAleatoriaClick()
{
    screen.edit(QStringLiteral("edtCaixasAleatorias"))
        ->setEnabled(isChecked("chkColetaAleatoria") && isChecked("chkUtilizaColetaLote"));
}

void TF_DestinoAbateDetalhe::chkContraMarcaClick()
{
    const bool on = isChecked("chkContraMarca");
    screen.edit(QStringLiteral("edtVolumeMaximoContraMarca"))->setEnabled(on);
    screen.edit(QStringLiteral("edtPesoMaximoContraMarca"))->setEnabled(on);
}

void TF_DestinoAbateDetalhe::ckbGerarProducaoBloqueadaClick()
{
    HabilitaProducaoBloqueada(isChecked("ckbGerarProducaoBloqueada"));
}

void TF_DestinoAbateDetalhe::HabilitaProducaoBloqueada(bool habilita)
{
    // Does nothing outside an edit or insert, because switching off goes on to clear fields of the
    // record.
    if (!isShowing() || !isEditingRecord()) return;
    // Made read-only rather than disabled, so their text can still be selected and copied.
    for (const char* name : {"edtSetorResponsavel", "edtMotivoBloqueio", "edtObservacaoBloqueio"})
        setWritable(screen.widget(QString::fromLatin1(name)), habilita);
    screen.button(QStringLiteral("btnSetorResponsavel"))->setEnabled(habilita);
    screen.button(QStringLiteral("btnMotivoBloqueio"))->setEnabled(habilita);
    if (habilita) return;
    // Codes and descriptions are cleared together, so that no description outlives its code.
    // Fields already null are skipped to avoid a needless write.
    for (const char* name : {"CODIGO_SETOR_INDUSTRIA", "DESCRICAO_SETOR_INDUSTRIA", "CODIGO_MOTIVO_BLOQUEIO",
                             "DESCRICAO_MOTIVO_BLOQUEIO", "OBSERVACAO_BLOQUEIO"}) {
        kalvo::data::Field& f = recordField(name);
        if (!f.isNull()) f.clear();
    }
}

void TF_DestinoAbateDetalhe::DBCheckBoxEtiquetaClick()
{
    kalvo::plugin::HabilitaControles(screen.frame(QStringLiteral("GbRastreabilidade")),
                                     isChecked("DBCheckBoxEtiqueta"));
}

// ---- the type -----------------------------------------------------------------------------------

void TF_DestinoAbateDetalhe::enableSexValidationByType()
{
    DBCheckBox* sexo = screen.checkBox(QStringLiteral("DBCheckBox9"));
    // Taken from the radio group, where item 1 is the origin, and not from TIPO_DESTINO.
    const bool origem = screen.radioGroup(QStringLiteral("rgTipoDestino"))->itemIndex() == 1;
    if (origem) {
        sexo->setEnabled(true);
        return;
    }
    // For anything but an origin the setting is forced to 0, null included, but only during an
    // edit, so merely viewing a record does not change it.
    if (isEditingRecord()) {
        kalvo::data::Field& validar = recordField("VALIDAR_SEXO_CARCACA_QUARTEIO");
        if (validar.isNull() || validar.asInteger() != 0) validar.setAsInteger(0);
    }
    sexo->setEnabled(false);
}

void TF_DestinoAbateDetalhe::rgTipoDestinoChange()
{
    if (!MainTable || !isShowing()) return;
    ensureEditing();
    kalvo::data::Field& tipo = recordField("TIPO_DESTINO");
    kalvo::ui::DBRadioGroup* group = screen.radioGroup(QStringLiteral("rgTipoDestino"));
    // Written before the check below, because VerificaRelacionamentosProcedencia reads the type
    // from the field and returns at once unless it is P.
    tipo.setAsString(group->valueOf(group->itemIndex()));
    if (tipo.asString() != QLatin1String("P")) pendingOriginLinkRemoval_ = 0;   // no longer asked for
    {
        // A failed count keeps the record a destination; the error is shown by the caller.
        auto backToDestino = qScopeGuard([&] { tipo.setAsString(QStringLiteral("D")); });
        // The guard also covers a refusal: false leaves it armed and the type returns to D. Only
        // true lets the new type stand.
        if (VerificaRelacionamentosProcedencia()) backToDestino.dismiss();
    }
    // Runs after the guard's block has ended, so the tabs follow the final type, whether kept or
    // put back to D.
    AjustaAbasTipoDestino();
    enableSexValidationByType();
}

// Returns true when the change may go on: the type is not P, no links are stored, or the user
// agreed to remove them. With 3 links it asks; with 0 it returns true without a question. Any
// answer but Yes gives false, which rgTipoDestinoChange turns into a return to D.
bool TF_DestinoAbateDetalhe::VerificaRelacionamentosProcedencia()
{
    if (!MainTable || !MainTable->isActive() || recordField("TIPO_DESTINO").asString() != QLatin1String("P"))
        return true;
    const double id = recordId();
    kalvo::data::Query contador(kalvo::plugin::Data_Base(), kalvo::destino_abate::contaProcedenciasSql());
    contador.param(QStringLiteral("id_destino_abate")).setAsFloat(id);
    contador.open();
    if (contador.fieldByName(QStringLiteral("contador")).asInteger() < 1) return true;
    const QString pergunta = tr("Existem relacionamentos de Procedências para o Destino \"%1\".\r"
                                "Deseja remover esses relacionamentos para continuar?")
                                 .arg(recordField("SIGLA").asString());
    if (kalvo::ui::MessageService::confirmYesNoWarning(pergunta, this) != kalvo::ui::MessageResult::Yes) return false;
    // Removed with the record's save, in its transaction; leaving without saving keeps them.
    pendingOriginLinkRemoval_ = id;
    return true;
}

// Neither starts nor commits a transaction, so it must be called inside the save's own; a rollback
// then brings the links back. The noted id is not reset here, so a repeated save still carries the
// removal.
void TF_DestinoAbateDetalhe::applyPendingOriginLinkRemoval()
{
    if (pendingOriginLinkRemoval_ == 0) return;
    kalvo::data::Query remove(kalvo::plugin::Data_Base(), kalvo::destino_abate::removeProcedenciasSql());
    remove.param(QStringLiteral("id_destino_abate")).setAsFloat(pendingOriginLinkRemoval_);
    remove.execSql();
}

void TF_DestinoAbateDetalhe::AjustaAbasTipoDestino()
{
    if (!MainTable || !MainTable->isActive()) return;
    // Any type other than D, null included, gets the origin's set of tabs.
    const bool destino = recordField("TIPO_DESTINO").asString() == QLatin1String("D");
    PageControl1->setTabVisible(PageControl1->indexOf(tbProcedencia), destino);
    PageControl1->setTabVisible(PageControl1->indexOf(tbPontoControle), !destino);
    PageControl1->setTabVisible(PageControl1->indexOf(TabPaises), destino);
    // Permitted origins exist only for a destination. For the other type the memory table is
    // closed, so that pairs loaded earlier do not stay in it.
    if (destino) CarregaProcedencias(recordId());
    else cdsDestinoProcedencia.close();
}

// ---- pages and saving -----------------------------------------------------------------------

void TF_DestinoAbateDetalhe::PageControl1Change()
{
    if (!MainTable || !MainTable->isActive()) return;
    QWidget* page = PageControl1->currentWidget();
    if (page == tbPontoControle && isInserting()) {
        // The first post of a new origin creates its abbreviations; a failed one shows its error
        // and leaves the grid as it was.
        MainTable->post();
        // Read again because the grid's query last ran before the origin was stored. An origin
        // that is not being inserted skips this branch and keeps the rows read in FormShow.
        reopenForRecord(qryPontoControle, QStringLiteral("ID_DESTINO_ABATE"));
    } else if (page == TabPaises) {
        // FormShow does not read the countries; they are read afresh at each visit to the page.
        reopenForRecord(Q_Paises, QStringLiteral("id_destino_abate"));
    }
}

void TF_DestinoAbateDetalhe::B_GravaClick()
{
    // Rows still open in the two grids are posted before the record, so that typed values are not
    // left in an unposted row. Each is committed on its own, so a record save that then fails does
    // not undo them.
    if (qryPontoControle.isEditing()) qryPontoControle.post();
    if (Q_ClassChile.isEditing()) Q_ClassChile.post();
    // Leaving the focused control runs its check; one that aborts stops the save here.
    TF_DetailGrid5::B_GravaClick();
}
