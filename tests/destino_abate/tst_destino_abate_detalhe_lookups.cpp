// The detail window's code lookups, the checks made when a code edit is left, and the stop-time
// editor, on a fresh database through the real widgets and the real lookup dialog.
#include "data/field.h"
#include "fixture_detalhe.h"
#include "fixture_registry.h"
#include "suite_main.h"
#include "tf_pesquisa_global.h"
#include "ui/db_check_box.h"
#include "ui/db_edit.h"
#include "ui/db_mask_edit.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QTest>
#include <QToolButton>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_detalhe_lookups {

using namespace kalvo;
using kalvo::data::DatasetState;
using kalvo::ui::MessageScript;
using test::DetalheScreens;

namespace {

// Clicks the box only when its state differs, so a repeated call changes nothing and a needed
// change goes through the same click handling as the user's. A partly checked box counts as not
// checked: it is clicked for `on` and left alone otherwise.
void setChecked(DetalheScreens& s, const char* box, bool on)
{
    auto* check = s.find<ui::DBCheckBox>(box);
    if ((check->checkState() == Qt::Checked) != on) check->click();
}

// Runs `open` (a button click or F3) and, in the lookup dialog it opens, picks the row whose first
// column is `pick` and confirms it, or cancels when `pick` is null. Returns the rows it offered,
// -1 when no dialog came up.
int inLookup(const std::function<void()>& open, const QVariant& pick)
{
    // Stays -1 unless the callback below runs, which keeps "no dialog" apart from 0, a dialog
    // without rows.
    int offered = -1;
    test::whileModal(open, [&](QWidget& modal) {
        auto* dialog = qobject_cast<TF_PesquisaGlobal5*>(&modal);
        QVERIFY(dialog);
        // Counted before the row is chosen, while the dialog is open, so a cancelled lookup
        // reports its rows too.
        offered = dialog->Query.recordCount();
        if (pick.isNull()) {
            modal.findChild<QToolButton*>(QStringLiteral("B_Cancela"))->click();
            return;
        }
        // The first column is looked up by position, which lets one helper serve each lookup:
        // `pick` is "IDA" for a reason and 30 for a sector. Locating makes that row current, and
        // B_OK then confirms it.
        QVERIFY(dialog->Query.locate(dialog->Query.field(0).name(), pick));
        modal.findChild<QToolButton*>(QStringLiteral("B_OK"))->click();
    });
    return offered;
}

} // namespace

// Each test builds its own DetalheScreens, so none relies on what another one wrote. The codes,
// descriptions and row counts expected here are those of the database's starting data: changing
// that data means changing them as well.
class TestDestinoAbateDetalheLookups : public QObject {
    Q_OBJECT
private slots:
    void aChosenRowIsWrittenAndCheckedACancelChangesNothing()
    {
        DetalheScreens s;
        MessageScript messages;
        // The steps run as a callback while the window is open. A QCOMPARE or QVERIFY that fails
        // in there returns from the callback only; the failure is recorded and the checks after
        // openNew still run.
        QVERIFY(s.openNew([&] {
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet2);
            setChecked(s, "ckCronologia", true);
            auto* motivo = s.find<QToolButton>("btnMotivo");
            QCOMPARE(inLookup([&] { motivo->click(); }, QStringLiteral("IDA")), 3);   // active, for chronology
            QCOMPARE(s.value("MOTIVO_DESCLASS_CRONOLOGIA"), QStringLiteral("IDA"));
            QCOMPARE(s.value("DESCRICAO_MOTIVO"), QStringLiteral("Idade não comprovada por DIA ou GTA"));
            // The second opening has to offer the same 3 rows, so the reason already chosen does
            // not narrow the list, and cancelling must leave that choice in place.
            QCOMPARE(inLookup([&] { motivo->click(); }, QVariant()), 3);
            QCOMPARE(s.value("MOTIVO_DESCLASS_CRONOLOGIA"), QStringLiteral("IDA"));

            // Has to come before the two lookups below:
            // f3OpensTheLookupOnlyWhileItsButtonIsEnabled shows that they do not open in a new
            // record until this box is ticked.
            setChecked(s, "ckbGerarProducaoBloqueada", true);
            QCOMPARE(inLookup([&] { s.find<QToolButton>("btnSetorResponsavel")->click(); }, 30), 6);
            QCOMPARE(s.value("DESCRICAO_SETOR_INDUSTRIA"), QStringLiteral("Miúdos e Triparia"));
            // Code and id are different numbers for a sector: the row picked by code 30 has id 3.
            // Writing the code into the id field would fail here.
            QCOMPARE(s.value("ID_SETOR_INDUSTRIA").toDouble(), 3.0);
            QCOMPARE(inLookup([&] { s.find<QToolButton>("btnMotivoBloqueio")->click(); }, 4), 4);   // type B, active
            QCOMPARE(s.value("ID_MOTIVO_BLOQUEIO").toDouble(), 4.0);
            QCOMPARE(s.value("DESCRICAO_MOTIVO_BLOQUEIO"), QStringLiteral("Aguardando liberação do SIF"));

            setChecked(s, "DBCheckBox6", true);
            QCOMPARE(inLookup([&] { s.find<QToolButton>("b_Layout")->click(); }, 2), 6);   // active layouts
            QCOMPARE(s.value("LAYOUT_ETIQUETA").toDouble(), 2.0);
            // Asks the window for its own focus child, not the application for the active one, so
            // the answer does not depend on which window is active once the lookup has closed.
            QCOMPARE(s.detail.focusWidget(), s.find("DBEdit4"));   // the button moved the focus there first
        }));
        // Codes taken from a lookup pass the checks of their edits without a message, and so does
        // the cancelled lookup.
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(s.errors.isEmpty());
    }

    void theAuxiliaryLabelLookupOffersInactiveLayoutsToo()
    {
        DetalheScreens s;
        QVERIFY(s.openExisting(s.firstOfKind(QStringLiteral("P")), [&] {
            TF_DestinoAbateDetalhe& d = s.detail;
            d.PageControl1->setCurrentWidget(d.tbPontoControle);
            d.PageControl3->setCurrentWidget(d.tbPontoControle1Etiqueta);
            setChecked(s, "DBCheckBoxEtiqueta", true);
            // Offers 8 rows where b_Layout offers 6. Layout 7, picked here, is the one that
            // anInactiveDeboningLayoutIsToldButKept types as its inactive case.
            QCOMPARE(inLookup([&] { s.find<QToolButton>("BEtqCouro")->click(); }, 7), 8);
            QCOMPARE(s.value("ID_LAYOUT_ETIQUETA").toDouble(), 7.0);
            QCOMPARE(s.value("DESCRICAO_LAYOUT"), QStringLiteral("Etiqueta Desossa - Modelo 2015"));
            QCOMPARE(s.detail.focusWidget(), s.find("DBEditLayoutEtq"));
        }));
        QVERIFY(s.errors.isEmpty());
    }

    void f3OpensTheLookupOnlyWhileItsButtonIsEnabled()
    {
        DetalheScreens s;
        QVERIFY(s.openNew([&] {
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet2);
            for (const char* edit : {"edtSetorResponsavel", "edtMotivoBloqueio"}) {
                QWidget* w = s.find(edit);
                w->setFocus();
                // Expects -1 and not 0: the key must open no dialog at all. Should one open by
                // mistake, the null pick cancels it, so the test fails on the comparison and does
                // not hang in a modal window.
                QCOMPARE(inLookup([&] { QTest::keyClick(w, Qt::Key_F3); }, QVariant()), -1);
            }
            setChecked(s, "ckbGerarProducaoBloqueada", true);
            for (const char* edit : {"edtSetorResponsavel", "edtMotivoBloqueio"}) {
                QWidget* w = s.find(edit);
                w->setFocus();
                // F3 is pressed with Shift this time, and has to open the lookup as well.
                QVERIFY(inLookup([&] { QTest::keyClick(w, Qt::Key_F3, Qt::ShiftModifier); }, QVariant()) > 0);
            }
            // Both lookups were cancelled, so the sector code must still be null.
            QVERIFY(s.MainTable.fieldByName("CODIGO_SETOR_INDUSTRIA").isNull());
        }));
    }

    void leavingACodeEditChecksTheCode_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");   // empty: refused
        const QString motivo = QStringLiteral("Motivo desclassificação inválido ou não esta ativo no Sistema!");
        QTest::newRow("reason: active") << "edtMotivoCronologia" << "CRO" << "Cronologia acima do limite do destino";
        QTest::newRow("reason: unknown") << "edtMotivoCronologia" << "XYZ" << "";
        QTest::newRow("reason: inactive") << "edtMotivoCronologia" << "GTA" << "";
        QTest::newRow("reason: not for chronology") << "edtMotivoCronologia" << "PH" << "";
        // The whole text, quote included, has to be taken as one code. It matches no reason, so it
        // is refused just as XYZ is.
        QTest::newRow("reason: quote and SQL") << "edtMotivoCronologia" << "' OR 1=1 --" << "";
        QTest::newRow("sector: active") << "edtSetorResponsavel" << "20" << "Desossa";
        QTest::newRow("sector: unknown") << "edtSetorResponsavel" << "99" << "";
        QTest::newRow("sector: inactive") << "edtSetorResponsavel" << "70" << "";
        QTest::newRow("block reason: active") << "edtMotivoBloqueio" << "1" << "Aguardando análise laboratorial";
        QTest::newRow("block reason: inactive") << "edtMotivoBloqueio" << "5" << "";
        QTest::newRow("block reason: not a blocking one") << "edtMotivoBloqueio" << "6" << "";
    }
    void leavingACodeEditChecksTheCode()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, description);
        // The fields one code edit fills, and the warning for a refused code. `idField` is null
        // where no id goes with the code, as for the chronology reason; the id checks are then
        // skipped.
        struct Check {
            const char* codeField;
            const char* descriptionField;
            const char* idField;
            QString message;
        };
        const QHash<QString, Check> checks = {
            {"edtMotivoCronologia",
             {"MOTIVO_DESCLASS_CRONOLOGIA", "DESCRICAO_MOTIVO", nullptr,
              "Motivo desclassificação inválido ou não esta ativo no Sistema!"}},
            {"edtSetorResponsavel",
             {"CODIGO_SETOR_INDUSTRIA", "DESCRICAO_SETOR_INDUSTRIA", "ID_SETOR_INDUSTRIA",
              "Setor Responsável inválido ou não esta ativo no Sistema!"}},
            {"edtMotivoBloqueio",
             {"CODIGO_MOTIVO_BLOQUEIO", "DESCRICAO_MOTIVO_BLOQUEIO", "ID_MOTIVO_BLOQUEIO",
              "Motivo Bloqueio inválido ou não esta ativo no Sistema!"}},
        };
        // An edit name that is not a key would give a Check with null field names, so each edit
        // named in the data rows needs an entry above.
        const Check check = checks.value(edit);
        DetalheScreens s;
        MessageScript messages;
        QVERIFY(s.openNew([&] {
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet2);
            setChecked(s, "ckCronologia", true);
            setChecked(s, "ckbGerarProducaoBloqueada", true);
            QWidget* w = s.detail.findChild<QWidget*>(edit);
            DetalheScreens::type(w, typed);
            // Moving the focus away is what sets off the check; typing alone does not reach it.
            s.leaveTo("DBEdit2");
            if (description.isEmpty()) {
                QCOMPARE(messages.shown().size(), 1);
                QCOMPARE(messages.shown().at(0).style, MessageScript::Style::Advertencia);
                QCOMPARE(messages.shown().at(0).text, check.message);
                QCOMPARE(QApplication::focusWidget(), w);   // the focus stays
                // The refused text may still stand in the edit, but the record must hold nothing
                // of it: code, description and id are all null.
                QVERIFY(s.MainTable.fieldByName(check.codeField).isNull());
                QVERIFY(s.MainTable.fieldByName(check.descriptionField).isNull());
                if (check.idField) QVERIFY(s.MainTable.fieldByName(check.idField).isNull());
            } else {
                QVERIFY(messages.shown().isEmpty());
                QCOMPARE(QApplication::focusWidget(), s.find("DBEdit2"));
                QCOMPARE(s.value(check.descriptionField), description);
                if (check.idField) QVERIFY(!s.MainTable.fieldByName(check.idField).isNull());
                // Emptied again: the description (and id) go with the code, without a message.
                auto* line = qobject_cast<QLineEdit*>(w);
                line->setFocus();
                line->selectAll();
                QTest::keyClick(line, Qt::Key_Delete);
                s.leaveTo("DBEdit2");
                QVERIFY(messages.shown().isEmpty());
                QVERIFY(s.MainTable.fieldByName(check.descriptionField).isNull());
                if (check.idField) QVERIFY(s.MainTable.fieldByName(check.idField).isNull());
            }
        }));
        QVERIFY(s.errors.isEmpty());
    }

    void anInactiveDeboningLayoutIsToldButKept_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("told");
        QTest::newRow("active") << "2" << false;
        QTest::newRow("inactive") << "7" << true;
        // A layout that does not exist gets the same message as an inactive one.
        QTest::newRow("nonexistent") << "99" << true;
    }
    void anInactiveDeboningLayoutIsToldButKept()
    {
        QFETCH(QString, typed);
        QFETCH(bool, told);
        DetalheScreens s;
        MessageScript messages;
        QVERIFY(s.openNew([&] {
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet2);
            setChecked(s, "DBCheckBox6", true);
            DetalheScreens::type(s.find("DBEdit4"), typed);
            s.leaveTo("DBEdit2");
            // Unlike the reason and sector codes, a layout that is told about neither holds the
            // focus nor is cleared: 99 stays in the field as typed.
            QCOMPARE(QApplication::focusWidget(), s.find("DBEdit2"));   // nothing stops
            QCOMPARE(s.value("LAYOUT_ETIQUETA"), typed);
        }));
        if (told) {
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().at(0).style, MessageScript::Style::Error);
            // The expected text ends in a space, and the comparison is exact.
            QCOMPARE(messages.shown().at(0).text,
                     QStringLiteral("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(typed));
        } else {
            QVERIFY(messages.shown().isEmpty());
        }
    }

    void theAuxiliaryLayoutShowsItsDescriptionOrNothing()
    {
        DetalheScreens s;
        MessageScript messages;
        QVERIFY(s.openExisting(s.firstOfKind(QStringLiteral("P")), [&] {
            TF_DestinoAbateDetalhe& d = s.detail;
            d.PageControl1->setCurrentWidget(d.tbPontoControle);
            d.PageControl3->setCurrentWidget(d.tbPontoControle1Etiqueta);
            setChecked(s, "DBCheckBoxEtiqueta", true);
            auto* edit = s.find<ui::DBEdit>("DBEditLayoutEtq");
            edit->setFocus();
            // The record exists already and may have a layout; selecting all makes "3" replace it
            // instead of joining it.
            edit->selectAll();
            QTest::keyClicks(edit, "3");
            s.leaveTo("DBEdit2");
            QCOMPARE(s.value("DESCRICAO_LAYOUT"), QStringLiteral("Etiqueta Desossa - China"));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, "99");
            s.leaveTo("DBEdit2");
            // Layout 3 was entered first so that there is a description to lose. Here 99 clears it
            // silently, while the deboning layout's edit shows a message for the same number.
            QVERIFY(s.MainTable.fieldByName("DESCRICAO_LAYOUT").isNull());
        }));
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(s.errors.isEmpty());
    }

    void saveWithTheFocusInABadSectorCodeSavesNothing()
    {
        DetalheScreens s;
        MessageScript messages;
        const int before = test::count(s.session, "kalvo_pec.destino_abate");
        bool open = false;
        // Starts as a value other than the expected Insert, and `open` starts false, so the checks
        // after openNew fail if the callback stops before reading them. Both are read inside
        // because they describe the window while it is still up.
        DatasetState state = DatasetState::Inactive;
        QVERIFY(s.openNew([&] {
            DetalheScreens::type(s.find("DBEdit1"), "NOVO");
            DetalheScreens::type(s.find("DBEdit2"), "Novo destino");
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet2);
            setChecked(s, "ckbGerarProducaoBloqueada", true);
            QWidget* setor = s.find("edtSetorResponsavel");
            DetalheScreens::type(setor, "99");
            s.detail.B_Grava->click();
            open = s.detail.isVisible();
            state = s.MainTable.state();
            QCOMPARE(QApplication::focusWidget(), setor);
        }));
        QVERIFY(open);
        QCOMPARE(state, DatasetState::Insert);
        // One message: the click on save must not repeat the warning given by the edit's check.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().at(0).text, QStringLiteral("Setor Responsável inválido ou não esta ativo no Sistema!"));
        QVERIFY(s.errors.isEmpty());   // silent: the save never began
        QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate"), before);
    }

    void stopTimeIsCheckedAndStoredAsAFractionOfADay_data()
    {
        QTest::addColumn<int>("rights");   // arrow presses from the start (the colon is skipped)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");    // the editor's text afterwards
        QTest::addColumn<double>("stored");    // < 0: refused
        // The two refused rows each break one limit: 24:00 has valid minutes and an hour too high,
        // 10:60 a valid hour and minutes too high. 23:59 is the last minute accepted, 1439/1440 of
        // a day.
        QTest::newRow("24:00 refused") << 0 << "2400" << "24:00" << -1.0;
        QTest::newRow("10:60 refused") << 0 << "1060" << "10:60" << -1.0;
        QTest::newRow("23:59") << 0 << "2359" << "23:59" << 23.0 / 24 + 59.0 / 1440;
        // One press from the start skips the tens of hours, so 8 lands on the units and 30 on the
        // minutes: 510 minutes, 510/1440 = 0.354 of a day.
        QTest::newRow("blank hour digit reads as 0") << 1 << "830" << "08:30" << 8.0 / 24 + 30.0 / 1440;
        // Two presses pass both hour digits and the colon, so 5 is the tens of minutes. The three
        // blanks read as 0, which gives 00:50.
        QTest::newRow("only the tens of minutes") << 2 << "5" << "00:50" << 50.0 / 1440;
    }
    void stopTimeIsCheckedAndStoredAsAFractionOfADay()
    {
        QFETCH(int, rights);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        DetalheScreens s;
        QVERIFY(s.openNew([&] {
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet2);
            setChecked(s, "chkControleSeparacao", true);
            auto* tempo = s.find<ui::DBMaskEdit>("edtTempoParada");
            tempo->setFocus();
            QTest::keyClick(tempo, Qt::Key_Home);
            for (int i = 0; i < rights; ++i) QTest::keyClick(tempo, Qt::Key_Right);
            QTest::keyClicks(tempo, typed);
            s.leaveTo("DBEdit2");

            if (stored == -1.0) {
                // Compares the whole list, so the error must come exactly once. It is reported
                // through `errors`, not as a message of the kind the code edits show.
                QCOMPARE(s.errors, QStringList{QStringLiteral("Atenção! Hora Inválida. Por favor verifique.")});
                QCOMPARE(QApplication::focusWidget(), tempo);
                QCOMPARE(tempo->maskedText(), shown);   // the wrong text stays
                QVERIFY(s.MainTable.fieldByName("TEMPO_PARADA_LOTE").isNull());
                return;
            }
            QVERIFY(s.errors.isEmpty());
            QCOMPARE(tempo->maskedText(), shown);
            QCOMPARE(s.value("DESC_TEMPO_PARADA_LOTE"), shown);
            // QCOMPARE on doubles allows a tiny relative difference, so the stored fraction need
            // not match the sum in the data row to the last bit.
            QCOMPARE(s.MainTable.fieldByName("TEMPO_PARADA_LOTE").asFloat(), stored);
        }));
    }
};

KALVO_TEST_SUITE(TestDestinoAbateDetalheLookups)

} // namespace tst_destino_abate_detalhe_lookups

#include "tst_destino_abate_detalhe_lookups.moc"
