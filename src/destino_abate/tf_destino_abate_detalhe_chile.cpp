#include "tf_destino_abate_detalhe.h"
#include "chile_regras.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/param_list.h"
#include "data_module.h"
#include "destino_abate_detalhe_sql.h"
#include "record_transaction.h"
#include "shared_routines.h"
#include "ui/connect_handler.h"
#include "ui/db_check_box.h"
#include "ui/editable_grid.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include "ui/font_scale.h"
#include "ui/typed_number.h"
#include <QTimer>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

// The "Classificação Chile" tab of an origin: its carcass classification rows, edited in a banded
// grid. A row is written as soon as it is posted or deleted, each in its own transaction, so the
// origin's own save or cancel never touches them. A write that fails is shown, rolled back, and
// leaves the row in the grid as typed.

using kalvo::data::Field;
using kalvo::ui::ColumnEditor;
using kalvo::ui::DropDownItem;
using kalvo::ui::GridColumn;
using kalvo::ui::MessageService;

namespace {

// Grid columns, 0-based, in the order the users know them.
enum ColunaChile {
    cIdade, cDescricaoIdade, cSexo, cClassIdade,
    cPesoInicial, cPesoFinal, cClassPeso,
    cQualidade, cDescricaoQualidade, cClassQualidade,
};

QList<DropDownItem> letras(std::initializer_list<const char*> values, bool vazio)
{
    QList<DropDownItem> items;
    for (const char* v : values) items.append({QString::fromLatin1(v), QString::fromLatin1(v)});
    if (vazio) items.append({QString(), QVariant()});
    return items;
}

// A code or weight typed in a cell as a number, read as the cell reads it; nullopt for text that
// is not one.
std::optional<double> codigoDigitado(const QVariant& value)
{
    return kalvo::ui::readTypedNumber(value.toString());
}

// Whether another row of the row's origin has the same age class and sex with a clashing weight
// band (or, without a band, also none). Runs inside the row's write transaction, after locking the
// origin: two workstations writing rows of one origin check and write one after the other, so
// they never both store clashing rows.
bool linhaChileRepetida(kalvo::data::Connection& db, kalvo::data::Dataset& row)
{
    namespace da = kalvo::destino_abate;
    const da::LinhaChile linha = da::LinhaChile::from(row);
    if (!linha.temIdadeSexo()) return false;
    kalvo::data::ParamList origem;
    origem.add(QStringLiteral("id_destino_abate"), kalvo::data::FieldKind::Float)
        .setAsFloat(row.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).asFloat());
    db.execute(da::travaOrigemSql() + db.dialect().lockRowsSuffix(), &origem);

    const bool comFaixa = linha.temFaixaPeso();
    kalvo::data::Query repetida(db, da::classChileRepetidaSql(comFaixa));
    const auto number = [](const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); };
    repetida.param(QStringLiteral("id_destino_abate"))
        .setAsFloat(row.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).asFloat());
    repetida.param(QStringLiteral("id_idade")).setAsFloat(number(linha.idIdade));
    repetida.param(QStringLiteral("sexo")).setAsString(linha.sexo.toString());
    repetida.param(QStringLiteral("id_destino_abate_class_carcaca"))
        .setAsFloat(row.fieldByName(QStringLiteral("ID_DESTINO_ABATE_CLASS_CARCACA")).asFloat());
    if (comFaixa) {
        repetida.param(QStringLiteral("peso_inicial")).setAsFloat(number(linha.pesoInicial));
        repetida.param(QStringLiteral("peso_final")).setAsFloat(number(linha.pesoFinal));
    }
    repetida.open();
    return !repetida.isEmpty();
}

// On the last shown column of the last row (or on no cell of an empty grid).
bool naUltimaCelula(const QTableView* view)
{
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model) return true;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) return model->rowCount() == 0;
    if (current.row() < model->rowCount() - 1) return false;
    for (int c = current.column() + 1; c < model->columnCount(); ++c)
        if (!view->isColumnHidden(c)) return false;
    return true;
}

// Opens the cell's editor where the cell takes one and none is open yet.
void abreEditor(QTableView* view, const QModelIndex& cell)
{
    if (!cell.isValid() || !(cell.flags() & Qt::ItemIsEditable) || view->indexWidget(cell)) return;
    view->edit(cell);
}

kalvo::ui::SpeedButton* botaoLateral(QWidget* strip, const char* name, const QString& picture,
                                     QStyle::StandardPixmap fallback)
{
    auto* button = new kalvo::ui::SpeedButton(QString::fromLatin1(name), {}, {}, strip);
    // A picture-only flat button: the hint says what it does.
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(28, 28);
    button->setIcon(kalvo::ui::themedIcon(picture, fallback));
    // Without a caption there is no Alt+letter: Tab reaches it (a click still leaves the focus be).
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

void TF_DestinoAbateDetalhe::buildChileTab(kalvo::data::DataSource* listSource)
{
    auto* topo = new QWidget(tabChile);
    topo->setObjectName(QStringLiteral("pnlChileTopo"));
    topo->setFixedHeight(kalvo::ui::scaled(28));
    screen.build(*topo, listSource, {
        {.name = "DBCheckBox14", .kind = kalvo::ui::ControlKind::CheckBox, .field = "UTILIZA_CLASSIFICACAO_CHILE",
         .caption = QT_TR_NOOP("Utilizar Classificação Chile"), .at = QRect(8, 5, 400, 18)},
    });
    DBCheckBox14 = screen.checkBox(QStringLiteral("DBCheckBox14"));
    DBCheckBox14->clickRule = [this](kalvo::ui::DBCheckBox&) { DBCheckBox14Click(); };

    auto* lateral = new QWidget(tabChile);
    lateral->setObjectName(QStringLiteral("pnlChileBotoes"));
    auto* botoes = new QVBoxLayout(lateral);
    botoes->setContentsMargins(2, 0, 0, 0);
    botoes->setSpacing(2);
    btnAddClassif = botaoLateral(lateral, "btnAddClassif", QStringLiteral("list-add"), QStyle::SP_FileDialogNewFolder);
    btnAltClassif = botaoLateral(lateral, "btnAltClassif", QStringLiteral("document-edit"),
                                 QStyle::SP_FileDialogDetailedView);
    btnExcluiClassi = botaoLateral(lateral, "btnExcluiClassi", QStringLiteral("list-remove"), QStyle::SP_TrashIcon);
    for (QWidget* b : {btnAddClassif, btnAltClassif, btnExcluiClassi}) botoes->addWidget(b);
    botoes->addStretch(1);
    using kalvo::ui::connectHandler;
    connectHandler(btnAddClassif, &QToolButton::clicked, this, &TF_DestinoAbateDetalhe::btnAddClassifClick);
    connectHandler(btnAltClassif, &QToolButton::clicked, this, &TF_DestinoAbateDetalhe::btnAltClassifClick);
    connectHandler(btnExcluiClassi, &QToolButton::clicked, this, &TF_DestinoAbateDetalhe::btnExcluiClassiClick);

    grdClassificacaoChile = new kalvo::ui::EditableGrid(tabChile);
    grdClassificacaoChile->setObjectName(QStringLiteral("grdClassificacaoChile"));
    grdClassificacaoChileDBBandedTableView1 = grdClassificacaoChile->view();
    grdClassificacaoChileDBBandedTableView1->setObjectName(QStringLiteral("grdClassificacaoChileDBBandedTableView1"));

    const auto editavel = [this](int) { return chileGridEditable_; };
    // Titles come with the texts of the language (retranslateChile).
    const auto coluna = [&](const char* field, int width, int band, ColumnEditor editor = ColumnEditor::Text) {
        GridColumn c = GridColumn::text(QString::fromLatin1(field), {}, width);
        c.band = band;
        c.titleAlignment = Qt::AlignCenter;
        c.editor = editor;
        c.editableAt = editavel;
        return c;
    };
    // Only the list's letters; typed ones are read in capitals.
    const auto lista = [this](GridColumn& c, QList<DropDownItem> items) {
        c.items = items;
        c.upperCase = true;
        c.onValidate = [this, items](QVariant& value) {
            if (value.isNull() || value.toString().isEmpty()) {
                const bool vazio = std::any_of(items.begin(), items.end(), [](const auto& i) { return i.value.isNull(); });
                if (vazio) {
                    value = QVariant();
                    return;
                }
            }
            for (const DropDownItem& item : items)
                if (!item.value.isNull() && item.value.toString() == value.toString()) return;
            MessageService::error(tr("Atenção! \"%1\" não é uma das opções da lista! ").arg(value.toString()), this);
            kalvo::abortSilently();
        };
    };
    const auto peso = [this](GridColumn& c) {
        // The grid's own format wins over the field's, as the currency editor's does.
        c.displayFormat = QStringLiteral(",0.00");
        c.onValidate = [this](QVariant& value) {
            const std::optional<double> n = value.isNull() ? std::optional<double>(0) : codigoDigitado(value);
            // Text that is no number is refused by the field itself, with its own message.
            if (n && *n < 0) {
                MessageService::error(tr("Atenção! O peso não pode ser negativo! "), this);
                kalvo::abortSilently();
            }
        };
    };

    GridColumn idade = coluna("CODIGO_IDADE", 42, 0, ColumnEditor::LookupButton);
    idade.onButtonClick = [this](int) { grdClassificacaoChileColumn1PropertiesButtonClick(); };
    idade.onValidate = [this](QVariant& value) { grdClassificacaoChileColumn1PropertiesValidate(value); };
    GridColumn descricaoIdade = coluna("DESCRICAO_IDADE", 135, 0, ColumnEditor::Label);
    descricaoIdade.readOnly = true;
    GridColumn sexo = coluna("SEXO", 140, 0, ColumnEditor::DropDown);
    lista(sexo, {{QString(), QStringLiteral("F")},
                 {QString(), QStringLiteral("I")},
                 {QString(), QStringLiteral("C")},
                 {QString(), QStringLiteral("Q")}});
    sexo.onCloseUp = [this] { grdClassificacaoChileColumn3PropertiesCloseUp(); };
    GridColumn classIdade = coluna("CLASSIFICACAO_IDADE_SEXO", 92, 0, ColumnEditor::DropDown);
    lista(classIdade, letras({"V", "C", "U", "N", "O"}, false));
    classIdade.onCloseUp = [this] { grdClassificacaoChileColumn4PropertiesCloseUp(); };
    GridColumn pesoInicial = coluna("PESO_INICIAL", 58, 1);
    peso(pesoInicial);
    GridColumn pesoFinal = coluna("PESO_FINAL", 58, 1);
    peso(pesoFinal);
    GridColumn classPeso = coluna("CLASSIFICACAO_PESO", 92, 1, ColumnEditor::DropDown);
    lista(classPeso, letras({"V", "C", "U", "N", "O"}, true));
    classPeso.onCloseUp = [this] { grdClassificacaoChileColumn7PropertiesCloseUp(); };
    GridColumn qualidade = coluna("ID_QUALIDADE_CARCACA", 52, 2, ColumnEditor::LookupButton);
    qualidade.onButtonClick = [this](int) { grdClassificacaoChileColumn8PropertiesButtonClick(); };
    qualidade.onValidate = [this](QVariant& value) { grdClassificacaoChileColumn8PropertiesValidate(value); };
    GridColumn descricaoQualidade = coluna("DESCRICAO_QUALIDADE", 135, 2, ColumnEditor::Label);
    descricaoQualidade.readOnly = true;
    GridColumn classQualidade = coluna("CLASSIFICACAO_QUALIDADE", 92, 2, ColumnEditor::DropDown);
    lista(classQualidade, letras({"V", "C", "U", "O", "N"}, true));
    classQualidade.onCloseUp = [this] { grdClassificacaoChileColumn10PropertiesCloseUp(); };

    grdClassificacaoChile->setColumns({idade, descricaoIdade, sexo, classIdade, pesoInicial, pesoFinal, classPeso,
                                       qualidade, descricaoQualidade, classQualidade});
    grdClassificacaoChile->setFitToWidth(true);
    grdClassificacaoChile->setDataSource(&dsClassChile);
    grdClassificacaoChile->onKeyDown = [this](QKeyEvent& event) {
        int key = event.key();
        grdClassificacaoChileKeyDown(key);
        return key == 0;
    };
    grdClassificacaoChile->onEditKeyDown = [this](QKeyEvent& event) {
        int key = event.key();
        grdClassificacaoChileEditKeyDown(key);
        return key == 0;
    };

    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(2);
    corpo->addWidget(grdClassificacaoChile, 1);
    corpo->addWidget(lateral);
    auto* layout = new QVBoxLayout(tabChile);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(topo);
    layout->addLayout(corpo, 1);

    configureClassChile();
    retranslateChile();
    DBCheckBox14Click();
}

void TF_DestinoAbateDetalhe::configureClassChile()
{
    namespace sql = kalvo::destino_abate;
    Q_ClassChile.updateStatements.modifySql = sql::classChileModifySql();
    Q_ClassChile.updateStatements.insertSql = sql::classChileInsertSql();
    Q_ClassChile.updateStatements.deleteSql = sql::classChileDeleteSql();
    Q_ClassChile.events.afterOpen = [this](kalvo::data::Dataset&) { Q_ClassChileAfterOpen(); };
    // A Chile row belongs to a stored origin (the schema keys it so): a new origin is saved before
    // its first row, as opening its control-point page does. A save that is refused (its checks
    // have told the user why) adds no row.
    Q_ClassChile.events.beforeInsert = [this](kalvo::data::Dataset&) {
        if (isInserting()) MainTable->post();
    };
    Q_ClassChile.events.afterInsert = [this](kalvo::data::Dataset&) { Q_ClassChileAfterInsert(); };
    Q_ClassChile.events.beforePost = [this](kalvo::data::Dataset&) { Q_ClassChileBeforePost(); };
    Q_ClassChile.events.afterPost = [this](kalvo::data::Dataset&) { Q_ClassChileAfterPost(); };
    // A row whose write failed and is then cancelled goes back to what the database holds.
    Q_ClassChile.events.afterCancel = [this](kalvo::data::Dataset&) {
        if (Q_ClassChile.updatesPending()) Q_ClassChile.cancelUpdates();
    };
}

void TF_DestinoAbateDetalhe::retranslateChile()
{
    btnAddClassif->setToolTip(tr("Inclui Classificação de Pesagem"));
    btnAltClassif->setToolTip(tr("Altera Classificação de Pesagem"));
    btnExcluiClassi->setToolTip(tr("Exclui Classificação de Pesagem"));
    grdClassificacaoChile->setBands(
        {tr("Classificação por Idade e Sexo"), tr("Classificação por Peso"), tr("Classificação por Qualidade")});
    const QStringList titles = {tr("Idade"),   tr("Descrição"),     tr("Sexo"),   tr("Classificação"), tr("Inicial"),
                                tr("Final"),   tr("Classificação"), tr("Código"), tr("Descrição"),     tr("Classificação")};
    const QStringList sexos = {tr("Fêmea"), tr("Macho Inteiro"), tr("Macho Castrado"), tr("Macho Castrado Quimicamente")};
    kalvo::ui::DatasetModel& model = grdClassificacaoChile->gridModel();
    for (int c = 0; c < titles.size(); ++c) model.editColumn(c, [&](GridColumn& column) { column.title = titles.at(c); });
    model.editColumn(cSexo, [&](GridColumn& column) {
        for (int i = 0; i < column.items.size() && i < sexos.size(); ++i) column.items[i].caption = sexos.at(i);
    });
    grdClassificacaoChile->view()->horizontalHeader()->viewport()->update();
    grdClassificacaoChile->view()->viewport()->update();
}

// ---- the check box ------------------------------------------------------------------------------

void TF_DestinoAbateDetalhe::DBCheckBox14Click()
{
    const bool on = DBCheckBox14->checkState() == Qt::Checked;
    chileGridEditable_ = on;
    for (QWidget* b : {btnAddClassif, btnAltClassif, btnExcluiClassi}) b->setEnabled(on);
    QTableView* view = grdClassificacaoChileDBBandedTableView1;
    // A cell open for typing closes with the rule; what it held is kept.
    QWidget* focused = QApplication::focusWidget();
    if (!on && focused && focused != view && view->isAncestorOf(focused)) view->setFocus();
    view->viewport()->update();
}

// ---- the query's events -------------------------------------------------------------------------

void TF_DestinoAbateDetalhe::Q_ClassChileAfterOpen()
{
    for (const char* name : {"PESO_INICIAL", "PESO_FINAL"})
        Q_ClassChile.fieldByName(QString::fromLatin1(name)).displayFormat = QStringLiteral("0.00");
}

void TF_DestinoAbateDetalhe::Q_ClassChileAfterInsert()
{
    Q_ClassChile.fieldByName(QStringLiteral("ID_DESTINO_ABATE_CLASS_CARCACA"))
        .setAsFloat(kalvo::plugin::ProximoSequencial(QStringLiteral("KALVO_PEC.SQ_DESTINO_ABATE_CLASS_CARCACA")));
    Q_ClassChile.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(recordId());
}

void TF_DestinoAbateDetalhe::Q_ClassChileBeforePost()
{
    namespace da = kalvo::destino_abate;
    const da::LinhaChile linha = da::LinhaChile::from(Q_ClassChile);
    const bool faixaPermitida = LocalImpEtqRastreabilidade != 0 || ModoClassificacaoFinal != 0;
    if (const char* problema = da::problemaLinhaChile(linha, faixaPermitida)) {
        MessageService::error(tr(problema), this);
        kalvo::abortSilently();
    }
    // Whether another row of the origin clashes is asked with the write itself (applyChileRow).
}

void TF_DestinoAbateDetalhe::Q_ClassChileAfterPost() { applyChileRow(); }

void TF_DestinoAbateDetalhe::applyChileRow()
{
    // On failure the row is back in edit as typed and the database keeps what it had. A clash
    // with another row is told only after the rollback: no message waits for the user while the
    // origin is locked.
    bool repetida = false;
    try {
        kalvo::framework::RecordTransaction(kalvo::plugin::Data_Base())
            .run(
                [this, &repetida] {
                    repetida = linhaChileRepetida(kalvo::plugin::Data_Base(), Q_ClassChile);
                    if (repetida) kalvo::abortSilently();
                    Q_ClassChile.applyUpdates();
                },
                [this] {
                    if (Q_ClassChile.currentRow() >= 0) Q_ClassChile.edit();
                });
    } catch (const kalvo::Abort&) {
        if (repetida) MessageService::error(tr("Atenção! Idade e Sexo já parametrizado!"), this);
        throw;
    } catch (const kalvo::ConflictError&) {
        // The row changed or went elsewhere: writing it again would only meet the same conflict,
        // so the grid shows what is stored now (once the grid is done with the post).
        QTimer::singleShot(0, this, [this] {
            Q_ClassChile.cancelUpdates();
            Q_ClassChile.refresh();
        });
        throw;
    }
    Q_ClassChile.commitUpdates();
}

void TF_DestinoAbateDetalhe::postPendingChileRow()
{
    if (Q_ClassChile.isEditing()) Q_ClassChile.post();
}

// ---- buttons -----------------------------------------------------------------------------------

void TF_DestinoAbateDetalhe::btnAddClassifClick()
{
    if (!Q_ClassChile.isActive()) return;
    postPendingChileRow();
    Q_ClassChile.insert();
    focusChileColumn(cIdade);
}

void TF_DestinoAbateDetalhe::btnAltClassifClick()
{
    if (!Q_ClassChile.isActive()) return;
    postPendingChileRow();
    if (Q_ClassChile.currentRow() >= 0) Q_ClassChile.edit();
}

void TF_DestinoAbateDetalhe::btnExcluiClassiClick()
{
    if (MessageService::confirmYesNo(tr("Desejá excluir o Registro Selecionado?"), this) != kalvo::ui::MessageResult::Yes)
        return;
    if (!Q_ClassChile.isActive() || Q_ClassChile.currentRow() < 0) return;
    postPendingChileRow();
    // A failed delete puts the row back as the database still has it.
    kalvo::framework::RecordTransaction(kalvo::plugin::Data_Base())
        .run(
            [this] {
                Q_ClassChile.deleteRecord();
                Q_ClassChile.applyUpdates();
            },
            [this] { Q_ClassChile.cancelUpdates(); });
    Q_ClassChile.commitUpdates();
}

// ---- age and quality ---------------------------------------------------------------------------

void TF_DestinoAbateDetalhe::grdClassificacaoChileColumn1PropertiesButtonClick()
{
    const QVariant codigo = pesquisa(kalvo::destino_abate::idadeLookupSql());
    if (codigo.isNull() || !Q_ClassChile.isActive()) return;
    if (!Q_ClassChile.isEditing()) Q_ClassChile.edit();
    Q_ClassChile.fieldByName(QStringLiteral("CODIGO_IDADE")).setValue(codigo);
    const auto idade = kalvo::plugin::BuscaRegistro(QStringLiteral("KALVO_PEC.IDADE"), QStringLiteral("ID_IDADE,DESCRICAO"),
                                                    QStringLiteral("CODIGO_IDADE"), QString(), codigo);
    if (!idade) return;
    Q_ClassChile.fieldByName(QStringLiteral("ID_IDADE")).setAsFloat(idade->at(0).asString().toDouble());
    Q_ClassChile.fieldByName(QStringLiteral("DESCRICAO_IDADE")).setAsString(idade->at(1).asString());
}

void TF_DestinoAbateDetalhe::grdClassificacaoChileColumn1PropertiesValidate(QVariant& value)
{
    if (!Q_ClassChile.isEditing()) Q_ClassChile.edit();
    Field& idIdade = Q_ClassChile.fieldByName(QStringLiteral("ID_IDADE"));
    Field& descricao = Q_ClassChile.fieldByName(QStringLiteral("DESCRICAO_IDADE"));
    if (value.isNull() || value.toString().trimmed().isEmpty()) {
        idIdade.clear();
        descricao.clear();
        value = QVariant();   // CODIGO_IDADE
        return;
    }
    // Text that is no number names no age.
    const std::optional<double> codigo = codigoDigitado(value);
    const auto idade = codigo ? kalvo::plugin::BuscaRegistro(QStringLiteral("KALVO_PEC.IDADE"),
                                                             QStringLiteral("ID_IDADE,DESCRICAO"),
                                                             QStringLiteral("CODIGO_IDADE"), QString(), *codigo)
                              : nullptr;
    if (idade) {
        value = *codigo;
        idIdade.setAsFloat(idade->at(0).asString().toDouble());
        descricao.setAsString(idade->at(1).asString());
        return;
    }
    idIdade.clear();
    descricao.clear();
    value = QVariant();
    MessageService::error(tr("Idade não localizada no Sistema! "), this);
}

void TF_DestinoAbateDetalhe::grdClassificacaoChileColumn8PropertiesButtonClick()
{
    const QVariant codigo = pesquisa(kalvo::destino_abate::qualidadeLookupSql());
    if (codigo.isNull() || !Q_ClassChile.isActive()) return;
    if (!Q_ClassChile.isEditing()) Q_ClassChile.edit();
    Q_ClassChile.fieldByName(QStringLiteral("ID_QUALIDADE_CARCACA")).setValue(codigo);
    const QVariant descricao =
        kalvo::plugin::BuscaValorCampo(QStringLiteral("KALVO_PEC.QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("ID_QUALIDADE_CARCACA"), QString(), codigo);
    Q_ClassChile.fieldByName(QStringLiteral("DESCRICAO_QUALIDADE")).setAsString(descricao.toString());
}

void TF_DestinoAbateDetalhe::grdClassificacaoChileColumn8PropertiesValidate(QVariant& value)
{
    if (!Q_ClassChile.isEditing()) Q_ClassChile.edit();
    Field& descricao = Q_ClassChile.fieldByName(QStringLiteral("DESCRICAO_QUALIDADE"));
    if (value.isNull() || value.toString().trimmed().isEmpty()) {
        // No quality: its class letter goes with it.
        descricao.clear();
        Q_ClassChile.fieldByName(QStringLiteral("CLASSIFICACAO_QUALIDADE")).clear();
        value = QVariant();   // ID_QUALIDADE_CARCACA
        return;
    }
    const std::optional<double> codigo = codigoDigitado(value);
    const auto qualidade = codigo ? kalvo::plugin::BuscaRegistro(QStringLiteral("KALVO_PEC.QUALIDADE_CARCACA"),
                                                                 QStringLiteral("DESCRICAO"),
                                                                 QStringLiteral("ID_QUALIDADE_CARCACA"), QString(), *codigo)
                                  : nullptr;
    if (qualidade) {
        value = *codigo;
        descricao.setAsString(qualidade->at(0).asString());
        return;
    }
    // A code that names no quality is not kept: the row never holds a quality that does not exist.
    descricao.clear();
    value = QVariant();
    MessageService::error(tr("Qualidade não localizada no Sistema! "), this);
}

// ---- moving on ---------------------------------------------------------------------------------

void TF_DestinoAbateDetalhe::focusChileColumn(int column)
{
    QTableView* view = grdClassificacaoChileDBBandedTableView1;
    const int row = Q_ClassChile.currentRow();
    if (row < 0) return;
    view->clearSelection();
    view->setFocus();
    const QModelIndex cell = view->model()->index(row, column);
    view->setCurrentIndex(cell);
    abreEditor(view, cell);
}

void TF_DestinoAbateDetalhe::grdClassificacaoChileColumn3PropertiesCloseUp() { focusChileColumn(cClassIdade); }
void TF_DestinoAbateDetalhe::grdClassificacaoChileColumn4PropertiesCloseUp() { focusChileColumn(cPesoInicial); }
void TF_DestinoAbateDetalhe::grdClassificacaoChileColumn7PropertiesCloseUp() { focusChileColumn(cQualidade); }
void TF_DestinoAbateDetalhe::grdClassificacaoChileColumn10PropertiesCloseUp() { focusChileColumn(cIdade); }

void TF_DestinoAbateDetalhe::grdClassificacaoChileKeyDown(int& key)
{
    if (key != Qt::Key_Tab) return;
    // From the last cell Tab leaves the grid for the next control, as in every grid.
    if (naUltimaCelula(grdClassificacaoChileDBBandedTableView1)) return;
    AvancaColunaGrade(grdClassificacaoChileDBBandedTableView1);
    key = 0;
}

void TF_DestinoAbateDetalhe::grdClassificacaoChileEditKeyDown(int& key) { grdClassificacaoChileKeyDown(key); }

void TF_DestinoAbateDetalhe::AvancaColunaGrade(QTableView* view)
{
    if (!view || !view->model()) return;
    QAbstractItemModel* model = view->model();
    int first = -1, last = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c)) continue;
        if (first < 0) first = c;
        last = c;
    }
    if (first < 0) return;
    const QModelIndex current = view->currentIndex();
    QModelIndex target;
    if (current.isValid() && current.column() < last) {
        int next = current.column() + 1;
        while (view->isColumnHidden(next)) ++next;
        target = model->index(current.row(), next);
    } else {
        const int row = current.isValid() ? current.row() + 1 : 0;
        if (row >= model->rowCount()) return;
        target = model->index(row, first);
    }
    view->setCurrentIndex(target);
    // A row that could not be left (its checks refused it) keeps the focus; no editor opens
    // elsewhere.
    auto* grid = qobject_cast<kalvo::ui::DatasetModel*>(model);
    if (grid && grid->dataset() && grid->dataset()->currentRow() != target.row()) return;
    if (view->currentIndex() == target) abreEditor(view, target);
}
