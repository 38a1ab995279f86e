// The detail window's record cycle on a fresh database, driven through its real widgets.
#include "error_capture.h"
#include "data/errors.h"
#include "fixture_screens.h"
#include "suite_main.h"
#include "test_session.h"
#include "ui/data_grid.h"
#include "ui/db_check_box.h"
#include "ui/db_edit.h"
#include "ui/db_memo.h"
#include "ui/error_routing.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_detail_grid {

using namespace kalvo;
using kalvo::data::DatasetState;
using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;

namespace {

// The list side of the pair: the list's query on a fresh database, and the detail window on it.
struct Screens {
    // The order of these members matters: the dataset is built on the session's connection, the
    // data source on the dataset, the window on the data source. Destruction runs backwards, so
    // the window goes before the data it shows. Likewise errors must come before the capture that
    // refers to it.
    test::EmbeddedSession session;
    data::SqlDataset MainTable{&session.connection()};
    data::DataSource DS_MainTable{&MainTable};
    test::TF_TesteItemDetalhe detail{&DS_MainTable};
    QStringList errors;
    test::ErrorCapture errorCapture{errors};

    // The table has to exist before the query opens. A test that does not call moveTo works on row
    // 0, Parafuso.
    Screens()
    {
        test::createTesteItem(session);
        test::setUpTesteItemQuery(MainTable);
        MainTable.open();
    }
    // Types at the end of what the control shows.
    void type(QWidget* widget, const QString& text)
    {
        // Taking the focus first makes the control left behind run its exit check. The jump to the
        // end also drops a selection, which the keys would otherwise replace: Z after Parafuso has
        // to give ParafusoZ. A memo is no QLineEdit and gets the keys at its cursor.
        widget->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->end(false);
        QTest::keyClicks(widget, text);
    }
    void setPermissions(const char* likeUser)
    {
        // Copies the three flags from another user's row to that of KALVO, so a test can change
        // the rights in mid-session. likeUser must have a row of its own, since a subquery that
        // finds none gives NULL.
        session.exec(QStringLiteral("UPDATE kalvo.usuario_permissao SET "
                                    "NO_INSERT = (SELECT NO_INSERT FROM kalvo.usuario_permissao WHERE USUARIO = :p1), "
                                    "NO_UPDATE = (SELECT NO_UPDATE FROM kalvo.usuario_permissao WHERE USUARIO = :p1), "
                                    "NO_DELETE = (SELECT NO_DELETE FROM kalvo.usuario_permissao WHERE USUARIO = :p1) "
                                    "WHERE USUARIO = 'KALVO'"),
                     {QString::fromLatin1(likeUser)});
    }
    // Rows count from 0, and the value comes from the dataset's loaded rows, not from the
    // database. Tests compare it with countTesteItem to tell what the list shows from what was
    // saved.
    QString description(int row) { return MainTable.valueAt(row, MainTable.fieldByName("DESCRICAO").index()).toString(); }
};

} // namespace

// A test that opens the window sets whenShown first, because NovoRegistro and AlteraRegistro
// return only after the window has closed. Checks inside whenShown see the open window, those
// after the call see the outcome. A QVERIFY that fails inside a lambda leaves only that lambda, so
// the window then stays open until its 20 second guard closes it.
class TestDetailGrid : public QObject {
    Q_OBJECT
private slots:
    void insertIsSavedInOneTransactionAndTheWindowCloses()
    {
        Screens s;
        MessageScript messages;
        // Starts as false, so the check further down also fails if the hook was never called.
        bool hookInTransaction = false;
        s.detail.OnCommit = [&](bool isDelete) {
            QVERIFY(!isDelete);
            hookInTransaction = s.session.connection().inTransaction();
        };
        s.detail.whenShown = [&] {
            QCOMPARE(s.MainTable.state(), DatasetState::Insert);
            QCOMPARE(QApplication::focusWidget(), s.detail.edtDescricao);   // FirstTabField
            s.type(s.detail.edtDescricao, "Rebite");
            s.detail.B_Grava->click();
        };
        s.detail.NovoRegistro(s.MainTable);

        QVERIFY(!s.detail.isVisible());
        QVERIFY(messages.shown().isEmpty());   // saved: closing asked nothing
        QVERIFY(hookInTransaction);
        QVERIFY(!s.session.connection().inTransaction());
        // ID 4 and ATIVO 1 are the defaults of the new row, the highest ID being 3; only the
        // description was typed.
        QCOMPARE(test::countTesteItem(s.session, "ID = 4 AND DESCRICAO = 'Rebite' AND ATIVO = 1"), 1);
        QCOMPARE(s.MainTable.state(), DatasetState::Browse);
        QVERIFY(!s.MainTable.updatesPending());
        QCOMPARE(s.detail.exitChecks, 1);   // the focused edit's check ran once before the save
    }

    void aFailingSaveRollsBackAndKeepsTheRecordAsTyped_data()
    {
        QTest::addColumn<bool>("hookFails");
        QTest::newRow("the database refuses the row") << false;
        QTest::newRow("the commit hook fails after the row was written") << true;
    }
    void aFailingSaveRollsBackAndKeepsTheRecordAsTyped()
    {
        QFETCH(bool, hookFails);
        Screens s;
        MessageScript messages;
        // Both cases fail after B_Grava has started the save. In one the insert itself is refused,
        // as key 2 belongs to Arruela; in the other row 4 is already written when the hook throws,
        // and it has to be taken back.
        if (hookFails) {
            s.detail.OnCommit = [](bool) { throw kalvo::DatabaseError(QStringLiteral("ORA-02091: transaction rolled back")); };
        } else {
            // Another row already holds the ID the new row will get.
            s.MainTable.events.afterInsert = [](data::Dataset& ds) { ds.fieldByName("ID").setValue(2); };
        }
        messages.answer(MessageResult::Cancel);   // the close question after the failure
        messages.answer(MessageResult::No);       // and again: discard
        // Each of these starts at a value the checks below reject, so they cannot pass if
        // whenShown never ran.
        bool stillOpenAfterFailure = false;
        DatasetState stateAfterFailure = DatasetState::Inactive;
        QString typedAfterFailure;
        bool transactionAfterFailure = true;
        s.detail.whenShown = [&] {
            s.type(s.detail.edtDescricao, "Rebite");
            s.type(s.detail.memObs, "linha");
            s.detail.B_Grava->click();
            stillOpenAfterFailure = s.detail.isVisible();
            stateAfterFailure = s.MainTable.state();
            // Read from the dataset's fields, not from the controls: the record itself must still
            // hold what was typed.
            typedAfterFailure = s.MainTable.fieldByName("DESCRICAO").asString() + "|"
                                + s.MainTable.fieldByName("OBS").asString();
            transactionAfterFailure = s.session.connection().inTransaction();
            s.detail.B_Sair->click();   // asked: Cancel keeps it open
            QVERIFY(s.detail.isVisible());
            s.detail.B_Sair->click();   // asked again: No
        };
        s.detail.NovoRegistro(s.MainTable);

        QVERIFY(stillOpenAfterFailure);
        // Either state will do. What counts is that the record can still be edited after the
        // failure.
        QVERIFY(stateAfterFailure == DatasetState::Insert || stateAfterFailure == DatasetState::Edit);
        QCOMPARE(typedAfterFailure, QStringLiteral("Rebite|linha"));
        QVERIFY(!transactionAfterFailure);
        // The failure of the save arrives in errors and not in the message script, so the script
        // holds just the two close questions.
        QCOMPARE(s.errors.size(), 1);
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().at(0).style, MessageScript::Style::ConfirmYesNoCancel);
        QCOMPARE(messages.shown().at(0).text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QCOMPARE(test::countTesteItem(s.session), 3);   // the database as it was
        QCOMPARE(test::countTesteItem(s.session, "DESCRICAO = 'Rebite'"), 0);
        QCOMPARE(s.MainTable.recordCount(), 3);         // No discarded the new row
        QVERIFY(!s.MainTable.updatesPending());
    }

    void aTransactionAlreadyRunningIsCommittedWithTheRecord()
    {
        Screens s;
        // The test opens this transaction and never commits it. Row 10 goes in by plain SQL after
        // the dataset was opened, so row 1 of the list is still Arruela.
        s.session.connection().startTransaction();
        s.session.exec("INSERT INTO kalvo_pec.TESTE_ITEM (ID, DESCRICAO) VALUES (10, 'Anterior')");
        s.MainTable.moveTo(1);
        s.detail.whenShown = [&] {
            s.type(s.detail.edtDescricao, " Inox");
            s.detail.B_Grava->click();
        };
        s.detail.AlteraRegistro(s.MainTable);
        // This is the check that proves the commit: the counts below use the same connection and
        // would see uncommitted rows too.
        QVERIFY(!s.session.connection().inTransaction());
        QCOMPARE(test::countTesteItem(s.session, "ID = 10"), 1);
        QCOMPARE(test::countTesteItem(s.session, "ID = 2 AND DESCRICAO = 'Arruela Inox'"), 1);
    }

    void theCloseQuestion_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("listAfter");   // description of the list's row after closing
        QTest::addColumn<int>("rowsAfter");
        // The 0 is only a filler: no question is expected here, so the answer is queued and not
        // used. listAfter is compared with the list's row for changes only, not for the insert.
        QTest::newRow("change, nothing typed: no question") << false << "" << 0 << false << "Arruela" << 3;
        QTest::newRow("change, No discards") << false << "X" << int(MessageResult::No) << true << "Arruela" << 3;
        QTest::newRow("change, Yes saves") << false << "X" << int(MessageResult::Yes) << true << "ArruelaX" << 3;
        QTest::newRow("insert with only its defaults asks") << true << "" << int(MessageResult::No) << true << "" << 3;
    }
    void theCloseQuestion()
    {
        QFETCH(bool, inserting);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, listAfter);
        QFETCH(int, rowsAfter);
        Screens s;
        // Yes on an insert with no description would stop at the validation: not a case here.
        MessageScript messages;
        messages.answer(MessageResult(answer));
        s.MainTable.moveTo(1);
        s.detail.whenShown = [&] {
            if (!typed.isEmpty()) {
                s.detail.edtDescricao->setFocus();
                s.detail.edtDescricao->end(false);
                QTest::keyClicks(s.detail.edtDescricao, typed);
            }
            QTest::keyClick(s.detail.edtDescricao, Qt::Key_Escape);   // Esc is Sair1, which clicks B_Sair
        };
        if (inserting) s.detail.NovoRegistro(s.MainTable);
        else s.detail.AlteraRegistro(s.MainTable);

        QVERIFY(!s.detail.isVisible());
        // The number of messages tells a close without a question from one that was asked and
        // answered.
        QCOMPARE(messages.shown().size(), asked ? 1 : 0);
        QCOMPARE(s.MainTable.state(), DatasetState::Browse);
        QCOMPARE(s.MainTable.recordCount(), rowsAfter);
        if (!inserting) QCOMPARE(s.description(1), listAfter);
        // The list could show a change that never reached the database, so the table is checked
        // too: one row ArruelaX after Yes, none in the other cases.
        QCOMPARE(test::countTesteItem(s.session, "DESCRICAO = 'ArruelaX'"), listAfter == "ArruelaX" ? 1 : 0);
    }

    void cancelKeepsTheWindowOpenWithTheEdits()
    {
        Screens s;
        MessageScript messages;
        messages.answer(MessageResult::Cancel);
        messages.answer(MessageResult::No);
        s.detail.whenShown = [&] {
            s.type(s.detail.edtDescricao, "Z");
            // close() returns once the question has been answered, so the checks right after it
            // see the effect of Cancel. The second close gets the No and discards the Z.
            s.detail.close();
            QVERIFY(s.detail.isVisible());
            QCOMPARE(s.MainTable.state(), DatasetState::Edit);
            QCOMPARE(s.MainTable.fieldByName("DESCRICAO").asString(), QStringLiteral("ParafusoZ"));
            QCOMPARE(s.detail.edtDescricao->text(), QStringLiteral("ParafusoZ"));
            s.detail.close();
        };
        s.detail.AlteraRegistro(s.MainTable);
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(s.description(0), QStringLiteral("Parafuso"));
    }

    void readOnlyShowingLocksUntilTheNextInsert()
    {
        Screens s;
        MessageScript messages;
        // The rights must change before AlteraRegistro, which is still the call made here: it
        // shows the record locked instead of refusing it.
        s.setPermissions("CONSULTA");
        QMap<QString, bool> lockedEnabled;
        bool gridReadOnly = false;
        QStringList recorded;
        s.detail.whenShown = [&] {
            // The list mixes buttons and menu actions, which share no class with isEnabled(). Both
            // have a Qt property called enabled, so it is read by that name.
            for (QObject* o : QList<QObject*>{s.detail.B_Novo, s.detail.B_Grava, s.detail.B_Sair, s.detail.b_Lookup,
                                              s.detail.Novo1, s.detail.Grava1, s.detail.Sair1, s.detail.Exclui1})
                lockedEnabled[o->objectName()] = o->property("enabled").toBool();
            gridReadOnly = s.detail.grdHistorico->isReadOnly();
            // The entries read start at index 1 and stop before SavedObjectsCount, so the ten
            // names expected below mean a count of 11.
            for (int i = 1; i < s.detail.SavedObjectsCount; ++i)
                recorded << s.detail.SavedObjects[i].SavedObject->objectName();
            s.type(s.detail.edtDescricao, "Z");   // edits are not locked: the record can be looked at
            s.detail.Sair1->trigger();
        };
        s.detail.AlteraRegistro(s.MainTable);

        // B_Sair and Sair1 stay enabled, or the user could not leave a locked window by its own
        // commands.
        const QMap<QString, bool> expected = {{"B_Novo", false}, {"B_Grava", false}, {"B_Sair", true},
                                              {"b_Lookup", false}, {"Novo1", false}, {"Grava1", false},
                                              {"Sair1", true}, {"Exclui1", false}};
        QCOMPARE(lockedEnabled, expected);
        QVERIFY(gridReadOnly);
        // The window's own buttons, menu items and data grids; nothing inside other controls.
        recorded.sort();
        // The sort puts capitals before small letters, which is why b_Lookup and grdHistorico come
        // last. B_Sair and Sair1 are absent because they are not locked.
        QCOMPARE(recorded, (QStringList{"Adiciona1", "B_Grava", "B_Novo", "Exclui1", "Grava1", "Modifica1",
                                        "N1", "Novo1", "b_Lookup", "grdHistorico"}));
        QVERIFY(messages.shown().isEmpty());   // closing asked nothing
        QCOMPARE(s.description(0), QStringLiteral("Parafuso"));   // and discarded what was typed
        QCOMPARE(s.MainTable.state(), DatasetState::Browse);

        // The user may change records again: the next insert finds everything unlocked.
        s.setPermissions("OPERADOR");
        QMap<QString, bool> insertEnabled;
        s.detail.whenShown = [&] {
            for (QObject* o : QList<QObject*>{s.detail.B_Novo, s.detail.B_Grava, s.detail.b_Lookup, s.detail.Novo1,
                                              s.detail.Grava1, s.detail.Exclui1})
                insertEnabled[o->objectName()] = o->property("enabled").toBool();
            // Still true from the locked showing, so a false afterwards can only have been read in
            // this one.
            gridReadOnly = s.detail.grdHistorico->isReadOnly();
            s.detail.done(0);
        };
        s.detail.NovoRegistro(s.MainTable);
        // Prints the name of the control that stayed locked.
        for (auto it = insertEnabled.cbegin(); it != insertEnabled.cend(); ++it) QVERIFY2(it.value(), qPrintable(it.key()));
        QVERIFY(!gridReadOnly);
        QCOMPARE(s.detail.showRuns, 2);   // the show handler came back for the insert
    }

    void twoReadOnlyShowingsThenAnAllowedChangeUnlock()
    {
        Screens s;
        s.setPermissions("CONSULTA");
        s.detail.whenShown = [&] { s.detail.done(0); };
        // Two locked showings in a row are the point here. If the second took the disabled state
        // it finds for the one to give back, B_Grava and Grava1 would still be disabled in the
        // third showing, where the change is allowed.
        s.detail.AlteraRegistro(s.MainTable);
        s.detail.AlteraRegistro(s.MainTable);
        s.setPermissions("OPERADOR");
        bool saveEnabled = false;
        s.detail.whenShown = [&] {
            saveEnabled = s.detail.B_Grava->isEnabled() && s.detail.Grava1->isEnabled();
            s.detail.done(0);
        };
        s.detail.AlteraRegistro(s.MainTable);
        QVERIFY(saveEnabled);
    }

    void deleting_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("hookFails");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("answered No") << int(MessageResult::No) << false << 3;
        QTest::newRow("answered Yes") << int(MessageResult::Yes) << false << 2;
        QTest::newRow("Yes, the commit hook fails") << int(MessageResult::Yes) << true << 3;
    }
    void deleting()
    {
        QFETCH(int, answer);
        QFETCH(bool, hookFails);
        QFETCH(int, rowsAfter);
        Screens s;
        MessageScript messages;
        messages.answer(MessageResult(answer));
        int hookCalls = 0;
        bool deleteRan = false;
        // Tells a delete that was begun and then taken back from one that never started. With a
        // failing hook the list has 3 rows again, just as after No.
        s.MainTable.events.beforeDelete = [&](data::Dataset&) { deleteRan = true; };
        s.detail.OnCommit = [&](bool isDelete) {
            ++hookCalls;
            QVERIFY(isDelete);
            QVERIFY(s.session.connection().inTransaction());
            if (hookFails) throw kalvo::Error(QStringLiteral("falhou"));
        };
        // The middle row, so that a row put back at the end or the start would be noticed.
        s.MainTable.moveTo(1);
        // The delete is called directly, so an exception from the hook comes straight out of
        // ExcluiRegistro. The check after the call catches a failure that was swallowed, the one
        // in the handler an error nobody planned.
        try {
            QCOMPARE(s.detail.ExcluiRegistro(s.MainTable, true, 0), answer);
            QVERIFY(!hookFails);
        } catch (const kalvo::Error& e) {
            QVERIFY(hookFails);
            QCOMPARE(e.message(), QStringLiteral("falhou"));
        }
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().at(0).text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(deleteRan, answer == int(MessageResult::Yes));
        // Yes calls the hook once, even when it throws. No ends the call before the delete and
        // before the hook.
        QCOMPARE(hookCalls, answer == int(MessageResult::Yes) ? 1 : 0);
        QVERIFY(!s.session.connection().inTransaction());
        QCOMPARE(test::countTesteItem(s.session), rowsAfter);
        QCOMPARE(s.MainTable.recordCount(), rowsAfter);
        QVERIFY(!s.detail.isVisible());
        if (rowsAfter == 3) QCOMPARE(s.description(1), QStringLiteral("Arruela"));   // back in its place
    }

    void deletingWithoutAskingTakesTheGivenAnswer()
    {
        Screens s;
        MessageScript messages;
        // With asking turned off, the last argument is the answer acted on and also the value
        // returned. The count falling from 3 to 2 shows that this answer deletes.
        QCOMPARE(s.detail.ExcluiRegistro(s.MainTable, false, 6), 6);
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(test::countTesteItem(s.session), 2);
    }

    void saveAndNewThatFailsValidationNeitherSavesNorInserts()
    {
        Screens s;
        MessageScript messages;
        messages.answer(MessageResult::No);   // closing
        int rowsWhileOpen = 0;
        DatasetState stateWhileOpen = DatasetState::Inactive;
        s.detail.whenShown = [&] {
            s.detail.B_Novo->click();   // no description: the save validation stops it
            rowsWhileOpen = s.MainTable.loadedCount();
            stateWhileOpen = s.MainTable.state();
            s.detail.close();
        };
        s.detail.NovoRegistro(s.MainTable);
        QCOMPARE(rowsWhileOpen, 4);   // the three rows and the one new record, no second one
        QCOMPARE(stateWhileOpen, DatasetState::Insert);
        // The warning comes first and the close question after it, so index 0 is the validation's
        // message.
        QCOMPARE(messages.shown().at(0).style, MessageScript::Style::Advertencia);
        QCOMPARE(messages.shown().at(0).text, QStringLiteral("Informe a descrição!"));
        QCOMPARE(test::countTesteItem(s.session), 3);
        QVERIFY(s.errors.isEmpty());   // the silent abort stays silent
    }

    void saveAndNewSavesAndStartsAFreshRecord()
    {
        Screens s;
        MessageScript messages;
        messages.answer(MessageResult::No);
        s.detail.whenShown = [&] {
            s.type(s.detail.edtDescricao, "Primeiro");
            s.detail.B_Novo->click();
            QCOMPARE(s.MainTable.state(), DatasetState::Insert);
            // The next ID is read from the table again after the first record was saved as 4,
            // hence 5.
            QCOMPARE(s.MainTable.fieldByName("ID").asInteger(), 5);
            QCOMPARE(s.detail.edtDescricao->text(), QString());
            s.detail.close();
        };
        s.detail.NovoRegistro(s.MainTable);
        QCOMPARE(test::countTesteItem(s.session, "ID = 4 AND DESCRICAO = 'Primeiro'"), 1);
        // Three rows and the one saved. The second record, ID 5, was discarded by the No on
        // closing.
        QCOMPARE(test::countTesteItem(s.session), 4);
        QCOMPARE(s.detail.showRuns, 2);   // the show handler prepared the second record
    }

    void anExitCheckThatFailsStopsTheSave()
    {
        Screens s;
        MessageScript messages;
        messages.answer(MessageResult::No);
        s.detail.whenShown = [&] {
            s.detail.edtDescricao->setFocus();
            // The selection makes the keys replace the old text. Typed after it, they would give
            // ParafusoINVALIDO, which the exit check accepts.
            s.detail.edtDescricao->selectAll();
            QTest::keyClicks(s.detail.edtDescricao, "INVALIDO");
            // click() does not move the focus by itself, so it is the save that has to run the
            // edit's exit check. When that fails, the window stays open with the focus still in
            // the edit.
            s.detail.B_Grava->click();
            QVERIFY(s.detail.isVisible());
            QCOMPARE(QApplication::focusWidget(), s.detail.edtDescricao);
            // An accepted text goes in before closing, so the exit check has nothing more to
            // refuse. The No then discards it.
            s.detail.edtDescricao->selectAll();
            QTest::keyClicks(s.detail.edtDescricao, "Valido");
            s.detail.close();
        };
        s.detail.AlteraRegistro(s.MainTable);
        QCOMPARE(messages.shown().at(0).text, QStringLiteral("Descrição inválida!"));
        QCOMPARE(test::countTesteItem(s.session, "DESCRICAO = 'INVALIDO'"), 0);
    }

    void enterMovesOnInEditsButNotInMemosAndMovesTheGridColumn()
    {
        Screens s;
        MessageScript messages;
        messages.answer(MessageResult::No);
        s.detail.whenShown = [&] {
            s.detail.edtDescricao->setFocus();
            // Return must only move the focus: the text is checked as well, to show that the key
            // changed nothing in the edit.
            QTest::keyClick(s.detail.edtDescricao, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), s.detail.chkAtivo);
            QCOMPARE(s.detail.edtDescricao->text(), QStringLiteral("Parafuso"));

            s.detail.memObs->setFocus();
            QTest::keyClicks(s.detail.memObs, "a");
            QTest::keyClick(s.detail.memObs, Qt::Key_Return);
            QTest::keyClicks(s.detail.memObs, "b");
            QCOMPARE(QApplication::focusWidget(), s.detail.memObs);
            QCOMPARE(s.detail.memObs->toPlainText(), QStringLiteral("a\nb"));

            ui::DataGrid* grid = s.detail.grdHistorico;
            grid->setFocus();
            grid->setSelectedIndex(3);
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(grid->selectedIndex(), 0);   // from the fourth column back to the first
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(grid->selectedIndex(), 1);
            QCOMPARE(QApplication::focusWidget(), grid);
            // The text typed in the memo makes closing ask, and the scripted No answers it.
            s.detail.close();
        };
        s.detail.AlteraRegistro(s.MainTable);
    }

    void viewingDisablesSavingForTheCallOnly()
    {
        Screens s;
        s.detail.B_Novo->setEnabled(false);   // a state of its own, given back as it was
        // Starts as true, so the test fails if whenShown does not run. One enabled control of the
        // three is enough to fail it as well.
        bool saveEnabled = true;
        s.detail.whenShown = [&] {
            saveEnabled = s.detail.B_Grava->isEnabled() || s.detail.Grava1->isEnabled() || s.detail.Novo1->isEnabled();
            // Viewing does not put the record into edit state, so the close below has nothing to
            // ask and no answer is scripted.
            QCOMPARE(s.MainTable.state(), DatasetState::Browse);
            s.detail.close();
        };
        s.detail.ConsultaRegistro(s.MainTable);
        QVERIFY(!saveEnabled);
        // Each control gets back the state it had before the call: B_Grava and Grava1 are enabled
        // again, while B_Novo, disabled by the test, must not be switched on.
        QVERIFY(s.detail.B_Grava->isEnabled());
        QVERIFY(s.detail.Grava1->isEnabled());
        QVERIFY(!s.detail.B_Novo->isEnabled());
    }
};

KALVO_TEST_SUITE(TestDetailGrid)

} // namespace tst_detail_grid

#include "tst_detail_grid.moc"
