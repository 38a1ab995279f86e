/*
 * Creates the TESTE_ITEM table and a list window with its detail window over it, for tests that
 * drive real widgets. The query set-up stands apart from the windows, so a test can put it on a
 * bare dataset and do without the list. In the list, the click handlers pass MainTable to the one
 * detail window, which edits the current row through the shared data source. Showing the detail
 * window blocks in its modal loop, so a test's own steps run from a timer queued just before that
 * loop starts.
 */
#include "fixture_screens.h"
#include "data/errors.h"
#include "test_session.h"
#include "ui/data_grid.h"
#include "ui/db_check_box.h"
#include "ui/db_edit.h"
#include "ui/font_scale.h"
#include "ui/db_memo.h"
#include "ui/connect_handler.h"
#include "ui/message_service.h"
#include <QLabel>
#include <QVBoxLayout>
#include <QTest>
#include <QTimer>

namespace kalvo::test {

void createTesteItem(EmbeddedSession& session)
{
    // DESCRICAO is the one column besides the key that must have a value, so a test can insert a
    // row with just ID and DESCRICAO.
    session.exec(QStringLiteral("CREATE TABLE kalvo_pec.TESTE_ITEM (ID INTEGER PRIMARY KEY, "
                                "DESCRICAO VARCHAR(40) NOT NULL, ATIVO NUMERIC(1), OBS VARCHAR(200))"));
    session.exec(QStringLiteral("INSERT INTO kalvo_pec.TESTE_ITEM (ID, DESCRICAO, ATIVO) VALUES "
                                "(1, 'Parafuso', 1), (2, 'Arruela', 1), (3, 'Porca', 0)"));
}

int countTesteItem(EmbeddedSession& session, const QString& condition)
{
    // The condition is pasted in as SQL text, so literals in it need their own quotes. The count
    // runs on the session's connection and therefore also sees rows of a transaction that is still
    // open there.
    kalvo::data::Query q(session.connection(),
                         QStringLiteral("SELECT COUNT(*) AS N FROM kalvo_pec.TESTE_ITEM WHERE ") + condition);
    q.open();
    return int(q.fieldByName(QStringLiteral("N")).asInteger());
}

void setUpTesteItemQuery(kalvo::data::SqlDataset& query)
{
    query.setSql({QStringLiteral("SELECT * FROM ("),
                  QStringLiteral("  SELECT I.ID, I.DESCRICAO, I.ATIVO, I.OBS"),
                  QStringLiteral("  FROM kalvo_pec.TESTE_ITEM I"),
                  QStringLiteral(") t")});
    query.setCachedUpdates(true);
    // ID is not in the SET list: a key changed on an existing row is not written, and the row is
    // found by the key it had before.
    query.updateStatements.modifySql = {QStringLiteral(
        "UPDATE kalvo_pec.TESTE_ITEM SET DESCRICAO = :DESCRICAO, ATIVO = :ATIVO, OBS = :OBS WHERE ID = :OLD_ID")};
    query.updateStatements.insertSql = {QStringLiteral(
        "INSERT INTO kalvo_pec.TESTE_ITEM (ID, DESCRICAO, ATIVO, OBS) VALUES (:ID, :DESCRICAO, :ATIVO, :OBS)")};
    query.updateStatements.deleteSql = {QStringLiteral("DELETE FROM kalvo_pec.TESTE_ITEM WHERE ID = :OLD_ID")};
    // The next ID comes from the table, not from the cached rows: with rows 1 to 3 it is 4, with
    // an empty table COALESCE makes it 1. The cast holds because the handler is set on a
    // SqlDataset here; that dataset must have a connection.
    query.events.onNewRecord = [](kalvo::data::Dataset& ds) {
        auto& sql = static_cast<kalvo::data::SqlDataset&>(ds);
        kalvo::data::Query next(*sql.connection(),
                                QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 AS ID FROM kalvo_pec.TESTE_ITEM"));
        next.open();
        ds.fieldByName(QStringLiteral("ID")).setValue(next.fieldByName(QStringLiteral("ID")).asInteger());
        ds.fieldByName(QStringLiteral("ATIVO")).setValue(1);
    };
    // NOT NULL alone would accept a description of blanks, hence the trim. The abort after the
    // message is what stops the post.
    query.events.beforePost = [](kalvo::data::Dataset& ds) {
        if (ds.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed().isEmpty()) {
            kalvo::ui::MessageService::advertencia(QStringLiteral("Informe a descrição!"));
            kalvo::abortSilently();
        }
    };
}

TF_TesteItemDetalhe::TF_TesteItemDetalhe(kalvo::data::DataSource* listSource, QWidget* parent)
    : TF_DetailGrid5(parent), dsHistorico(&cdsHistorico), screen(staticMetaObject.className())
{
    setWindowTitle(QStringLiteral("Item Detalhe"));
    setFixedSize(kalvo::ui::scaled(QSize(420, 360)));

    using kalvo::ui::ControlKind;
    // The controls are fetched by name below, so a name changed here must change there as well.
    screen.build(*clientArea(), listSource,
                 {
                     {.name = "edtDescricao", .kind = ControlKind::Edit, .field = "DESCRICAO", .caption = QT_TR_NOOP("Descrição")},
                     {.name = "chkAtivo", .kind = ControlKind::CheckBox, .field = "ATIVO", .caption = QT_TR_NOOP("Ativo")},
                     {.name = "memObs", .kind = ControlKind::Memo, .field = "OBS", .caption = QT_TR_NOOP("Observação")},
                 });
    edtDescricao = screen.edit(QStringLiteral("edtDescricao"));
    chkAtivo = screen.checkBox(QStringLiteral("chkAtivo"));
    memObs = screen.memo(QStringLiteral("memObs"));
    edtDescricao->setClearButtonEnabled(true);   // a control with an action of its own
    // The counter goes up before the check, so a run that aborts counts too. Only the whole
    // trimmed text INVALIDO, in capitals, is refused.
    edtDescricao->setExitHandler([this](kalvo::ui::DBEdit& edit) {
        ++exitChecks;
        if (edit.text().trimmed() == QLatin1String("INVALIDO")) {
            kalvo::ui::MessageService::advertencia(QStringLiteral("Descrição inválida!"), this);
            kalvo::abortSilently();
        }
    });
    memObs->setFixedHeight(kalvo::ui::scaled(60));

    b_Lookup = new QToolButton(clientArea());
    b_Lookup->setObjectName(QStringLiteral("b_Lookup"));
    b_Lookup->setText(QStringLiteral("..."));
    screen.place(*clientArea(), *b_Lookup, QT_TR_NOOP("Pesquisa"));

    pgcDados = new QTabWidget(clientArea());
    pgcDados->setObjectName(QStringLiteral("pgcDados"));
    pgcDados->addTab(new QLabel(QStringLiteral("Item de almoxarifado"), pgcDados), QStringLiteral("Geral"));
    pgcDados->addTab(new QLabel(QStringLiteral("Sem outros dados"), pgcDados), QStringLiteral("Outros"));
    screen.place(*clientArea(), *pgcDados);

    // The history is a table in memory, independent of the list's row. The fields must be defined
    // before createDataset, and the row below fills them by position: 0 is DATA, 1 is EVENTO.
    cdsHistorico.addFieldDef(QStringLiteral("DATA"), kalvo::data::FieldKind::Text, 10);
    cdsHistorico.addFieldDef(QStringLiteral("EVENTO"), kalvo::data::FieldKind::Text, 20);
    cdsHistorico.addFieldDef(QStringLiteral("USUARIO"), kalvo::data::FieldKind::Text, 20);
    cdsHistorico.addFieldDef(QStringLiteral("VALOR"), kalvo::data::FieldKind::Text, 20);
    cdsHistorico.createDataset();
    cdsHistorico.append();
    cdsHistorico.field(0).setValue(QStringLiteral("01/02/2024"));
    cdsHistorico.field(1).setValue(QStringLiteral("Criado"));
    cdsHistorico.post();
    grdHistorico = new kalvo::ui::DataGrid(clientArea());
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setDataSource(&dsHistorico);
    screen.place(*clientArea(), *grdHistorico, QT_TR_NOOP("Histórico"));

    FirstTabField = edtDescricao;
}

void TF_TesteItemDetalhe::FormShow()
{
    // The base handler goes first, so a showing it aborts with an exception is not counted.
    TF_DetailGrid5::FormShow();
    ++showRuns;
}

void TF_TesteItemDetalhe::showModal()
{
    // The zero timer must be queued before the modal call below, which does not return until the
    // window closes. Focus and key checks need an active window; if it does not become active
    // there is a warning and whenShown runs all the same.
    if (whenShown) {
        QTimer::singleShot(0, this, [this] {
            activateWindow();
            if (!QTest::qWaitForWindowActive(this)) qWarning("Detail window did not become active");
            whenShown();
        });
    }
    // A test that forgot to close the window must not hang the run.
    QTimer guardTimer;
    // The timer is local to this call, so a window closed in time takes its guard with it and a
    // later showing starts a new 20 seconds.
    guardTimer.setSingleShot(true);
    connect(&guardTimer, &QTimer::timeout, this, [this] {
        qWarning("Detail window still open after 20 s; closing it");
        done(QDialog::Rejected);
    });
    guardTimer.start(20000);
    TF_DetailGrid5::showModal();
}

TF_TesteItemLista::TF_TesteItemLista(QWidget* parent) : TF_EntryGrid5(parent)
{
    setWindowTitle(QStringLiteral("Itens"));
    setUpTesteItemQuery(MainTable);
    auto* column = new QVBoxLayout(clientArea());
    edtBusca = new QLineEdit(clientArea());
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    column->addWidget(edtBusca);
    DBGrid1 = new kalvo::ui::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setColumns({kalvo::ui::GridColumn::text(QStringLiteral("ID"), QStringLiteral("Código"), 60),
                         kalvo::ui::GridColumn::text(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200),
                         kalvo::ui::GridColumn::text(QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 50),
                         kalvo::ui::GridColumn::text(QStringLiteral("OBS"), QStringLiteral("Observação"), 200)});
    column->addWidget(DBGrid1, 1);
    kalvo::ui::connectHandler(DBGrid1, &kalvo::ui::DataGrid::titleClicked, this, &TF_TesteItemLista::CliqueTitulo);
    kalvo::ui::connectHandler(DBGrid1, &QAbstractItemView::doubleClicked, this, &TF_TesteItemLista::DBGrid1DblClick);
    // Built on the list's own data source, so the grid and the detail window stay on the same row.
    F_Detalhe = new TF_TesteItemDetalhe(&DS_MainTable, this);
}

void TF_TesteItemLista::B_NovoClick()
{
    F_Detalhe->NovoRegistro(MainTable);
}

void TF_TesteItemLista::B_AlteraClick()
{
    // An exception from the base handler leaves the detail window unopened.
    TF_EntryGrid5::B_AlteraClick();
    F_Detalhe->AlteraRegistro(MainTable);
}

void TF_TesteItemLista::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    // True has the user asked; the 0 would only serve as the answer if nothing were asked.
    F_Detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_TesteItemLista::B_PrintClick()
{
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

void TF_TesteItemLista::DBGrid1DblClick()
{
    // Going through the button keeps a double click from opening a record while changing is
    // disabled.
    if (B_Altera->isEnabled()) B_Altera->click();
}

void TF_TesteItemLista::printListing(const PrintTarget& target, const QString& title)
{
    // Records the request in place of a printout. Both lists grow together, so the same index in
    // each belongs to one request.
    printed << target;
    printTitles << title;
}

} // namespace kalvo::test
