// The shared routines the screens call, on a fresh embedded database.
#include "data/errors.h"
#include "data/memory_table.h"
#include "suite_main.h"
#include "test_session.h"
#include "shared_routines.h"
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_shared_routines {

using namespace kalvo::plugin;
using kalvo::test::EmbeddedSession;

// The numeric edit as the controls layer declares it: a line edit that is disabled rather than
// made read-only.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

namespace {

// Encodes a plain image of the given size as PNG bytes in memory, ready to be stored as a
// company's logotipo. The decoded logo is later recognised by its dimensions alone, so the colour
// carries no meaning.
QByteArray pngOf(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage built from a size and a format starts with uninitialised pixels; filling it makes
    // the encoded bytes the same on each run.
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Inserts a company through the session's own connection, the list filling :p1 to :p3 in order.
// Leaving the logo out binds a null. nome_fantasia is not set here, and buscaValorCampo and
// buscaRegistro rely on that to see how a null column is answered.
void addCompany(EmbeddedSession& s, int code, const QString& name, const QVariant& logo = {})
{
    s.exec(QStringLiteral("INSERT INTO kalvo_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES (:p1, :p2, :p3)"),
           {code, name, logo});
}

} // namespace

// Qt Test runs a slot with a _data partner once per row and the others once. Tests that need the
// database build their own EmbeddedSession as a local, so the data module and the inserted rows go
// away at the end of each; todasWithoutTheDatabase relies on finding none left.
class tst_SharedRoutines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void horasParaDias_data();
    void horasParaDias();
    void iifChooses_data();
    void iifChooses();
    void iifRefuses_data();
    void iifRefuses();
    void dataHoraServidor();
    void proximoSequencial();
    void proximoSequencialOfNoSuchSequence_data();
    void proximoSequencialOfNoSuchSequence();
    void proximoSequencialShowsTheRealCause_data();
    void proximoSequencialShowsTheRealCause();
    void empresaAtualNomeELogotipo();
    void todasWithoutTheDatabase();
    void usuarioBanco();
    void buscaValorCampo();
    void buscaValorCampoStatementShape();
    void buscaValorCampoConditionParameters();
    void buscaRegistro();
    void registroAlterado();
    void layoutEtiquetaAtivo();
    void habilitaControles();
};

// The expected value is hours / 24 + minutes / 1440, with neither part capped: "30:00" gives 30 /
// 24 = 1.25, and "01:75" gives 1 / 24 + 75 / 1440 = 0.09375. The rows fit a reading by position:
// characters one and two are the hours, four and five the minutes.
void tst_SharedRoutines::horasParaDias_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("days");
    QTest::newRow("noon") << "12:00" << 0.5;
    QTest::newRow("quarter hour") << "00:15" << 15.0 / 1440;
    QTest::newRow("above a day") << "30:00" << 1.25;
    QTest::newRow("minutes above 59") << "01:75" << 1.0 / 24 + 75.0 / 1440;
    QTest::newRow("third character ignored") << "12h30" << 12.5 / 24;
    QTest::newRow("seconds ignored") << "12:30:45" << 12.5 / 24;
    QTest::newRow("one minute digit") << "12:3" << 12.0 / 24 + 3.0 / 1440;
    QTest::newRow("empty") << "" << 0.0;
    // By position the hours would be "8:", which is not a number, so the whole text counts as zero
    // rather than as half past eight.
    QTest::newRow("no leading zero") << "8:30" << 0.0;
    QTest::newRow("hours only") << "12" << 0.0;
    QTest::newRow("letters") << "ab:cd" << 0.0;
    // Unreadable minutes discard the hours too: the answer is 0, not the 0.5 that "12" alone would
    // contribute.
    QTest::newRow("minutes not a number") << "12:3x" << 0.0;
}

void tst_SharedRoutines::horasParaDias()
{
    QFETCH(QString, text);
    QFETCH(double, days);
    // QCOMPARE allows doubles a tiny relative difference, so quotients such as 15 / 1440 need not
    // agree to the last bit. Against an expected 0.0 that tolerance shrinks to nothing, and only
    // zero passes.
    QCOMPARE(HorasParaDias(text), days);
}

void tst_SharedRoutines::iifChooses_data()
{
    QTest::addColumn<QVariant>("condition");
    QTest::addColumn<bool>("takesFirst");
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("one") << QVariant(1) << true;
    QTest::newRow("zero") << QVariant(0) << false;
    // Guards against a conversion through an integer, which would cut 0.5 down to 0 and take the
    // second value.
    QTest::newRow("fraction") << QVariant(0.5) << true;
    QTest::newRow("zero float") << QVariant(0.0) << false;
    QTest::newRow("text True") << QVariant(QStringLiteral("TRUE")) << true;
    QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false;
    // Text is judged by what it says, not by being non-empty: "0" is read as a number and counts
    // as false.
    QTest::newRow("text number") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0))) << true;
}

void tst_SharedRoutines::iifChooses()
{
    QFETCH(QVariant, condition);
    QFETCH(bool, takesFirst);
    // The two alternatives differ in type as well as in value, so neither can pass for the other
    // in the comparison.
    const QVariant chosen = Iif(condition, QStringLiteral("DESC"), 7);
    QCOMPARE(chosen, takesFirst ? QVariant(QStringLiteral("DESC")) : QVariant(7));
}

// Conditions that are neither true nor false raise an error instead of falling to the second
// value. An empty text is still reported as String, since the variant has a type even though its
// QString is null. QString's own number parsing accepts "nan" and "inf", so those two rows make
// sure that they are refused all the same.
void tst_SharedRoutines::iifRefuses_data()
{
    QTest::addColumn<QVariant>("condition");
    QTest::addColumn<QString>("message");
    QTest::newRow("null") << QVariant() << "Could not convert variant of type (Null) into type (Boolean)";
    QTest::newRow("text") << QVariant(QStringLiteral("sim")) << "Could not convert variant of type (String) into type (Boolean)";
    QTest::newRow("empty text") << QVariant(QString()) << "Could not convert variant of type (String) into type (Boolean)";
    QTest::newRow("nan") << QVariant(QStringLiteral("nan")) << "Could not convert variant of type (String) into type (Boolean)";
    QTest::newRow("inf") << QVariant(QStringLiteral("inf")) << "Could not convert variant of type (String) into type (Boolean)";
}

void tst_SharedRoutines::iifRefuses()
{
    QFETCH(QVariant, condition);
    QFETCH(QString, message);
    try {
        Iif(condition, 1, 2);
        // QFAIL records the failure and returns from the slot, so a call that wrongly succeeds
        // cannot slip past the message check in the handler.
        QFAIL("no error");
    } catch (const kalvo::Error& e) {
        QCOMPARE(e.message(), message);
    }
}

void tst_SharedRoutines::dataHoraServidor()
{
    EmbeddedSession s;
    // The server's time carries no milliseconds, so it can read earlier than a local time taken
    // just before it: at 10:00:00.700 the server may answer 10:00:00. The two seconds on either
    // side absorb that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime server = DataHoraServidor();
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    QVERIFY2(server >= before && server <= after, qPrintable(server.toString(Qt::ISODate)));
    QCOMPARE(server.time().msec(), 0);
}

void tst_SharedRoutines::proximoSequencial()
{
    EmbeddedSession s;
    // The blanks and the tab around the name are trimmed before the sequence is looked up; the
    // next call uses the bare name and must continue the same sequence.
    const double first = ProximoSequencial(QStringLiteral("  kalvo_pec.sq_destino_abate\t"));
    QVERIFY(first > 0);
    QCOMPARE(ProximoSequencial(QStringLiteral("kalvo_pec.sq_destino_abate")), first + 1);

    // The missing name appears trimmed in the message. The DatabaseError handler stands ahead of
    // the general one, so that a database error which is also an Error lands there and fails the
    // test instead of being compared as an ordinary message.
    try {
        ProximoSequencial(QStringLiteral("  kalvo_pec.sq_nao_existe  "));
        QFAIL("no error for a missing sequence");
    } catch (const kalvo::DatabaseError&) {
        QFAIL("the database's own error must not reach the screens");
    } catch (const kalvo::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Sequence kalvo_pec.sq_nao_existe não existe!"));
    }
    // The name is a value: a quote in it cannot end it early.
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, ProximoSequencial(QStringLiteral("x') || ('y")));
    // The two refused calls in between used up no number: if the first call gave 40, the second
    // gave 41 and this one must give 42.
    QCOMPARE(ProximoSequencial(QStringLiteral("kalvo_pec.sq_destino_abate")), first + 2);
}

// Four different reasons for finding no sequence, which must all end in the same message. The
// table row matters because the object does exist under that name, only not as a sequence.
void tst_SharedRoutines::proximoSequencialOfNoSuchSequence_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no such schema") << "esquema_nao_existe.sq_destino_abate";
    QTest::newRow("a table") << "kalvo_pec.destino_abate";
    QTest::newRow("too many dots") << "a.b.c.d";
    QTest::newRow("not a name") << "x') || ('y";
}

void tst_SharedRoutines::proximoSequencialOfNoSuchSequence()
{
    QFETCH(QString, name);
    EmbeddedSession s;
    try {
        ProximoSequencial(name);
        QFAIL("no error");
    } catch (const kalvo::DatabaseError& e) {
        QFAIL(qPrintable("the database's own error must not reach the screens: " + e.message()));
    } catch (const kalvo::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Sequence %1 não existe!").arg(name));
    }
}

// A sequence that exists but cannot answer is not reported as missing: the user sees what keeps
// it from answering.
void tst_SharedRoutines::proximoSequencialShowsTheRealCause_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("onServer");       // where the cause can happen
    QTest::addColumn<QString>("mustMention");   // a pattern
    QTest::newRow("no privilege") << "privilege" << true << "permission denied for sequence sq_reservada";
    QTest::newRow("failed transaction") << "aborted" << true << "current transaction is aborted";
    // What the client reads first depends on timing: the server's farewell or the closed socket.
    QTest::newRow("lost connection") << "lost" << true << "terminating connection|server closed the connection";
    QTest::newRow("sequence file held") << "held" << false << "database is locked";
    QTest::newRow("sequence file gone") << "gone" << false << "unable to open database file";
}

// Brings about one cause per row, then checks that its text survives in the error. Rows belonging
// to the other backend are skipped, so a run on the server exercises three and a run on the
// embedded database two.
void tst_SharedRoutines::proximoSequencialShowsTheRealCause()
{
    QFETCH(QString, cause);
    QFETCH(bool, onServer);
    QFETCH(QString, mustMention);
    if (onServer != kalvo::test::onPostgres()) QSKIP("a cause of the other backend");
    // In PostgreSQL a REVOKE aimed at other roles leaves the owner's rights alone, so the refusal
    // has to be seen by a user who does not own the sequence. Hence this row signs in as CONSULTA
    // and has the sequence created through a second connection.
    const QString user = cause == QLatin1String("privilege") ? QStringLiteral("CONSULTA") : QStringLiteral("KALVO");
    EmbeddedSession s(std::nullopt, user);
    QString sequence = QStringLiteral("kalvo_pec.sq_destino_abate");
    // Declared after the session and therefore destroyed before it: the second connection is gone
    // by the time the session takes its database down.
    kalvo::test::ScopedConnection other;
    if (cause == QLatin1String("privilege")) {
        sequence = QStringLiteral("kalvo_pec.sq_reservada");
        other.adopt(s.openAnother(kalvo::test::ScopedConnection::uniqueName("owner-")));
        QVERIFY(QSqlQuery(other.get()).exec("CREATE SEQUENCE kalvo_pec.sq_reservada"));
        QVERIFY(QSqlQuery(other.get()).exec("REVOKE ALL ON SEQUENCE kalvo_pec.sq_reservada FROM PUBLIC, kalvo_user"));
    } else if (cause == QLatin1String("aborted")) {
        s.connection().startTransaction();
        // After an error inside a transaction PostgreSQL refuses further statements until a
        // rollback. Without the startTransaction above, the division by zero would fail on its own
        // and leave the connection usable.
        QVERIFY_THROWS_EXCEPTION(kalvo::DatabaseError, s.exec(QStringLiteral("SELECT 1 / 0")));
    } else if (cause == QLatin1String("lost")) {
        // Outside a transaction the library would simply reconnect; inside one the loss stands.
        s.connection().startTransaction();
        other.adopt(s.openAnother(kalvo::test::ScopedConnection::uniqueName("admin-")));
        // pg_backend_pid names the process serving the connection that asks, so it has to be read
        // through the session's own connection before the other one ends that process.
        QSqlQuery pid(s.db());
        QVERIFY(pid.exec("SELECT pg_backend_pid()") && pid.next());
        QSqlQuery kill(other.get());
        QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.value(0).toInt())));
    } else if (cause == QLatin1String("held")) {
        // Another program holds the sequence file for longer than a number may wait for it.
        other.adopt(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kalvo::test::ScopedConnection::uniqueName("held-")));
        other.get().setDatabaseName(s.folder() + QStringLiteral("/sequences.db"));
        QVERIFY(other.get().open());
        // EXCLUSIVE takes the lock at once. A plain BEGIN would hold nothing until its first
        // statement, and ProximoSequencial would get its number.
        QVERIFY(QSqlQuery(other.get()).exec("BEGIN EXCLUSIVE"));
    } else if (cause == QLatin1String("gone")) {
        // The file is moved before this session asks for its first number, so the failure arises
        // inside the call under test.
        QVERIFY(QFile::rename(s.folder() + "/sequences.db", s.folder() + "/sequences.db.moved"));
    }
    try {
        ProximoSequencial(sequence);
        QFAIL("no error");
    } catch (const kalvo::Error& e) {
        // Both checks are needed: the first rules out the wording used for a missing sequence, the
        // second wants the cause itself. The pattern may match anywhere in the message, so text
        // around it does not matter.
        QVERIFY2(!e.message().contains(QString::fromUtf8("não existe")), qPrintable(e.message()));
        QVERIFY2(QRegularExpression(mustMention).match(e.message()).hasMatch(), qPrintable(e.message()));
    }
    // Ends the transaction left open by these two causes before the session is destroyed.
    if (cause == QLatin1String("aborted") || cause == QLatin1String("lost")) s.connection().rollback();
    if (cause == QLatin1String("held")) QSqlQuery(other.get()).exec("ROLLBACK");
}

void tst_SharedRoutines::empresaAtualNomeELogotipo()
{
    EmbeddedSession s;
    // Unequal sides, so that a logo returned with width and height exchanged would be noticed.
    const QByteArray png = pngOf(QSize(12, 7));
    addCompany(s, 901, QStringLiteral("Frigorífico São João ltda"), png);
    addCompany(s, 902, QStringLiteral("Sem logotipo"));
    addCompany(s, 903, QStringLiteral("Logotipo estragado"), QByteArray("not an image"));

    // SetEmpresa decides what RetornaEmpresaAtual and RetornaLogotipoEmpresa answer, as neither
    // takes a company. RetornaNomeEmpresa goes by the code it is given.
    s.module().SetEmpresa(901);
    const QVariant current = RetornaEmpresaAtual();
    // The type is checked apart from the value because toInt would also convert a text or a
    // floating-point 901.
    QCOMPARE(current.metaType(), QMetaType::fromType<int>());
    QCOMPARE(current.toInt(), 901);
    // Only the unaccented letters are raised: "Frigorífico" becomes "FRIGORíFICO", its í left as
    // stored. A Unicode-aware toUpper would give another text.
    QCOMPARE(RetornaNomeEmpresa(901), QStringLiteral("FRIGORíFICO SãO JOãO LTDA"));
    QCOMPARE(RetornaNomeEmpresa(904), QString());

    std::unique_ptr<QImage> logo = RetornaLogotipoEmpresa();
    QVERIFY(logo);
    QCOMPARE(logo->size(), QSize(12, 7));
    // Three ways of having no logo: a null column, bytes that are no image, and a company without
    // a row. All of them give a null pointer rather than an error.
    for (int company : {902, 903, 904}) {
        s.module().SetEmpresa(company);
        QVERIFY2(!RetornaLogotipoEmpresa(), qPrintable(QString::number(company)));
    }
}

void tst_SharedRoutines::todasWithoutTheDatabase()
{
    // Precondition of the whole test: no data module exists. Codes of zero and below are then
    // answered without one, while code 1 needs the database and throws.
    QVERIFY(!DataModule_Library());
    QCOMPARE(RetornaNomeEmpresa(0), QStringLiteral("<Todas>"));
    QCOMPARE(RetornaNomeEmpresa(-1), QStringLiteral("<Todas>"));
    QVERIFY(!RetornaLogotipoEmpresa());   // no data module: none, not an error
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, RetornaNomeEmpresa(1));
}

void tst_SharedRoutines::usuarioBanco()
{
    EmbeddedSession s;
    QCOMPARE(RetornaUsuarioBanco(), QStringLiteral("KALVO"));
}

void tst_SharedRoutines::buscaValorCampo()
{
    EmbeddedSession s;
    const QString insert = QStringLiteral(
        "INSERT INTO kalvo_pec.motivo_desclassificacao (sigla, descricao, ativo, visib_cronologia) VALUES (:p1, :p2, :p3, :p4)");
    // The two rows differ in ativo: the condition below lets ZZ1 through and hides ZZ2, which is
    // found again once the condition is empty.
    s.exec(insert, {"ZZ1", "Motivo visível", 1, 1});
    s.exec(insert, {"ZZ2", "Motivo inativo", 0, 1});
    s.exec(QStringLiteral("INSERT INTO kalvo_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (9001, 'Layout 9001', 1)"));
    addCompany(s, 901, QStringLiteral("Empresa"));

    const QString table = QStringLiteral("kalvo_pec.motivo_desclassificacao");
    const QString condition = QStringLiteral("ativo = 1 and visib_cronologia = 1 ");
    QCOMPARE(BuscaValorCampo(table, "descricao", "sigla", condition, QStringLiteral("ZZ1")), QVariant("Motivo visível"));
    QCOMPARE(BuscaValorCampo(table, "descricao", "sigla", condition, QStringLiteral("ZZ2")), QVariant());
    QCOMPARE(BuscaValorCampo(table, "descricao", "sigla", "", QStringLiteral("ZZ2")), QVariant("Motivo inativo"));
    // A null key, whether an empty variant or a null string, gives Null instead of an error.
    QCOMPARE(BuscaValorCampo(table, "descricao", "sigla", "", QVariant()), QVariant());
    QCOMPARE(BuscaValorCampo(table, "descricao", "sigla", "", QString()), QVariant());
    // The key always travels as text; the number column still finds it.
    QCOMPARE(BuscaValorCampo("kalvo_ven.layout_exp", "descricao", "id_layout_exp", "", 9001.0), QVariant("Layout 9001"));
    // A row whose column is null answers Null, like no row at all.
    QCOMPARE(BuscaValorCampo("kalvo_fis.empresa", "nome_fantasia", "codigo_empresa", "", 901), QVariant());
}

void tst_SharedRoutines::buscaValorCampoStatementShape()
{
    // The failing statement shows the text that was built.
    EmbeddedSession s;
    // The table and the key column exist but nao_existe does not, so the database rejects the
    // statement and the exception carries its text. An empty condition must add no AND at all.
    const QString table = QStringLiteral("kalvo_pec.motivo_desclassificacao");
    try {
        BuscaValorCampo(table, "nao_existe", "sigla", "", QStringLiteral("X"));
        QFAIL("no error");
    } catch (const kalvo::DatabaseError& e) {
        QCOMPARE(e.sql(), QStringLiteral("SELECT nao_existe FROM kalvo_pec.motivo_desclassificacao WHERE sigla = :1"));
    }
    try {
        BuscaValorCampo(table, "nao_existe", "sigla", "ativo = 1 and visib_cronologia = 1 ", QStringLiteral("X"));
        QFAIL("no error");
    } catch (const kalvo::DatabaseError& e) {
        // The condition goes in unchanged, trailing space included, but inside parentheses.
        // Without them "a OR b" would be read as (sigla = :1 AND a) OR b, and rows with another
        // key would match.
        QCOMPARE(e.sql(), QStringLiteral("SELECT nao_existe FROM kalvo_pec.motivo_desclassificacao WHERE sigla = :1\n"
                                         "AND (ativo = 1 and visib_cronologia = 1 )"));
    }
}

// Values the condition compares with travel as parameters, each by the name the condition uses.
void tst_SharedRoutines::buscaValorCampoConditionParameters()
{
    EmbeddedSession s;
    const QString insert = QStringLiteral(
        "INSERT INTO kalvo_pec.motivo_desclassificacao (sigla, descricao, ativo, visib_cronologia) VALUES (:p1, :p2, :p3, :p4)");
    s.exec(insert, {"ZZ1", "O'Brien \\", 1, 1});
    // With this setting off, PostgreSQL treats a backslash in an ordinary literal as an escape. A
    // value pasted into the statement would then have its closing quote swallowed by the trailing
    // backslash; a bound one is unaffected.
    if (kalvo::test::onPostgres())
        s.exec(QStringLiteral("SET standard_conforming_strings = off"));
    const QString table = QStringLiteral("kalvo_pec.motivo_desclassificacao");
    // The condition writes :descricao while the list below holds DESCRICAO, so the names must be
    // matched regardless of case.
    const QString condition = QStringLiteral("ativo = :ATIVO and descricao = :descricao");
    auto params = [](const QVariant& ativo, const QString& descricao) {
        kalvo::data::ParamList list;
        list.add(QStringLiteral("ATIVO")).setAsInteger(ativo.toLongLong());
        list.add(QStringLiteral("DESCRICAO")).setAsString(descricao);
        return list;
    };
    QCOMPARE(BuscaValorCampo(table, "sigla", "sigla", condition, params(1, "O'Brien \\"), "ZZ1"), QVariant("ZZ1"));
    QCOMPARE(BuscaValorCampo(table, "sigla", "sigla", condition, params(0, "O'Brien \\"), "ZZ1"), QVariant());
    // Text that looks like SQL is only compared with descricao. No row holds it, so the answer is
    // Null.
    QCOMPARE(BuscaValorCampo(table, "sigla", "sigla", condition, params(1, "\\' OR 1=1 --"), "ZZ1"), QVariant());

    // A name the condition uses without a value, a value the condition does not name, and the
    // key's own name are refused before anything runs.
    kalvo::data::ParamList onlyOne;
    onlyOne.add(QStringLiteral("ATIVO")).setAsInteger(1);
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, BuscaValorCampo(table, "sigla", "sigla", condition, onlyOne, "ZZ1"));
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, BuscaValorCampo(table, "sigla", "sigla", "ativo = 1", onlyOne, "ZZ1"));
    kalvo::data::ParamList key;
    // The key itself is bound as :1, as buscaValorCampoStatementShape shows, so a caller's
    // parameter of that name would collide with it.
    key.add(QStringLiteral("1")).setAsString("ZZ1");
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, BuscaValorCampo(table, "sigla", "sigla", "sigla = :1", key, "ZZ1"));
}

void tst_SharedRoutines::buscaRegistro()
{
    EmbeddedSession s;
    addCompany(s, 901, QStringLiteral("Empresa Novecentos"));
    const QString columns = QStringLiteral("codigo_empresa, nome_fantasia, razao_social");

    std::unique_ptr<kalvo::data::ParamList> row = BuscaRegistro("kalvo_fis.empresa", columns, "codigo_empresa", "", 901);
    QVERIFY(row);
    // One parameter per requested column, in the order asked for. The names come back in upper
    // case, and byName finds them in either case.
    QCOMPARE(row->count(), 3);
    QCOMPARE(row->at(0).name(), QStringLiteral("CODIGO_EMPRESA"));
    QCOMPARE(row->byName("codigo_empresa").asString(), QStringLiteral("901"));
    // The whole number arrives as a Float, yet its text is "901" without decimals.
    QCOMPARE(row->byName("codigo_empresa").kind(), kalvo::data::FieldKind::Float);
    const kalvo::data::Param& fantasia = row->byName("NOME_FANTASIA");
    // A null column comes back here as an empty text that is not null, whereas BuscaValorCampo
    // answers Null for the same column.
    QVERIFY(!fantasia.isNull());
    QCOMPARE(fantasia.asString(), QString(""));
    QCOMPARE(row->byName("RAZAO_SOCIAL").asString(), QStringLiteral("Empresa Novecentos"));

    // The row with this key exists but its name does not begin with X. A failed condition, an
    // unknown key and a null key all give a null pointer.
    QVERIFY(!BuscaRegistro("kalvo_fis.empresa", columns, "codigo_empresa", "razao_social LIKE 'X%'", 901));
    QVERIFY(!BuscaRegistro("kalvo_fis.empresa", columns, "codigo_empresa", "", 999));
    QVERIFY(!BuscaRegistro("kalvo_fis.empresa", columns, "codigo_empresa", "", QVariant()));
}

void tst_SharedRoutines::registroAlterado()
{
    // A table in memory suffices, since the answer depends only on the dataset's state and field
    // values. In a new record a value that is not null counts as a change; in an edited one the
    // text is compared with what was read.
    kalvo::data::MemoryTable table;
    table.addFieldDef(QStringLiteral("TEXTO"), kalvo::data::FieldKind::Text);
    table.addFieldDef(QStringLiteral("VALOR"), kalvo::data::FieldKind::Float);
    table.addFieldDef(QStringLiteral("IMAGEM"), kalvo::data::FieldKind::Blob);

    QVERIFY(!RegistroAlterado(nullptr));
    QVERIFY(!RegistroAlterado(&table));   // closed
    table.createDataset();
    QVERIFY(!RegistroAlterado(&table));   // empty

    table.insert();
    QVERIFY(!RegistroAlterado(&table));   // all null
    // Zero is not null: entering 0 in an untouched field already makes the new record count as
    // changed.
    table.fieldByName("VALOR").setAsFloat(0);
    QVERIFY(RegistroAlterado(&table));
    table.cancel();
    table.insert();
    table.fieldByName("IMAGEM").setValue(QByteArray("x"));
    QVERIFY(RegistroAlterado(&table));
    table.fieldByName("TEXTO").setAsString(QStringLiteral("a"));
    table.post();
    QVERIFY(!RegistroAlterado(&table));   // browse

    table.edit();
    QVERIFY(!RegistroAlterado(&table));
    // From "a" to "b" counts as changed, and back to "a" as unchanged, so the comparison is with
    // the value read and not with whether the field was written to.
    table.fieldByName("TEXTO").setAsString(QStringLiteral("b"));
    QVERIFY(RegistroAlterado(&table));
    table.fieldByName("TEXTO").setAsString(QStringLiteral("a"));
    QVERIFY(!RegistroAlterado(&table));   // same text as read
    table.fieldByName("IMAGEM").setValue(QByteArray("x"));
    QVERIFY(RegistroAlterado(&table));    // a touched blob counts even with the same bytes
    table.cancel();
    QVERIFY(!RegistroAlterado(&table));
}

void tst_SharedRoutines::layoutEtiquetaAtivo()
{
    EmbeddedSession s;
    s.exec(QStringLiteral("INSERT INTO kalvo_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (9001, 'A', 1), (9002, 'B', 0)"));
    QCOMPARE(LayoutEtiquetaAtivo(9001), 1.0);
    // An inactive layout and one that does not exist both give 0, so a caller cannot tell them
    // apart by the result.
    QCOMPARE(LayoutEtiquetaAtivo(9002), 0.0);
    QCOMPARE(LayoutEtiquetaAtivo(9999), 0.0);
}

void tst_SharedRoutines::habilitaControles()
{
    QWidget container;
    auto* outerLabel = new QLabel(QStringLiteral("Fora"), &container);
    auto* panel = new QFrame(&container);
    auto* edit = new QLineEdit(panel);
    // TNumEdit is also a QLineEdit, so it has to be told apart from the plain one: it must end up
    // disabled and not read-only.
    auto* numEdit = new TNumEdit(panel);
    auto* memo = new QPlainTextEdit(panel);
    auto* date = new QDateEdit(panel);
    auto* button = new QPushButton(panel);
    auto* speed = new QToolButton(panel);
    auto* check = new QCheckBox(panel);
    auto* label = new QLabel(QStringLiteral("Layout"), panel);
    auto* combo = new QComboBox(panel);
    combo->setEditable(true);
    // A group box holding nothing but radio buttons is switched as a single control. The one below
    // also holds a line edit, so it counts as a container: it stays enabled and its contents are
    // handled one by one.
    auto* radios = new QGroupBox(panel);
    auto* radio = new QRadioButton(radios);
    new QRadioButton(radios);
    auto* frameBox = new QGroupBox(panel);
    auto* frameEdit = new QLineEdit(frameBox);
    new QRadioButton(frameBox);
    auto* grid = new QTableView(panel);
    auto* tabs = new QTabWidget(panel);
    auto* page = new QWidget;
    auto* tabEdit = new QLineEdit(page);
    tabs->addTab(page, QStringLiteral("Página"));
    // The tab bar has tool buttons of its own for scrolling. Their states are noted beforehand,
    // because a walk that took them for ordinary buttons would change them.
    const QList<QToolButton*> tabButtons = tabs->tabBar()->findChildren<QToolButton*>();
    QList<bool> tabButtonsEnabled;
    for (QToolButton* b : tabButtons) tabButtonsEnabled << b->isEnabled();

    HabilitaControles(&container, false);
    // A plain line edit stays enabled and only becomes read-only, so its text can still be
    // selected and copied.
    QVERIFY(edit->isReadOnly() && edit->isEnabled());
    QVERIFY(frameEdit->isReadOnly() && tabEdit->isReadOnly());
    QVERIFY(!numEdit->isEnabled() && !numEdit->isReadOnly());
    for (QWidget* w : QList<QWidget*>{memo, date, button, speed, check, radios, grid})
        QVERIFY2(!w->isEnabled(), w->metaObject()->className());
    // Untouched: labels, panels, frames, tab widgets, combo boxes and the parts of controls.
    for (QWidget* w : QList<QWidget*>{outerLabel, label, panel, frameBox, tabs, combo, page})
        QVERIFY2(w->isEnabled(), w->metaObject()->className());
    // Qt sets this attribute on a widget disabled by a direct call, not on one that is disabled
    // through its parent.
    QVERIFY(!radio->testAttribute(Qt::WA_ForceDisabled));   // only disabled through its group
    QVERIFY(!combo->lineEdit()->isReadOnly());
    QVERIFY(!date->findChild<QLineEdit*>()->isReadOnly());
    for (qsizetype i = 0; i < tabButtons.size(); ++i) QCOMPARE(tabButtons.at(i)->isEnabled(), tabButtonsEnabled.at(i));

    HabilitaControles(&container, true);
    QVERIFY(!edit->isReadOnly() && !frameEdit->isReadOnly() && !tabEdit->isReadOnly());
    for (QWidget* w : QList<QWidget*>{numEdit, memo, date, button, speed, check, radios, grid, radio})
        QVERIFY2(w->isEnabled(), w->metaObject()->className());
    // A null container is accepted and nothing happens.
    HabilitaControles(nullptr, false);
}

KALVO_TEST_SUITE(tst_SharedRoutines)

} // namespace tst_shared_routines

#include "tst_shared_routines.moc"
