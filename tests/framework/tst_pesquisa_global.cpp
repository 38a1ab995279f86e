// The lookup dialogs on the embedded database, driven through their real widgets while modal.
#include "error_capture.h"
#include "data/errors.h"
#include "clause_values.h"
#include "sql_clauses.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_pesquisa_global.h"
#include "ui/error_routing.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_pesquisa_global {

using kalvo::ui::MessageScript;
namespace clauses = kalvo::framework::clauses;

namespace {

// Titled columns, as every lookup of the registry passes them. The titles are plain ASCII here:
// the embedded database's cursor reports names in upper case, which SQLite matches back to the
// column only for ASCII letters (see accentedTitles).
const QString lookupSql = QStringLiteral(
    "SELECT id_destino_abate AS \"Codigo\", descricao AS \"Descricao\", ativo FROM kalvo_pec.destino_abate "
    "WHERE id_destino_abate >= 9000");

// Puts the test rows in place before a dialog opens. Three descriptions begin with "Gado" (9001,
// 9002 and 9005), 9003 has a null description, and 9004 and 9005 are inactive. The row counts
// expected in the tests follow from this mix, so a change to a row here shifts them. Tests declare
// it ahead of their dialog, so that the dialog is destroyed while the session still exists.
struct Fixture {
    Fixture()
    {
        // Ids start at 9000 so that the lower bound in lookupSql can single these rows out of
        // whatever else the table holds.
        const QString insert = QStringLiteral("INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, descricao, "
                                              "ativo, tipo_destino) VALUES (:p1, :p2, :p3, :p4, 'D')");
        // An apostrophe followed by an accented letter, so that one word can try both quoting and
        // accent folding.
        session.exec(insert, {9001, "A1", "Gado d'água", 1});
        session.exec(insert, {9002, "A2", "Gado de corte", 1});
        // The null description separates a plain listing, which shows this row, from a search with
        // LIKE, which cannot match null.
        session.exec(insert, {9003, "A3", QVariant(), 1});
        session.exec(insert, {9004, "I1", "Exportação", 0});
        session.exec(insert, {9005, "I2", "Gado antigo", 0});
    }
    // Declared ahead of errorCapture, which is built with a reference to it; members are destroyed
    // in reverse order, so the list outlives its writer.
    QStringList errors;
    // Errors that reach a handler's guard are collected, never shown in a box.
    kalvo::test::ErrorCapture errorCapture{errors};
    // Members are built before the constructor body runs, so the inserts above already have a
    // session to work with.
    kalvo::test::EmbeddedSession session;
    MessageScript messages;
};

// Acts on the dialog once it is shown and its own start-up work has run, then closes it if the
// action did not.
void whileOpen(QDialog& dialog, std::function<void()> act)
{
    // Open blocks in its own event loop, so the action has to be queued beforehand and run from a
    // timer inside that loop. One call serves one opening: a test that opens a dialog again must
    // call whileOpen again. The action may capture the test's locals by reference, because Open
    // returns before they go out of scope.
    auto* poll = new QTimer(&dialog);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, poll, act = std::move(act)] {
        if (!dialog.isVisible())
            return;
        // Stopped before the action runs, because searchFor waits in an event loop of its own and
        // another tick there would start the action a second time. The timer is still emitting its
        // signal, hence deleteLater instead of delete.
        poll->stop();
        poll->deleteLater();
        act();
        // A search that confirms by itself has already closed the dialog. In the other cases this
        // reject lets Open return, also when a QVERIFY or QCOMPARE in the action fails, since
        // these macros return from the lambda alone and not from the test.
        if (dialog.isVisible())
            dialog.reject();
    });
    poll->start();
}

// Looks a control up by type and object name, through nested children too. A missing one aborts
// the run, so callers can use the result without a null check.
template <typename T>
T* child(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("missing control %s", name);
    return found;
}

// Types the word and presses Return as a user would. The key is delivered synchronously, so
// callers read the row count or the focus on the next line. The dialog may already be closed on
// return if it confirms single matches.
void searchFor(QDialog& dialog, const QString& word)
{
    auto* edit = child<QLineEdit>(dialog, "Word_Search");
    edit->setText(word);
    // Return reaches the search through the window's shortcuts, which only an active window has;
    // on a busy machine the window may not be active yet.
    dialog.activateWindow();
    // A timeout only warns: the checks that follow show whether the key still reached the search.
    if (!QTest::qWaitForWindowActive(&dialog)) qWarning("The lookup window did not become active");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
}

// Counts lines, not occurrences: a text found twice in one line adds one.
int linesContaining(const QStringList& sql, const QString& text)
{
    return int(std::count_if(sql.cbegin(), sql.cend(), [&](const QString& l) { return l.contains(text); }));
}

// Counts the search conditions in the statement, by how they begin: a column folded with Upper, or
// a bare quoted column. The two beginnings exclude each other, so no line counts twice. Lines
// starting with Lower( or CAST( are not counted, so this suits upper and identical modes on a text
// column.
int searchLines(const QStringList& sql)
{
    return int(std::count_if(sql.cbegin(), sql.cend(), [](const QString& l) { return l.startsWith("WHERE Upper("); }))
        + int(std::count_if(sql.cbegin(), sql.cend(), [](const QString& l) { return l.startsWith("WHERE \""); }));
}

// Turns a thrown kalvo::Error, or a type derived from it, into a value that QVERIFY can test.
// Other exceptions pass through and fail the test on their own.
bool throwsError(const std::function<void()>& work)
{
    try {
        work();
    } catch (const kalvo::Error&) {
        return true;
    }
    return false;
}

} // namespace

// Tests that act on an open dialog follow one order: Fixture, dialog, whileOpen, then Open, which
// blocks until the action or the dialog ends it. Of the three numbers given to Open, the first
// picks the returned column, counted from 1, and the third influences the operator the older
// dialog starts with.
class TestPesquisaGlobal : public QObject {
    Q_OBJECT
private slots:
    // Cancelling must win over the current row: the second row is made current first, so a dialog
    // that returned the current value regardless would give an id instead of Null.
    void cancelReturnsNullWithARowCurrent()
    {
        Fixture f;
        TF_PesquisaGlobal5 dialog;
        whileOpen(dialog, [&] {
            // All five rows are listed at the start, the inactive ones and the null description
            // included, as no search has run yet.
            QVERIFY(dialog.Query.recordCount() == 5);
            dialog.Query.moveTo(1);
            child<QToolButton>(dialog, "B_Cancela")->click();
        });
        const QVariant result = dialog.Open(lookupSql, 1, 2, 3, pgWordSearch);
        QVERIFY(result.isNull());
        // The dataset is closed by the time Open returns, though its statement text can still be
        // read, as confirmedValueOfResultField does.
        QVERIFY(!dialog.Query.isActive());
    }

    // The action clicks no button: the search leaves one row, "Gado d'água", and the dialog has to
    // close by itself with that row's id.
    void oneMatchConfirmsAtOnceAndQuotesAreWords()
    {
        Fixture f;
        TF_PesquisaGlobal5 dialog;
        whileOpen(dialog, [&] {
            // Upper-cased before comparing, because the embedded cursor may report the column
            // title in capitals.
            QCOMPARE(child<QComboBox>(dialog, "ComboBox1")->currentText().toUpper(), QStringLiteral("DESCRICAO"));
            QCOMPARE(child<QComboBox>(dialog, "ComboBox2")->currentText(), QStringLiteral("Contendo"));
            searchFor(dialog, QStringLiteral("d'á"));   // lower-case mode keeps the accent comparable
        });
        // Set before Open to show that the choice of case mode survives the dialog's start-up.
        child<QRadioButton>(dialog, "RadioMinuscula")->setChecked(true);
        QCOMPARE(dialog.Open(lookupSql, 1, 2, 3, pgWordSearch).toInt(), 9001);
    }

    void accentedTitles()
    {
        // The registry's own lookups title their columns "Código" and "Descrição".
        Fixture f;
        TF_PesquisaGlobal5 dialog;
        whileOpen(dialog, [&] { searchFor(dialog, QStringLiteral("corte")); });
        // The titles become quoted names in the search condition, so their accents have to reach
        // the statement unchanged. "corte" occurs in the description of 9002 alone, which confirms
        // at once.
        const QVariant result = dialog.Open(
            "SELECT id_destino_abate AS \"Código\", descricao AS \"Descrição\" FROM kalvo_pec.destino_abate "
            "WHERE id_destino_abate >= 9000",
            1, 2, 3, pgWordSearch);
        QCOMPARE(result.toInt(), 9002);
    }

    // Confirms from the grid, with the description as result field instead of the id.
    void confirmedValueOfResultField()
    {
        Fixture f;
        TF_PesquisaGlobal5 dialog;
        whileOpen(dialog, [&] {
            // Sorts by the first column, so that the row positions are known: in id order,
            // position 3, counted from 0, is 9004, whose description is "Exportação".
            dialog.DBGrid1TitleClick(0);
            dialog.Query.moveTo(3);
            QTest::keyClick(child<QTableView>(dialog, "DBGrid1"), Qt::Key_Return);
        });
        QCOMPARE(dialog.Open(lookupSql, 2, 2, 3, pgSingle, QStringLiteral(" Codigo ")).toString(),
                 QStringLiteral("Exportação"));
        // The start-up sort is on the text, behind the markers.
        QCOMPARE(dialog.Query.sql().mid(3).join('\n').toUpper(),
                 QStringList({clauses::whereMarker(), clauses::orderByMarker(), "ORDER BY \"CODIGO\""}).join('\n').toUpper());
    }

    // Repeated searches and sorts must replace their own section of the statement and leave the
    // other's alone. The counts trace this: "gado" finds 9001, 9002 and 9005, "GADO D" narrows it
    // to 9001 and 9002, and the sorts keep those two.
    void searchAndSortKeepOneSectionEach()
    {
        Fixture f;
        TF_PesquisaGlobal5 dialog;
        whileOpen(dialog, [&] {
            // In upper mode column and word are both folded, so "gado" finds descriptions that
            // start with a capital.
            child<QRadioButton>(dialog, "RadioMaiuscula")->setChecked(true);
            searchFor(dialog, QStringLiteral("gado"));
            QCOMPARE(dialog.Query.recordCount(), 3);
            searchFor(dialog, QStringLiteral("GADO D"));   // several rows: stays open
            QCOMPARE(dialog.Query.recordCount(), 2);
            QVERIFY(dialog.isVisible());
            QCOMPARE(searchLines(dialog.Query.sql()), 1);

            // Two titles in turn: the second sort has to take the place of the first, which the
            // check on the last line of the statement shows.
            dialog.DBGrid1TitleClick(1);
            dialog.DBGrid1TitleClick(0);
            QCOMPARE(dialog.Query.recordCount(), 2);   // the search stays
            QCOMPARE(dialog.Query.sql().last().toUpper(), QStringLiteral("ORDER BY \"CODIGO\""));

            child<QRadioButton>(dialog, "RadioIdentico")->setChecked(true);
            auto* op = child<QComboBox>(dialog, "ComboBox2");
            // findText matches the whole entry by default, so "=" does not pick ">=" or "<>".
            op->setCurrentIndex(op->findText("="));
            // The word differs from the description of 9002 in its first letter only, which is
            // enough for no match in identical mode.
            searchFor(dialog, QStringLiteral("gado de corte"));   // exact case: nothing
            QCOMPARE(dialog.Query.recordCount(), 0);
            QCOMPARE(dialog.Query.sql().last().toUpper(), QStringLiteral("ORDER BY \"CODIGO\""));
            QCOMPARE(searchLines(dialog.Query.sql()), 1);
            QCOMPARE(linesContaining(dialog.Query.sql(), clauses::whereMarker()), 1);
            // Confirming an empty list gives Null.
            child<QToolButton>(dialog, "B_OK")->click();
        });
        QVERIFY(dialog.Open(lookupSql, 1, 2, 3, pgWordSearch).isNull());
    }

    // Several matches leave the focus in the word field for a narrower search, while a search
    // without a match moves it to the grid. One match cannot be tried here, since this dialog
    // would close.
    void enterMovesToTheGridUnlessSeveralRowsWereFound()
    {
        Fixture f;
        TF_PesquisaGlobal5 dialog;
        // The focus is recorded while the dialog is open and compared afterwards, because closing
        // the window changes the focus widget.
        QWidget* afterSeveral = nullptr;
        QWidget* afterNone = nullptr;
        whileOpen(dialog, [&] {
            searchFor(dialog, QStringLiteral("gado"));
            afterSeveral = QApplication::focusWidget();
            searchFor(dialog, QStringLiteral("nada disso"));
            afterNone = QApplication::focusWidget();
        });
        dialog.Open(lookupSql, 1, 2, 3, pgWordSearch);
        QCOMPARE(afterSeveral, child<QLineEdit>(dialog, "Word_Search"));
        QCOMPARE(afterNone, child<QTableView>(dialog, "DBGrid1"));
    }

    // The same statement goes through both dialogs: one hides a first column titled rowid and
    // leaves it out of the column choice, the other treats it like an ordinary column.
    void rowIdStaysOutOfTheNewerDialogOnly()
    {
        Fixture f;
        // Without a lower bound on the id, since only the columns matter here and not the number
        // of rows.
        const QString sql = QStringLiteral("SELECT id_destino_abate AS rowid, sigla, descricao FROM kalvo_pec.destino_abate");
        TF_PesquisaGlobal5 five;
        TF_PesquisaGlobal2 two;
        QStringList fiveColumns, twoColumns;
        // Both flags start opposite to the expected value, so an action that did not run fails the
        // test.
        bool fiveHidden = false, twoHidden = true;
        auto columnsOf = [](QDialog& d) {
            QStringList items;
            auto* combo = child<QComboBox>(d, "ComboBox1");
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i).toUpper());
            return items;
        };
        whileOpen(five, [&] {
            fiveColumns = columnsOf(five);
            fiveHidden = child<QTableView>(five, "DBGrid1")->isColumnHidden(0);
        });
        five.Open(sql, 1, 2, 3, pgWordSearch);
        whileOpen(two, [&] {
            twoColumns = columnsOf(two);
            twoHidden = child<QTableView>(two, "DBGrid1")->isColumnHidden(0);
        });
        two.Open(sql, 1, 2, 3, pgWordSearch);
        QCOMPARE(fiveColumns, QStringList({"SIGLA", "DESCRICAO"}));
        QVERIFY(fiveHidden);
        QCOMPARE(twoColumns, QStringList({"ROWID", "SIGLA", "DESCRICAO"}));
        QVERIFY(!twoHidden);
    }

    // An empty word still searches: with Contendo its pattern is "%%", which matches a text of any
    // length but not null. Of the five rows listed at the start, 9003 drops out.
    void emptyWordWithContendoListsNonNull()
    {
        Fixture f;
        TF_PesquisaGlobal5 dialog;
        whileOpen(dialog, [&] {
            // The search button is disabled while the word is empty, but the Return key that
            // searchFor sends gets through all the same.
            QVERIFY(!child<QToolButton>(dialog, "B_Localiza")->isEnabled());
            searchFor(dialog, QString());
            QCOMPARE(dialog.Query.recordCount(), 4);   // the row without a description is out
        });
        dialog.Open(lookupSql, 1, 2, 3, pgWordSearch);
    }

    // The same arguments start the newer dialog with Contendo and the older one with Finalizado.
    // The older dialog moves to Contendo once the third number is 1.
    void defaultOperatorDiffersBetweenDialogs()
    {
        Fixture f;
        TF_PesquisaGlobal5 five;
        TF_PesquisaGlobal2 two;
        QString fiveOp, twoOp, twoFirst;
        whileOpen(five, [&] { fiveOp = child<QComboBox>(five, "ComboBox2")->currentText(); });
        five.Open(lookupSql, 1, 2, 3, pgWordSearch);
        whileOpen(two, [&] { twoOp = child<QComboBox>(two, "ComboBox2")->currentText(); });
        two.Open(lookupSql, 1, 2, 3, pgWordSearch);
        // The same object is opened a second time, so this also shows that the operator is chosen
        // afresh at Open and not kept from the previous use.
        whileOpen(two, [&] { twoFirst = child<QComboBox>(two, "ComboBox2")->currentText(); });
        two.Open(lookupSql, 1, 2, 1, pgWordSearch);
        QCOMPARE(fiveOp, QStringLiteral("Contendo"));
        QCOMPARE(twoOp, QStringLiteral("Finalizado"));
        QCOMPARE(twoFirst, QStringLiteral("Contendo"));
    }

    // The word that confirms at once in accentedTitles leaves this dialog open with its single
    // row, until B_OK is clicked.
    void olderDialogNeverConfirmsBySearch()
    {
        Fixture f;
        TF_PesquisaGlobal2 dialog;
        whileOpen(dialog, [&] {
            searchFor(dialog, QStringLiteral("corte"));
            QCOMPARE(dialog.Query.recordCount(), 1);
            QVERIFY(dialog.isVisible());
            child<QToolButton>(dialog, "B_OK")->click();
        });
        QCOMPARE(dialog.Open(lookupSql, 1, 2, 1, pgWordSearch).toInt(), 9002);
    }

    // The error leaves Open as an exception instead of going to a handler. Nothing is queued with
    // whileOpen, because the dialog must not appear.
    void invalidStatementFailsBeforeShowing()
    {
        Fixture f;
        TF_PesquisaGlobal5 dialog;
        const auto open = [&] { dialog.Open("SELECT * FROM tabela_inexistente", 1, 2, 3, pgWordSearch); };
        QVERIFY(throwsError(open));
        QVERIFY(!dialog.isVisible());
    }

    void predicado_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("bound");
        // Blanks around the word are trimmed and the quote is kept single: the word travels as a
        // bound value, so it needs no escaping. The percent signs belong to the value, not to the
        // SQL text.
        QTest::newRow("contendo") << "Contendo" << " a'b " << "LIKE :PESQUISA_1 " << "%a'b%";
        QTest::newRow("iniciado") << "Iniciado" << "x" << "LIKE :PESQUISA_1 " << "x%";
        QTest::newRow("finalizado") << "Finalizado" << "x" << "LIKE :PESQUISA_1 " << "%x";
        // The whole input, quotes and OR included, is bound as one value to compare with, without
        // percent signs.
        QTest::newRow("comparison") << "<>" << "1' OR '1'='1" << "<> :PESQUISA_1 " << "1' OR '1'='1";
    }
    void predicado()
    {
        QFETCH(QString, op);
        QFETCH(QString, word);
        QFETCH(QString, expected);
        QFETCH(QString, bound);
        // The prefix gives the parameter its name: the first value added becomes PESQUISA_1. A
        // fresh object for each data row keeps that number at 1.
        kalvo::framework::ClauseValues values(QStringLiteral("PESQUISA_"), {});
        QCOMPARE(TF_PesquisaGlobal5::Predicado(op, word, values), expected);
        QCOMPARE(values.params().count(), 1);
        QCOMPARE(values.params().at(0).kind(), kalvo::data::FieldKind::Text);
        QCOMPARE(values.params().at(0).value().toString(), bound);
        // The operator is written into the statement as text and cannot be bound, so one that is
        // not known has to be refused with an error.
        const auto unknown = [&] { TF_PesquisaGlobal5::Predicado(QStringLiteral("OR 1=1 --"), word, values); };
        QVERIFY(throwsError(unknown));
    }

    // The column is folded by the backend's own expression for the mode, the word by Qt, and a
    // column that is not text is read as text wherever it meets a text function or a pattern.
    void searchLineText_data()
    {
        // Backend and mode travel through the table as int and are cast back to their enums in the
        // test.
        QTest::addColumn<int>("backend");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("bound");
        using kalvo::data::Backend;
        using kalvo::framework::lookup::CaseMode;
        const int lite = int(Backend::Sqlite), pg = int(Backend::Postgres);
        // The word is " aÇ'ß " in every row of the table. Trimmed and folded to upper case it
        // becomes AÇ'SS, one letter longer, because ß has the capital form SS; Contendo then adds
        // a percent sign at both ends.
        QTest::newRow("upper text") << lite << int(CaseMode::Upper) << "Contendo" << true
                                    << "WHERE Upper(\"D\") LIKE :PESQUISA_1 " << "%AÇ'SS%";
        // A column that is not text is cast before Upper, even for a plain comparison.
        QTest::newRow("upper number") << lite << int(CaseMode::Upper) << "=" << false
                                      << "WHERE Upper(CAST(\"D\" AS VARCHAR(4000))) = :PESQUISA_1 " << "AÇ'SS";
        QTest::newRow("lower number") << lite << int(CaseMode::Lower) << "Iniciado" << false
                                      << "WHERE Lower(CAST(\"D\" AS VARCHAR(4000))) LIKE :PESQUISA_1 " << "aç'ß%";
        // Without folding, the cast depends on the operator: a pattern needs text, so the column
        // is cast, while the comparison in the next row leaves it bare and in its own type.
        QTest::newRow("identical number pattern") << lite << int(CaseMode::Identical) << "Finalizado" << false
                                                  << "WHERE CAST(\"D\" AS VARCHAR(4000)) LIKE :PESQUISA_1 " << "%aÇ'ß";
        QTest::newRow("identical number compare") << lite << int(CaseMode::Identical) << ">=" << false
                                                  << "WHERE \"D\" >= :PESQUISA_1 " << "aÇ'ß";
        // The server folds under an ICU collation, so accented letters do not depend on the
        // database's locale. The result is then compared under "C", which goes by byte values and
        // not by a language's sorting rules.
        QTest::newRow("server upper") << pg << int(CaseMode::Upper) << "Contendo" << true
                                      << "WHERE Upper(\"D\" COLLATE \"und-x-icu\") COLLATE \"C\" LIKE :PESQUISA_1 "
                                      << "%AÇ'SS%";
        QTest::newRow("server lower") << pg << int(CaseMode::Lower) << "=" << true
                                      << "WHERE Lower(\"D\" COLLATE \"und-x-icu\") COLLATE \"C\" = :PESQUISA_1 "
                                      << "aç'ß";
        // With nothing to fold, neither collation is written, even on the server.
        QTest::newRow("server identical pattern") << pg << int(CaseMode::Identical) << "Contendo" << true
                                                  << "WHERE \"D\" LIKE :PESQUISA_1 " << "%aÇ'ß%";
    }
    void searchLineText()
    {
        QFETCH(int, backend);
        QFETCH(int, mode);
        QFETCH(QString, op);
        QFETCH(bool, text);
        QFETCH(QString, expected);
        QFETCH(QString, bound);
        using namespace kalvo::framework;
        ClauseValues values(QStringLiteral("PESQUISA_"), {});
        // The blanks around the word are there to be trimmed, which holds in identical mode too:
        // the expected values have none.
        QCOMPARE(lookup::searchLine(kalvo::data::Dialect(kalvo::data::Backend(backend)), lookup::CaseMode(mode), "D", op,
                                    QStringLiteral(" aÇ'ß "), values, text),
                 expected);
        QCOMPARE(values.params().at(0).value().toString(), bound);
    }

    // One table, one answer on every backend: the upper and lower modes fold every letter of
    // Unicode (ß becomes SS), patterns tell capitals from small letters, a code typed as text
    // finds a numeric key, and SQL or a marker line in the word is only a word.
    void caseModesAnswerAlikeOnEveryBackend()
    {
        // Runs a table of searches in one opening of the dialog, with a sort after each search,
        // and compares the ids found. The rows added here have ids above 9100, so that the
        // statement's bound keeps the fixture's own rows out.
        Fixture f;
        const QString insert = QStringLiteral("INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, descricao, "
                                              "ativo, tipo_destino) VALUES (:p1, :p2, :p3, 1, 'D')");
        // Each description has a task: accents in capitals and in small letters, a ß that folds to
        // two letters, umlauts, and SQL text with a backslash before the quote.
        f.session.exec(insert, {9101, "C1", "AÇÃO SOCIAL"});
        f.session.exec(insert, {9102, "C2", "ação direta"});
        f.session.exec(insert, {9103, "C3", "Rua da Straße"});
        f.session.exec(insert, {9104, "C4", "ÖLMÜHLE"});
        f.session.exec(insert, {9105, "C5", "Gado \\' OR 1=1 --"});
        const QString sql = QStringLiteral("SELECT id_destino_abate AS \"Codigo\", descricao AS \"Descricao\" "
                                           "FROM kalvo_pec.destino_abate WHERE id_destino_abate > 9100");
        enum Mode { Upper, Lower, Identical };
        struct Case {
            Mode mode;
            const char* column;
            const char* op;
            QString word;
            QStringList ids;
        };
        // Ids are listed in ascending order, as the sort delivers them. In upper mode "ação"
        // becomes "%AÇÃO%" and finds 9101 and 9102, while identical mode tells the two apart.
        // "910" finds all five because the numeric key is read as text. In the last patterns a
        // backslash escapes the next character: one before the quote stands for the quote alone,
        // two stand for a real backslash and the quote, and both end the text of 9105.
        const QList<Case> cases{
            {Upper, "Descricao", "Contendo", QStringLiteral("ação"), {"9101", "9102"}},
            {Lower, "Descricao", "Iniciado", QStringLiteral("AÇÃO"), {"9101", "9102"}},
            {Identical, "Descricao", "Contendo", QStringLiteral("AÇÃO"), {"9101"}},
            {Identical, "Descricao", "Contendo", QStringLiteral("ação"), {"9102"}},
            {Identical, "Descricao", "Contendo", QStringLiteral("açÃo"), {}},
            {Upper, "Descricao", "Finalizado", QStringLiteral("strasse"), {"9103"}},
            {Upper, "Descricao", "=", QStringLiteral("rua da straße"), {"9103"}},
            {Identical, "Descricao", "Contendo", QStringLiteral("STRASSE"), {}},
            {Lower, "Descricao", "=", QStringLiteral("ölmühle"), {"9104"}},
            {Upper, "Descricao", "<", QStringLiteral("B"), {"9101", "9102"}},
            {Identical, "Codigo", "=", QStringLiteral("9102"), {"9102"}},
            {Upper, "Codigo", "Iniciado", QStringLiteral("910"), {"9101", "9102", "9103", "9104", "9105"}},
            {Identical, "Descricao", "=", QStringLiteral("\\' OR 1=1 --"), {}},
            {Identical, "Descricao", "Finalizado", QStringLiteral("\\' OR 1=1 --"), {"9105"}},
            {Identical, "Descricao", "Finalizado", QStringLiteral("\\\\' OR 1=1 --"), {"9105"}},
            {Identical, "Descricao", "=", clauses::whereMarker(), {}},
            {Identical, "Descricao", "=", clauses::orderByMarker(), {}},
        };
        // With this setting off, the server reads a backslash in an ordinary string literal as an
        // escape. A word written into the statement would change its meaning, while a bound one is
        // unaffected.
        if (kalvo::test::onPostgres())
            f.session.exec(QStringLiteral("SET standard_conforming_strings = off"));
        // The older dialog, because several cases find one row and the newer one would close there
        // and end the loop.
        TF_PesquisaGlobal2 dialog;
        // Mismatches are gathered and checked after closing, so that one wrong case does not hide
        // the rest.
        QStringList wrong;
        whileOpen(dialog, [&] {
            auto* column = child<QComboBox>(dialog, "ComboBox1");
            auto* op = child<QComboBox>(dialog, "ComboBox2");
            for (const Case& c : cases) {
                QRadioButton* radio = c.mode == Upper ? child<QRadioButton>(dialog, "RadioMaiuscula")
                    : c.mode == Lower                 ? child<QRadioButton>(dialog, "RadioMinuscula")
                                                      : child<QRadioButton>(dialog, "RadioIdentico");
                radio->setChecked(true);
                // MatchFixedString ignores case, which is needed where the cursor reports the
                // titles in capitals. The operators in the next line are matched exactly.
                column->setCurrentIndex(column->findText(QLatin1String(c.column), Qt::MatchFixedString));
                op->setCurrentIndex(op->findText(QLatin1String(c.op)));
                searchFor(dialog, c.word);
                dialog.DBGrid1TitleClick(0);   // a sort after the search keeps it
                QStringList ids;
                // The title click sorted by id, so the list can be compared in order. The same
                // title is clicked once per case, and the ids are expected in ascending order each
                // time.
                for (dialog.Query.first(); !dialog.Query.eof(); dialog.Query.next())
                    ids << dialog.Query.field(0).asString();
                // The words go in through one call of arg with several arguments, so a percent
                // sign inside a word is not taken for a place marker.
                if (ids != c.ids)
                    wrong << QStringLiteral("%1 %2 \"%3\": %4, expected %5")
                                 .arg(int(c.mode))
                                 .arg(QLatin1String(c.op), c.word, ids.join(u','), c.ids.join(u','));
                // Two of the words are marker lines themselves. Written into the statement, the
                // WHERE marker would be counted twice here; bound as a value it stays out of the
                // text.
                if (linesContaining(dialog.Query.sql(), clauses::whereMarker()) != 1
                    || !dialog.Query.sql().last().startsWith(QLatin1String("ORDER BY")))
                    wrong << QStringLiteral("sections after \"%1\": %2").arg(c.word, dialog.Query.sql().join(u'|'));
            }
        });
        dialog.Open(sql, 1, 2, 1, pgWordSearch);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        // An error caught by a handler could otherwise pass for an empty result, which several
        // cases expect.
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(QLatin1Char('\n'))));
    }

    // Checks the pattern rules in identical mode by row count, on the fixture's own rows.
    void identicalPatternsKeepTheCase()
    {
        Fixture f;
        struct Case {
            const char* op;
            QString word;
            int rows;
        };
        // Only percent and underscore are wildcards. "_ado" matches "Gado" in three rows, while
        // "Ga*" and "[G]ado" are taken literally and find nothing. "e%o" fits "Gado de corte"
        // alone: the other descriptions have no small e.
        const QList<Case> cases{
            {"Contendo", QStringLiteral("gado"), 0},       {"Contendo", QStringLiteral("Gado"), 3},
            {"Iniciado", QStringLiteral("Gado d"), 2},     {"Finalizado", QStringLiteral("CORTE"), 0},
            {"Finalizado", QStringLiteral("corte"), 1},    {"Contendo", QStringLiteral("d'á"), 1},
            {"Iniciado", QStringLiteral("Ga*"), 0},        {"Iniciado", QStringLiteral("[G]ado"), 0},
            {"Iniciado", QStringLiteral("_ado"), 3},       {"Contendo", QStringLiteral("e%o"), 1},
        };
        TF_PesquisaGlobal2 dialog;
        QStringList wrong;
        whileOpen(dialog, [&] {
            child<QRadioButton>(dialog, "RadioIdentico")->setChecked(true);
            auto* op = child<QComboBox>(dialog, "ComboBox2");
            for (const Case& c : cases) {
                op->setCurrentIndex(op->findText(QLatin1String(c.op)));
                searchFor(dialog, c.word);
                if (dialog.Query.recordCount() != c.rows)
                    wrong << QStringLiteral("%1 \"%2\": %3 rows, expected %4")
                                 .arg(QLatin1String(c.op), c.word)
                                 .arg(dialog.Query.recordCount())
                                 .arg(c.rows);
            }
        });
        dialog.Open(lookupSql, 1, 2, 1, pgWordSearch);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(f.errors.isEmpty());
    }

    // Adds one description longer than the rest and checks that its column fits the text and that
    // the visible columns together fill the grid.
    void columnsFitTheirTextsAndFillTheGrid()
    {
        Fixture f;
        const QString longText = QStringLiteral("Gado de corte para exportação em pé, Arábia Saudita");
        f.session.exec(QStringLiteral("INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, descricao, ativo, "
                                      "tipo_destino) VALUES (9006, 'L1', :p1, 1, 'D')"),
                       {longText});
        TF_PesquisaGlobal5 dialog;
        // The dataset is a named child of the dialog, so it can be found by object name like a
        // control.
        QCOMPARE(dialog.findChild<kalvo::data::SqlDataset*>(QStringLiteral("Query")), &dialog.Query);
        int descriptionWidth = 0, needed = 0, columnsWidth = 0, viewportWidth = 0;
        whileOpen(dialog, [&] {
            auto* grid = child<QTableView>(dialog, "DBGrid1");
            child<QRadioButton>(dialog, "RadioMaiuscula")->setChecked(true);
            // The new row raises the matches for "gado" to four, so the dialog stays open to be
            // measured.
            searchFor(dialog, QStringLiteral("gado"));   // a reopen sizes the columns again
            descriptionWidth = grid->columnWidth(1);
            needed = grid->fontMetrics().horizontalAdvance(longText);
            // Hidden columns count as zero, since the sum has to equal the visible width of the
            // viewport.
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                columnsWidth += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
            viewportWidth = grid->viewport()->width();
        });
        dialog.Open(lookupSql, 1, 2, 3, pgWordSearch);
        // Strictly greater: the measured advance covers the bare text, and a cell needs some
        // margin around it.
        QVERIFY2(descriptionWidth > needed, qPrintable(QStringLiteral("%1 <= %2").arg(descriptionWidth).arg(needed)));
        QCOMPARE(columnsWidth, viewportWidth);   // short texts: the last column takes the rest
    }

    // More than three entries in the search list, counting "SEL" but not the active flag, fit the
    // columns to their contents; fewer share the width.
    void reportWidthRuleCountsTheSelectionColumn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<int>("mode");
        const QString from = QStringLiteral(" FROM kalvo_pec.destino_abate WHERE id_destino_abate >= 9000");
        // SEL, id, sigla and descricao make four, which is over the limit; ativo is not counted.
        // The next row has three with SEL and so stretches.
        QTest::newRow("sel and three") << "SELECT 0 AS SEL, id_destino_abate, sigla, descricao, ativo" + from << true
                                       << int(QHeaderView::ResizeToContents);
        QTest::newRow("sel and two") << "SELECT 0 AS SEL, sigla, descricao, ativo" + from << true
                                     << int(QHeaderView::Stretch);
        QTest::newRow("four without sel") << "SELECT id_destino_abate, sigla, descricao, prioridade" + from << false
                                          << int(QHeaderView::ResizeToContents);
        // Four entries in the select list, but three without the active flag, hence shared width.
        QTest::newRow("three and active") << "SELECT id_destino_abate, sigla, descricao, ativo" + from << false
                                          << int(QHeaderView::Stretch);
    }
    void reportWidthRuleCountsTheSelectionColumn()
    {
        QFETCH(QString, sql);
        QFETCH(bool, multi);
        QFETCH(int, mode);
        Fixture f;
        TF_PesquisaGlobal5Report dialog;
        // The report dialog takes its statement and options from this structure, which has to be
        // filled before each Open.
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multi;
        int seen = -1;
        whileOpen(dialog, [&] {
            // Section 1 is an ordinary data column in all four statements, with or without SEL in
            // front, so its resize mode tells which rule was applied.
            seen = int(child<QTableView>(dialog, "cxGrid1DBTableView1")->horizontalHeader()->sectionResizeMode(1));
        });
        dialog.Open();
        QCOMPARE(seen, mode);
    }

    // Follows the two boxes through their combinations. It starts with active rows alone, 9001 and
    // 9002; adding the inactive ones brings 9004 and 9005; clearing the first box leaves those
    // two. 9003 is missing throughout because its description is null.
    void reportActiveBoxes()
    {
        Fixture f;
        TF_PesquisaGlobal5Report dialog;
        // The start value of -1 is no possible count, so if a check in the action fails and ends
        // it early, the comparisons after Open fail too.
        int onlyActive = -1, both = -1, onlyInactive = -1;
        whileOpen(dialog, [&] {
            auto* ativos = child<QCheckBox>(dialog, "chkAtivos");
            auto* inativos = child<QCheckBox>(dialog, "chkInativos");
            onlyActive = dialog.Query.recordCount();
            // click acts as a user's click and the list is queried again before it returns, so the
            // count can be read straight away.
            inativos->click();
            both = dialog.Query.recordCount();
            // Inactive rows are drawn in red while the active filter is in use.
            auto* grid = child<QTableView>(dialog, "cxGrid1DBTableView1");
            for (int row = 0; row < both; ++row) {
                // The colour comes from the model and the flag from the dataset's current row, so
                // the dataset has to move along with the loop.
                dialog.Query.moveTo(row);
                const bool active = dialog.Query.fieldByName("ATIVO").asString() == "1";
                QCOMPARE(grid->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>(),
                         QColor(active ? Qt::black : Qt::red));
            }
            ativos->click();
            onlyInactive = dialog.Query.recordCount();
            inativos->click();   // neither: refused
            // Exactly one message in total, so the two earlier clicks raised none.
            QCOMPARE(f.messages.shown().size(), 1);
            QCOMPARE(f.messages.shown().first().style, MessageScript::Style::Information);
            QCOMPARE(f.messages.shown().first().text, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        });
        dialog.parametrosPesquisa.Sql = lookupSql;
        // Closing without a choice gives an empty optional, the report dialog's counterpart to
        // Null.
        QVERIFY(!dialog.Open().has_value());
        // The first search runs with the empty word: rows without a description stay out.
        QCOMPARE(onlyActive, 2);
        QCOMPARE(both, 4);
        QCOMPARE(onlyInactive, 2);
        QCOMPARE(dialog.parametrosPesquisa.Sql, QString());   // one-shot parameters
    }

    // One row at the first search confirms without any click.
    void reportSingleRowConfirmsAtFirstSearch()
    {
        Fixture f;
        TF_PesquisaGlobal5Report dialog;
        // 9004 is inactive, but without an ativo column in the statement there is no flag to
        // filter on, and the row is found.
        dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT 0 AS sel, id_destino_abate, sigla FROM kalvo_pec.destino_abate "
                                                       "WHERE id_destino_abate = 9004");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        QTimer::singleShot(2000, &dialog, &QDialog::reject);   // a safety net only
        const auto result = dialog.Open();
        QVERIFY(result.has_value());
        // The whole row comes back with sel still "0": this path does not need the row to be
        // marked.
        QCOMPARE(*result, QStringList({"0", "9004", "I1"}));
    }

    // Marks rows with both buttons and by hand, then confirms. Marking all and inverting leaves
    // none marked, so the result can hold only the two rows marked afterwards; A2 in it would mean
    // that the inversion had not cleared the marks.
    void reportMarksRows()
    {
        Fixture f;
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT 0 AS sel, id_destino_abate, sigla, ativo "
                                                       "FROM kalvo_pec.destino_abate WHERE id_destino_abate >= 9000");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        // The field is counted from 0 with sel in front: sel is 0, the id 1 and sigla 2.
        dialog.parametrosPesquisa.ResultField = 2;
        whileOpen(dialog, [&] {
            QCOMPARE(dialog.Query.recordCount(), 3);   // active ones
            dialog.Query.moveTo(1);
            dialog.b_SelecionarTodosClick();
            // Marking all rows must leave the current row where it was.
            QCOMPARE(dialog.Query.currentRow(), 1);
            dialog.b_InverterSelecaoClick();
            dialog.Query.moveTo(0);
            dialog.Query.edit();
            // A mark is the text "1" in SEL, written in an edit and post pair for the row it
            // belongs to.
            dialog.Query.fieldByName("SEL").setAsString("1");
            dialog.Query.post();
            dialog.Query.moveTo(2);
            dialog.Query.edit();
            dialog.Query.fieldByName("SEL").setAsString("1");
            dialog.Query.post();
            child<QToolButton>(dialog, "B_OK")->click();
        });
        const auto result = dialog.Open();
        QVERIFY(result.has_value());
        QCOMPARE(*result, QStringList({"A1", "A3"}));
        // Posting marks must not leave a transaction open on the session's connection.
        QVERIFY(!f.session.connection().inTransaction());
    }

    // A double click on a row that is not yet marked has to mark it and confirm in one step.
    void reportDoubleClickMarksAndConfirms()
    {
        Fixture f;
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT 0 AS sel, sigla, id_destino_abate, ativo "
                                                       "FROM kalvo_pec.destino_abate WHERE id_destino_abate >= 9000");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        whileOpen(dialog, [&] {
            auto* grid = child<QTableView>(dialog, "cxGrid1DBTableView1");
            // The cell's rectangle is known only once the grid is laid out, hence inside the
            // action. Row 1, column 1 is the sigla of the second row, with sel in column 0.
            const QRect cell = grid->visualRect(grid->model()->index(1, 1));
            // Sent to the viewport, which is the widget that receives the mouse in an item view,
            // in the same coordinates as visualRect.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
        const auto result = dialog.Open();
        // Checked first, so that a failure in a handler is shown with its own message and not just
        // as a missing result.
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(" | ")));
        QVERIFY(result.has_value());
        // With ResultField left as it was, a marked row gives the single value behind sel, unlike
        // the first-search confirmation, which gives the whole row.
        QCOMPARE(*result, QStringList{"A2"});
    }

    // The statement that makes TF_PesquisaGlobal5 throw is reported here through the error
    // handling, and Open returns an empty optional. The parameters are reset on this path too, so
    // a failed call does not pass its options on to the next one.
    void reportFailureIsReportedNotThrown()
    {
        Fixture f;
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT * FROM tabela_inexistente");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        QVERIFY(!dialog.Open().has_value());
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(!dialog.parametrosPesquisa.utilizaMultiplasSelecao);
    }
};

KALVO_TEST_SUITE(TestPesquisaGlobal)

} // namespace tst_pesquisa_global

#include "tst_pesquisa_global.moc"
