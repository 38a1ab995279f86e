// The stored services as SQL functions of the embedded database, called with real statements.
#include "db_test_support.h"
#include "db/embedded_database_p.h"
#include "suite_main.h"

#include <QDateTime>
#include <QSet>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_sqlite_services {

using namespace kalvo::db;
using namespace kalvo::db::test;

// Nearly all slots work on a TempDatabase of their own, so the order in which they run does not
// matter. Its first argument decides whether demo data is loaded, the second is the login and the
// third the role password. Qt calls a slot once for each row that the slot of the same name ending
// in _data has added.
class TestSqliteServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void companyIsPerConnection();
    void databaseUserAndNls();
    void permissions_data();
    void permissions();
    void hoursText_data();
    void hoursText();
    void hoursTextRejectsText();
    void errorMessageOfRealFailures_data();
    void errorMessageOfRealFailures();
    void errorMessageNull();
    void accountingPostingAndInconsistencies();
    void inconsistenciesOfAllCompaniesWithoutCurrentCompany();
    void sequencesStartAboveDemoData_data();
    void sequencesStartAboveDemoData();
    void sequenceNamesIgnoreCaseButNotBlanks();
    void sequenceSurvivesRollback();
    void sequenceNeverRepeatsAcrossConnections();
    void sequencesContinueAfterReopen();
    void servicesRequireSqlite();
    void roleEnabling_data();
    void roleEnabling();
    void roleIsEnabledOnlyFromTopLevelSql();
    void passwordHash_data();
    void passwordHash();
};

namespace {
// Shaped like an installation's role password; made up for these tests.
const QString kPassword = QStringLiteral("TEQKL1X7B1P2T0T1Q4H4A0Q8O9U3R");
} // namespace

// The company is state of the connection and not of the database: a second connection starts
// without one, and setting it there leaves the first unchanged.
void TestSqliteServices::companyIsPerConnection()
{
    TempDatabase t;
    QVERIFY(scalar(t.main, "SELECT pkg_kalvo_get_empresa()").isNull());
    // Bound as a double on purpose, for the check of the stored type below.
    QCOMPARE(scalar(t.main, "SELECT pkg_kalvo_set_empresa(?)", {2.0}).toInt(), 2);
    QCOMPARE(scalar(t.main, "SELECT pkg_kalvo_get_empresa()").toInt(), 2);
    // The screens read the company as an integer: a value set as 2.0 must not come back as 2.0.
    QCOMPARE(scalar(t.main, "SELECT typeof(pkg_kalvo_get_empresa())").toString(), QStringLiteral("integer"));

    QSqlDatabase other = t.open();
    QVERIFY(scalar(other, "SELECT pkg_kalvo_get_empresa()").isNull());
    scalar(other, "SELECT pkg_kalvo_set_empresa(1)");
    // The other connection has just chosen company 1; this one must still answer 2.
    QCOMPARE(scalar(t.main, "SELECT pkg_kalvo_get_empresa()").toInt(), 2);

    // Setting NULL clears the company again, so the connection is back in the state it had when it
    // was opened. A text that is no number is refused instead.
    scalar(t.main, "SELECT pkg_kalvo_set_empresa(NULL)");
    QVERIFY(scalar(t.main, "SELECT pkg_kalvo_get_empresa()").isNull());
    QVERIFY(failure(t.main, "SELECT pkg_kalvo_set_empresa('matriz')").contains("inválido"));
}

void TestSqliteServices::databaseUserAndNls()
{
    // The login is given in lower case and must be reported in capitals. A connection opened
    // without a login name, as in the last check, reports KALVO.
    TempDatabase t(false, QStringLiteral("ana.pereira"));
    QCOMPARE(scalar(t.main, "SELECT kalvo_db_user()").toString(), QStringLiteral("ANA.PEREIRA"));
    QCOMPARE(scalar(t.main, "SELECT set_nls_parameters()").toInt(), 0);
    QCOMPARE(scalar(t.open(QString()), "SELECT kalvo_db_user()").toString(), QStringLiteral("KALVO"));
}

// The functions answer whether something is forbidden: 1 denies and 0 allows. NULL is kept apart
// from 0 here, as it stands for a missing entry or a missing row.
void TestSqliteServices::permissions_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QVariantList>("expected"); // insert, update, delete; invalid = NULL

    QTest::newRow("unrestricted") << "KALVO" << QVariantList{0, 0, 0};
    QTest::newRow("read-only user") << "CONSULTA" << QVariantList{1, 1, 1};
    // Finds the same entry although the login is typed in small letters; this one denies deleting
    // only.
    QTest::newRow("lower-case login") << "operador" << QVariantList{0, 0, 1};
    QTest::newRow("row with nulls") << "FATURAMENTO" << QVariantList{QVariant(), 1, QVariant()};
    QTest::newRow("no row at all") << "VISITANTE" << QVariantList{QVariant(), QVariant(), QVariant()};
}

// Needs the demo data, where the permission rows come from. The three answers are first compared
// as they are and then once through COALESCE, the way the callers read them.
void TestSqliteServices::permissions()
{
    QFETCH(QString, user);
    QFETCH(QVariantList, expected);
    TempDatabase t(true, user);
    QSqlQuery query(t.main);
    QVERIFY(query.exec("SELECT pkg_kalvo_get_no_insert(), pkg_kalvo_get_no_update(), pkg_kalvo_get_no_delete()"));
    QVERIFY(query.next());
    for (int i = 0; i < 3; ++i) {
        // toInt() turns NULL into 0, which would make a missing entry look like an explicit
        // permission. Nullness is therefore compared before the value.
        QCOMPARE(query.value(i).isNull(), expected[i].isNull());
        if (!expected[i].isNull())
            QCOMPARE(query.value(i).toInt(), expected[i].toInt());
    }
    // The list form reads them through NVL/COALESCE: a missing row means allowed.
    QCOMPARE(scalar(t.main, "SELECT COALESCE(pkg_kalvo_get_no_insert(), 0)").toInt(),
             expected[0].isNull() ? 0 : expected[0].toInt());
}

// The input is a number of days, turned into minutes by multiplying with 1440 and rounded to the
// nearest one. So 0.0104166667 gives 15.00000005 minutes and becomes 00:15.
void TestSqliteServices::hoursText_data()
{
    QTest::addColumn<QVariant>("days");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("half a day") << QVariant(0.5) << QVariant("12:00");
    QTest::newRow("more than a day") << QVariant(1.25) << QVariant("30:00");
    QTest::newRow("a quarter hour") << QVariant(0.0104166667) << QVariant("00:15");
    QTest::newRow("zero") << QVariant(0) << QVariant("00:00");
    // 0.00068 × 1440 is 0.979 minutes. Cutting off the fraction would give 00:00.
    QTest::newRow("just under a minute rounds up") << QVariant(0.00068) << QVariant("00:01");
    QTest::newRow("29.6 minutes rounds to 30") << QVariant(29.6 / 1440.0) << QVariant("00:30");
    // 5 × 24 hours: the hours run on past a day and take a third digit when they need it.
    QTest::newRow("hundreds of hours") << QVariant(5.0) << QVariant("120:00");
    QTest::newRow("negative") << QVariant(-0.5) << QVariant("-12:00");
    // -0.0001 × 1440 is -0.144 minutes, which rounds to zero. The sign has to follow the rounded
    // value, or the text would read -00:00.
    QTest::newRow("tiny negative rounds to zero, unsigned") << QVariant(-0.0001) << QVariant("00:00");
    QTest::newRow("number as text") << QVariant("0.25") << QVariant("06:00");
    QTest::newRow("null") << QVariant() << QVariant();
    QTest::newRow("empty text is null") << QVariant("") << QVariant();
}

void TestSqliteServices::hoursText()
{
    QFETCH(QVariant, days);
    QFETCH(QVariant, expected);
    // The conversion reads no table, so the demo data is left out.
    TempDatabase t(false);
    const QVariant text = scalar(t.main, "SELECT converte_numero_em_horas(?)", {days});
    // Checked on its own because toString() makes an empty text of NULL and would hide the
    // difference.
    QCOMPARE(text.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(text.toString(), expected.toString());
}

// A text that is no number must raise an error naming the function instead of counting as zero.
// The second check has 0.0208333333 × 1440 = 29.99999995 minutes, which must come out as 00:30 and
// not 00:29.
void TestSqliteServices::hoursTextRejectsText()
{
    TempDatabase t(false);
    QVERIFY(failure(t.main, "SELECT converte_numero_em_horas('doze')").contains("converte_numero_em_horas"));
    // The list query's form, over a real column.
    QCOMPARE(scalar(t.main, "SELECT substr(converte_numero_em_horas(0.0208333333), 1, 10)").toString(),
             QStringLiteral("00:30"));
}

// Each row is a statement that really fails, with the words the user's message must contain. The
// names are expected in capitals although the statements write them in small letters.
void TestSqliteServices::errorMessageOfRealFailures_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("mustMention");

    // Id 1 is already taken in the demo data, so the key is what this statement violates.
    QTest::newRow("duplicate key")
        << "INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, tipo_destino, ativo) VALUES (1, 'X', 'D', 1)"
        << QStringList{"Registro duplicado", "ID_DESTINO_ABATE", "DESTINO_ABATE"};
    // Uses an id other than the taken one and leaves out only the required value, so that the
    // missing value is the reason for the failure.
    QTest::newRow("required column")
        << "INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, tipo_destino, ativo) VALUES (900, 'X', NULL, 1)"
        << QStringList{"TIPO_DESTINO", "obrigatório"};
    QTest::newRow("check")
        << "UPDATE kalvo_pec.destino_abate SET tipo_destino = 'X' WHERE id_destino_abate = 1"
        << QStringList{"CK_DESTINO_ABATE_TIPO"};
    QTest::newRow("missing table") << "SELECT * FROM kalvo_pec.destino_abatex"
                                   << QStringList{"KALVO_PEC.DESTINO_ABATEX", "não existe"};
    // Here the error is raised by the nextval function itself, not by SQLite's own parser or
    // constraints, and has to be translated just the same.
    QTest::newRow("missing sequence") << "SELECT nextval('kalvo_pec.sq_nao_existe')"
                                      << QStringList{"sequência", "KALVO_PEC.SQ_NAO_EXISTE"};
}

// Takes the error from a live failure rather than from a written sample, so a change in the
// wording of SQLite or of Qt's driver would show up here.
void TestSqliteServices::errorMessageOfRealFailures()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, mustMention);
    TempDatabase t;
    QSqlQuery failing(t.main);
    QVERIFY(!failing.exec(statement));
    // What the error window passes: the whole text of the error, driver part included.
    const QString translated = scalar(t.main, "SELECT pkg_erro_mensagem_erro(?)", {failing.lastError().text()}).toString();
    for (const QString& word : mustMention)
        QVERIFY2(translated.contains(word), qPrintable(translated));
    // Qt puts the driver's own sentence next to the database's text; the user must not see that
    // part.
    QVERIFY(!translated.contains("Unable to"));
}

// NULL stays NULL, and a text that matches no known error is passed through with the blanks around
// it removed.
void TestSqliteServices::errorMessageNull()
{
    TempDatabase t(false);
    QVERIFY(scalar(t.main, "SELECT pkg_erro_mensagem_erro(NULL)").isNull());
    QCOMPARE(scalar(t.main, "SELECT pkg_erro_mensagem_erro('  falha qualquer  ')").toString(), QStringLiteral("falha qualquer"));
}

// Follows a company through the whole cycle: the posting is refused, the pending inconsistencies
// are copied to the report table, they are marked as processed, the report table is emptied, and
// the same posting is accepted.
void TestSqliteServices::accountingPostingAndInconsistencies()
{
    TempDatabase t;
    // The company is bound separately, so the same statement serves companies 1 and 2. The id
    // comes from the sequence, so repeated attempts do not collide on the key.
    const QString post = "INSERT INTO kalvo_fis.lancamento_contabil (id_lancamento, codigo_empresa, data, valor) "
                         "VALUES (nextval('kalvo_fis.sq_lancamento_contabil'), ?, '2024-04-05 00:00:00', 10)";
    // Company 1 has four inconsistencies nobody has seen: the posting is refused.
    QVERIFY(failure(t.main, post, {1}).contains("CTB_ONLINE"));
    // The refusal must leave nothing behind, not even a row that a later commit could bring in.
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_fis.lancamento_contabil").toInt(), 0);

    // Limits both services to company 1. Without a current company they would take the entries of
    // all companies, as the next test shows.
    scalar(t.main, "SELECT pkg_kalvo_set_empresa(1)");
    QCOMPARE(scalar(t.main, "SELECT pkg_inconsistencia_contabil_grava_inconsistencia()").toInt(), 4);
    // A second call replaces rather than duplicates.
    QCOMPARE(scalar(t.main, "SELECT pkg_inconsistencia_contabil_grava_inconsistencia()").toInt(), 4);
    // Two calls copied four entries each; four rows and not eight prove that the second call
    // replaced the first one's copy.
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_fis.inconsistencia_contabilizacao").toInt(), 4);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_fis.inconsistencia_contabilizacao WHERE codigo_empresa <> 1").toInt(), 0);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_fis.inconsistencia_contabilizacao WHERE descricao_erro IS NULL").toInt(), 0);

    // What the error handling does once the report was shown.
    QCOMPARE(scalar(t.main, "SELECT pkg_inconsistencia_contabil_zera_inconsistencia()").toInt(), 4);
    // Emptying the report table is separate from marking the entries: the posting below depends on
    // the marks, not on this table.
    QVERIFY(run(t.main, "DELETE FROM kalvo_fis.inconsistencia_contabilizacao"));

    QVERIFY(run(t.main, post, {1}));
    // Company 2's inconsistency was out of scope and still blocks its postings.
    QVERIFY(failure(t.main, post, {2}).contains("CTB_ONLINE"));
}

// With no company set the services take everything pending: the four entries of company 1 and the
// one of company 2.
void TestSqliteServices::inconsistenciesOfAllCompaniesWithoutCurrentCompany()
{
    TempDatabase t;
    QCOMPARE(scalar(t.main, "SELECT pkg_inconsistencia_contabil_grava_inconsistencia()").toInt(), 5);
    // Inside the caller's transaction the copy rolls back with it.
    QVERIFY(t.main.transaction());
    // Returns 5 as well, so the entries really were marked inside the transaction before the
    // rollback undid it.
    QCOMPARE(scalar(t.main, "SELECT pkg_inconsistencia_contabil_zera_inconsistencia()").toInt(), 5);
    QVERIFY(t.main.rollback());
    // All five are pending again. A service that committed by itself would leave 0 here, and
    // postings would pass although nobody had seen the report.
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_fis.inconsistencia_contabil_pendente WHERE processado = 0").toInt(), 5);
}

// Pairs each sequence with the table and key column it supplies, so that the test can compare the
// first number with the ids in use.
void TestSqliteServices::sequencesStartAboveDemoData_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");

    QTest::newRow("destinations") << "kalvo_pec.sq_destino_abate" << "kalvo_pec.destino_abate" << "id_destino_abate";
    QTest::newRow("permitted origins") << "kalvo_pec.sq_destino_abate_procedencia" << "kalvo_pec.destino_abate_procedencia"
                                       << "id_destino_abate_procedencia";
    QTest::newRow("abbreviations") << "kalvo_pec.sq_sigla_ident_rastreabilidade" << "kalvo_pec.sigla_ident_rastreabilidade"
                                   << "id_sigla_ident_rastreabilidade";
    QTest::newRow("countries") << "kalvo_pec.sq_destino_abate_pais" << "kalvo_pec.destino_abate_pais" << "id_destino_abate_pais";
    QTest::newRow("chile classification") << "kalvo_pec.sq_destino_abate_class_carcaca"
                                          << "kalvo_pec.destino_abate_class_carcaca" << "id_destino_abate_class_carcaca";
}

// Checks both starting points: one above the highest id when demo data is loaded, and 1 in a
// database without it.
void TestSqliteServices::sequencesStartAboveDemoData()
{
    QFETCH(QString, sequence);
    QFETCH(QString, table);
    QFETCH(QString, column);
    TempDatabase t;
    // Table and column names cannot be bound as values, so they are put into the text; they come
    // from the rows above only.
    const qint64 highest = scalar(t.main, QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table)).toLongLong();
    // MAX over an empty table is NULL and reads as 0 here. The next check would then expect 1 and
    // pass without having tested anything.
    QVERIFY(highest > 0);
    QCOMPARE(scalar(t.main, "SELECT nextval(?)", {sequence}).toLongLong(), highest + 1);

    TempDatabase empty(false);
    QCOMPARE(scalar(empty.main, "SELECT nextval(?)", {sequence}).toLongLong(), 1);
}

// The numbers are counted through the whole test: 1 and 2 show that both spellings reach the same
// sequence, and the closing 3 shows that the failed calls in between used up no number.
void TestSqliteServices::sequenceNamesIgnoreCaseButNotBlanks()
{
    TempDatabase t(false);
    QCOMPARE(scalar(t.main, "SELECT nextval('KALVO_PEC.SQ_DESTINO_ABATE')").toLongLong(), 1);
    QCOMPARE(scalar(t.main, "SELECT nextval('kalvo_pec.sq_destino_abate')").toLongLong(), 2);
    // Trimming is the caller's business; the service takes the name exactly as given.
    QCOMPARE(failure(t.main, "SELECT nextval(' kalvo_pec.sq_destino_abate')"),
             QStringLiteral("sequence  kalvo_pec.sq_destino_abate does not exist"));
    QCOMPARE(failure(t.main, "SELECT nextval('kalvo_pec.sq_nada')"), QStringLiteral("sequence kalvo_pec.sq_nada does not exist"));
    QVERIFY(!failure(t.main, "SELECT nextval(NULL)").isEmpty());
    QCOMPARE(scalar(t.main, "SELECT nextval('kalvo_pec.sq_destino_abate')").toLongLong(), 3);
}

// A number belongs to whoever took it, even when the transaction around it is undone. If the first
// is 1, its row disappears with the rollback, and the next call still gives 2.
void TestSqliteServices::sequenceSurvivesRollback()
{
    TempDatabase t(false);
    QVERIFY(t.main.transaction());
    const qint64 first = scalar(t.main, "SELECT nextval('kalvo_pec.sq_destino_abate')").toLongLong();
    // The number is put to use inside the transaction, so the rollback removes a real row that
    // carried it.
    QVERIFY(run(t.main, "INSERT INTO kalvo_pec.destino_abate (id_destino_abate, tipo_destino, ativo) VALUES (?, 'D', 1)", {first}));
    QVERIFY(t.main.rollback());
    const qint64 second = scalar(t.main, "SELECT nextval('kalvo_pec.sq_destino_abate')").toLongLong();
    QCOMPARE(second, first + 1);
}

// The two connections take turns on one sequence while one of them keeps a transaction open. A
// number that returned to either of them would already be in the set.
void TestSqliteServices::sequenceNeverRepeatsAcrossConnections()
{
    TempDatabase t(false);
    QSqlDatabase other = t.open();
    // The other workstation holds a write transaction on the registry tables; sequences live in
    // their own file, so handing out numbers is not blocked by it.
    QVERIFY(other.transaction());
    QVERIFY(run(other, "INSERT INTO kalvo_pec.destino_abate (id_destino_abate, tipo_destino, ativo) "
                       "VALUES (nextval('kalvo_pec.sq_destino_abate'), 'D', 1)"));
    // Starts with the number the INSERT used. It is read through the connection that wrote the
    // row, because the other one cannot see it before a commit.
    QSet<qint64> seen{scalar(other, "SELECT MAX(id_destino_abate) FROM kalvo_pec.destino_abate").toLongLong()};
    for (int i = 0; i < 20; ++i) {
        // Odd turns go to the main connection and even ones to the one holding the transaction,
        // ten each.
        const QSqlDatabase& db = i % 2 ? t.main : other;
        const qint64 value = scalar(db, "SELECT nextval('kalvo_pec.sq_destino_abate')").toLongLong();
        QVERIFY2(!seen.contains(value), qPrintable(QString::number(value)));
        seen.insert(value);
    }
    QVERIFY(other.rollback());
    // One number from the INSERT and twenty from the loop. The rollback before this does not
    // matter, as the set lives in the test.
    QCOMPARE(seen.size(), 21);
}

// Numbers 1 and 2 are taken before the connection is closed. The 3 afterwards shows that the
// counter is kept with the database and not in the connection.
void TestSqliteServices::sequencesContinueAfterReopen()
{
    TempDatabase t(false);
    scalar(t.main, "SELECT nextval('kalvo_pec.sq_destino_abate_pais')");
    scalar(t.main, "SELECT nextval('kalvo_pec.sq_destino_abate_pais')");
    t.close(t.main);
    t.main = t.open();
    QCOMPARE(scalar(t.main, "SELECT nextval('kalvo_pec.sq_destino_abate_pais')").toLongLong(), 3);
}

// The connection is named but never opened, so there is no SQLite handle to register functions on.
// This has to be reported as a setup error, not passed over.
void TestSqliteServices::servicesRequireSqlite()
{
    QSqlDatabase closed = QSqlDatabase::addDatabase("QSQLITE", "tst_services_closed");
    QVERIFY_THROWS_EXCEPTION(DatabaseSetupError, registerServices(closed, "KALVO", "."));
    // The handle is reset first because Qt warns that a connection is still in use when it is
    // removed while a QSqlDatabase object refers to it.
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase("tst_services_closed");
}

// Role names ignore case, passwords do not. The various wrong passwords share one message, while
// an unknown role and a database created without a role password both answer that the role does
// not exist.
void TestSqliteServices::roleEnabling_data()
{
    QTest::addColumn<QString>("createdWith"); // null: created without a role password
    QTest::addColumn<QString>("role");
    QTest::addColumn<QVariant>("password");
    QTest::addColumn<QString>("error");       // empty: the role is enabled

    const QString wrong = QStringLiteral("Senha inválida para o papel KALVO_USER");
    QTest::newRow("right password") << kPassword << "KALVO_USER" << QVariant(kPassword) << QString();
    QTest::newRow("role name in other case") << kPassword << "kalvo_User" << QVariant(kPassword) << QString();
    // Replaces the first character only, so the length and the rest of the password still match.
    QTest::newRow("wrong password") << kPassword << "KALVO_USER" << QVariant(QString(kPassword).replace(0, 1, 'X'))
                                    << wrong;
    QTest::newRow("password in other case") << kPassword << "KALVO_USER" << QVariant(kPassword.toLower()) << wrong;
    QTest::newRow("password with a blank more") << kPassword << "KALVO_USER" << QVariant(kPassword + ' ') << wrong;
    QTest::newRow("empty password") << kPassword << "KALVO_USER" << QVariant(QString("")) << wrong;
    // NULL must be treated as a wrong password. A function that answered NULL with NULL would
    // leave the caller without an error.
    QTest::newRow("null password") << kPassword << "KALVO_USER" << QVariant() << wrong;
    QTest::newRow("unknown role") << kPassword << "KALVO_ADMIN" << QVariant(kPassword)
                                  << "O papel KALVO_ADMIN não existe neste banco de dados";
    QTest::newRow("database created without a password")
        << QString() << "KALVO_USER" << QVariant(kPassword) << "O papel KALVO_USER não existe neste banco de dados";
}

// The same body serves success and refusal; the expected error decides which half runs. In both,
// the session's role is read back, so that the returned value alone is not taken as proof.
void TestSqliteServices::roleEnabling()
{
    QFETCH(QString, createdWith);
    QFETCH(QString, role);
    QFETCH(QVariant, password);
    QFETCH(QString, error);
    // A null text in the test data stands for no password at all and becomes nullopt, which is a
    // different case from a password that is merely empty.
    TempDatabase t(false, "KALVO", createdWith.isNull() ? std::nullopt : std::optional<QString>(createdWith));

    if (error.isEmpty()) {
        QCOMPARE(scalar(t.main, "SELECT kalvo_set_role(?, ?)", {role, password}).toInt(), 1);
        // The role is reported in its own spelling, also for the row that asked for it as
        // kalvo_User.
        QCOMPARE(scalar(t.main, "SELECT kalvo_session_role()").toString(), QStringLiteral("KALVO_USER"));
        // The role belongs to the session that enabled it.
        QVERIFY(scalar(t.open(), "SELECT kalvo_session_role()").isNull());
    } else {
        const QString message = failure(t.main, "SELECT kalvo_set_role(?, ?)", {role, password});
        QCOMPARE(message, error);
        // The message may end up on screen or in a log, so it must not repeat the password.
        // Ignoring case covers the row that passes it in small letters.
        QVERIFY(!message.contains(kPassword, Qt::CaseInsensitive));
        QVERIFY(scalar(t.main, "SELECT kalvo_session_role()").isNull());
    }
}

// Creating the view succeeds; reading it must fail. The error has to name the function, which the
// message for a wrong password does not do, so the check tells a blocked call from one that ran
// and refused the password.
void TestSqliteServices::roleIsEnabledOnlyFromTopLevelSql()
{
    TempDatabase t(false, "KALVO", kPassword);
    // A view (or trigger) would let any statement that reads it try passwords behind its back.
    QVERIFY(run(t.main, "CREATE VIEW main.tenta_papel AS SELECT kalvo_set_role('KALVO_USER', 'x') AS r"));
    QVERIFY(failure(t.main, "SELECT r FROM main.tenta_papel").contains("kalvo_set_role"));
    QVERIFY(scalar(t.main, "SELECT kalvo_session_role()").isNull());
}

void TestSqliteServices::passwordHash_data()
{
    // Published PBKDF2-HMAC-SHA256 vectors (RFC 7914, section 11): two output blocks each.
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("expected");
    // SHA-256 yields 32 bytes per block, so the 64 bytes expected here also check the second
    // block, which is computed with a block number of its own.
    QTest::newRow("one iteration")
        << QByteArray("passwd") << QByteArray("salt") << 1
        << QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                               "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    QTest::newRow("80000 iterations")
        << QByteArray("Password") << QByteArray("NaCl") << 80000
        << QByteArray::fromHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                               "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

// Asks for the full length first and then for 20 bytes, less than one block: the shorter result
// must be the beginning of the longer one. Comparing as hexadecimal text keeps a failure readable.
void TestSqliteServices::passwordHash()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, expected);
    QCOMPARE(detail::pbkdf2Sha256(password, salt, iterations, int(expected.size())).toHex(), expected.toHex());
    QCOMPARE(detail::pbkdf2Sha256(password, salt, iterations, 20).toHex(), expected.left(20).toHex());
}

KALVO_TEST_SUITE_GUILESS(TestSqliteServices)

} // namespace tst_sqlite_services

#include "tst_sqlite_services.moc"
