// What the registry's windows keep whole when several workstations share the database, on both
// backends: deleting a destination or an origin through the list leaves no row of its own behind
// (also on an embedded connection that does not enforce the foreign keys), or, when any step
// fails, nothing changed at all; and two workstations storing Chile rows of one origin check
// and write one after the other, so clashing weight bands are never both stored.
#include "data/field.h"
#include "fixture_detalhe.h"
#include "fixture_lista.h"
#include "fixture_registry.h"
#include "suite_main.h"
#include "ui/db_check_box.h"
#include "ui/editable_grid.h"
#include "ui/error_routing.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <latch>
#include <memory>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_integridade {

using namespace kalvo;
using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;

namespace {

// Where a row of the registry has children, and the column that names it there.
struct Filho {
    const char* table;
    const char* column;
};
constexpr Filho kFilhos[] = {
    {"kalvo_pec.destino_abate_procedencia", "id_destino_abate"},
    {"kalvo_pec.destino_abate_procedencia", "id_destino_procedencia"},
    {"kalvo_pec.sigla_ident_rastreabilidade", "id_destino_procedencia"},
    {"kalvo_pec.destino_abate_class_carcaca", "id_destino_abate"},
    {"kalvo_pec.destino_abate_pais", "id_destino_abate"},
};

// How many rows each child table has for the row `id`, in kFilhos order.
QList<int> filhosDe(test::EmbeddedSession& s, double id)
{
    QList<int> counts;
    for (const Filho& f : kFilhos) counts << test::count(s, QLatin1String(f.table), QStringLiteral("%1 = :p1").arg(QLatin1String(f.column)), {id});
    return counts;
}

// Child rows whose destination or origin is not stored, over every child table.
int orfaos(test::EmbeddedSession& s)
{
    int total = 0;
    for (const Filho& f : kFilhos)
        total += test::count(s, QLatin1String(f.table),
                             QStringLiteral("NOT EXISTS (SELECT 1 FROM kalvo_pec.destino_abate d WHERE d.id_destino_abate = %1.%2)")
                                 .arg(QLatin1String(f.table), QLatin1String(f.column)));
    return total;
}

// Every row of the child tables, whoever it belongs to.
int todosOsFilhos(test::EmbeddedSession& s)
{
    int total = 0;
    for (const char* table : {"kalvo_pec.destino_abate_procedencia", "kalvo_pec.sigla_ident_rastreabilidade",
                              "kalvo_pec.destino_abate_class_carcaca", "kalvo_pec.destino_abate_pais"})
        total += test::count(s, QLatin1String(table));
    return total;
}

// Gives the row one child of every kind it lacks, so that a delete has something everywhere:
// destination 2 gets a Chile row, an abbreviation and a pair as origin; origin 19 a country and a
// pair as destination.
void completaFilhos(test::EmbeddedSession& s, double id)
{
    const QVariant outro = id == 2 ? 1 : 16;
    s.exec("INSERT INTO kalvo_pec.destino_abate_class_carcaca (id_destino_abate_class_carcaca, id_destino_abate, "
           "id_idade, sexo, classificacao_idade_sexo) SELECT 9001, :p1, 1, 'F', 'V' WHERE NOT EXISTS "
           "(SELECT 1 FROM kalvo_pec.destino_abate_class_carcaca WHERE id_destino_abate = :p1)",
           {id});
    s.exec("INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (id_sigla_ident_rastreabilidade, sigla, "
           "identificacao_sigla, id_destino_procedencia) SELECT 9001, 'XX', 'XX', :p1 WHERE NOT EXISTS "
           "(SELECT 1 FROM kalvo_pec.sigla_ident_rastreabilidade WHERE id_destino_procedencia = :p1)",
           {id});
    s.exec("INSERT INTO kalvo_pec.destino_abate_pais (id_destino_abate_pais, id_destino_abate, id_pais) "
           "SELECT 9001, :p1, 6 WHERE NOT EXISTS (SELECT 1 FROM kalvo_pec.destino_abate_pais WHERE id_destino_abate = :p1)",
           {id});
    s.exec("INSERT INTO kalvo_pec.destino_abate_procedencia (id_destino_abate_procedencia, id_destino_abate, "
           "id_destino_procedencia) SELECT 9001, :p1, :p2 WHERE NOT EXISTS "
           "(SELECT 1 FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_abate = :p1)",
           {id, outro});
    s.exec("INSERT INTO kalvo_pec.destino_abate_procedencia (id_destino_abate_procedencia, id_destino_abate, "
           "id_destino_procedencia) SELECT 9002, :p2, :p1 WHERE NOT EXISTS "
           "(SELECT 1 FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_procedencia = :p1)",
           {id, outro});
}

void excluiPelaLista(test::ListaDestinos& l, double id)
{
    l.posicionaEm(id);
    MessageScript messages;
    messages.answer(MessageResult::Yes);   // "Deseja excluir registro?"
    l.lista.B_Exclui->click();
}

enum { cIdade, cDescIdade, cSexo, cClassIdade, cPesoIni, cPesoFim, cClassPeso };

} // namespace

class TestDestinoAbateIntegridade : public QObject {
    Q_OBJECT
private slots:
    void deletingThroughTheListLeavesNoOrphan_data()
    {
        QTest::addColumn<double>("id");
        QTest::addColumn<bool>("keysOff");   // an embedded connection that does not enforce them
        QTest::newRow("destination") << 2.0 << false;
        QTest::newRow("origin") << 19.0 << false;
        QTest::newRow("destination, keys off") << 2.0 << true;
        QTest::newRow("origin, keys off") << 19.0 << true;
    }
    void deletingThroughTheListLeavesNoOrphan()
    {
        QFETCH(double, id);
        QFETCH(bool, keysOff);
        test::ListaDestinos l;
        if (keysOff) {
            if (l.session.isServer()) QSKIP("a server always enforces its keys");
            l.session.exec("PRAGMA foreign_keys = OFF");
        }
        completaFilhos(l.session, id);
        for (int n : filhosDe(l.session, id)) QVERIFY(n > 0);
        int proprios = 0;
        for (int n : filhosDe(l.session, id)) proprios += n;   // no pair has the row on both sides
        const int outros = todosOsFilhos(l.session) - proprios;

        excluiPelaLista(l, id);

        QVERIFY2(l.errors.isEmpty(), qPrintable(l.errors.join(" / ")));
        QCOMPARE(l.linhas("kalvo_pec.destino_abate", "id_destino_abate = :p1", {id}), 0);
        QCOMPARE(filhosDe(l.session, id), (QList<int>{0, 0, 0, 0, 0}));
        QCOMPARE(orfaos(l.session), 0);
        QCOMPARE(todosOsFilhos(l.session), outros);   // no other row's children
        QVERIFY(!l.session.connection().inTransaction());
    }

    // One child's removal fails (a trigger of the test database): the delete as a whole fails,
    // is shown, and the row and every child of it are still there.
    void aFailingStepOfTheDeleteKeepsEverything_data()
    {
        QTest::addColumn<double>("id");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        QTest::newRow("destination, its countries") << 2.0 << "kalvo_pec.destino_abate_pais" << "1 = 1";
        QTest::newRow("origin, its Chile rows") << 19.0 << "kalvo_pec.destino_abate_class_carcaca" << "1 = 1";
        QTest::newRow("origin, its abbreviations") << 19.0 << "kalvo_pec.sigla_ident_rastreabilidade" << "1 = 1";
        QTest::newRow("origin, the pairs it is origin of")
            << 19.0 << "kalvo_pec.destino_abate_procedencia" << "OLD.id_destino_procedencia = 19";
    }
    void aFailingStepOfTheDeleteKeepsEverything()
    {
        QFETCH(double, id);
        QFETCH(QString, table);
        QFETCH(QString, condition);
        test::ListaDestinos l;
        completaFilhos(l.session, id);
        const QList<int> antes = filhosDe(l.session, id);
        const int todos = todosOsFilhos(l.session);
        test::failOn(l.session, "falha_filho", table, "DELETE", condition);

        excluiPelaLista(l, id);

        QCOMPARE(l.errors.size(), 1);
        QVERIFY2(l.errors.first().contains("falha forcada pelo teste"), qPrintable(l.errors.first()));
        QCOMPARE(l.linhas("kalvo_pec.destino_abate", "id_destino_abate = :p1", {id}), 1);
        QCOMPARE(filhosDe(l.session, id), antes);
        QCOMPARE(todosOsFilhos(l.session), todos);
        QVERIFY(!l.session.connection().inTransaction());
    }

    // Another workstation stores a row of the same origin, age and sex while this one posts its
    // own: it holds the origin (as the registry's write does) until it commits a moment later.
    // This post waits for it and only then checks, so a clashing band is refused with the
    // registry's message, and a band apart is stored beside it.
    void chileRowsOfTwoWorkstationsAreCheckedOneAfterTheOther_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<bool>("refused");
        QTest::newRow("overlapping bands") << "150" << "250" << true;
        QTest::newRow("bands apart") << "300" << "400" << false;
    }
    void chileRowsOfTwoWorkstationsAreCheckedOneAfterTheOther()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(bool, refused);
        test::DetalheScreens s;
        const double origem = s.firstOfKind(QStringLiteral("P"));
        const QString tabela = QStringLiteral("kalvo_pec.destino_abate_class_carcaca");
        s.session.exec("DELETE FROM kalvo_pec.destino_abate_class_carcaca WHERE id_destino_abate = :p1", {origem});
        test::scalar(s.session, "SELECT pkg_kalvo_set_empresa(1)");
        s.session.exec("UPDATE kalvo_pec.parametros SET LOCAL_IMP_ETQ_RASTREABILIDADE = 1");

        MessageScript messages;
        QString otherFailure;
        QVERIFY(s.openExisting(origem, [&] {
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet1);
            s.detail.PageControl2->setCurrentWidget(s.detail.tabChile);
            if (s.detail.DBCheckBox14->checkState() != Qt::Checked) s.detail.DBCheckBox14->click();
            kalvo::data::SqlDataset& q = s.detail.Q_ClassChile;
            QAbstractItemModel& model = *s.detail.grdClassificacaoChileDBBandedTableView1->model();
            const auto set = [&](int column, const QVariant& value) {
                model.setData(model.index(q.currentRow(), column), value, Qt::EditRole);
            };
            s.detail.btnAddClassif->click();
            for (const auto& [column, value] : std::initializer_list<std::pair<int, QVariant>>{
                     {cIdade, "2"}, {cSexo, "C"}, {cClassIdade, "V"}, {cPesoIni, inicial}, {cPesoFim, final},
                     {cClassPeso, "U"}})
                set(column, value);

            std::latch holding(1);
            const bool server = s.session.isServer();
            std::unique_ptr<QThread> other(QThread::create([&] {
                test::ScopedConnection c;
                const auto run = [&](const QString& sql, const QVariantList& values = {}) {
                    QSqlQuery r(c.get());
                    bool ok = values.isEmpty() ? r.exec(sql) : r.prepare(sql);
                    for (const QVariant& v : values) r.addBindValue(v);
                    if (ok && !values.isEmpty()) ok = r.exec();
                    if (!ok) throw std::runtime_error(r.lastError().text().toStdString());
                };
                try {
                    c.adopt(s.session.openAnother(test::ScopedConnection::uniqueName("outra-")));
                    run(server ? "BEGIN" : "BEGIN IMMEDIATE");
                    if (server)
                        run("SELECT id_destino_abate FROM kalvo_pec.destino_abate WHERE id_destino_abate = ? FOR UPDATE",
                            {origem});
                    run("INSERT INTO kalvo_pec.destino_abate_class_carcaca (id_destino_abate_class_carcaca, "
                        "id_destino_abate, id_idade, sexo, peso_inicial, peso_final, classificacao_peso, "
                        "classificacao_idade_sexo) VALUES (9901, ?, 2, 'C', 100, 200, 'C', 'V')",
                        {origem});
                    holding.count_down();
                    QThread::msleep(600);
                    run("COMMIT");
                } catch (const std::exception& e) {
                    otherFailure = QString::fromUtf8(e.what());
                    holding.count_down();
                }
            }));
            other->start();
            holding.wait();
            const bool posted = ui::guard([&] { q.post(); });
            QVERIFY(other->wait(30000));
            QCOMPARE(posted, !refused);
        }));
        QVERIFY2(otherFailure.isEmpty(), qPrintable(otherFailure));
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join(" / ")));
        QStringList shown;
        for (const auto& m : messages.shown()) shown << m.text;
        QCOMPARE(shown, refused ? QStringList{QStringLiteral("Atenção! Idade e Sexo já parametrizado!")} : QStringList());
        QCOMPARE(test::count(s.session, tabela, "id_destino_abate = :p1", {origem}), refused ? 1 : 2);
    }
};

KALVO_TEST_SUITE(TestDestinoAbateIntegridade)

} // namespace tst_destino_abate_integridade

#include "tst_destino_abate_integridade.moc"
