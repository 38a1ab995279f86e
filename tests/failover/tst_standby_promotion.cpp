// A workstation behind a connection string of two hosts (host=a,b target_session_attrs=read-write)
// rides through a failover: its primary stops while a change is typed, the standby made with
// pg_basebackup -R is promoted, and the next "Grava" saves on it without a message.
#include "data/field.h"
#include "fixture_lista.h"
#include "fixture_registry.h"
#include "private_cluster.h"
#include "suite_main.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_standby_promotion {

using namespace kalvo;
using Detalhe = TF_DestinoAbateDetalhe;

class TestStandbyPromotion : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<test::PrivateCluster> primary_;
    std::unique_ptr<test::PrivateCluster> standby_;

private slots:
    void initTestCase()
    {
        try {
            root_ = test::PrivateCluster::makeFolder();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        primary_ = std::make_unique<test::PrivateCluster>(root_->path(), QStringLiteral("a"));
        standby_ = std::make_unique<test::PrivateCluster>(root_->path(), QStringLiteral("b"));
        primary_->createPrimary();
        // Every connection of the fixtures goes through both hosts, to the one that takes writes.
        qputenv("KALVO_TEST_BACKEND", "postgres");
        qputenv("KALVO_TEST_POSTGRES", QStringLiteral("host=%1,%2 port=5432 user=kalvo dbname=postgres "
                                                      "target_session_attrs=read-write")
                                           .arg(primary_->folder(), standby_->folder())
                                           .toUtf8());
    }

    void cleanupTestCase()
    {
        standby_.reset();
        primary_.reset();
        root_.reset();
    }

    void aTypedChangeIsSavedOnThePromotedStandby()
    {
        test::ListaDestinos s;
        const double id = test::scalar(s.session, QStringLiteral("SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate "
                                                                 "WHERE ativo = 1 AND tipo_destino = 'D'")).toDouble();
        const qint64 versao = test::scalar(s.session, QStringLiteral("SELECT versao_registro FROM kalvo_pec.destino_abate "
                                                                     "WHERE id_destino_abate = :p1"), {id}).toLongLong();
        // The standby is a copy of the primary with the session's database in it.
        standby_->createStandbyOf(*primary_);
        s.posicionaEm(id);
        bool gravou = false;
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe&) {
            s.campo("DESCRICAO").setValue(QStringLiteral("Gravado no novo primário"));
            // A clean stop sends the standby everything before the primary goes.
            primary_->stop();
            standby_->promote();
            gravou = s.grava();
        }));
        QVERIFY(gravou);
        QCOMPARE(s.errors, QStringList());
        // Read on the promoted standby, through a connection of its own.
        const QString banco = s.session.db().databaseName();
        test::ScopedConnection b;
        b.adopt(test::serverConnection(test::ScopedConnection::uniqueName("b-"), standby_->conninfo(banco)));
        QVERIFY(b.get().open());
        QSqlQuery q(b.get());
        QVERIFY(q.exec(QStringLiteral("SELECT descricao, versao_registro, pg_is_in_recovery() FROM kalvo_pec.destino_abate "
                                      "WHERE id_destino_abate = %1").arg(id)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Gravado no novo primário"));
        QCOMPARE(q.value(1).toLongLong(), versao + 1);
        QCOMPARE(q.value(2).toBool(), false);
        // The workstation's session is on the new primary now.
        QCOMPARE(test::scalar(s.session, QStringLiteral("SELECT pg_is_in_recovery()")).toBool(), false);
    }
};

KALVO_TEST_SUITE(TestStandbyPromotion)

} // namespace tst_standby_promotion

#include "tst_standby_promotion.moc"
