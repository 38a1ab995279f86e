// Creation, opening and structure of the embedded database: files, schemas, demo data, the
// change log of the control-point abbreviations, transactions over several schemas, and the
// failures that must leave nothing behind.
#include "db_test_support.h"
#include "db/embedded_database_p.h"
#include "suite_main.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTranslator>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_embedded_database {

using namespace kalvo::db;
using namespace kalvo::db::test;

namespace {

const QStringList kDatabaseFiles{"main.db", "kalvo.db", "kalvo_pec.db", "kalvo_pcp.db", "kalvo_ven.db", "kalvo_fis.db",
                                 "sequences.db"};

// The stored columns of the destination record, in the order of its update statement.
const QStringList kDestinationColumns{
    "ID_DESTINO_ABATE", "SIGLA", "DESCRICAO", "CLASSIFICA_BRINCO_DIF_DIA", "UTILIZA_CRONOLOGIA",
    "FORMA_CLASSIFICACAO_CRONOLOGIA", "MODELO_RASTREABILIDADE", "DATA_ABATE", "PH", "TEMPO_MATURACAO",
    "CLASSIFICADO_ABATE", "IMPRIME_ETIQUETA", "QUANTIDADE_TEMPO", "LAYOUT_ETIQUETA", "UTILIZA_CONTROLE_PECA",
    "EXIGENCIA_CRONOLOGIA", "MES_MININO_CRONOLOGIA", "MES_MAXIMO_CRONOLOGIA", "CLASSIFICACAO_RASTREABILIDADE",
    "DESCLASSIFICA_PH", "LIMITE_PH", "MINIMO_PH", "LIMITE_PH_MATURADO", "MINIMO_PH_MATURADO", "MERCADO_INTERNO",
    "TIPO_DESTINO", "TEXTO_ADICIONAL", "DATA_PRODUCAO_DATA_ABATE", "VALIDAR_SEXO_CARCACA_QUARTEIO", "PRIORIDADE",
    "LOTE_ABATE_TESTEIRA", "EXIGE_CONFERENCIA_ASSINATURA", "ATIVO", "USUARIO_DESATIVACAO", "DATA_DESATIVACAO",
    "MOTIVO_DESCLASS_CRONOLOGIA", "EXIGE_ETIQUETA_INTERNA", "REBAIXA_PROCEDENCIA_LOTE_AUT", "RASTREADO",
    "UTILIZA_SEPARACAO_LOTE", "QTDE_MAXIMA_KG_LOTE", "FORMATACAO_LOTE", "TEMPO_PARADA_LOTE",
    "COLETA_PRIMEIRA_CAIXA_LOTE", "COLETA_ALEATORIA_CAIXA_LOTE", "QTDE_CAIXA_COLETA_LOTE", "COLETA_ULTIMA_CAIXA_LOTE",
    "UTILIZA_COLETA_LOTE", "CONTROLE_LOTE_POR_OP", "UTILIZA_CLASSIFICACAO_CHILE", "EXIGE_CONTROLE_CONTRA_MARCA",
    "GERAR_PRODUCAO_BLOQUEADA", "ID_SETOR_INDUSTRIA", "ID_MOTIVO_BLOQUEIO", "OBSERVACAO_BLOQUEIO",
    "VOLUME_MAXIMO_CONTRA_MARCA", "PESO_MAXIMO_CONTRA_MARCA", "IMPRIMIR_ETIQUETA_P1", "ID_LAYOUT_ETIQUETA",
    "PORTA_IMPRESSAO_PONTO1"};

QString openError(const EmbeddedOptions& options, const QString& connection = QStringLiteral("tst_failing"))
{
    try {
        openEmbedded(options, connection);
    } catch (const DatabaseSetupError& e) {
        if (QSqlDatabase::contains(connection))
            return QStringLiteral("connection left behind: ") + e.message();
        return e.message();
    }
    QSqlDatabase::removeDatabase(connection);
    return {};
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Builds a closed, complete database in `folder` for the failure tests to damage.
void createClosed(const QString& folder)
{
    EmbeddedOptions options;
    options.folder = folder;
    options.withDemoData = false;
    {
        QSqlDatabase db = openEmbedded(options, "tst_builder");
        db.close();
    }
    QSqlDatabase::removeDatabase("tst_builder");
}

void overwrite(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class TestEmbeddedDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createsAllFilesWithDemoData();
    void reopensWhatWasStored();
    void createsEmptyDatabaseWithoutDemoData();
    void connectionSettings();
    void destinationTableMatchesRecord();
    void declaredTypesAreTheOnesTheDataLayerMaps();
    void demoDataIsConsistent();
    void abbreviationView();
    void changeLogOfAbbreviations();
    void changeLogRowsAreFoundByTheLogWindowsKey();
    void transactionOverTwoSchemasIsAtomic();
    void deletingDestinationKeepsSatellites();
    void refusesWhatIsNotADatabase_data();
    void refusesWhatIsNotADatabase();
    void failedCreationLeavesNothing();
    void syntheticDestinations();
    void roleIsStoredAsSaltedHash();
};

void TestEmbeddedDatabase::createsAllFilesWithDemoData()
{
    TempDatabase t;
    for (const QString& file : kDatabaseFiles)
        QVERIFY2(QFile::exists(QDir(t.folder()).filePath(file)), qPrintable(file));
    QCOMPARE(t.main.driverName(), QStringLiteral("QSQLITE"));
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate WHERE tipo_destino = 'D'").toInt(), 15);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate WHERE tipo_destino = 'P'").toInt(), 10);
    QVERIFY(scalar(t.main, "SELECT COUNT(*) FROM kalvo_fis.pais").toInt() >= 60);

    const QByteArray logo = scalar(t.main, "SELECT logotipo FROM kalvo_fis.empresa WHERE codigo_empresa = 1").toByteArray();
    QImage image;
    QVERIFY(image.loadFromData(logo, "PNG"));
    QVERIFY(!image.isNull());
    QVERIFY(scalar(t.main, "SELECT logotipo FROM kalvo_fis.empresa WHERE codigo_empresa = 2").isNull());
}

void TestEmbeddedDatabase::reopensWhatWasStored()
{
    TempDatabase t;
    QVERIFY(run(t.main, "UPDATE kalvo_pec.destino_abate SET descricao = 'Mercado Interno Brasil' WHERE sigla = 'MI'"));
    t.close(t.main);
    t.main = t.open();
    QCOMPARE(scalar(t.main, "SELECT descricao FROM kalvo_pec.destino_abate WHERE sigla = 'MI'").toString(),
             QStringLiteral("Mercado Interno Brasil"));
    // Opening again never loads the demo data a second time.
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate").toInt(), 25);
}

void TestEmbeddedDatabase::createsEmptyDatabaseWithoutDemoData()
{
    TempDatabase t(false);
    for (const QString& table : QStringList{"kalvo_pec.destino_abate", "kalvo_fis.empresa", "kalvo.usuario_permissao", "kalvo.parametro_log"})
        QCOMPARE(scalar(t.main, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
}

void TestEmbeddedDatabase::connectionSettings()
{
    TempDatabase t(false);
    for (const QString& schema : QStringList{"main", "kalvo", "kalvo_pec", "kalvo_pcp", "kalvo_ven", "kalvo_fis"})
        QCOMPARE(scalar(t.main, QStringLiteral("PRAGMA %1.journal_mode").arg(schema)).toString(), QStringLiteral("delete"));
    QCOMPARE(scalar(t.main, "PRAGMA foreign_keys").toInt(), 1);
    QVERIFY(scalar(t.main, "PRAGMA busy_timeout").toInt() > 0);
    // The sequence file is never part of the working connection.
    QSqlQuery list(t.main);
    QVERIFY(list.exec("PRAGMA database_list"));
    while (list.next())
        QVERIFY(!list.value(2).toString().endsWith("sequences.db"));
}

void TestEmbeddedDatabase::destinationTableMatchesRecord()
{
    TempDatabase t(false);
    QSqlQuery columns(t.main);
    QVERIFY(columns.exec("PRAGMA kalvo_pec.table_info(DESTINO_ABATE)"));
    QStringList names;
    while (columns.next()) {
        names << columns.value(1).toString();
        if (columns.value(1).toString() == "ID_DESTINO_ABATE")
            QCOMPARE(columns.value(5).toInt(), 1); // the primary key
    }
    // The stored columns, then the version the database keeps.
    QCOMPARE(names, kDestinationColumns + QStringList{"VERSAO_REGISTRO"});
}

void TestEmbeddedDatabase::declaredTypesAreTheOnesTheDataLayerMaps()
{
    TempDatabase t(false);
    const QRegularExpression allowed("^(NUMBER|VARCHAR\\(\\d+\\)|DATE|BLOB|CLOB)$");
    int columnsSeen = 0;
    for (const QString& schema : detail::schemaNames()) {
        QSqlQuery tables(t.main);
        QVERIFY(tables.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'view')").arg(schema)));
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            QSqlQuery columns(t.main);
            QVERIFY(columns.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table)));
            while (columns.next()) {
                ++columnsSeen;
                const QString column = columns.value(1).toString();
                const QString type = columns.value(2).toString();
                QCOMPARE(column, column.toUpper());
                if ((table == "PARAMETRO_LOG" && column == "ID_PARAMETRO_LOG")
                    || (table == "DESTINO_ABATE_HISTORICO" && column == "ID_DESTINO_ABATE_HISTORICO")
                    || column == "VERSAO_REGISTRO")
                    continue; // genuine integer counters: the logs' keys and the rows' versions
                QVERIFY2(allowed.match(type).hasMatch(), qPrintable(QStringLiteral("%1.%2.%3 %4").arg(schema, table, column, type)));
            }
        }
    }
    QVERIFY(columnsSeen > 120);
    QCOMPARE(scalar(t.main, "SELECT type FROM pragma_table_info('DESTINO_ABATE', 'kalvo_pec') WHERE name = 'DATA_DESATIVACAO'").toString(),
             QStringLiteral("DATE"));
    QCOMPARE(scalar(t.main, "SELECT type FROM pragma_table_info('EMPRESA', 'kalvo_fis') WHERE name = 'LOGOTIPO'").toString(),
             QStringLiteral("BLOB"));
    QCOMPARE(scalar(t.main, "SELECT type FROM pragma_table_info('INCONSISTENCIA_CONTABILIZACAO', 'kalvo_fis') WHERE name = 'DESCRICAO_ERRO'").toString(),
             QStringLiteral("CLOB"));
}

void TestEmbeddedDatabase::demoDataIsConsistent()
{
    TempDatabase t;
    // No two active rows share a traceability classification; inactive rows may.
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM (SELECT classificacao_rastreabilidade FROM kalvo_pec.destino_abate "
                            "WHERE ativo = 1 AND classificacao_rastreabilidade IS NOT NULL "
                            "GROUP BY classificacao_rastreabilidade HAVING COUNT(*) > 1)").toInt(), 0);
    // Every origin has its three control-point abbreviations.
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate d WHERE d.tipo_destino = 'P' AND "
                            "(SELECT COUNT(*) FROM kalvo_pec.sigla_ident_rastreabilidade s "
                            " WHERE s.id_destino_procedencia = d.id_destino_abate) <> 3").toInt(), 0);
    // Permitted origins join destinations to origins.
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate_procedencia p "
                            "LEFT JOIN kalvo_pec.destino_abate d ON d.id_destino_abate = p.id_destino_abate "
                            "LEFT JOIN kalvo_pec.destino_abate o ON o.id_destino_abate = p.id_destino_procedencia "
                            "WHERE d.tipo_destino IS NOT 'D' OR o.tipo_destino IS NOT 'P'").toInt(), 0);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.parametros").toInt(), 2);
    QVERIFY(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pcp.motivo_bloqueio WHERE tipo = 'B' AND ativo = 1").toInt() > 0);
    QVERIFY(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pcp.motivo_bloqueio WHERE tipo <> 'B'").toInt() > 0);
    QVERIFY(scalar(t.main, "SELECT COUNT(*) FROM kalvo_ven.layout_exp WHERE ativo = 0").toInt() > 0);
    QVERIFY(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate_class_carcaca").toInt() > 0);
    // The list query of the registry, in its portable form, runs and keeps rows with no lookups.
    QCOMPARE(scalar(t.main,
        "SELECT COUNT(*) FROM (SELECT d.*, CASE d.tipo_destino WHEN 'D' THEN 'Destino' ELSE 'Procedência' END descricao_tipo,"
        " md.descricao descricao_motivo, substr(converte_numero_em_horas(d.tempo_parada_lote), 1, 10) desc_tempo_parada_lote,"
        " si.codigo_setor codigo_setor_industria, mb.codigo_motivo_bloqueio, lx.descricao descricao_layout"
        " FROM kalvo_pec.destino_abate d"
        " LEFT JOIN kalvo_pec.motivo_desclassificacao md ON md.sigla = d.motivo_desclass_cronologia"
        " LEFT JOIN kalvo_pcp.setor_industria si ON si.id_setor_industria = d.id_setor_industria"
        " LEFT JOIN kalvo_pcp.motivo_bloqueio mb ON mb.id_motivo_bloqueio = d.id_motivo_bloqueio"
        " LEFT JOIN kalvo_ven.layout_exp lx ON lx.id_layout_exp = d.id_layout_etiqueta"
        " WHERE d.ativo = 1 ORDER BY d.prioridade)").toInt(), 21);
}

void TestEmbeddedDatabase::abbreviationView()
{
    TempDatabase t;
    QSqlQuery view(t.main);
    QVERIFY(view.exec("SELECT * FROM KALVO_PEC.V_SIGLA_IDENT_RASTREABILIDADE S WHERE S.ID_DESTINO_PROCEDENCIA = 17 "
                      "ORDER BY S.ID_SIGLA_IDENT_RASTREABILIDADE"));
    const QSqlRecord record = view.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i).toUpper();
    QCOMPARE(columns, (QStringList{"ID_SIGLA_IDENT_RASTREABILIDADE", "SIGLA", "DESCRICAO_SIGLA", "IDENTIFICACAO_SIGLA",
                                   "ID_DESTINO_PROCEDENCIA", "VERSAO_REGISTRO"}));
    QStringList rows;
    while (view.next())
        rows << QStringList{view.value(1).toString(), view.value(2).toString(), view.value(3).toString()}.join('|');
    QCOMPARE(rows, (QStringList{"NR|Não Rastreado|NR", "SB|SISBOV|SB", "SB-EX|SISBOV Exportação|ERAS"}));

    // An abbreviation without a description is still listed.
    QVERIFY(run(t.main, "INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (ID_SIGLA_IDENT_RASTREABILIDADE, SIGLA, IDENTIFICACAO_SIGLA, ID_DESTINO_PROCEDENCIA) VALUES (900, 'XX', 'XX', 17)"));
    QVERIFY(scalar(t.main, "SELECT descricao_sigla FROM kalvo_pec.v_sigla_ident_rastreabilidade "
                           "WHERE id_sigla_ident_rastreabilidade = 900").isNull());
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.v_sigla_ident_rastreabilidade WHERE id_destino_procedencia = 17").toInt(), 4);
}

void TestEmbeddedDatabase::changeLogOfAbbreviations()
{
    TempDatabase t(false, QStringLiteral("ana.pereira"));
    // Abbreviations of origins this empty database does not have: only the log is looked at here.
    QVERIFY(run(t.main, "PRAGMA foreign_keys = OFF"));
    const QString logRows = "SELECT nome_campo || '=' || COALESCE(valor_anterior, '<null>') || '>' || COALESCE(valor_atual, '<null>') "
                            "FROM kalvo.parametro_log WHERE id_parametro_log > ? ORDER BY id_parametro_log";
    const auto changesAfter = [&](qint64 last) {
        QSqlQuery query(t.main);
        query.prepare(logRows);
        query.addBindValue(last);
        QStringList result;
        if (query.exec())
            while (query.next())
                result << query.value(0).toString();
        return result;
    };
    const auto lastLogId = [&] { return scalar(t.main, "SELECT COALESCE(MAX(id_parametro_log), 0) FROM kalvo.parametro_log").toLongLong(); };

    // The data layer binds every NUMBER as floating point: the key text must still read "16".
    QVERIFY(run(t.main, "INSERT INTO kalvo_pec.sigla_ident_rastreabilidade "
                        "(id_sigla_ident_rastreabilidade, sigla, identificacao_sigla, id_destino_procedencia) VALUES (?, ?, ?, ?)",
                {7.0, "SB", "SB", 16.0}));
    QCOMPARE(changesAfter(0), (QStringList{"ID_SIGLA_IDENT_RASTREABILIDADE=<null>>7", "SIGLA=<null>>SB",
                                           "IDENTIFICACAO_SIGLA=<null>>SB", "ID_DESTINO_PROCEDENCIA=<null>>16"}));
    QSqlQuery row(t.main);
    QVERIFY(row.exec("SELECT data_alteracao, usuario, nome_tabela, chave_tabela FROM kalvo.parametro_log LIMIT 1"));
    QVERIFY(row.next());
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(row.value(0).toString()).hasMatch());
    const QDateTime stamp = QDateTime::fromString(row.value(0).toString(), "yyyy-MM-dd HH:mm:ss");
    QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 120); // local time, not UTC
    QCOMPARE(row.value(1).toString(), QStringLiteral("ANA.PEREIRA"));
    QCOMPARE(row.value(2).toString(), QStringLiteral("KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE"));
    QCOMPARE(row.value(3).toString(), QStringLiteral("ID_DESTINO_PROCEDENCIA=16"));
    row.finish(); // an open reader would keep the other connection below from committing

    // One row per column that really changed.
    qint64 last = lastLogId();
    QVERIFY(run(t.main, "UPDATE kalvo_pec.sigla_ident_rastreabilidade SET identificacao_sigla = 'SISBOV', sigla = 'SB' "
                        "WHERE id_sigla_ident_rastreabilidade = 7"));
    QCOMPARE(changesAfter(last), QStringList{"IDENTIFICACAO_SIGLA=SB>SISBOV"});
    last = lastLogId();
    QVERIFY(run(t.main, "UPDATE kalvo_pec.sigla_ident_rastreabilidade SET identificacao_sigla = 'SISBOV' "
                        "WHERE id_sigla_ident_rastreabilidade = 7"));
    QCOMPARE(changesAfter(last), QStringList{});
    last = lastLogId();
    QVERIFY(run(t.main, "UPDATE kalvo_pec.sigla_ident_rastreabilidade SET identificacao_sigla = NULL "
                        "WHERE id_sigla_ident_rastreabilidade = 7"));
    QCOMPARE(changesAfter(last), QStringList{"IDENTIFICACAO_SIGLA=SISBOV><null>"});

    last = lastLogId();
    QVERIFY(run(t.main, "DELETE FROM kalvo_pec.sigla_ident_rastreabilidade WHERE id_sigla_ident_rastreabilidade = 7"));
    QCOMPARE(changesAfter(last), (QStringList{"ID_SIGLA_IDENT_RASTREABILIDADE=7><null>", "SIGLA=SB><null>",
                                              "ID_DESTINO_PROCEDENCIA=16><null>"}));

    // Every connection writes the log, each with its own user.
    QSqlDatabase other = t.open(QStringLiteral("marcos"));
    QVERIFY(run(other, "PRAGMA foreign_keys = OFF"));
    QVERIFY(run(other, "INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (ID_SIGLA_IDENT_RASTREABILIDADE, SIGLA, IDENTIFICACAO_SIGLA, ID_DESTINO_PROCEDENCIA) VALUES (8, 'NR', 'NR', 16)"));
    QCOMPARE(scalar(t.main, "SELECT DISTINCT usuario FROM kalvo.parametro_log WHERE chave_tabela LIKE '%=16' "
                            "AND id_parametro_log > ?", {last + 3}).toString(), QStringLiteral("MARCOS"));
}

void TestEmbeddedDatabase::changeLogRowsAreFoundByTheLogWindowsKey()
{
    TempDatabase t(false);
    // Abbreviations of origins this empty database does not have: only the log is looked at here.
    QVERIFY(run(t.main, "PRAGMA foreign_keys = OFF"));
    QVERIFY(run(t.main, "INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (ID_SIGLA_IDENT_RASTREABILIDADE, SIGLA, IDENTIFICACAO_SIGLA, ID_DESTINO_PROCEDENCIA) VALUES (1, 'NR', 'NR', 1)"));
    QVERIFY(run(t.main, "INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (ID_SIGLA_IDENT_RASTREABILIDADE, SIGLA, IDENTIFICACAO_SIGLA, ID_DESTINO_PROCEDENCIA) VALUES (2, 'NR', 'NR', 16)"));
    QVERIFY(run(t.main, "INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (ID_SIGLA_IDENT_RASTREABILIDADE, SIGLA, IDENTIFICACAO_SIGLA, ID_DESTINO_PROCEDENCIA) VALUES (3, 'NR', 'NR', 160)"));
    // The change-log window's own condition, with the id converted to text.
    const QString byKey = "SELECT COUNT(*) FROM KALVO.PARAMETRO_LOG LOG WHERE LOG.NOME_TABELA = "
                          "'KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE' AND SUBSTR(CHAVE_TABELA,24,LENGTH(CHAVE_TABELA)) = ?";
    for (const QString& key : QStringList{"1", "16", "160"})
        QCOMPARE(scalar(t.main, byKey, {key}).toInt(), 4);
    QCOMPARE(scalar(t.main, byKey, {"6"}).toInt(), 0);
    // ... and that condition is answered from the index built for it.
    QSqlQuery explain(t.main);
    QVERIFY(explain.prepare("EXPLAIN QUERY PLAN " + byKey));
    explain.addBindValue("16");
    QVERIFY(explain.exec());
    QStringList details;
    while (explain.next())
        details << explain.value(3).toString();
    QVERIFY2(details.join(' ').contains("IX_PARAMETRO_LOG_CHAVE"), qPrintable(details.join(" / ")));
}

void TestEmbeddedDatabase::transactionOverTwoSchemasIsAtomic()
{
    TempDatabase t(false);
    const QString destination = "INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, tipo_destino, ativo) "
                                "VALUES (?, 'T', 'P', 1)";
    const QString sector = "INSERT INTO kalvo_pcp.setor_industria VALUES (?, ?, 'Setor', 1)";
    const QString abbreviation = "INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (ID_SIGLA_IDENT_RASTREABILIDADE, SIGLA, IDENTIFICACAO_SIGLA, ID_DESTINO_PROCEDENCIA) VALUES (?, 'NR', 'NR', ?)";

    QVERIFY(t.main.transaction());
    QVERIFY(run(t.main, destination, {1}));
    QVERIFY(run(t.main, sector, {1, 10}));
    QVERIFY(run(t.main, abbreviation, {1, 1})); // writes kalvo.parametro_log through the trigger
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo.parametro_log").toInt(), 4);
    QVERIFY(t.main.rollback());
    for (const QString& table : QStringList{"kalvo_pec.destino_abate", "kalvo_pcp.setor_industria", "kalvo_pec.sigla_ident_rastreabilidade",
                                 "kalvo.parametro_log"})
        QCOMPARE(scalar(t.main, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);

    QVERIFY(t.main.transaction());
    QVERIFY(run(t.main, destination, {2}));
    QVERIFY(run(t.main, sector, {2, 20}));
    QVERIFY(run(t.main, abbreviation, {2, 2}));
    QVERIFY(t.main.commit());
    // Seen from another connection, all of it arrived.
    QSqlDatabase other = t.open();
    QCOMPARE(scalar(other, "SELECT (SELECT COUNT(*) FROM kalvo_pec.destino_abate) + (SELECT COUNT(*) FROM kalvo_pcp.setor_industria)"
                           " + (SELECT COUNT(*) FROM kalvo.parametro_log)").toInt(), 6);
}

void TestEmbeddedDatabase::deletingDestinationKeepsSatellites()
{
    TempDatabase t;
    // UE (2) permits origins and has countries; origin 19 has abbreviations, a classification
    // and pairs naming it. Deleting a row takes what belongs to it, in the same transaction.
    QVERIFY(t.main.transaction());
    QVERIFY(run(t.main, "DELETE FROM kalvo_pec.destino_abate WHERE id_destino_abate = 2"));
    QVERIFY(t.main.commit());
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate_pais WHERE id_destino_abate = 2").toInt(), 0);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_abate = 2").toInt(), 0);

    QVERIFY(t.main.transaction());
    QVERIFY(run(t.main, "DELETE FROM kalvo_pec.destino_abate WHERE id_destino_abate = 19"));
    QVERIFY(t.main.commit());
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.sigla_ident_rastreabilidade WHERE id_destino_procedencia = 19").toInt(), 0);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate_class_carcaca WHERE id_destino_abate = 19").toInt(), 0);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_procedencia = 19").toInt(), 0);
}

void TestEmbeddedDatabase::refusesWhatIsNotADatabase_data()
{
    QTest::addColumn<QString>("damage");      // what is done to a fresh folder before opening
    QTest::addColumn<bool>("createIfMissing");
    QTest::addColumn<QStringList>("mustMention");

    QTest::newRow("missing folder, creation not allowed") << "remove-folder" << false << QStringList{"não existe"};
    QTest::newRow("path is a file") << "folder-is-file" << true << QStringList{"não é uma pasta"};
    QTest::newRow("main file is text") << "garbage:main.db" << true << QStringList{"main.db", "não é um banco de dados"};
    QTest::newRow("schema file is text") << "garbage:kalvo_pec.db" << true << QStringList{"kalvo_pec.db", "não é um banco de dados"};
    QTest::newRow("sequence file is text") << "garbage:sequences.db" << true << QStringList{"sequences.db", "não é um banco de dados"};
    QTest::newRow("schema file missing") << "remove:kalvo_fis.db" << true << QStringList{"falta o arquivo kalvo_fis.db"};
    QTest::newRow("foreign SQLite file") << "foreign:kalvo_ven.db" << true << QStringList{"kalvo_ven.db", "não pertence"};
    QTest::newRow("folder with other files") << "stranger" << true << QStringList{"não contém um banco de dados"};
}

void TestEmbeddedDatabase::refusesWhatIsNotADatabase()
{
    QFETCH(QString, damage);
    QFETCH(bool, createIfMissing);
    QFETCH(QStringList, mustMention);

    QTemporaryDir root;
    const QString folder = root.filePath("db");
    const QString what = damage.section(':', 0, 0);
    const QString file = QDir(folder).filePath(damage.section(':', 1));
    if (what == "folder-is-file") {
        overwrite(folder, "não sou uma pasta");
    } else if (what == "stranger") {
        QVERIFY(QDir().mkpath(folder));
        overwrite(QDir(folder).filePath("notas.txt"), "anotações");
    } else if (what != "remove-folder") {
        createClosed(folder);
        if (what == "garbage")
            overwrite(file, QByteArray("isto não é um banco de dados SQLite, apenas texto comum.\n").repeated(40));
        else if (what == "remove")
            QVERIFY(QFile::remove(file));
        else if (what == "foreign") {
            QVERIFY(QFile::remove(file));
            QSqlDatabase foreign = QSqlDatabase::addDatabase("QSQLITE", "tst_foreign");
            foreign.setDatabaseName(file);
            QVERIFY(foreign.open());
            QVERIFY(run(foreign, "CREATE TABLE t (x)"));
            foreign.close();
            foreign = QSqlDatabase();
            QSqlDatabase::removeDatabase("tst_foreign");
        }
    }
    const QStringList before = QFileInfo(folder).isDir() ? entries(folder) : QStringList();

    EmbeddedOptions options;
    options.folder = folder;
    options.createIfMissing = createIfMissing;
    const QString message = openError(options);
    QVERIFY2(message.startsWith("Não foi possível"), qPrintable(message));
    for (const QString& word : mustMention)
        QVERIFY2(message.contains(word), qPrintable(message));
    // In an English session every part of the refusal, the library's own causes and SQLite's
    // readable text alike, is English.
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral("kalvo_en"), QStringLiteral(KALVO_QM_DIR)));
        QVERIFY(QCoreApplication::installTranslator(&english));
        const auto uninstall = qScopeGuard([&english] { QCoreApplication::removeTranslator(&english); });
        const QString translated = openError(options);
        QVERIFY2(translated.startsWith("Could not open the database in"), qPrintable(translated));
        for (const char* portuguese : {"não", "arquivo", "pasta", "banco de dados", "falta"})
            QVERIFY2(!translated.contains(QString::fromUtf8(portuguese)), qPrintable(translated));
    }
    // Refusing never repairs: nothing is added to or removed from what was there.
    if (what == "remove-folder")
        QVERIFY(!QFileInfo::exists(folder));
    else if (QFileInfo(folder).isDir())
        QCOMPARE(entries(folder), before);
}

void TestEmbeddedDatabase::failedCreationLeavesNothing()
{
    const auto failAfterData = [](QSqlDatabase&) { throw std::runtime_error("falha simulada"); };
    EmbeddedOptions options;

    // A folder that did not exist is gone again.
    QTemporaryDir root;
    options.folder = root.filePath("novo/db");
    try {
        detail::openEmbedded(options, "tst_creation", {failAfterData});
        QFAIL("creation should have failed");
    } catch (const DatabaseSetupError& e) {
        QVERIFY2(e.message().contains("criar") && e.message().contains("falha simulada"), qPrintable(e.message()));
    }
    QVERIFY(!QSqlDatabase::contains("tst_creation"));
    QVERIFY(!QFileInfo::exists(options.folder));

    // An empty folder that existed is left empty, and a later creation works.
    options.folder = root.filePath("vazia");
    QVERIFY(QDir().mkpath(options.folder));
    QVERIFY_THROWS_EXCEPTION(DatabaseSetupError, detail::openEmbedded(options, "tst_creation", {failAfterData}));
    QVERIFY(QFileInfo(options.folder).isDir());
    QCOMPARE(entries(options.folder), QStringList());
    {
        QSqlDatabase db = openEmbedded(options, "tst_creation");
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM kalvo_pec.destino_abate").toInt(), 25);
        db.close();
    }
    QSqlDatabase::removeDatabase("tst_creation");

    // A name already in use is refused without touching that connection.
    TempDatabase t(false);
    options.folder = t.folder();
    const QString inUse = openError(options, t.main.connectionName());
    QVERIFY2(inUse.contains("já existe uma conexão"), qPrintable(inUse));
    QVERIFY(t.main.isOpen());
}

void TestEmbeddedDatabase::syntheticDestinations()
{
    TempDatabase t;
    insertSyntheticDestinations(t.main, 500);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate").toInt(), 525);
    QCOMPARE(scalar(t.main, "SELECT COUNT(DISTINCT id_destino_abate) FROM kalvo_pec.destino_abate").toInt(), 525);
    const qint64 highest = scalar(t.main, "SELECT MAX(id_destino_abate) FROM kalvo_pec.destino_abate").toLongLong();
    QVERIFY(scalar(t.main, "SELECT nextval('kalvo_pec.sq_destino_abate')").toLongLong() > highest);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM (SELECT classificacao_rastreabilidade FROM kalvo_pec.destino_abate "
                            "WHERE ativo = 1 AND classificacao_rastreabilidade IS NOT NULL "
                            "GROUP BY classificacao_rastreabilidade HAVING COUNT(*) > 1)").toInt(), 0);

    // Inside the caller's transaction they go away with its rollback.
    QVERIFY(t.main.transaction());
    insertSyntheticDestinations(t.main, 100);
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate").toInt(), 625);
    QVERIFY(t.main.rollback());
    QCOMPARE(scalar(t.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate").toInt(), 525);
}

void TestEmbeddedDatabase::roleIsStoredAsSaltedHash()
{
    const QString password = QStringLiteral("TESTE4H8J2P6S0U3Y7A1D5F9G3K6M");
    TempDatabase first(false, "KALVO", password);
    TempDatabase second(false, "KALVO", password);

    struct StoredRole {
        QString name, algorithm;
        int iterations = 0;
        QByteArray salt, hash;
    };
    const auto stored = [](const QSqlDatabase& db) {
        QSqlQuery q(db);
        StoredRole role;
        if (!q.exec("SELECT PAPEL, ALGORITMO, ITERACOES, SALT, HASH_SENHA FROM kalvo.KALVO_PAPEL") || !q.next())
            return role;
        role = {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toByteArray(),
                q.value(4).toByteArray()};
        if (q.next())
            role.name += QStringLiteral(" (and more rows)");
        return role;
    };
    const StoredRole a = stored(first.main);
    const StoredRole b = stored(second.main);
    QCOMPARE(a.name, QStringLiteral("KALVO_USER"));
    QCOMPARE(a.algorithm, QStringLiteral("PBKDF2-HMAC-SHA256"));
    QVERIFY(a.iterations >= 10000);
    QCOMPARE(a.salt.size(), 16);
    QCOMPARE(a.hash, detail::pbkdf2Sha256(password.toUtf8(), a.salt, a.iterations, 32));
    // Every database draws its own salt, so equal passwords give unrelated hashes.
    QVERIFY(a.salt != b.salt);
    QVERIFY(a.hash != b.hash);

    // The clear text is nowhere in the database's files, in either of its encodings.
    for (const QString& file : entries(first.folder())) {
        QFile f(QDir(first.folder()).filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        QVERIFY2(!content.contains(password.toUtf8()), qPrintable(file));
        QVERIFY2(!content.contains(QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)),
                 qPrintable(file));
    }

    // The password counts only when creating: an existing database keeps its role.
    EmbeddedOptions reopen;
    reopen.folder = first.folder();
    reopen.rolePassword = QStringLiteral("OUTRASENHA");
    {
        QSqlDatabase db = openEmbedded(reopen, "tst_reopen_role");
        QCOMPARE(scalar(db, "SELECT kalvo_set_role('KALVO_USER', ?)", {password}).toInt(), 1);
        QVERIFY(!failure(db, "SELECT kalvo_set_role('KALVO_USER', 'OUTRASENHA')").isEmpty());
        db.close();
    }
    QSqlDatabase::removeDatabase("tst_reopen_role");

    // An empty password makes no role anybody could enable: the creation is refused.
    QTemporaryDir root;
    EmbeddedOptions empty;
    empty.folder = root.filePath("db");
    empty.withDemoData = false;
    empty.rolePassword = QString();
    const QString message = openError(empty);
    QVERIFY2(message.contains("criar") && message.contains("KALVO_USER"), qPrintable(message));
    QVERIFY(!QFileInfo::exists(empty.folder));
}

KALVO_TEST_SUITE_GUILESS(TestEmbeddedDatabase)

} // namespace tst_embedded_database

#include "tst_embedded_database.moc"
