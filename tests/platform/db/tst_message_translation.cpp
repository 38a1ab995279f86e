// The translation of database messages into text for people: a table of real messages from
// SQLite and PostgreSQL, as they reach the application through the Qt drivers.
#include "db/message_translation.h"
#include "suite_main.h"

#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_message_translation {

using kalvo::db::translateDatabaseMessage;

// Feeds driver messages to translateDatabaseMessage and compares the whole text that comes back.
// The _data slots fill tables of messages and expected texts, and Qt Test then calls the slot of
// the same name without _data once per row, so a failure is reported under the row's name.
// nullAndBlank has no table and makes its checks directly. The last pair also installs a Qt
// translator around the call and takes it out again, because an installed translator is shared by
// the whole application.
class TestMessageTranslation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void translates_data();
    void translates();
    void unknownMessagesComeBackClean_data();
    void unknownMessagesComeBackClean();
    void nullAndBlank();
    void driverPhrasesInQtsOwnTranslation_data();
    void driverPhrasesInQtsOwnTranslation();
};

// Rows for messages that have a translation. The expected sentence is compared to the letter, so a
// change of wording in the translator must be made here too. Identifiers are expected in upper
// case whatever case the backend used, and where SQLite and PostgreSQL report the same trouble
// with the same details the two rows expect the same sentence.
void TestMessageTranslation::translates_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    // The phrase added by Qt follows the column name with just a blank between them, so the name
    // must end at that blank: table DESTINO_ABATE, field ID_DESTINO_ABATE, and nothing of "Unable
    // to fetch row".
    QTest::newRow("sqlite unique, Qt suffix")
        << "UNIQUE constraint failed: DESTINO_ABATE.ID_DESTINO_ABATE Unable to fetch row"
        << "Registro duplicado: já existe um registro com o mesmo valor no campo ID_DESTINO_ABATE da tabela DESTINO_ABATE.";
    // SQLite repeats the table before each column. The sentence names the table once and lists the
    // fields, so empresa_usuario.codigo_empresa and empresa_usuario.usuario become
    // "CODIGO_EMPRESA, USUARIO" of EMPRESA_USUARIO.
    QTest::newRow("sqlite unique, two columns")
        << "UNIQUE constraint failed: empresa_usuario.codigo_empresa, empresa_usuario.usuario"
        << "Registro duplicado: já existe um registro com a mesma combinação de valores nos campos CODIGO_EMPRESA, "
           "USUARIO da tabela EMPRESA_USUARIO.";
    // This pair of columns has a sentence of its own, which must win over the general one for
    // several columns in the row above.
    QTest::newRow("sqlite unique, a country linked twice")
        << "UNIQUE constraint failed: destino_abate_pais.id_destino_abate, destino_abate_pais.id_pais"
        << "Este país já está vinculado ao destino.";
    // For an index on an expression SQLite gives the index name in quotes and no column, so the
    // index is all the sentence can name.
    QTest::newRow("sqlite unique, expression index")
        << "UNIQUE constraint failed: index 'ux_classificacao'"
        << "Registro duplicado: já existe um registro com os mesmos valores (índice UX_CLASSIFICACAO).";
    // The DETAIL line supplies the column and the value: (id_destino_abate)=(5) becomes
    // "ID_DESTINO_ABATE = 5". The QPSQL tail after it must not reach the sentence.
    QTest::newRow("postgres unique with key detail")
        << "ERROR:  duplicate key value violates unique constraint \"pk_destino_abate\"\n"
           "DETAIL:  Key (id_destino_abate)=(5) already exists.\n QPSQL: Unable to create query"
        << "Registro duplicado: já existe um registro com ID_DESTINO_ABATE = 5 (restrição PK_DESTINO_ABATE).";
    // Without a DETAIL line the sentence falls back to "os mesmos valores" and the constraint's
    // name; the SQLSTATE in parentheses is dropped.
    QTest::newRow("postgres unique without detail, SQLSTATE")
        << "ERROR: duplicate key value violates unique constraint \"uk_idade_codigo\" (23505)"
        << "Registro duplicado: já existe um registro com os mesmos valores (restrição UK_IDADE_CODIGO).";
    QTest::newRow("sqlite not null")
        << "NOT NULL constraint failed: DESTINO_ABATE.TIPO_DESTINO Unable to fetch row"
        << "O campo TIPO_DESTINO da tabela DESTINO_ABATE é de preenchimento obrigatório.";
    // The failing row's contents in DETAIL are left out, and the result is the same sentence as
    // for SQLite.
    QTest::newRow("postgres not null, with relation")
        << "ERROR:  null value in column \"tipo_destino\" of relation \"destino_abate\" violates not-null constraint\n"
           "DETAIL:  Failing row contains (7, null)."
        << "O campo TIPO_DESTINO da tabela DESTINO_ABATE é de preenchimento obrigatório.";
    // No relation is named here, so the sentence must do without the table rather than leave a gap
    // where its name would stand.
    QTest::newRow("postgres not null, older wording")
        << "ERROR:  null value in column \"sigla\" violates not-null constraint"
        << "O campo SIGLA é de preenchimento obrigatório.";
    // SQLite names neither the table nor the constraint when a foreign key fails, so the sentence
    // is a fixed one.
    QTest::newRow("sqlite foreign key")
        << "FOREIGN KEY constraint failed Unable to commit transaction"
        << "O destino ou a procedência a que o registro se refere não está gravado (foi excluído por outra estação "
           "de trabalho, ou ainda não foi salvo).";
    // PostgreSQL gives tables, constraint and key value, yet the sentence expected is the one
    // SQLite's bare message gets.
    QTest::newRow("postgres foreign key on insert")
        << "ERROR:  insert or update on table \"destino_abate_procedencia\" violates foreign key constraint "
           "\"fk_destino_abate_proc_destino\"\nDETAIL:  Key (id_destino_abate)=(999) is not present in table \"destino_abate\"."
        << "O destino ou a procedência a que o registro se refere não está gravado (foi excluído por outra estação "
           "de trabalho, ou ainda não foi salvo).";
    // The opposite direction of the same constraint: the row being deleted is still referred to.
    // The first table in the message is the one changed and the last is the one that uses it;
    // swapping them would reverse the meaning.
    QTest::newRow("postgres foreign key on delete")
        << "ERROR:  update or delete on table \"destino_abate\" violates foreign key constraint "
           "\"fk_destino_abate_proc_destino\" on table \"destino_abate_procedencia\""
        << "Operação não permitida: o registro da tabela DESTINO_ABATE está sendo usado na tabela "
           "DESTINO_ABATE_PROCEDENCIA (restrição FK_DESTINO_ABATE_PROC_DESTINO).";
    QTest::newRow("sqlite check")
        << "CHECK constraint failed: CK_DESTINO_ABATE_TIPO Unable to fetch row"
        << "Valor não permitido: a regra de validação CK_DESTINO_ABATE_TIPO não foi atendida.";
    QTest::newRow("postgres check")
        << "ERROR:  new row for relation \"destino_abate\" violates check constraint \"ck_destino_abate_tipo\""
        << "Valor não permitido na tabela DESTINO_ABATE: a regra de validação CK_DESTINO_ABATE_TIPO não foi atendida.";
    QTest::newRow("sqlite missing table")
        << "no such table: kalvo_pec.destino_abatex Unable to execute statement"
        << "A tabela KALVO_PEC.DESTINO_ABATEX não existe no banco de dados.";
    QTest::newRow("postgres missing table, with position lines")
        << "ERROR:  relation \"kalvo_pec.destino_abatex\" does not exist\nLINE 1: select * from kalvo_pec.destino_abatex\n"
           "                      ^\n(42P01) QPSQL: Unable to create query"
        << "A tabela KALVO_PEC.DESTINO_ABATEX não existe no banco de dados.";
    // The prefix d is an alias of the query and not a table, so it stays in front of the field as
    // D.SIGLAX.
    QTest::newRow("sqlite missing column")
        << "no such column: d.siglax Unable to execute statement" << "O campo D.SIGLAX não existe.";
    QTest::newRow("sqlite insert into missing column")
        << "table DESTINO_ABATE has no column named SIGLAX"
        << "O campo SIGLAX não existe na tabela DESTINO_ABATE.";
    QTest::newRow("postgres missing column")
        << "ERROR:  column \"siglax\" does not exist" << "O campo SIGLAX não existe.";
    QTest::newRow("postgres missing column of a table")
        << "ERROR:  column \"siglax\" of relation \"destino_abate\" does not exist"
        << "O campo SIGLAX não existe na tabela DESTINO_ABATE.";
    QTest::newRow("missing function")
        << "no such function: pkg_kalvo_get_empresax" << "A função PKG_KALVO_GET_EMPRESAX não existe no banco de dados.";
    QTest::newRow("missing sequence, ours")
        << "sequence kalvo_pec.sq_inexistente does not exist Unable to fetch row"
        << "A sequência KALVO_PEC.SQ_INEXISTENTE não existe no banco de dados.";
    QTest::newRow("sqlite locked") << "database is locked Unable to fetch row"
        << "O banco de dados está em uso por outro usuário ou processo. Aguarde alguns instantes e tente novamente.";
    QTest::newRow("postgres lock timeout") << "ERROR:  canceling statement due to lock timeout"
        << "O banco de dados está em uso por outro usuário ou processo. Aguarde alguns instantes e tente novamente.";
    // A deadlock is kept apart from a lock wait: here the operation has already been cancelled, so
    // the advice is to try again and not to wait.
    QTest::newRow("postgres deadlock") << "ERROR:  deadlock detected\nDETAIL:  Process 12 waits for ShareLock"
        << "A operação entrou em conflito com a de outro usuário e foi cancelada. Tente novamente.";
    QTest::newRow("read-only") << "attempt to write a readonly database Unable to fetch row"
        << "O banco de dados está disponível somente para leitura: a alteração não pode ser gravada.";
    QTest::newRow("disk full") << "database or disk is full"
        << "Não há espaço suficiente em disco para gravar no banco de dados.";
    QTest::newRow("not a database") << "file is not a database Unable to execute statement"
        << "O arquivo informado não é um banco de dados válido.";
    // The quoted word is a piece of the SQL and is repeated as it stands; both backends must lead
    // to the same sentence.
    QTest::newRow("syntax sqlite") << "near \"FORM\": syntax error Unable to execute statement"
        << "Erro de sintaxe no comando SQL, próximo de \"FORM\".";
    QTest::newRow("syntax postgres") << "ERROR:  syntax error at or near \"FORM\"\nLINE 1: SELECT 1 FORM dual\n                 ^"
        << "Erro de sintaxe no comando SQL, próximo de \"FORM\".";
    // The type brings parentheses of its own, so the sentence must end in "(character
    // varying(10))" with both pairs closed.
    QTest::newRow("value too long") << "ERROR:  value too long for type character varying(10)"
        << "O valor informado é maior do que o tamanho permitido para o campo (character varying(10)).";
    QTest::newRow("invalid number") << "ERROR:  invalid input syntax for type numeric: \"abc\""
        << "O valor \"abc\" não é válido para o tipo numeric.";
    QTest::newRow("qt parameter count") << " Parameter count mismatch"
        << "O número de parâmetros não confere com o comando SQL.";
    // With no database text beside it, the driver's phrase is the message itself and is
    // translated; in the first row of this table such a phrase is a mere suffix and is dropped.
    QTest::newRow("driver text only") << "Unable to begin transaction"
        << "Não foi possível iniciar a transação no banco de dados.";
}

void TestMessageTranslation::translates()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(translateDatabaseMessage(message), expected);
}

// Rows for texts the translator has no rule for. The words are kept as they came and only the
// wrapping of driver and server is taken off.
void TestMessageTranslation::unknownMessagesComeBackClean_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trigger text with Qt suffix")
        << "CTB_ONLINE: existem inconsistências na contabilização Unable to fetch row"
        << "CTB_ONLINE: existem inconsistências na contabilização";
    // Four things go: the ERROR prefix, the CONTEXT line, the code (P0001) and the QPSQL tail. The
    // 12 inside the text stays.
    QTest::newRow("postgres raise with context and code")
        << "ERROR:  CTB_ONLINE: lote 12 inconsistente\nCONTEXT:  PL/pgSQL function kalvo_fis.trg_ctb() line 4 at RAISE\n"
           "(P0001) QPSQL: Unable to create query"
        << "CTB_ONLINE: lote 12 inconsistente";
    // Noise at both ends: a driver name with its phrase in front, and the error code (1) behind.
    QTest::newRow("driver prefix and error code")
        << "QSQLITE: Unable to execute statement something odd happened (1)" << "something odd happened";
    QTest::newRow("surrounding blanks") << "   saldo insuficiente no estoque   " << "saldo insuficiente no estoque";
    // A number in parentheses counts as an error code at the end of the text, as in "(1)" above,
    // but not in the middle, where it is part of what the message says.
    QTest::newRow("number inside the text stays") << "lote (12) bloqueado pelo SIF" << "lote (12) bloqueado pelo SIF";
}

void TestMessageTranslation::unknownMessagesComeBackClean()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(translateDatabaseMessage(message), expected);
}

void TestMessageTranslation::nullAndBlank()
{
    // A null string comes back null, while a string of blanks comes back empty but not null, so a
    // caller can still tell no message from a blank one.
    QVERIFY(translateDatabaseMessage(QString()).isNull());
    const QString blank = translateDatabaseMessage(QStringLiteral("  \n "));
    QVERIFY(!blank.isNull());
    QVERIFY(blank.isEmpty());
    // Nothing but driver noise still gives the person something to read.
    QVERIFY(!translateDatabaseMessage(QStringLiteral("Unable to fetch row")).isEmpty());
    // Taking the code off would leave nothing at all, so some other text must take its place.
    QVERIFY(!translateDatabaseMessage(QStringLiteral("(19)")).isEmpty());
}

// The library installs Qt's own translations in the session's language, and the drivers' phrases
// come worded by them: they are read as the English ones, and only where a driver puts them.
void TestMessageTranslation::driverPhrasesInQtsOwnTranslation_data()
{
    // The first column is the file name of a Qt translation without its extension; the test loads
    // it before translating the message.
    QTest::addColumn<QString>("qtTranslation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    // The suffix is now Portuguese and must still be recognised, or ID_PAIS would not be read
    // cleanly and the sentence for the country link would not be chosen.
    QTest::newRow("country link, Portuguese driver")
        << "qtbase_pt_BR"
        << QString::fromUtf8("UNIQUE constraint failed: DESTINO_ABATE_PAIS.ID_DESTINO_ABATE, DESTINO_ABATE_PAIS.ID_PAIS "
                             "Não foi possível obter a linha")
        << QString::fromUtf8("Este país já está vinculado ao destino.");
    QTest::newRow("trigger text, Spanish driver")
        << "qtbase_es" << QString::fromUtf8("CTB_ONLINE: lote 12 inconsistente No es posible obtener la fila")
        << "CTB_ONLINE: lote 12 inconsistente";
    // This is the sentence the table above expects for "Unable to begin transaction". A text
    // already translated must pass through a second time unchanged, even though its words resemble
    // a driver's phrase.
    QTest::newRow("a readable text's own words stay")
        << "qtbase_pt_BR" << QString::fromUtf8("Não foi possível iniciar a transação no banco de dados.")
        << QString::fromUtf8("Não foi possível iniciar a transação no banco de dados.");
}

void TestMessageTranslation::driverPhrasesInQtsOwnTranslation()
{
    QFETCH(QString, qtTranslation);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QTranslator qt;
    // QSKIP leaves the function for this row before anything is installed, so a machine without
    // these files skips the row instead of failing it.
    if (!qt.load(qtTranslation, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QSKIP("Qt's translations are not installed (package qt6-translations-l10n)");
    QVERIFY(QCoreApplication::installTranslator(&qt));
    // Declared after the translator, so it runs before the translator is destroyed, and it runs
    // too when QCOMPARE fails and returns early. Otherwise one row's language would carry over
    // into the next.
    const auto uninstall = qScopeGuard([&qt] { QCoreApplication::removeTranslator(&qt); });
    QCOMPARE(translateDatabaseMessage(message), expected);
}

// No window is shown here, but installing a translator does need an application object.
KALVO_TEST_SUITE_GUILESS(TestMessageTranslation)

} // namespace tst_message_translation

#include "tst_message_translation.moc"
