/*
 * Lets the user edit selection criteria in an in-memory table and turns them into the WHERE clause
 * of another dataset's query. Filtro drives it: it notes the dataset's columns and parameter
 * values, runs the dialog, reads the criteria rows and has the clause built. TestaCriterio then
 * opens the new statement on the separate query QryTeste, and only a statement that opens is put
 * into the caller's dataset. OK tells the caller whether the filter was applied. The criteria
 * table must exist before the rows panel is built on it and must outlive that panel.
 */
#include "tf_filtro_global2.h"

#include "clause_values.h"
#include "criteria_rows.h"
#include "data/connection.h"
#include "data/data_source.h"
#include "sql_clauses.h"
#include "ui/connect_handler.h"
#include "ui/font_scale.h"
#include "ui/tool_bar.h"
#include "ui/message_service.h"
#include "ui/keyboard_access.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::framework {

using kalvo::data::FieldKind;
using kalvo::ui::connectHandler;

// Closes the table and drops its old definitions first, so it also works on a table that already
// has fields; the table then stays closed until createDataset(). Field order matters:
// TF_EntryGrid5::CopiaCriterios copies rows by position, not by name.
void defineCriteriaFields(kalvo::data::MemoryTable& table)
{
    table.close();
    table.clearFieldDefs();
    table.addFieldDef(QStringLiteral("CONECTOR"), FieldKind::Text, 2);
    table.addFieldDef(QStringLiteral("CAMPO"), FieldKind::Text, 30);
    table.addFieldDef(QStringLiteral("OPERADOR"), FieldKind::Text, 15);
    table.addFieldDef(QStringLiteral("VALOR1"), FieldKind::Text, 40);
    table.addFieldDef(QStringLiteral("VALOR2"), FieldKind::Text, 40);
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    criterio_.setObjectName(QStringLiteral("Q_Criterio"));
    defineCriteriaFields(criterio_);
    criterio_.createDataset();
    criterio_.events.afterInsert = [this](kalvo::data::Dataset& d) { Q_CriterioAfterInsert(d); };
    QryTeste.setObjectName(QStringLiteral("QryTeste"));
    buildWindow();
    kalvo::ui::KeyboardAccess::install(*this);
    retranslate();
}

// The members, criterio_ among them, are destroyed before the QDialog base deletes its child
// widgets, so without the explicit delete the panel would outlive the table.
TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // The rows panel listens to the criteria table; it goes first.
    delete DBCtrlGrid1;
}

void TF_FiltroGlobal2::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolbar = new ui::ToolBarPanel(this);
    B_OK = toolbar->addButton(QStringLiteral("B_OK"), QString(), QString(),
                              ui::themedIcon(QStringLiteral("object-select"), QStyle::SP_DialogApplyButton));
    B_Cancela = toolbar->addButton(QStringLiteral("B_Cancela"), QString(), QString(),
                                   ui::themedIcon(QStringLiteral("process-stop"), QStyle::SP_DialogCancelButton));
    connectHandler(B_OK, &QToolButton::clicked, this, &TF_FiltroGlobal2::B_OK1Click);
    connectHandler(B_Cancela, &QToolButton::clicked, this, &TF_FiltroGlobal2::B_Cancela1Click);
    layout->addWidget(toolbar);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel2"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(6, 4, 6, 2);
    auto* titleRow = new QHBoxLayout;
    Label5 = new QLabel(strip);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    titleRow->addWidget(Label5);
    titleRow->addStretch();
    auto* navigator = new QWidget(strip);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    auto* navLayout = new QHBoxLayout(navigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(1);
    insertButton_ = new QToolButton(navigator);
    insertButton_->setObjectName(QStringLiteral("DBNavigator1_Insert"));
    insertButton_->setText(QStringLiteral("+"));
    deleteButton_ = new QToolButton(navigator);
    deleteButton_->setObjectName(QStringLiteral("DBNavigator1_Delete"));
    deleteButton_->setText(QStringLiteral("\u2212"));
    for (QToolButton* b : {insertButton_, deleteButton_}) {
        b->setFixedSize(ui::scaled(QSize(25, 22)));
        navLayout->addWidget(b);
    }
    connectHandler(insertButton_, &QToolButton::clicked, this, &TF_FiltroGlobal2::insertCriterion);
    connectHandler(deleteButton_, &QToolButton::clicked, this, &TF_FiltroGlobal2::deleteCriterion);
    titleRow->addWidget(navigator);
    stripLayout->addLayout(titleRow);

    auto* captions = new QHBoxLayout;
    // Over the columns of the rows below, whose widths grow with the font as these do.
    captions->setContentsMargins(ui::scaled(64), 0, ui::scaled(22), 0);
    Label1 = new QLabel(strip);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(strip);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFixedWidth(ui::scaled(124));
    Label3 = new QLabel(strip);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Label2 has a fixed width; the other two share what is left as 2 to 4, so 600 free pixels
    // split into 200 and 400.
    captions->addWidget(Label1, 2);
    captions->addWidget(Label2);
    captions->addWidget(Label3, 4);
    stripLayout->addLayout(captions);
    layout->addWidget(strip);

    DS_Criterio = new kalvo::data::DataSource(&criterio_, this);
    DS_Criterio->setObjectName(QStringLiteral("DS_Criterio"));
    DBCtrlGrid1 = new CriteriaRows(criterio_, 8, this);
    DBCtrlGrid1->operatorChosen = [this] { DBComboBox2Change(); };
    layout->addWidget(DBCtrlGrid1, 1);
    resize(ui::scaled(QSize(720, 380)));
}

void TF_FiltroGlobal2::retranslate()
{
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Label5->setText(tr("Critério de Seleção"));
    Label1->setText(tr("Campo"));
    Label2->setText(tr("Operador"));
    Label3->setText(tr("Valor"));
    insertButton_->setToolTip(tr("Inserir registro"));
    deleteButton_->setToolTip(tr("Excluir registro"));
}

void TF_FiltroGlobal2::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void TF_FiltroGlobal2::B_OK1Click()
{
    criterio_.checkBrowseMode();
    accept();
}

void TF_FiltroGlobal2::B_Cancela1Click() { reject(); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert(kalvo::data::Dataset& dataset)
{
    dataset.fieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("E"));
    dataset.fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("IGUAL"));
    kalvo::data::Field& campo = dataset.fieldByName(QStringLiteral("CAMPO"));
    // Filled in only when blank, with the first column of the dataset last passed to Filtro.
    // insertCriterion posts after this handler, so the defaults are stored with the row.
    if (campo.asString().trimmed().isEmpty())
        campo.setAsString(CampoDefault);
}

// Drops values the chosen operator does not use. With 10 and 20 entered, a change from ENTRE to
// IGUAL keeps 10 and clears 20, and a change to NULO clears both; ENTRE needs the pair, so the row
// is left untouched and is not posted here.
void TF_FiltroGlobal2::DBComboBox2Change()
{
    const QString op = criterio_.fieldByName(QStringLiteral("OPERADOR")).asString().trimmed();
    if (op == QLatin1String("ENTRE"))
        return;
    if (!criterio_.isEditing())
        criterio_.edit();
    if (op == QLatin1String("NULO"))
        criterio_.fieldByName(QStringLiteral("VALOR1")).clear();
    criterio_.fieldByName(QStringLiteral("VALOR2")).clear();
    criterio_.post();
}

void TF_FiltroGlobal2::insertCriterion()
{
    criterio_.checkBrowseMode();
    criterio_.insert();
    // Posted at once, so a new criterion is a stored row with its defaults even if the user types
    // nothing more.
    criterio_.post();
}

void TF_FiltroGlobal2::deleteCriterion()
{
    if (criterio_.isActive() && !criterio_.isEmpty())
        criterio_.deleteRecord();
}

// Walks the rows in table order, which moves the cursor, and leaves it on the first one. An empty
// table gives an empty list, which Filtro treats as no filter rather than as an error.
QList<filter::Criterion> TF_FiltroGlobal2::readCriteria()
{
    QList<filter::Criterion> criteria;
    criterio_.checkBrowseMode();
    for (criterio_.first(); !criterio_.eof(); criterio_.next()) {
        auto text = [this](const char* name) { return criterio_.fieldByName(QLatin1String(name)).asString(); };
        criteria.append({text("CONECTOR"), text("CAMPO"), text("OPERADOR"), text("VALOR1"), text("VALOR2")});
    }
    criterio_.first();
    return criteria;
}

void TF_FiltroGlobal2::Filtro(kalvo::data::SqlDataset& MTable)
{
    QStringList names;
    columns_.clear();
    for (int i = 0; i < MTable.fieldCount(); ++i) {
        const kalvo::data::Field& field = MTable.field(i);
        names.append(field.name());
        columns_.append({field.name(), field.sqlName(), field.kind()});
    }
    DBCtrlGrid1->setFieldNames(names);
    CampoDefault = names.value(0);

    // Copies are taken now because the values have to be put back by position once a statement has
    // been given new SQL, first in the trial query and then in MTable.
    ParametersValues.clear();
    for (qsizetype i = 0; i < MTable.params().count(); ++i)
        ParametersValues.append(MTable.params().at(i));
    const QStringList sql = MTable.sql();

    // The rows are not cleared here, so criteria left by an earlier call show up again.
    if (criterio_.isActive())
        criterio_.first();
    OK = false;
    struct ClearOnExit {
        QList<kalvo::data::Param>& values;
        ~ClearOnExit() { values.clear(); }
    } clearParameters{ParametersValues};

    // Cancelling leaves with OK false and MTable as it was; up to the setSql call further down,
    // MTable is only read.
    if (exec() != QDialog::Accepted)
        return;

    const QList<filter::Criterion> criteria = readCriteria();
    kalvo::data::Connection* connection = MTable.connection();
    // Parameter names are collected from the statement without its WHERE: that clause is about to
    // be replaced, so the names of an earlier filter do not count.
    QStringList unfiltered = sql;
    clauses::setWhere(unfiltered, {});
    const filter::WhereClause where = filter::buildWhere(
        criteria, columns_, connection ? connection->dialect() : kalvo::data::Dialect(),
        ClauseValues::namesIn(unfiltered));
    if (where.outcome == filter::WhereClause::Outcome::InvalidDate) {
        ui::MessageService::error(tr("Data Inválida!") + QStringLiteral("\n\r") + tr("Formato válido : DD/MM/AAAA"),
                                  this);
        return;
    }
    QStringList filtered = sql;
    clauses::setWhere(filtered, where.lines);
    QryTeste.setConnection(connection);
    // The trial runs only if the clause was built. ORDER BY is removed for it because
    // TestaCriterio appends its condition at the end of the text.
    const bool accepted = where.outcome == filter::WhereClause::Outcome::Built
        && TestaCriterio(QryTeste, clauses::withoutOrderBy(filtered), !criteria.isEmpty(), where.values);
    if (!accepted) {
        ui::MessageService::error(tr("Erro no Critério de Seleção!"), this);
        return;
    }
    MTable.setSql(filtered);
    // Goes by position, up to the shorter list: with three saved values and two parameters in the
    // new statement, the third value is left unused.
    for (qsizetype i = 0; i < ParametersValues.size() && i < MTable.params().count(); ++i)
        MTable.params().at(i).setValue(ParametersValues.at(i).value());
    // After the positional ones, which may have handed a criterion's place an earlier filter's value.
    applyClauseValues(MTable.params(), where.values);
    MTable.open();
    // Set last, so an exception from open() leaves OK false.
    OK = true;
}

bool TF_FiltroGlobal2::TestaCriterio(kalvo::data::SqlDataset& Q, const QStringList& lines, bool hasCriteria,
                                     const kalvo::data::ParamList& values)
{
    Q.close();
    // A statement with criteria already has a WHERE and takes AND; one without needs a WHERE of
    // its own. The criterion "X = 5" gives "WHERE X = 5 AND 1 = 0", an empty list gives "WHERE 1 =
    // 0".
    Q.setSql(lines + QStringList{hasCriteria ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0")});
    // The trial query has parameters of its own, so both kind and value are copied from the saved
    // ones. The criteria's values are applied afterwards, as they must win where a position is
    // shared.
    for (qsizetype i = 0; i < ParametersValues.size() && i < Q.params().count(); ++i) {
        kalvo::data::Param& param = Q.params().at(i);
        param.setKind(ParametersValues.at(i).kind());
        param.setValue(ParametersValues.at(i).value());
    }
    applyClauseValues(Q.params(), values);
    bool opened = false;
    // A standard exception from open() counts as a rejected filter; its text is dropped, and
    // Filtro shows a general message instead.
    try {
        Q.open();
        opened = Q.isActive();
    } catch (const std::exception&) {
        opened = false;
    }
    Q.close();
    return opened;
}

} // namespace kalvo::framework
