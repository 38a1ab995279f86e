// The history of a destination or origin and of its satellites: what the database's triggers
// record (on both backends, whoever writes), and the history window opened as the user opens it
// (list, detail window, "Histórico"): its grid, its filters and its printed report.
#include "data/sql_dataset.h"
#include "f_destino_abate_historico.h"
#include "fixture_lista.h"
#include "historico_campos.h"
#include "shared_routines.h"
#include "suite_main.h"
#include "tf_preview.h"
#include "ui/editable_grid.h"
#include "ui/speed_button.h"
#include "window_checks.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_historico {

using namespace kalvo;
using kalvo::test::ListaDestinos;
using kalvo::test::whileModal;

namespace {

// Spliced into SQL text by the helpers and tests below, because a table name cannot be a bound
// parameter.
const QString kHistorico = QStringLiteral("kalvo_pec.destino_abate_historico");

// One recorded change, as the tests compare it.
struct Entrada {
    QString tabela, campo, operacao;
    // A null QVariant means there was no value on that side: an insert has no old value, a delete
    // no new one.
    QVariant anterior, novo;
    bool operator==(const Entrada&) const = default;
};

// Renders an entry as one line, such as "KALVO_PEC.DESTINO_ABATE_PAIS.ID_PAIS I <null> -> 990002".
// Null gets its own mark so that it cannot pass for an empty string, and values are compared as
// text whatever type the driver returned.
QString texto(const Entrada& e)
{
    const auto v = [](const QVariant& x) { return x.isNull() ? QStringLiteral("<null>") : x.toString(); };
    return QStringLiteral("%1.%2 %3 %4 -> %5").arg(e.tabela, e.campo, e.operacao, v(e.anterior), v(e.novo));
}

// Comparing string lists lets QCOMPARE print the entries that differ, which it could not do for
// the struct itself.
QStringList textos(const QList<Entrada>& entradas)
{
    QStringList out;
    for (const Entrada& e : entradas) out << texto(e);
    return out;
}

// The high-water mark of the history. Take it right before the write under test and pass it to
// entradasApos, which then sees only what came later. COALESCE turns an empty table into 0, so the
// first entry still counts as later.
double ultimoId(ListaDestinos& s)
{
    return test::scalar(s.session, QStringLiteral("SELECT COALESCE(MAX(id_destino_abate_historico), 0) FROM ") + kHistorico)
        .toDouble();
}

// What was recorded after `desde`, in the order it was written.
QList<Entrada> entradasApos(ListaDestinos& s, double desde, const QString& condicao = QStringLiteral("1 = 1"),
                            const QVariantList& valores = {})
{
    // `condicao` goes into the statement as plain text after an AND, so one that contains OR needs
    // its own parentheses or it would escape the limit on the id.
    kalvo::data::Query q(s.session.connection(),
                         QStringLiteral("SELECT nome_tabela, nome_campo, operacao, valor_anterior, valor_novo FROM %1 "
                                        "WHERE id_destino_abate_historico > :p1 AND %2 ORDER BY id_destino_abate_historico")
                             .arg(kHistorico, condicao));
    q.param(QStringLiteral("p1")).setAsFloat(desde);
    // The bound values start at :p2, because :p1 is already taken by `desde`: valores[0] goes to
    // :p2, valores[1] to :p3.
    for (qsizetype i = 0; i < valores.size(); ++i) q.param(QStringLiteral("p%1").arg(i + 2)).setValue(valores.at(i));
    q.open();
    QList<Entrada> out;
    // The field positions follow the SELECT list, which is in the order of Entrada's members. The
    // two values are read as variants, not strings, to keep a null apart from empty text.
    for (q.first(); !q.eof(); q.next())
        out.append({q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).value(), q.field(4).value()});
    return out;
}

// A statement run as another program would run it: its own connection, another database user.
void comoOutroPrograma(ListaDestinos& s, const QString& sql, const QString& usuario = QStringLiteral("OPERADOR"))
{
    // Lives only for this call, so each statement gets a connection of its own under a unique name
    // and does not share the session of the windows.
    test::ScopedConnection outra;
    outra.adopt(s.session.openAnother(test::ScopedConnection::uniqueName("outro-programa-"), usuario));
    QSqlQuery q(outra.get());
    // QFAIL marks the test as failed but returns only from this helper. The caller goes on, so its
    // later checks may fail as well.
    if (!q.exec(sql)) QFAIL(qPrintable(sql + ": " + q.lastError().text()));
}

// The history window of the row with this key, from its detail window; closed afterwards.
bool noHistorico(ListaDestinos& s, double id, const std::function<void(TF_DestinoAbateHistorico&)>& act)
{
    s.posicionaEm(id);
    // Set from the inner modal and read after the outer one has closed. The two results together
    // tell a detail window that did not open from a history window that did not.
    bool opened = false;
    const bool detail = s.noDetalhe(s.lista.B_Altera, [&](TF_DestinoAbateDetalhe& d) {
        // The click blocks while the history window is modal, so the work on that window has to
        // run from the second callback. This nests inside the modal run of the detail window.
        opened = whileModal([&] { d.B_Historico->click(); }, [&](QWidget& modal) {
            auto* w = qobject_cast<TF_DestinoAbateHistorico*>(&modal);
            if (!w) {
                qWarning("The modal window is not the history window");
                return;
            }
            act(*w);
            // A failed check inside `act` returns from `act` alone, so control still gets here and
            // the window is closed instead of blocking the run. The visibility test covers an
            // `act` that closed the window itself.
            if (w->isVisible()) w->B_Sair->click();
        });
    });
    return detail && opened;
}

// With the default role this gives what the user reads; with Qt::EditRole it gives the stored
// names behind the captions. The order is that of the view's model.
QStringList coluna(const QTableView* view, int col, int role = Qt::DisplayRole)
{
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r) out << view->model()->index(r, col).data(role).toString();
    return out;
}

// A history row of the test's own, with the date it needs.
void registra(ListaDestinos& s, double id, const char* data, const char* campo, const char* anterior, const char* novo)
{
    // Writes straight into the history table, because the triggers would stamp the current time.
    // :p2 is used twice, as the key of the changed row and as the destination it belongs to, so
    // the entry describes the destination's own row.
    s.session.exec(QStringLiteral("INSERT INTO %1 (data_alteracao, usuario, sessao, nome_tabela, chave_registro, "
                                  "id_destino_abate, operacao, nome_campo, valor_anterior, valor_novo) "
                                  "VALUES (:p1, 'ANA', 'S1', 'KALVO_PEC.DESTINO_ABATE', :p2, :p2, 'A', :p3, :p4, :p5)")
                       .arg(kHistorico),
                   {QDateTime::fromString(QLatin1String(data), QStringLiteral("yyyy-MM-dd HH:mm:ss")), id,
                    QString::fromLatin1(campo), QString::fromUtf8(anterior), QString::fromUtf8(novo)});
}

constexpr double kOrigem = 20;   // "ORG - Orgânico Certificado" of the demo, with abbreviations

} // namespace

// Each test builds its own ListaDestinos. The tests of the triggers compare what was written after
// a mark taken with ultimoId, while those that need known dates or a complete list empty the
// history first and fill it with registra.
class TestDestinoAbateHistorico : public QObject {
    Q_OBJECT
private slots:
    // A change of one column of each watched table, made by another program as another user:
    // one entry each, with the old and the new value, who and which session, the row and its owner.
    // A plant's login may link and unlink a country but never change a link (on the server): that
    // program works as the tables' owner.
    void aChangeOfEveryTableIsRecordedWhoeverWritesIt_data()
    {
        // `antes` and `depois` are SQL literals, quotes included, because they are spliced into
        // the UPDATE. `chave` is the key column of the table and `dono` the column that names the
        // destination or origin whose history gets the entry.
        QTest::addColumn<QString>("quem");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("dono");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        // A destination is its own owner, so key and owner are the same column here.
        QTest::newRow("destination") << "OPERADOR" << "DESTINO_ABATE" << "ID_DESTINO_ABATE" << "ID_DESTINO_ABATE"
                                     << "DESCRICAO" << "'Antes'" << "'Depois'";
        QTest::newRow("pair") << "OPERADOR" << "DESTINO_ABATE_PROCEDENCIA" << "ID_DESTINO_ABATE_PROCEDENCIA"
                              << "ID_DESTINO_ABATE" << "CLASSIFICACOES_PERMITIDAS" << "'V'" << "'V;C'";
        QTest::newRow("country") << (test::onPostgres() ? "KALVO" : "OPERADOR") << "DESTINO_ABATE_PAIS"
                                 << "ID_DESTINO_ABATE_PAIS" << "ID_DESTINO_ABATE" << "ID_PAIS" << "900001" << "900002";
        QTest::newRow("chile") << "OPERADOR" << "DESTINO_ABATE_CLASS_CARCACA" << "ID_DESTINO_ABATE_CLASS_CARCACA"
                               << "ID_DESTINO_ABATE" << "PESO_FINAL" << "350.5" << "777";
        // An abbreviation belongs to an origin, hence the different owner column. This row also
        // covers a change to NULL.
        QTest::newRow("abbreviation") << "OPERADOR" << "SIGLA_IDENT_RASTREABILIDADE" << "ID_SIGLA_IDENT_RASTREABILIDADE"
                                      << "ID_DESTINO_PROCEDENCIA" << "IDENTIFICACAO_SIGLA" << "'SB'" << "NULL";
    }
    void aChangeOfEveryTableIsRecordedWhoeverWritesIt()
    {
        QFETCH(QString, quem);
        QFETCH(QString, tabela);
        QFETCH(QString, chave);
        QFETCH(QString, dono);
        QFETCH(QString, campo);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        ListaDestinos s;
        const QString qualificada = QStringLiteral("kalvo_pec.") + tabela.toLower();
        // Any existing row will do. MIN over an empty table is NULL, which reads as 0, so the
        // check below stops the test before it updates nothing.
        const double id = test::scalar(s.session, QStringLiteral("SELECT MIN(%1) FROM %2").arg(chave, qualificada)).toDouble();
        QVERIFY(id > 0);
        const double owner = test::scalar(s.session, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :p1").arg(dono, qualificada, chave),
                                          {id}).toDouble();
        // The text is filled in two rounds. This call replaces the two lowest markers, table and
        // column, and leaves %3 to %5 for the value, the key column and the id, so the same
        // template serves for the old and the new value.
        const QString update = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5").arg(qualificada, campo);
        // Puts a known old value in place first. Whatever this records lies at or below the mark
        // taken next, so it does not mix with the change under test.
        s.session.exec(update.arg(antes, chave).arg(id));
        const double desde = ultimoId(s);

        comoOutroPrograma(s, update.arg(depois, chave).arg(id), quem);

        // Turns a SQL literal into the value the history should hold: 'V;C' with quotes becomes
        // V;C, 350.5 stays as it is, and NULL becomes a null variant.
        const auto semAspas = [](QString v) { return v == u"NULL" ? QVariant() : QVariant(v.remove(u'\'')); };
        const QList<Entrada> gravadas = entradasApos(s, desde);
        // Compares the whole list, so a second entry, for instance one for the row version, fails
        // too. The single-value reads below rely on there being exactly one entry.
        QCOMPARE(textos(gravadas), textos({{"KALVO_PEC." + tabela, campo, "A", semAspas(antes), semAspas(depois)}}));
        const QString onde = QStringLiteral("id_destino_abate_historico > :p1");
        QCOMPARE(test::scalar(s.session, "SELECT usuario FROM " + kHistorico + " WHERE " + onde, {desde}).toString(),
                 quem);
        QVERIFY(!test::scalar(s.session, "SELECT sessao FROM " + kHistorico + " WHERE " + onde, {desde}).toString().isEmpty());
        QCOMPARE(test::scalar(s.session, "SELECT chave_registro FROM " + kHistorico + " WHERE " + onde, {desde}).toDouble(), id);
        QCOMPARE(test::scalar(s.session, "SELECT id_destino_abate FROM " + kHistorico + " WHERE " + onde, {desde}).toDouble(), owner);
        // The server's clock, to the second: not a time the writer chose.
        const QDateTime quando = test::scalar(s.session, "SELECT data_alteracao FROM " + kHistorico + " WHERE " + onde, {desde}).toDateTime();
        // The database and the test may run on different machines, so the clocks may differ by up
        // to two minutes either way.
        QVERIFY2(qAbs(quando.secsTo(QDateTime::currentDateTime())) < 120, qPrintable(quando.toString(Qt::ISODate)));

        // The owner's window shows it first, under the screens' names.
        QVERIFY(noHistorico(s, owner, [&](TF_DestinoAbateHistorico& w) {
            QTableView* view = w.grdHistoricoView;
            QVERIFY(view->model()->rowCount() > 0);
            const QModelIndex first = view->model()->index(0, 0);
            QCOMPARE(first.siblingAtColumn(1).data().toString(), quem);
            QCOMPARE(first.siblingAtColumn(2).data().toString(), destino_abate::nomeDaTabela("KALVO_PEC." + tabela));
            // The display text is translated for the reader, while the edit role keeps the stored
            // table name.
            QCOMPARE(first.siblingAtColumn(2).data(Qt::EditRole).toString(), "KALVO_PEC." + tabela);
            QCOMPARE(first.siblingAtColumn(3).data().toString(), destino_abate::legendaDoCampo("KALVO_PEC." + tabela, campo));
            QCOMPARE(first.siblingAtColumn(4).data().toString(), semAspas(antes).toString());
            // A null variant gives an empty string, so a change to NULL must leave this cell
            // blank.
            QCOMPARE(first.siblingAtColumn(5).data().toString(), semAspas(depois).toString());
        }));
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join("\n")));
    }

    // A save through the detail window: the changed columns only, never the row version.
    void aSaveRecordsOnlyWhatChanged()
    {
        ListaDestinos s;
        // The lowest active destination with at least one stored pair, so that the search for a
        // pair in the detail window can succeed.
        const double id = test::scalar(s.session, QStringLiteral("SELECT MIN(p.id_destino_abate) FROM kalvo_pec.destino_abate_procedencia p "
                                                                  "JOIN kalvo_pec.destino_abate d ON d.id_destino_abate = p.id_destino_abate "
                                                                  "WHERE d.ativo = 1")).toDouble();
        // Read before the save, as the old value the history is expected to hold.
        const QString descricao = test::scalar(s.session, "SELECT descricao FROM kalvo_pec.destino_abate WHERE id_destino_abate = :p1",
                                               {id}).toString();
        const double desde = ultimoId(s);
        s.posicionaEm(id);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](TF_DestinoAbateDetalhe& d) {
            s.carregaProcedencias(id);
            d.cdsDestinoProcedencia.first();
            // Passes over rows whose pair key is null: they have no stored pair behind them, and
            // saving one could not give the single changed column expected below.
            while (!d.cdsDestinoProcedencia.eof() && d.cdsDestinoProcedencia.fieldByName("ID_DESTINO_ABATE_PROCEDENCIA").isNull())
                d.cdsDestinoProcedencia.next();
            QVERIFY(!d.cdsDestinoProcedencia.eof());
            d.cdsDestinoProcedencia.edit();
            d.cdsDestinoProcedencia.fieldByName("CLASSIFICACOES_PERMITIDAS").setValue("C");
            d.cdsDestinoProcedencia.post();
            s.campo("DESCRICAO").setValue("Mudou pelo histórico");
            QVERIFY(s.grava());
        }));
        const QList<Entrada> gravadas = entradasApos(s, desde);
        QVERIFY2(gravadas.contains(Entrada{"KALVO_PEC.DESTINO_ABATE", "DESCRICAO", "A", descricao, "Mudou pelo histórico"}),
                 qPrintable(textos(gravadas).join("\n")));
        // Only the number of entries is checked, since the old value depends on the demo data. The
        // pair must not already hold "C", or there would be no change to record.
        QCOMPARE(entradasApos(s, desde, "nome_tabela = 'KALVO_PEC.DESTINO_ABATE_PROCEDENCIA' AND nome_campo = 'CLASSIFICACOES_PERMITIDAS'").size(), 1);
        QCOMPARE(entradasApos(s, desde, "upper(nome_campo) = 'VERSAO_REGISTRO'").size(), 0);
        // Nothing but the two columns the user changed.
        QVERIFY2(gravadas.size() == 2, qPrintable(textos(gravadas).join("\n")));
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join("\n")));
    }

    // An insert records every column that holds a value, a delete every column it held; deleting
    // an origin records the rows its keys removed with it.
    void insertAndDeleteRecordTheWholeRow()
    {
        ListaDestinos s;
        double desde = ultimoId(s);
        s.session.exec("INSERT INTO kalvo_pec.destino_abate_pais (id_destino_abate_pais, id_destino_abate, id_pais) "
                       "VALUES (990001, :p1, 990002)", {kOrigem});
        // The order counts as well: entries are compared in the order the trigger wrote them. The
        // empty braces stand for a null value.
        QCOMPARE(textos(entradasApos(s, desde)),
                 textos({{"KALVO_PEC.DESTINO_ABATE_PAIS", "ID_DESTINO_ABATE_PAIS", "I", {}, "990001"},
                         {"KALVO_PEC.DESTINO_ABATE_PAIS", "ID_DESTINO_ABATE", "I", {}, "20"},
                         {"KALVO_PEC.DESTINO_ABATE_PAIS", "ID_PAIS", "I", {}, "990002"}}));
        // The mark moves past the insert's entries, so the delete is compared on its own.
        desde = ultimoId(s);
        s.session.exec("DELETE FROM kalvo_pec.destino_abate_pais WHERE id_destino_abate_pais = 990001");
        QCOMPARE(textos(entradasApos(s, desde)),
                 textos({{"KALVO_PEC.DESTINO_ABATE_PAIS", "ID_DESTINO_ABATE_PAIS", "E", "990001", {}},
                         {"KALVO_PEC.DESTINO_ABATE_PAIS", "ID_DESTINO_ABATE", "E", "20", {}},
                         {"KALVO_PEC.DESTINO_ABATE_PAIS", "ID_PAIS", "E", "990002", {}}}));

        // The origin's own columns that hold a value, then whatever went with it.
        kalvo::data::Query row(s.session.connection(), "SELECT * FROM kalvo_pec.destino_abate WHERE id_destino_abate = 20");
        row.open();
        // Counted from the row itself, so the test keeps working when the demo data or the columns
        // change. This has to happen before the delete, after which there is nothing left to
        // count.
        int preenchidas = 0;
        for (int i = 0; i < row.fieldCount(); ++i)
            if (!row.field(i).isNull() && row.field(i).name().compare("VERSAO_REGISTRO", Qt::CaseInsensitive) != 0) ++preenchidas;
        row.close();
        const int siglas = s.linhas("kalvo_pec.sigla_ident_rastreabilidade", "id_destino_procedencia = 20");
        const int pares = s.linhas("kalvo_pec.destino_abate_procedencia", "id_destino_procedencia = 20");
        // Without rows to remove, the counts below would compare 0 with 0 and prove nothing.
        QVERIFY(siglas > 0 && pares > 0);
        desde = ultimoId(s);
        s.session.exec("DELETE FROM kalvo_pec.destino_abate WHERE id_destino_abate = 20");
        QCOMPARE(entradasApos(s, desde, "nome_tabela = 'KALVO_PEC.DESTINO_ABATE' AND operacao = 'E'").size(), preenchidas);
        QVERIFY(entradasApos(s, desde, "nome_tabela = 'KALVO_PEC.DESTINO_ABATE' AND nome_campo = 'SIGLA' AND valor_anterior = 'ORG'")
                    .size() == 1);
        // One SIGLA entry is expected for each abbreviation removed, so the number of entries
        // equals the number of rows counted before.
        QCOMPARE(entradasApos(s, desde, "nome_tabela = 'KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE' AND nome_campo = 'SIGLA'").size(), siglas);
        // A pair removed with its origin is in the origin's history too, and in its destination's.
        QCOMPARE(entradasApos(s, desde, "nome_tabela = 'KALVO_PEC.DESTINO_ABATE_PROCEDENCIA' AND nome_campo = 'PERMITIR' "
                                        "AND id_procedencia_par = 20").size(), pares);
        // Removing the dependent rows must show up as deletes alone, with no insert or change
        // recorded along the way.
        QCOMPARE(entradasApos(s, desde, "operacao <> 'E'").size(), 0);
    }

    // A column added to a watched table must not go unrecorded, nor show its bare name: every
    // column (the row version aside) is in the embedded triggers and has a caption.
    void everyColumnIsRecordedAndCaptioned()
    {
        ListaDestinos s;
        const QStringList legendas = destino_abate::camposComLegenda();
        QStringList gatilhos;
        // The embedded triggers are temporary ones, which SQLite keeps per connection, so they are
        // read through the session's own connection. On a server the list stays empty and only the
        // captions are checked.
        if (!s.session.isServer()) {
            QSqlQuery q(s.session.db());
            QVERIFY(q.exec("SELECT name, sql FROM sqlite_temp_master WHERE type = 'trigger' AND name LIKE '%HIST%'"));
            while (q.next()) gatilhos << q.value(1).toString();
            // Five watched tables with three triggers each, for insert, update and delete.
            QCOMPARE(gatilhos.size(), 15);
        }
        for (const QString& tabela : destino_abate::tabelasDoHistorico()) {
            // The condition is never true: the query returns no rows and serves only to list the
            // table's columns.
            kalvo::data::Query q(s.session.connection(), "SELECT * FROM " + tabela.toLower() + " WHERE 1 = 0");
            q.open();
            QVERIFY(q.fieldCount() > 2);
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QString campo = q.field(i).name().toUpper();
                if (campo == u"VERSAO_REGISTRO") continue;
                QVERIFY2(legendas.contains(tabela + u'.' + campo), qPrintable(tabela + "." + campo + " has no caption"));
                QVERIFY2(!destino_abate::legendaDoCampo(tabela, campo).isEmpty(), qPrintable(campo));
                const QString table = tabela.mid(tabela.indexOf(u'.') + 1);
                // Counts the triggers of this table that mention the column. The line break after
                // the table name keeps DESTINO_ABATE from matching DESTINO_ABATE_PAIS, and the
                // quotes keep SIGLA from matching IDENTIFICACAO_SIGLA. The count depends on the
                // triggers being laid out that way.
                int cobertos = 0;
                for (const QString& sql : gatilhos)
                    if (sql.contains("ON kalvo_pec." + table + "\n") && sql.contains(u'\'' + campo + u'\'')) ++cobertos;
                if (!s.session.isServer()) QVERIFY2(cobertos == 3, qPrintable(tabela + "." + campo + " not in every trigger"));
            }
        }
    }

    // The server keeps what was recorded: the library's users may add to it, never change it.
    void recordedEntriesCannotBeChangedOnTheServer()
    {
        ListaDestinos s;
        if (!s.session.isServer()) QSKIP("the embedded database has no users of its own");
        test::ScopedConnection outra;
        outra.adopt(s.session.openAnother(test::ScopedConnection::uniqueName("operador-"), QStringLiteral("OPERADOR")));
        QSqlQuery q(outra.get());
        QVERIFY(!q.exec("UPDATE kalvo_pec.destino_abate_historico SET valor_novo = 'x'"));
        QVERIFY(!q.exec("DELETE FROM kalvo_pec.destino_abate_historico"));
        // The read must succeed on the same connection, which shows that the two refusals above
        // come from missing rights and not from a broken connection or a wrong table name.
        QVERIFY(q.exec("SELECT COUNT(*) FROM kalvo_pec.destino_abate_historico"));
    }

    // The window: newest first, this row's entries only, the filters by field and by period.
    void windowListsNewestFirstAndFilters()
    {
        ListaDestinos s;
        // Removes the demo's entries too, so the lists expected below are complete.
        s.session.exec("DELETE FROM " + kHistorico);
        // The entries are written out of date order on purpose: January, March, 1 February, 28
        // February. A window that sorted by id instead of date would show them differently.
        registra(s, kOrigem, "2025-01-10 08:00:00", "DESCRICAO", "A", "B");
        registra(s, kOrigem, "2025-03-05 09:30:00", "PRIORIDADE", "1", "2");
        registra(s, kOrigem, "2025-02-01 12:00:00", "DESCRICAO", "B", "C");
        // The last second of the month, for the check that the final day of the period counts in
        // full.
        registra(s, kOrigem, "2025-02-28 23:59:59", "ATIVO", "1", "0");
        registra(s, 16, "2025-04-01 10:00:00", "DESCRICAO", "outra", "linha");   // another row: never shown
        QVERIFY(noHistorico(s, kOrigem, [&](TF_DestinoAbateHistorico& w) {
            QCOMPARE(F_DestinoAbateHistorico.data(), &w);
            QTableView* view = w.grdHistoricoView;
            QStringList titles;
            for (int c = 0; c < view->model()->columnCount(); ++c) titles << view->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titles, QStringList({"Data", "Usuário", "Tabela", "Campo", "Valor Anterior", "Valor Novo"}));
            QCOMPARE(coluna(view, 0), QStringList({"05/03/2025 09:30:00", "28/02/2025 23:59:59", "01/02/2025 12:00:00",
                                                    "10/01/2025 08:00:00"}));
            QCOMPARE(coluna(view, 3), QStringList({"Prioridade", "Ativo", "Descrição", "Descrição"}));
            // The edit role of the field column holds table and column together, the same form as
            // the data of the field filter.
            QCOMPARE(coluna(view, 3, Qt::EditRole).first(), QStringLiteral("KALVO_PEC.DESTINO_ABATE.PRIORIDADE"));
            for (int c = 0; c < 6; ++c) QVERIFY(!(view->model()->flags(view->model()->index(0, c)) & Qt::ItemIsEditable));

            // The fields this row's history holds, by caption.
            QCOMPARE(w.cbCampo->count(), 4);
            // Four items: this one and the three columns changed, Descrição, Prioridade and Ativo.
            // Descrição was changed twice but is listed once.
            QCOMPARE(w.cbCampo->itemText(0), QStringLiteral("(Todos)"));
            const int descricao = w.cbCampo->findData(QStringLiteral("KALVO_PEC.DESTINO_ABATE.DESCRICAO"));
            QVERIFY(descricao > 0);
            QCOMPARE(w.cbCampo->itemText(descricao), QStringLiteral("Descrição (Destino / Procedência)"));
            w.cbCampo->setCurrentIndex(descricao);
            QCOMPARE(coluna(view, 5), QStringList({"C", "B"}));

            // The period counts its last day whole; both filters together.
            w.cbCampo->setCurrentIndex(0);
            w.edtDataInicial->setDate(QDate(2025, 2, 1));
            w.edtDataFinal->setDate(QDate(2025, 2, 28));
            QCOMPARE(view->model()->rowCount(), 4);   // not yet asked for
            QVERIFY(!w.edtDataInicial->isEnabled());
            w.chkPeriodo->setChecked(true);
            QVERIFY(w.edtDataInicial->isEnabled());
            // The final date is 28/02, and the entry of 23:59:59 on that day is still in.
            // Comparing with midnight at the start of the 28th would lose it.
            QCOMPARE(coluna(view, 0), QStringList({"28/02/2025 23:59:59", "01/02/2025 12:00:00"}));
            w.cbCampo->setCurrentIndex(descricao);
            // Of the two entries in February only the one from "B" to "C" is on Descrição, so both
            // filters must hold at once.
            QCOMPARE(coluna(view, 5), QStringList({"C"}));
            // The final date now lies before the initial one, which gives an empty list and no
            // error.
            w.edtDataFinal->setDate(QDate(2025, 1, 31));
            QCOMPARE(view->model()->rowCount(), 0);

            // Keyboard: every filter control has a mnemonic label or text and a name for screen readers.
            QCOMPARE(w.lblCampo->buddy(), w.cbCampo);
            QCOMPARE(w.lblDataInicial->buddy(), w.edtDataInicial);
            QCOMPARE(w.lblDataFinal->buddy(), w.edtDataFinal);
            for (const QString& text : {w.lblCampo->text(), w.chkPeriodo->text(), w.lblDataInicial->text(), w.lblDataFinal->text()})
                QVERIFY2(text.contains(u'&'), qPrintable(text));
            for (QWidget* c : QList<QWidget*>{w.cbCampo, w.chkPeriodo, w.edtDataInicial, w.edtDataFinal, view})
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        }));
        QVERIFY(!F_DestinoAbateHistorico);   // released when it closed
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join("\n")));
    }

    // The print goes through the preview, with the readable names and the filter in force.
    void printReachesThePreview()
    {
        ListaDestinos s;
        s.session.exec("DELETE FROM " + kHistorico);
        registra(s, kOrigem, "2025-03-05 09:30:00", "DESCRICAO", "Orgânico", "Orgânico Certificado");
        registra(s, kOrigem, "2025-03-06 10:00:00", "PRIORIDADE", "1", "2");
        QTemporaryDir folder;
        const QString pdfPath = folder.filePath(QStringLiteral("historico.pdf"));
        // The preview asks this hook for the file to write, so the test can name a path in its
        // temporary folder without a file dialog.
        kalvo::framework::TF_Preview::pdfFileChooser = [&](QWidget*) { return pdfPath; };
        // The hook is static and would outlive this test, so it is reset on every way out, a
        // failed check included.
        const auto noChooser = qScopeGuard([] { kalvo::framework::TF_Preview::pdfFileChooser = nullptr; });
        QVERIFY(noHistorico(s, kOrigem, [&](TF_DestinoAbateHistorico& w) {
            w.cbCampo->setCurrentIndex(w.cbCampo->findData(QStringLiteral("KALVO_PEC.DESTINO_ABATE.DESCRICAO")));
            const bool shown = whileModal([&] { w.B_Imprimir->click(); }, [&](QWidget& modal) {
                auto* preview = qobject_cast<kalvo::framework::TF_Preview*>(&modal);
                QVERIFY(preview);
                QCOMPARE(preview, w.F_Preview.data());
                // The document may not be there yet when the window appears, so this keeps
                // processing events until it is or the time runs out.
                QTRY_VERIFY(preview->document());
                QCOMPARE(preview->document()->pageCount(), 1);
                // The bars mark where each text ends. "|Orgânico|" then matches only the old
                // value, which a plain search would also find inside "Orgânico Certificado".
                const QString page = preview->document()->texts(0).join(u'|');
                for (const char* expected : {"Histórico de Alterações", "ORG - Orgânico Certificado", "Destino / Procedência",
                                             "Descrição", "|Orgânico|", "|Orgânico Certificado|", "05/03/2025 09:30:00", "ANA",
                                             "Campo: Descrição (Destino / Procedência)"})
                    QVERIFY2(page.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + " in " + page));
                QVERIFY2(!page.contains(QStringLiteral("Prioridade")), qPrintable(page));   // filtered out
                QVERIFY(test::saveScreenshot(*preview, QStringLiteral("historico_preview")));
                // The file has to be saved while the preview is still open; its content is checked
                // after both windows have closed.
                preview->B_SalvaPdf->click();
                preview->B_Sair->click();
            });
            QVERIFY(shown);
            QVERIFY(!w.F_Preview);
        }));
        QFile pdf(pdfPath);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The signature at the start of a PDF file, enough to show that a document was written and
        // not an empty file.
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        if (const QString shots = qEnvironmentVariable("KALVO_SCREENSHOT_DIR"); !shots.isEmpty()) {
            // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
            QFile::remove(shots + QStringLiteral("/historico_preview.pdf"));
            QFile::copy(pdfPath, shots + QStringLiteral("/historico_preview.pdf"));
        }
    }

    // The button and the window in every language: translated, nothing clipped, pictures kept.
    void looksFinishedInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("pt") << 1 << QString::fromUtf8("&Histórico") << QString::fromUtf8("Histórico de Alterações");
        QTest::newRow("es") << 2 << QStringLiteral("&Historial") << QStringLiteral("Historial de Cambios");
        QTest::newRow("en") << 3 << QStringLiteral("&History") << QStringLiteral("Change History");
    }
    void looksFinishedInEveryLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, button);
        QFETCH(QString, title);
        ListaDestinos s;
        auto& dispatcher = s.session.module().siLangDispatcher_Main;
        dispatcher.setTranslationDirectory(QStringLiteral(KALVO_QM_DIR));
        // The result is not required to be true for language 1, the Portuguese that the guard
        // below also goes back to.
        QVERIFY(dispatcher.setActiveLanguage(language) || language == 1);
        const auto backToPortuguese = qScopeGuard([&] { dispatcher.setActiveLanguage(1); });
        // Indexed by language number, which starts at 1; the empty first item only fills position
        // 0.
        const char* const suffixes[] = {"", "pt", "es", "en"};
        QVERIFY(noHistorico(s, 16, [&](TF_DestinoAbateHistorico& w) {
            // The detail window is still open under the history window, so its button can be
            // checked from here.
            QCOMPARE(F_DestinoAbateDetalhe->B_Historico->text(), button);
            QCOMPARE(w.windowTitle(), title);
            QVERIFY(w.grdHistoricoView->model()->rowCount() > 0);   // the demo's own history
            const QStringList problems = test::unfinishedParts(
                w, {.names = {"B_Imprimir", "cbCampo", "chkPeriodo", "edtDataInicial", "edtDataFinal", "grdHistorico"}});
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
            QVERIFY(test::saveScreenshot(w, QStringLiteral("historico_") + QLatin1String(suffixes[language])));
        }));
    }
};

KALVO_TEST_SUITE(TestDestinoAbateHistorico)

} // namespace tst_destino_abate_historico

#include "tst_destino_abate_historico.moc"
