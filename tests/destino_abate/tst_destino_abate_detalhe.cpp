// The destination detail window on a fresh database, driven through its real widgets: what the
// showing sets up by type, the rules between settings, the change of type and its question, the
// company parameters and the page changes.
#include "data/errors.h"
#include "data/field.h"
#include "fixture_detalhe.h"
#include "fixture_registry.h"
#include "shared_routines.h"
#include "suite_main.h"
#include "ui/db_check_box.h"
#include "ui/db_edit.h"
#include "ui/db_radio_group.h"
#include "ui/message_service.h"
#include "window_checks.h"
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_detalhe {

using namespace kalvo;
using kalvo::data::DatasetState;
using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;
using test::DetalheScreens;

namespace {

// Index 0 is the destination type and index 1 the origin type, as the checks on TIPO_DESTINO after
// each call show. The button is clicked rather than set, so the window reacts as it does to a
// user. Qt ignores click() on a disabled button, so a stored record needs the group enabled first.
// A failed QVERIFY here leaves only this helper, and the calling test goes on.
void pickType(DetalheScreens& s, int index)
{
    const QList<QRadioButton*> items = s.find("rgTipoDestino")->findChildren<QRadioButton*>();
    QVERIFY(items.size() == 2);
    items.at(index)->click();
}

// Brings a box to the wanted state through a click, and only when it is not there yet, since a
// second click would undo the first. The closing comparison catches a click that had no effect,
// for instance on a disabled box. A partly checked box counts as not checked.
void setChecked(DetalheScreens& s, const char* box, bool on)
{
    auto* check = s.find<ui::DBCheckBox>(box);
    if ((check->checkState() == Qt::Checked) != on) check->click();
    QCOMPARE(check->checkState() == Qt::Checked, on);
}

} // namespace

// Each test builds its own DetalheScreens and hands the opening call a lambda, which works on the
// window while it is showing. QVERIFY and QCOMPARE return from the function they stand in, so a
// failure inside a lambda ends that lambda and not the whole test. Values needed after the window
// has closed are therefore kept in locals outside the lambda.
class TestDestinoAbateDetalhe : public QObject {
    Q_OBJECT
private slots:
    // D and P open a stored record of that type, while "new" opens an insert. A new record is
    // expected to look like a destination, apart from its type group being enabled.
    void showingSetsTheWindowUpByType_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("existing destination") << QStringLiteral("D");
        QTest::newRow("existing origin") << QStringLiteral("P");
        QTest::newRow("new record") << QStringLiteral("new");
    }
    // Compares the state right after the showing, before any input: which pages are offered, which
    // settings are enabled, where the focus is, and which record the detail queries were opened
    // for.
    void showingSetsTheWindowUpByType()
    {
        QFETCH(QString, kind);
        DetalheScreens s;
        const bool origem = kind == QLatin1String("P");
        const bool novo = kind == QLatin1String("new");
        // Set by the last line of the lambda, so it stays false both when a check in there returns
        // early and when the lambda is not run at all.
        bool checked = false;
        const auto check = [&] {
            TF_DestinoAbateDetalhe& d = s.detail;
            QCOMPARE(d.windowTitle(), QStringLiteral("Destino Detalhe"));
            QCOMPARE(d.PageControl1->currentWidget(), d.TabSheet1);
            QVERIFY(DetalheScreens::tabShown(d.PageControl1, d.TabSheet1));
            QVERIFY(DetalheScreens::tabShown(d.PageControl1, d.TabSheet2));
            // The origins, countries and counter mark pages belong to destinations, and the
            // control-point page to origins. For kind "new" origem is false, so the destination
            // set is expected.
            QCOMPARE(DetalheScreens::tabShown(d.PageControl1, d.tbProcedencia), !origem);
            QCOMPARE(DetalheScreens::tabShown(d.PageControl1, d.tbPontoControle), origem);
            QCOMPARE(DetalheScreens::tabShown(d.PageControl1, d.TabPaises), !origem);
            QCOMPARE(DetalheScreens::tabShown(d.PageControl1, d.tbContraMarca), !origem);
            // The Chile page sits in the inner PageControl2, not beside the others, so it is
            // looked up there.
            QCOMPARE(DetalheScreens::tabShown(d.PageControl2, d.tabChile), origem);
            // The type can be chosen only while the record is new. Tests that change a stored
            // record's type have to enable this group themselves.
            QCOMPARE(s.find("rgTipoDestino")->isEnabled(), novo);
            QCOMPARE(s.find("DBCheckBox9")->isEnabled(), origem);
            // The flag must read 0 wherever its box is disabled. For an origin the stored value
            // may be either, so it is not compared.
            if (!origem) QCOMPARE(s.value("VALIDAR_SEXO_CARCACA_QUARTEIO"), QStringLiteral("0"));
            QCOMPARE(QApplication::focusWidget(), s.find("DBEdit1"));
            QVERIFY(d.b_log->isEnabled());
            // Both detail queries must be open with the id of the record on show. An open query
            // still holding another record's id would pass the isActive check alone, hence the
            // comparison of the parameter.
            const double id = s.MainTable.fieldByName("ID_DESTINO_ABATE").asFloat();
            QVERIFY(d.qryPontoControle.isActive());
            QCOMPARE(d.qryPontoControle.param("ID_DESTINO_ABATE").asFloat(), id);
            QVERIFY(d.Q_ClassChile.isActive());
            QCOMPARE(d.Q_ClassChile.param("ID_DESTINO_ABATE").asFloat(), id);
            checked = true;
        };
        // "new" is not a stored type, so only the other two kinds go through firstOfKind to find a
        // record.
        QVERIFY(novo ? s.openNew(check) : s.openExisting(s.firstOfKind(kind), check));
        QVERIFY(checked);
        QVERIFY(s.errors.isEmpty());
    }

    // Every page shown for a destination and for an origin, checked for what a finished window
    // has (nothing cut off, nothing outside its frame). With KALVO_SCREENSHOT_DIR set, each page is
    // also saved there as a picture.
    void everyPageLooksFinished_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("language");
        // The languages are numbered from 1, so slot 0 is a filler that lets the number serve as
        // the index. Two kinds in three languages give six rows, from destination-pt to origin-en.
        const char* const languages[] = {"", "pt", "es", "en"};
        for (int language = 1; language <= 3; ++language) {
            QTest::addRow("destination-%s", languages[language]) << QStringLiteral("D") << language;
            QTest::addRow("origin-%s", languages[language]) << QStringLiteral("P") << language;
        }
    }
    // In every language: the translated captions fit as the Portuguese ones do.
    void everyPageLooksFinished()
    {
        QFETCH(QString, kind);
        QFETCH(int, language);
        DetalheScreens s;
        auto& dispatcher = s.session.module().siLangDispatcher_Main;
        dispatcher.setTranslationDirectory(QStringLiteral(KALVO_QM_DIR));
        // Portuguese is the language the captions are written in, so for it neither a successful
        // switch nor loaded translations are required. For the other two both are, otherwise the
        // test would measure Portuguese captions and pass without proving anything.
        QVERIFY(dispatcher.setActiveLanguage(language) || language == 1);
        QVERIFY(language == 1 || dispatcher.hasTranslations());
        // Puts the language back on every way out, a failed check included. It is declared after
        // the fixture, so it runs while the dispatcher still exists.
        const auto backToPortuguese = qScopeGuard([&] { dispatcher.setActiveLanguage(1); });
        // Indexed by language like the names above. Portuguese adds nothing, so a destination's
        // pictures start with "destino-" in Portuguese and with "destino-es-" in Spanish.
        const char* const suffixes[] = {"", "", "-es", "-en"};
        const QString prefix = (kind == QLatin1String("D") ? QStringLiteral("destino") : QStringLiteral("procedencia"))
            + QLatin1String(suffixes[language]);
        // Counted inside the callback and compared at the end, so that pages which are skipped, or
        // not reached after a failure, make the test fail.
        int pages = 0;
        QVERIFY(s.openExisting(s.firstOfKind(kind), [&] {
            TF_DestinoAbateDetalhe& d = s.detail;
            const auto look = [&](const QString& name) {
                // Lets the pending layout and paint events of the page change run first, otherwise
                // the sizes measured could still be those from before the page was shown.
                QApplication::processEvents();
                const QStringList problems = test::unfinishedParts(d, {.names = {"b_log", "Panel2", "PageControl1"}});
                // The page name goes first in the message, because one row covers five pages.
                // QFAIL leaves this lambda before the count goes up.
                if (!problems.isEmpty()) QFAIL(qPrintable(name + ": " + problems.join("; ")));
                QVERIFY(test::saveScreenshot(d, prefix + "-" + name));
                ++pages;
            };
            DetalheScreens::forEachPage(d, look);
        }));
        QCOMPARE(pages, 5);   // a destination: 5 pages; an origin: Geral, Chile, Desossa and the two control-point pages
        QVERIFY(s.errors.isEmpty());
    }

    // Opens the same window twice with the parameters changed in between, so values kept from the
    // first showing would be noticed at the second.
    void companyParametersAreReadAtEveryShowingAndZeroWithoutARow()
    {
        DetalheScreens s;
        // The parameters are kept per company, so the session gets company 1 first. The id is then
        // read back the way the program does it and used to pick the row to update.
        test::scalar(s.session, "SELECT pkg_kalvo_set_empresa(1)");
        const QVariant empresa = plugin::RetornaEmpresaAtual();
        QCOMPARE(empresa.toInt(), 1);
        // Two different values, 3 and 2, so that reading one column into the other member would
        // fail.
        s.session.exec("UPDATE kalvo_pec.parametros SET LOCAL_IMP_ETQ_RASTREABILIDADE = 3, MODO_CLASSIFICACAO_FINAL = 2 "
                       "WHERE CODIGO_EMPRESA = :p1",
                       {empresa});
        QVERIFY(s.openNew([&] {
            QCOMPARE(s.detail.LocalImpEtqRastreabilidade, 3);
            QCOMPARE(s.detail.ModoClassificacaoFinal, 2);
        }));
        // The window members still hold 3 and 2 from the first showing. Without a row they have to
        // become 0 and not keep those values.
        s.session.exec("DELETE FROM kalvo_pec.parametros");
        QVERIFY(s.openNew([&] {
            QCOMPARE(s.detail.LocalImpEtqRastreabilidade, 0);
            QCOMPARE(s.detail.ModoClassificacaoFinal, 0);
        }));
        QVERIFY(s.errors.isEmpty());
    }

    // Drives a table of heading boxes against the widgets each one governs, checking both
    // directions for every widget.
    void eachBoxEnablesWhatDependsOnIt()
    {
        struct Rule {
            const char* box;
            QStringList dependents;
        };
        // The keys are the object names of the widgets. A control that comes to depend on one of
        // these boxes needs its name added to that box's list, otherwise nothing here checks it.
        const QList<Rule> rules = {
            {"DBCheckBox2", {"cxDBRadioGroup1"}},
            {"DBCheckBox8", {"DBEdit5", "DBEdit7", "DBEdit8", "DBEdit9"}},
            {"ckCronologia", {"gbExigeCronologia", "dbInicioFaixaCrono", "dbFimFaixaCrono", "edtMotivoCronologia", "btnMotivo"}},
            {"DBCheckBox11", {"ckbRebaixarProcedenciaLoteAutomaticamente"}},
            {"chkControleSeparacao", {"edtQtdeMaximaLote", "edtFormatacao", "edtTempoParada", "chkConformeProgramadoOP"}},
            {"chkUtilizaColetaLote", {"chkColeta1Lote", "chkColetaAleatoria", "chkColetaUltima"}},
            {"chkContraMarca", {"edtVolumeMaximoContraMarca", "edtPesoMaximoContraMarca"}},
        };
        DetalheScreens s;
        QVERIFY(s.openNew([&] {
            for (const Rule& rule : rules) {
                // On first, then off: the first step proves the dependents become enabled, the
                // second that they are disabled again. Each rule also leaves its box unchecked
                // before the next rule starts.
                for (bool on : {true, false}) {
                    setChecked(s, rule.box, on);
                    for (const QString& name : rule.dependents) {
                        QWidget* w = s.detail.findChild<QWidget*>(name);
                        // The names are plain strings, so a renamed widget shows up only at run
                        // time. This reports the name instead of dereferencing null.
                        QVERIFY2(w, qPrintable(name));
                        // Spells out the failed rule, for example "DBCheckBox2 checked leaves
                        // cxDBRadioGroup1 disabled", since the loop position would say nothing.
                        if (w->isEnabled() != on)
                            QFAIL(qPrintable(QStringLiteral("%1 %2 leaves %3 %4")
                                                 .arg(rule.box, on ? "checked" : "unchecked", name,
                                                      w->isEnabled() ? "enabled" : "disabled")));
                    }
                    QVERIFY(s.find(rule.box)->isEnabled());   // a heading box is never disabled with its frame
                }
            }
            // Every box ended unchecked, and the field must then hold an explicit 0.
            QCOMPARE(s.value("EXIGENCIA_CRONOLOGIA"), QStringLiteral("0"));
        }));
        QVERIFY(s.errors.isEmpty());
    }

    // The edit is enabled only when both boxes are checked. All four combinations are tried, so
    // neither box can enable it alone.
    void randomBoxesNeedBothSamplingBoxes()
    {
        DetalheScreens s;
        QVERIFY(s.openNew([&] {
            QWidget* caixas = s.find("edtCaixasAleatorias");
            const struct { bool coleta, aleatoria, enabled; } cases[] = {
                {false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
            for (const auto& c : cases) {
                setChecked(s, "chkUtilizaColetaLote", true);   // the random box can be clicked only then
                // Set while the collection box is on, and only then is that box brought to its
                // case value. For {false, true, false} the random box is checked first and the
                // collection box unchecked after it, and the edit must end disabled.
                setChecked(s, "chkColetaAleatoria", c.aleatoria);
                setChecked(s, "chkUtilizaColetaLote", c.coleta);
                QCOMPARE(caixas->isEnabled(), c.enabled);
            }
        }));
    }

    // Each row names a box, the widgets that appear with it, and the field that must become null
    // when the box is unchecked.
    void uncheckingHidesAndEmptiesTheDependentValue_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("field");
        QTest::newRow("maturation hours") << QStringLiteral("DBCheckBox7") << QStringList{"DBEdit3", "Label4"}
                                          << QStringLiteral("QUANTIDADE_TEMPO");
        QTest::newRow("deboning label layout") << QStringLiteral("DBCheckBox6")
                                               << QStringList{"DBEdit4", "Label5", "b_Layout"}
                                               << QStringLiteral("LAYOUT_ETIQUETA");
    }
    void uncheckingHidesAndEmptiesTheDependentValue()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, shown);
        QFETCH(QString, field);
        DetalheScreens s;
        QVERIFY(s.openNew([&] {
            const QByteArray boxName = box.toLatin1();
            // isHidden tells whether the widget itself was hidden. isVisible would also be false
            // for a widget whose page is not the current one, so it could not tell the two states
            // apart there.
            for (const QString& name : shown) QVERIFY(s.detail.findChild<QWidget*>(name)->isHidden());
            setChecked(s, boxName.constData(), true);
            for (const QString& name : shown) QVERIFY(!s.detail.findChild<QWidget*>(name)->isHidden());
            // Gives the field a value first. Without it the null check at the end would pass even
            // if unchecking cleared nothing.
            s.MainTable.fieldByName(field).setAsFloat(2);
            setChecked(s, boxName.constData(), false);
            for (const QString& name : shown) QVERIFY(s.detail.findChild<QWidget*>(name)->isHidden());
            QVERIFY(s.MainTable.fieldByName(field).isNull());
        }));
    }

    // The downgrade box depends on DBCheckBox11 in two ways: it can be used only while that one is
    // checked, and it loses its own check when that one is unchecked.
    void withoutTheSignatureCheckTheDowngradeIsOffAndDisabled()
    {
        DetalheScreens s;
        QVERIFY(s.openNew([&] {
            auto* rebaixa = s.find<ui::DBCheckBox>("ckbRebaixarProcedenciaLoteAutomaticamente");
            QVERIFY(!rebaixa->isEnabled());
            // The order matters: the downgrade box is disabled until DBCheckBox11 is checked, and
            // a click on it before that would do nothing.
            setChecked(s, "DBCheckBox11", true);
            setChecked(s, "ckbRebaixarProcedenciaLoteAutomaticamente", true);
            setChecked(s, "DBCheckBox11", false);
            QCOMPARE(rebaixa->checkState(), Qt::Unchecked);
            QVERIFY(!rebaixa->isEnabled());
        }));
    }

    // Follows the blocked production group through on, off and on again. Its edits are locked by
    // being read-only and its buttons by being disabled, so the two are checked differently.
    void blockedProductionOffEmptiesItsFieldsAndLocksThem()
    {
        DetalheScreens s;
        MessageScript messages;
        QVERIFY(s.openNew([&] {
            // The edits can take the focus and the typed keys only while their page is the current
            // one.
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet2);
            auto* setor = s.find<ui::DBEdit>("edtSetorResponsavel");
            auto* motivo = s.find<ui::DBEdit>("edtMotivoBloqueio");
            QVERIFY(setor->isReadOnly());   // off in a new record
            QVERIFY(!s.find("btnSetorResponsavel")->isEnabled());
            setChecked(s, "ckbGerarProducaoBloqueada", true);
            QVERIFY(!setor->isReadOnly());
            QVERIFY(s.find("btnMotivoBloqueio")->isEnabled());
            DetalheScreens::type(setor, "20");
            DetalheScreens::type(motivo, "3");
            DetalheScreens::type(s.find("edtObservacaoBloqueio"), "lote retido");
            // Takes the focus out of the last edit, so that everything typed has been handed to
            // the record before it is read. The codes 20 and 3 must by then have brought in their
            // descriptions.
            s.leaveTo("DBEdit2");
            QCOMPARE(s.value("DESCRICAO_SETOR_INDUSTRIA"), QStringLiteral("Desossa"));
            QCOMPARE(s.value("DESCRICAO_MOTIVO_BLOQUEIO"), QStringLiteral("Temperatura fora do padrão"));
            setChecked(s, "ckbGerarProducaoBloqueada", false);
            // Codes, descriptions and remark must all be null, not only the codes that were typed.
            // Passing the field name as the message tells which one was left.
            for (const char* f : {"CODIGO_SETOR_INDUSTRIA", "DESCRICAO_SETOR_INDUSTRIA", "CODIGO_MOTIVO_BLOQUEIO",
                                  "DESCRICAO_MOTIVO_BLOQUEIO", "OBSERVACAO_BLOQUEIO"})
                QVERIFY2(s.MainTable.fieldByName(f).isNull(), f);
            QVERIFY(setor->isReadOnly() && motivo->isReadOnly());
            QVERIFY(!s.find("btnSetorResponsavel")->isEnabled() && !s.find("btnMotivoBloqueio")->isEnabled());
            // Checking the box again must unlock empty edits: the 20 and the 3 from before may not
            // come back.
            setChecked(s, "ckbGerarProducaoBloqueada", true);
            QVERIFY(!setor->isReadOnly() && !motivo->isReadOnly());
            QVERIFY(setor->text().isEmpty() && motivo->text().isEmpty());
        }));
        // Neither the two valid codes nor the clearing of the fields may raise a message.
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(s.errors.isEmpty());
    }

    // Before the box is checked the layout edit is read-only and its button disabled, while the
    // box itself stays enabled, otherwise the frame could not be opened at all.
    void auxiliaryLabelBoxLocksItsFrame()
    {
        DetalheScreens s;
        QVERIFY(s.openNew([&] {
            auto* layout = s.find<ui::DBEdit>("DBEditLayoutEtq");
            QVERIFY(layout->isReadOnly());
            QVERIFY(!s.find("BEtqCouro")->isEnabled());
            QVERIFY(s.find("DBCheckBoxEtiqueta")->isEnabled());
            setChecked(s, "DBCheckBoxEtiqueta", true);
            QVERIFY(!layout->isReadOnly());
            QVERIFY(s.find("BEtqCouro")->isEnabled());
        }));
    }

    // "tipo" is the type expected after the click on origin, so a No to the question shows as D.
    // The first row also carries an answer, but it must not be used, because no question may
    // appear.
    void changeOfTypeAsksBeforeDroppingOriginLinks_data()
    {
        QTest::addColumn<bool>("links");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("new record without links: no question") << false << int(MessageResult::Yes) << QStringLiteral("P");
        QTest::newRow("destination with links, No keeps it") << true << int(MessageResult::No) << QStringLiteral("D");
        QTest::newRow("destination with links, Yes removes them at the save") << true << int(MessageResult::Yes) << QStringLiteral("P");
    }
    // The question is only the first half of the rule. A Yes changes the type at once but merely
    // marks the links for removal; they are deleted when applyPendingOriginLinkRemoval runs, and
    // leaving the window drops the mark.
    void changeOfTypeAsksBeforeDroppingOriginLinks()
    {
        QFETCH(bool, links);
        QFETCH(int, answer);
        QFETCH(QString, tipo);
        DetalheScreens s;
        MessageScript messages;
        messages.answer(MessageResult(answer));
        // Links exist only for a stored destination: only inserts offer the type, so the group is
        // enabled by hand there to reach the question.
        const double stored = links ? s.destinationWithOrigins() : 0;
        const QString mine = QStringLiteral("id_destino_abate = :p1");
        const int before = links ? test::count(s.session, "kalvo_pec.destino_abate_procedencia", mine, {stored}) : 0;
        // A destination without links would make the later comparisons hold as 0 against 0, so the
        // sample must have some.
        QVERIFY(!links || before > 0);
        // Filled in while the window is open, because the checks after it closes still need the id
        // and the abbreviation.
        double id = 0;
        QString sigla;
        const auto act = [&] {
            TF_DestinoAbateDetalhe& d = s.detail;
            id = s.MainTable.fieldByName("ID_DESTINO_ABATE").asFloat();
            sigla = s.value("SIGLA");
            s.find("rgTipoDestino")->setEnabled(true);
            pickType(s, 1);
            QCOMPARE(s.value("TIPO_DESTINO"), tipo);
            const bool origem = tipo == QLatin1String("P");
            QCOMPARE(DetalheScreens::tabShown(d.PageControl1, d.tbProcedencia), !origem);
            QCOMPARE(DetalheScreens::tabShown(d.PageControl1, d.TabPaises), !origem);
            QCOMPARE(DetalheScreens::tabShown(d.PageControl1, d.tbPontoControle), origem);
            // Chile and counter mark keep what the showing gave them.
            QVERIFY(!DetalheScreens::tabShown(d.PageControl2, d.tabChile));
            QVERIFY(DetalheScreens::tabShown(d.PageControl1, d.tbContraMarca));
            QCOMPARE(s.find("DBCheckBox9")->isEnabled(), origem);
            if (!origem) QCOMPARE(s.value("VALIDAR_SEXO_CARCACA_QUARTEIO"), QStringLiteral("0"));
            // Even after a Yes the rows are still there at this point; only the pending mark has
            // changed.
            QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate_procedencia", mine, {id}), before);
            QCOMPARE(d.hasPendingOriginLinkRemoval(), links && origem);
            if (links && origem) {
                // The save runs the removal inside its own transaction.
                s.session.connection().startTransaction();
                d.applyPendingOriginLinkRemoval();
                QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate_procedencia", mine, {id}), 0);
                s.session.connection().rollback();
            }
        };
        QVERIFY(links ? s.openExisting(stored, act) : s.openNew(act));
        if (links) {
            // Exactly one question, naming the destination by its abbreviation. The style is
            // compared too, since it must be a yes/no warning.
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().at(0).style, MessageScript::Style::ConfirmYesNoWarning);
            QCOMPARE(messages.shown().at(0).text,
                     QStringLiteral("Existem relacionamentos de Procedências para o Destino \"%1\".\r"
                                    "Deseja remover esses relacionamentos para continuar?")
                         .arg(sigla));
        } else {
            QVERIFY(messages.shown().isEmpty());
        }
        // Left without saving: the links stay, and nothing is waiting for a later save.
        QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate_procedencia", mine, {id}), before);
        QVERIFY(!s.detail.hasPendingOriginLinkRemoval());
        QVERIFY(!s.session.connection().inTransaction());
        QVERIFY(s.errors.isEmpty());
    }

    // If the links cannot be counted, the window does not know whether to ask. The type must then
    // stay D, with nothing marked for removal and no question shown.
    void aDatabaseErrorWhileCountingTheLinksIsShownAndKeepsADestination()
    {
        DetalheScreens s;
        MessageScript messages;
        QVERIFY(s.openNew([&] {
            // Gone after the window filled its origins grid, before the type changes.
            s.session.exec("ALTER TABLE kalvo_pec.destino_abate_procedencia RENAME TO destino_abate_proc_fora");
            pickType(s, 1);
            QCOMPARE(s.value("TIPO_DESTINO"), QStringLiteral("D"));
            QVERIFY(!s.detail.hasPendingOriginLinkRemoval());
        }));
        QCOMPARE(s.errors.size(), 1);   // the database's own message reached the error window
        QVERIFY(messages.shown().isEmpty());
    }

    // A Yes marks the links for removal, and choosing destination again takes the mark back, so a
    // later save would keep them.
    void goingBackToDestinationDropsTheAskedRemoval()
    {
        DetalheScreens s;
        MessageScript messages;
        messages.answer(MessageResult::Yes);
        QVERIFY(s.openExisting(s.destinationWithOrigins(), [&] {
            s.find("rgTipoDestino")->setEnabled(true);
            pickType(s, 1);
            QVERIFY(s.detail.hasPendingOriginLinkRemoval());
            pickType(s, 0);
            QCOMPARE(s.value("TIPO_DESTINO"), QStringLiteral("D"));
            QVERIFY(!s.detail.hasPendingOriginLinkRemoval());
        }));
        // Only the change to origin asks. Going back to destination does so without a second
        // question.
        QCOMPARE(messages.shown().size(), 1);
    }

    // The control-point page works on a stored origin, so opening it posts the new record first
    // and then opens the query for its id.
    void pageChangeToControlPointPostsANewOrigin()
    {
        DetalheScreens s;
        QVERIFY(s.openNew([&] {
            TF_DestinoAbateDetalhe& d = s.detail;
            // What the list's checks ask of a new origin.
            DetalheScreens::type(s.find("DBEdit1"), "PX");
            DetalheScreens::type(s.find("DBEdit2"), "Procedencia X");
            DetalheScreens::type(s.find("DBEdit6"), "px");
            DetalheScreens::type(s.find("DBEdit11"), "41");
            pickType(s, 1);
            // Still an insert after the type change. This shows that the page change below is what
            // posts the record.
            QCOMPARE(s.MainTable.state(), DatasetState::Insert);
            d.PageControl1->setCurrentWidget(d.tbPontoControle);
            QCOMPARE(s.MainTable.state(), DatasetState::Browse);
            QVERIFY(d.qryPontoControle.isActive());
            QCOMPARE(d.qryPontoControle.param("ID_DESTINO_ABATE").asFloat(),
                     s.MainTable.fieldByName("ID_DESTINO_ABATE").asFloat());
        }));
        QVERIFY(s.errors.isEmpty());
    }

    // The counterpart of the test above, with a handler that refuses the post by throwing. The
    // error must be shown once, the record must remain an insert, and the query must not be opened
    // for an origin that was not stored.
    void aFailedPostLeavesTheControlPointGridAsItWas()
    {
        DetalheScreens s;
        s.MainTable.events.beforePost = [](data::Dataset&) { throw kalvo::Error(QStringLiteral("recusado")); };
        QVERIFY(s.openNew([&] {
            TF_DestinoAbateDetalhe& d = s.detail;
            pickType(s, 1);
            // The showing had already opened this query. It is closed by hand so that being active
            // afterwards could only mean it was reopened.
            d.qryPontoControle.close();
            d.PageControl1->setCurrentWidget(d.tbPontoControle);
            QCOMPARE(s.MainTable.state(), DatasetState::Insert);
            QVERIFY(!d.qryPontoControle.isActive());   // not reopened
        }));
        QCOMPARE(s.errors, QStringList{QStringLiteral("recusado")});
    }

    // The page lists the countries with a mark on the linked ones, so it is checked against the
    // link table itself.
    void countriesPageReopensTheCountriesForTheRecord()
    {
        DetalheScreens s;
        const double id = s.firstOfKind(QStringLiteral("D"));
        const int linked = test::count(s.session, "kalvo_pec.destino_abate_pais", "id_destino_abate = :p1", {id});
        QVERIFY(s.openExisting(id, [&] {
            TF_DestinoAbateDetalhe& d = s.detail;
            d.PageControl1->setCurrentWidget(d.TabPaises);
            QVERIFY(d.Q_Paises.isActive());
            QCOMPARE(d.Q_Paises.param("id_destino_abate").asFloat(), id);
            int marked = 0;
            // "selecionado" is added up over all rows: with 1 on a linked country and 0 on the
            // others, the sum is the number of links.
            for (d.Q_Paises.first(); !d.Q_Paises.eof(); d.Q_Paises.next())
                marked += d.Q_Paises.fieldByName("selecionado").asInteger();
            QCOMPARE(marked, linked);
            // There must be more rows than marks, which proves that countries not linked yet are
            // listed as well and can be chosen.
            QVERIFY(d.Q_Paises.recordCount() > marked);
        }));
        QVERIFY(s.errors.isEmpty());
    }
};

KALVO_TEST_SUITE(TestDestinoAbateDetalhe)

} // namespace tst_destino_abate_detalhe

#include "tst_destino_abate_detalhe.moc"
