/*
 * Shows the recorded changes of the destination that is current in the list, narrowed by field and
 * period, and prints them. On showing, the window fills the field choices and then runs
 * AplicaFiltro, which every later change of the filter also calls to rebuild and reopen the
 * history query. Printing copies the query's rows into a separate report dataset with readable
 * names, and the header is filled in just before the report prints. Stored table and column names
 * travel as one dotted key, which the helpers split or turn into a caption. The detail window's
 * button at the end opens this window modally.
 */
#include "f_destino_abate_historico.h"
#include "data_module.h"
#include "destino_abate_historico_sql.h"
#include "historico_campos.h"
#include "shared_routines.h"
#include "tf_destino_abate_detalhe.h"
#include "tf_preview.h"
#include "ui/connect_handler.h"
#include "ui/editable_grid.h"
#include "ui/font_scale.h"
#include "ui/speed_button.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

// A QPointer turns null by itself when the window is destroyed, so nobody has to reset it after
// closing.
QPointer<TF_DestinoAbateHistorico> F_DestinoAbateHistorico;

using kalvo::data::FieldKind;
using kalvo::ui::ColumnEditor;
using kalvo::ui::GridColumn;
using kalvo::ui::connectHandler;
namespace historico = kalvo::destino_abate;

namespace {

// Used for the datasets' displayFormat, where mm is the month and nn the minutes. The date edits
// below use Qt's own notation, in which the month is MM, so the two patterns are not
// interchangeable.
const QString kDataFormato = QStringLiteral("dd/mm/yyyy hh:nn:ss");

// "KALVO_PEC.DESTINO_ABATE.SIGLA" -> the table and the column.
std::pair<QString, QString> tabelaECampo(const QString& chave)
{
    // Cut at the last dot because the table part has a dot of its own between schema and table. A
    // key without a dot would come back whole as both table and column.
    const qsizetype dot = chave.lastIndexOf(u'.');
    return {chave.left(dot), chave.mid(dot + 1)};
}

// The column's caption, or its name where no screen captions it.
QString legenda(const QString& chave)
{
    const auto [tabela, campo] = tabelaECampo(chave);
    const QString caption = historico::legendaDoCampo(tabela, campo);
    return caption.isEmpty() ? campo : caption;
}

} // namespace

// listRows is borrowed from the caller, not owned, and must stay alive as long as this window. It
// may be null; currentId and currentRowText allow for that.
TF_DestinoAbateHistorico::TF_DestinoAbateHistorico(kalvo::data::Dataset* listRows, QWidget* parent)
    : TF_Single_Form5(parent), qryHistorico(kalvo::plugin::Data_Base()), listRows_(listRows)
{
    setObjectName(QStringLiteral("F_DestinoAbateHistorico"));
    resize(kalvo::ui::scaled(QSize(1008, 601)));

    B_Imprimir = Panel_ToolBar->addButton(QStringLiteral("B_Imprimir"), tr("&Imprimir"), QString(),
                                          kalvo::ui::themedIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon));
    connectHandler(B_Imprimir, &QToolButton::clicked, this, &TF_DestinoAbateHistorico::B_ImprimirClick);

    qryHistorico.setObjectName(QStringLiteral("qryHistorico"));
    // The query is a member and also gets this window as its parent. Members are destroyed before
    // the base class deletes its children, so it is not deleted twice. The same goes for
    // dsHistorico and cdsRelatorio.
    qryHistorico.setParent(this);
    qryHistorico.setSql(historico::historicoSql({}));
    // Set in the open event because AplicaFiltro closes the query and opens it again with new SQL,
    // and the format has to be in place after each opening.
    qryHistorico.events.afterOpen = [](kalvo::data::Dataset& ds) {
        if (auto* date = ds.findField(QStringLiteral("DATA_ALTERACAO"))) date->displayFormat = kDataFormato;
    };
    dsHistorico.setObjectName(QStringLiteral("dsHistorico"));
    dsHistorico.setParent(this);

    cdsRelatorio.setObjectName(QStringLiteral("cdsRelatorio"));
    cdsRelatorio.setParent(this);
    // The date stays a real date in the report rows and is formatted by fillReportRows; the other
    // columns are plain text.
    cdsRelatorio.addFieldDef(QStringLiteral("DATA_ALTERACAO"), FieldKind::DateTime);
    for (const char* texto : {"USUARIO", "TABELA", "CAMPO", "VALOR_ANTERIOR", "VALOR_NOVO"})
        cdsRelatorio.addFieldDef(QString::fromLatin1(texto), FieldKind::Text, 4000);

    // The layout must exist before buildFilter and buildGrid, which add their widgets to it, and
    // both must run before retranslate, which sets captions on the widgets they create.
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    buildFilter();
    buildGrid();
    retranslate();
    ppReport1.beforePrint = [this](kalvo::report::Report&) { ppReport1BeforePrint(); };
}

TF_DestinoAbateHistorico::~TF_DestinoAbateHistorico() = default;

void TF_DestinoAbateHistorico::buildFilter()
{
    auto* strip = new QWidget(clientArea());
    strip->setObjectName(QStringLiteral("pnlFiltro"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    // The buddy is what makes the label's & shortcut move the focus to the control beside it. The
    // texts themselves come from retranslate.
    const auto labelFor = [strip](const char* name, QWidget* buddy) {
        auto* label = new QLabel(strip);
        label->setObjectName(QString::fromLatin1(name));
        label->setBuddy(buddy);
        return label;
    };
    cbCampo = new QComboBox(strip);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    // As wide as a usual caption; the list opens as wide as the longest.
    cbCampo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCampo->setMinimumContentsLength(34);
    cbCampo->view()->setTextElideMode(Qt::ElideNone);
    lblCampo = labelFor("lblCampo", cbCampo);
    chkPeriodo = new QCheckBox(strip);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    const auto dateEdit = [strip](const char* name) {
        auto* edit = new QDateEdit(QDate::currentDate(), strip);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Starts disabled to match the unchecked period box; the box's toggled handler enables
        // both edits together.
        edit->setEnabled(false);
        // Room for the whole date beside the calendar's arrow, whatever the style's hint says.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000"))
                              + edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
        return edit;
    };
    edtDataInicial = dateEdit("edtDataInicial");
    // Set before the signals are connected, so the default period of one month does not start a
    // query while the window is being built.
    edtDataInicial->setDate(QDate::currentDate().addMonths(-1));
    lblDataInicial = labelFor("lblDataInicial", edtDataInicial);
    edtDataFinal = dateEdit("edtDataFinal");
    lblDataFinal = labelFor("lblDataFinal", edtDataFinal);

    row->addWidget(lblCampo);
    row->addWidget(cbCampo);
    row->addSpacing(16);
    row->addWidget(chkPeriodo);
    row->addWidget(lblDataInicial);
    row->addWidget(edtDataInicial);
    row->addWidget(lblDataFinal);
    row->addWidget(edtDataFinal);
    row->addStretch(1);
    clientArea()->layout()->addWidget(strip);

    connectHandler(cbCampo, &QComboBox::currentIndexChanged, this, &TF_DestinoAbateHistorico::AplicaFiltro);
    // Runs the filter both when the box is ticked and when it is cleared, since the period enters
    // or leaves the SQL.
    connectHandler(chkPeriodo, &QCheckBox::toggled, this, [this](bool on) {
        edtDataInicial->setEnabled(on);
        edtDataFinal->setEnabled(on);
        AplicaFiltro();
    });
    // With the period off, a new date changes nothing in the result, so no query is run. The dates
    // are read when the box is ticked.
    const auto periodChanged = [this] {
        if (chkPeriodo->isChecked()) AplicaFiltro();
    };
    connectHandler(edtDataInicial, &QDateEdit::dateChanged, this, periodChanged);
    connectHandler(edtDataFinal, &QDateEdit::dateChanged, this, periodChanged);
}

void TF_DestinoAbateHistorico::buildGrid()
{
    grdHistorico = new kalvo::ui::EditableGrid(clientArea());
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistoricoView = grdHistorico->view();
    grdHistoricoView->setObjectName(QStringLiteral("grdHistoricoView"));
    clientArea()->layout()->addWidget(grdHistorico);
    grdHistorico->setReadOnly(true);
}

void TF_DestinoAbateHistorico::retranslate()
{
    setWindowTitle(tr("Histórico de Alterações"));
    B_Sair->setCaption(tr("&Ok"));
    B_Imprimir->setCaption(tr("&Imprimir"));
    lblCampo->setText(tr("&Campo:"));
    chkPeriodo->setText(tr("&Período"));
    lblDataInicial->setText(tr("D&e:"));
    lblDataFinal->setText(tr("A&té:"));
    cbCampo->setAccessibleName(tr("Campo"));
    chkPeriodo->setAccessibleName(tr("Período"));
    edtDataInicial->setAccessibleName(tr("Período: data inicial"));
    edtDataFinal->setAccessibleName(tr("Período: data final"));
    grdHistoricoView->setAccessibleName(tr("Histórico de Alterações"));
    // The list is still empty when the constructor calls this, because FormShow fills it later. On
    // a change of language the first entry, which stands for no field filter, is renamed in place.
    if (cbCampo->count() > 0) cbCampo->setItemText(0, tr("(Todos)"));
    for (int i = 1; i < cbCampo->count(); ++i) cbCampo->setItemText(i, legenda(cbCampo->itemData(i).toString()));

    // Table and field show their readable names; the stored ones stay the cells' values.
    const auto column = [](const QString& field, const QString& title, int width) {
        GridColumn c = GridColumn::text(field, title, width);
        c.readOnly = true;
        return c;
    };
    GridColumn tabela = column(QStringLiteral("NOME_TABELA"), tr("Tabela"), 200);
    tabela.editor = ColumnEditor::DropDown;
    // Each item pairs the shown name with the stored one. The drop-down editor serves only for
    // this mapping, as the column is read-only.
    for (const QString& t : historico::tabelasDoHistorico()) tabela.items.append({historico::nomeDaTabela(t), t});
    GridColumn campo = column(QStringLiteral("CAMPO"), tr("Campo"), 250);
    campo.editor = ColumnEditor::DropDown;
    // The query's CAMPO column is matched against the whole dotted key, not the bare column name,
    // so columns of the same name in two tables can have different captions.
    for (const QString& chave : historico::camposComLegenda()) campo.items.append({legenda(chave), chave});
    grdHistorico->setColumns({
        column(QStringLiteral("DATA_ALTERACAO"), tr("Data"), 140),
        column(QStringLiteral("USUARIO"), tr("Usuário"), 110),
        tabela,
        campo,
        column(QStringLiteral("VALOR_ANTERIOR"), tr("Valor Anterior"), 150),
        column(QStringLiteral("VALOR_NOVO"), tr("Valor Novo"), 150),
    });
    ppReport1.retranslate();
}

void TF_DestinoAbateHistorico::changeEvent(QEvent* event)
{
    // Captions are set again here when the language changes while the window is open.
    if (event->type() == QEvent::LanguageChange) retranslate();
    TF_Single_Form5::changeEvent(event);
}

QVariant TF_DestinoAbateHistorico::currentId() const
{
    return listRows_ && listRows_->isActive() ? listRows_->fieldByName(QStringLiteral("ID_DESTINO_ABATE")).value()
                                              : QVariant();
}

QString TF_DestinoAbateHistorico::currentRowText(const char* field) const
{
    if (!listRows_ || !listRows_->isActive()) return {};
    return listRows_->fieldByName(QString::fromLatin1(field)).asString();
}

void TF_DestinoAbateHistorico::FormShow()
{
    TF_Single_Form5::FormShow();
    // The choices must come first, because AplicaFiltro reads the combo's current entry to decide
    // on the field filter.
    fillFieldChoices();
    AplicaFiltro();
    grdHistorico->setDataSource(&dsHistorico);
    grdHistorico->setFitToWidth(true);
}

void TF_DestinoAbateHistorico::fillFieldChoices()
{
    kalvo::data::Query campos(kalvo::plugin::Data_Base());
    campos.setSql(historico::camposDoHistoricoSql());
    const double id = currentId().toDouble();
    // One id is bound under both names, here and in AplicaFiltro, because both queries take the
    // destination under each of these parameters.
    campos.param(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(id);
    campos.param(QStringLiteral("ID_PROCEDENCIA")).setAsFloat(id);
    campos.open();
    QList<std::pair<QString, QString>> choices;   // caption, key
    for (campos.first(); !campos.eof(); campos.next()) {
        // Joins table and column into the dotted key stored with each choice. Since tabelaECampo
        // cuts at the last dot, AplicaFiltro gets the same two parts back for its parameters.
        const QString chave = campos.fieldByName(QStringLiteral("NOME_TABELA")).asString() + u'.'
                              + campos.fieldByName(QStringLiteral("NOME_CAMPO")).asString();
        const auto [tabela, campo] = tabelaECampo(chave);
        // The table's readable name follows in brackets, so that fields with the same caption in
        // different tables can be told apart.
        choices.append({legenda(chave) + QStringLiteral(" (") + historico::nomeDaTabela(tabela) + u')', chave});
    }
    // Compared by the user's locale rather than by character code, which would place accented
    // capitals after Z.
    std::sort(choices.begin(), choices.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    // Clearing and refilling the combo changes its current index, and each change would run
    // AplicaFiltro. Signals stay blocked until the end of the method, and FormShow then runs the
    // filter once.
    const QSignalBlocker quiet(cbCampo);
    cbCampo->clear();
    // Carries an empty key, which AplicaFiltro takes as no field filter. It is added after the
    // sort so that it stays at index 0, as retranslate and filterText expect.
    cbCampo->addItem(tr("(Todos)"), QString());
    for (const auto& [caption, chave] : choices) cbCampo->addItem(caption, chave);
}

void TF_DestinoAbateHistorico::AplicaFiltro()
{
    const QString chave = cbCampo->currentData().toString();
    historico::FiltroHistorico filtro;
    filtro.porCampo = !chave.isEmpty();
    filtro.porPeriodo = chkPeriodo->isChecked();
    qryHistorico.close();
    // The flags shape the SQL text, and the same flags decide below which parameters are bound.
    // The two must stay in step when a new condition is added.
    qryHistorico.setSql(historico::historicoSql(filtro));
    const double id = currentId().toDouble();
    qryHistorico.param(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(id);
    qryHistorico.param(QStringLiteral("ID_PROCEDENCIA")).setAsFloat(id);
    if (filtro.porCampo) {
        const auto [tabela, campo] = tabelaECampo(chave);
        qryHistorico.param(QStringLiteral("NOME_TABELA")).setAsString(tabela);
        qryHistorico.param(QStringLiteral("NOME_CAMPO")).setAsString(campo);
    }
    if (filtro.porPeriodo) {
        qryHistorico.param(QStringLiteral("DATA_INICIAL")).setAsDateTime(edtDataInicial->date().startOfDay());
        // The upper bound is midnight after the last chosen day. A period from 1 to 5 March binds
        // 1 March 00:00 and 6 March 00:00, so a change made on the 5th at 18:30 still lies before
        // it.
        qryHistorico.param(QStringLiteral("DATA_FINAL")).setAsDateTime(edtDataFinal->date().addDays(1).startOfDay());
    }
    qryHistorico.open();
}

QString TF_DestinoAbateHistorico::filterText() const
{
    QStringList parts;
    // Index 0 is the entry for all fields and -1 an empty list, so neither adds a text. With the
    // period off as well, the result is an empty string.
    if (cbCampo->currentIndex() > 0) parts << tr("Campo: %1").arg(cbCampo->currentText());
    if (chkPeriodo->isChecked())
        parts << tr("Período: %1 a %2")
                     .arg(edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")),
                          edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy")));
    return parts.join(QStringLiteral("; "));
}

void TF_DestinoAbateHistorico::fillReportRows()
{
    cdsRelatorio.createDataset();
    if (!qryHistorico.isActive()) return;
    // The loop below runs to loadedCount, so all rows must be loaded first; otherwise the printout
    // would hold only those fetched so far for the grid.
    qryHistorico.fetchAll();
    const auto value = [this](int row, const char* field) {
        // Reads by row number and column index instead of stepping through the query, so the loop
        // does not have to move the record the grid stands on.
        return qryHistorico.valueAt(row, qryHistorico.fieldByName(QString::fromLatin1(field)).index());
    };
    for (int row = 0; row < qryHistorico.loadedCount(); ++row) {
        cdsRelatorio.append();
        cdsRelatorio.fieldByName(QStringLiteral("DATA_ALTERACAO")).setValue(value(row, "DATA_ALTERACAO"));
        cdsRelatorio.fieldByName(QStringLiteral("USUARIO")).setValue(value(row, "USUARIO"));
        // The report has no drop-down items to map stored names as the grid does, so table and
        // field are turned into readable names while copying.
        cdsRelatorio.fieldByName(QStringLiteral("TABELA")).setValue(historico::nomeDaTabela(value(row, "NOME_TABELA").toString()));
        cdsRelatorio.fieldByName(QStringLiteral("CAMPO")).setValue(legenda(value(row, "CAMPO").toString()));
        cdsRelatorio.fieldByName(QStringLiteral("VALOR_ANTERIOR")).setValue(value(row, "VALOR_ANTERIOR"));
        cdsRelatorio.fieldByName(QStringLiteral("VALOR_NOVO")).setValue(value(row, "VALOR_NOVO"));
        cdsRelatorio.post();
    }
    cdsRelatorio.fieldByName(QStringLiteral("DATA_ALTERACAO")).displayFormat = kDataFormato;
    // Appending leaves the dataset at its last row; the report should start from the first.
    cdsRelatorio.first();
}

void TF_DestinoAbateHistorico::ppReport1BeforePrint()
{
    const std::unique_ptr<QImage> logo = kalvo::plugin::RetornaLogotipoEmpresa();
    // The logo pointer may be null. Assigning an empty image then also removes a logo left from an
    // earlier print.
    ppReport1.ppImage1->image = logo ? *logo : QImage();
    ppReport1.ppNomeUsuario->text = tr("Usuário: ") + kalvo::plugin::RetornaUsuarioBanco();
    ppReport1.ppLblRegistro->text = currentRowText("SIGLA") + QStringLiteral(" - ") + currentRowText("DESCRICAO");
    ppReport1.ppLblFiltro->text = filterText();
}

void TF_DestinoAbateHistorico::B_ImprimirClick()
{
    // Copied again on each click, so the printout follows the filter as it stands now.
    fillReportRows();
    // The preview belongs to this window and goes when the preview ends, also when it failed.
    auto preview = std::make_unique<kalvo::framework::TF_Preview>(this);
    // F_Preview only refers to the window; the unique_ptr keeps ownership and destroys it at the
    // end of this method, before its parent could.
    F_Preview = preview.get();
    preview->Execute(ppReport1);
}

// ---- the detail window's history button ----------------------------------------------------

void TF_DestinoAbateDetalhe::B_HistoricoClick()
{
    // Released when it closes, also when showing it failed.
    auto window = std::make_unique<TF_DestinoAbateHistorico>(MainTable, this);
    F_DestinoAbateHistorico = window.get();
    // Blocks until the history window is closed, so the local owner and MainTable's rows remain
    // available while it is open.
    window->exec();
}
