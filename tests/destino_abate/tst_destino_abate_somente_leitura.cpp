// A user who may not change records sees the record window read-only: the grids that write their
// rows at once (Chile classification, abbreviations, countries) take no edit and write nothing,
// and a following insert finds them editable again.
#include "fixture_detalhe.h"
#include "fixture_registry.h"
#include "suite_main.h"
#include "ui/editable_grid.h"
#include <QTableView>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_somente_leitura {

using namespace kalvo;

namespace {

void setPermissionsLike(test::EmbeddedSession& session, const char* user)
{
    session.exec(QStringLiteral("UPDATE kalvo.usuario_permissao SET "
                                "NO_INSERT = (SELECT NO_INSERT FROM kalvo.usuario_permissao WHERE USUARIO = :p1), "
                                "NO_UPDATE = (SELECT NO_UPDATE FROM kalvo.usuario_permissao WHERE USUARIO = :p1), "
                                "NO_DELETE = (SELECT NO_DELETE FROM kalvo.usuario_permissao WHERE USUARIO = :p1) "
                                "WHERE USUARIO = 'KALVO'"),
                 {QString::fromLatin1(user)});
}

// Whether any cell of the grid's first row can be edited or checked, and whether writing every
// cell of that row through the model is refused.
struct GridAccess {
    bool anyEditable = false;
    bool anyWritten = false;
};

GridAccess tryFirstRow(kalvo::ui::EditableGrid& grid)
{
    GridAccess access;
    QAbstractItemModel& model = *grid.view()->model();
    if (model.rowCount() == 0) return access;
    for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex cell = model.index(0, column);
        const Qt::ItemFlags flags = model.flags(cell);
        if (flags & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) access.anyEditable = true;
        const bool checkBox = model.data(cell, Qt::CheckStateRole).isValid();
        const bool written = checkBox ? model.setData(cell, Qt::Checked, Qt::CheckStateRole)
                                      : model.setData(cell, QStringLiteral("X"), Qt::EditRole);
        if (written) access.anyWritten = true;
    }
    return access;
}

} // namespace

class TestDestinoAbateSomenteLeitura : public QObject {
    Q_OBJECT
private slots:
    void gridsThatWriteAtOnceAreLockedForAUserWhoMayNotChange()
    {
        test::DetalheScreens s;
        const double origem = s.firstOfKind(QStringLiteral("P"));
        const double destino = s.firstOfKind(QStringLiteral("D"));
        // The origin has a Chile row to try writing over, and Chile classification turned on.
        s.session.exec(QStringLiteral("UPDATE kalvo_pec.destino_abate SET utiliza_classificacao_chile = 1 "
                                      "WHERE id_destino_abate = :p1"),
                       {origem});
        s.session.exec(QStringLiteral("INSERT INTO kalvo_pec.destino_abate_class_carcaca "
                                      "(id_destino_abate_class_carcaca, id_destino_abate, classificacao_peso, "
                                      "peso_inicial, peso_final) VALUES (990001, :p1, 'V', 1, 2)"),
                       {origem});
        s.MainTable.close();
        s.MainTable.open();
        const auto snapshot = [&] {
            return test::scalar(s.session,
                                QStringLiteral("SELECT (SELECT COUNT(*) FROM kalvo_pec.destino_abate_class_carcaca) || '/' || "
                                               "(SELECT COUNT(*) FROM kalvo_pec.destino_abate_pais) || '/' || "
                                               "(SELECT COUNT(*) FROM kalvo.parametro_log)"))
                .toString();
        };
        const QString before = snapshot();
        setPermissionsLike(s.session, "CONSULTA");

        QVERIFY(s.openExisting(origem, [&] {
            for (auto* grid : {s.detail.grdClassificacaoChile, s.detail.cxGrdPontoControle}) {
                QVERIFY(grid->isReadOnly());
                const GridAccess access = tryFirstRow(*grid);
                QVERIFY2(grid->view()->model()->rowCount() > 0, qPrintable(grid->objectName()));
                QVERIFY2(!access.anyEditable, qPrintable(grid->objectName()));
                QVERIFY2(!access.anyWritten, qPrintable(grid->objectName()));
            }
            QVERIFY(!s.detail.btnAddClassif->isEnabled());
            QVERIFY(!s.detail.btnExcluiClassi->isEnabled());
        }));
        QVERIFY(s.openExisting(destino, [&] {
            s.detail.PageControl1->setCurrentWidget(s.detail.TabPaises);
            QVERIFY(s.detail.cxGrid1->isReadOnly());
            const GridAccess access = tryFirstRow(*s.detail.cxGrid1);
            QVERIFY(s.detail.cxGrid1->view()->model()->rowCount() > 0);
            QVERIFY(!access.anyEditable);
            QVERIFY(!access.anyWritten);
            QVERIFY(!s.detail.btnSelecionarTodosPaises->isEnabled());
        }));
        QCOMPARE(snapshot(), before);

        // An insert unlocks what the read-only showing locked.
        setPermissionsLike(s.session, "OPERADOR");
        QVERIFY(s.openNew([&] {
            for (auto* grid : {s.detail.grdClassificacaoChile, s.detail.cxGrdPontoControle, s.detail.cxGrid1})
                QVERIFY2(!grid->isReadOnly(), qPrintable(grid->objectName()));
        }));
    }
};

KALVO_TEST_SUITE(TestDestinoAbateSomenteLeitura)

} // namespace tst_destino_abate_somente_leitura

#include "tst_destino_abate_somente_leitura.moc"
