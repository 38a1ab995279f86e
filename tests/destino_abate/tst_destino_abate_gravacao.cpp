// Saving and deleting destinations and origins through the list and detail windows: the record,
// its permitted origins and a new origin's abbreviations go together in one transaction or not
// at all; every validation stop shows its text in its style and keeps the row as typed.
#include "data/errors.h"
#include "fixture_lista.h"
#include "shared_routines.h"
#include "suite_main.h"
#include "ui/db_check_box.h"
#include "ui/db_edit.h"
#include "ui/speed_button.h"
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_gravacao {

using namespace kalvo;
using kalvo::data::DatasetState;
using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;
using Style = kalvo::ui::MessageScript::Style;
using Detalhe = TF_DestinoAbateDetalhe;

namespace {

// The names serve both as the table argument of `s.linhas` and as the target of `test::failOn` and
// `test::dropFailure`. The SQL literals further down spell the same tables out, so renaming a
// table means changing both places.
const QString kTabela = QStringLiteral("kalvo_pec.destino_abate");
const QString kPares = QStringLiteral("kalvo_pec.destino_abate_procedencia");
const QString kSiglas = QStringLiteral("kalvo_pec.sigla_ident_rastreabilidade");

// A destination of the demo data that already permits origins.
double destinoComPares(test::ListaDestinos& s)
{
    // `MIN` gives the same destination on repeated calls over the same data. The join leaves out
    // inactive destinations, which matters to the deactivation test: it needs a row whose first
    // save with `ATIVO` 0 is a real change of state.
    return test::scalar(s.session, "SELECT MIN(DP.ID_DESTINO_ABATE) FROM kalvo_pec.destino_abate_procedencia DP "
                                   "JOIN kalvo_pec.destino_abate D ON D.ID_DESTINO_ABATE = DP.ID_DESTINO_ABATE "
                                   "WHERE D.ATIVO = 1")
        .toDouble();
}

// One validation stop: what the row is given besides its abbreviation and description, and the
// message it must show. `expected` may compute the text from the database.
struct Parada {
    // Serves twice: as the tag of the QTest data row and as the key by which the language test
    // finds its case. Renaming a case here without renaming it there makes that lookup end at
    // `end()`, so names must also stay unique.
    const char* name;
    Style style;
    // Used only when `expected` is empty. A case that computes its text leaves this one as `{}`.
    QString text;
    // Runs inside the open detail window, after the abbreviation and description were set and just
    // before the save that must be refused.
    std::function<void(test::ListaDestinos&, Detalhe&)> setup;
    // Called after the window has closed, so it may query the database but can't rely on the
    // window or on the row as typed.
    std::function<QString(test::ListaDestinos&)> expected = {};
    const char* cleared = nullptr;   // a field the stop clears
};

// Writes straight to the field of the row, without key presses or focus changes. Where the
// behaviour of an edit itself matters, as in the layout focus test, the control is driven instead.
void set(test::ListaDestinos& s, const char* field, const QVariant& value)
{
    s.campo(field).setValue(value);
}

// The list is a function-local static, built on the first call and returned by reference.
// References into it and iterators taken from separate calls therefore belong to the same list,
// which both users of it depend on.
const QList<Parada>& paradas()
{
    // A case must trip exactly one stop, because the test accepts a single message. Cases aimed at
    // a later check therefore fill in what the earlier ones ask for: "blocked production without
    // reason" sets sector 10, or it would end at the missing sector.
    static const QList<Parada> all = {
        {"label printing without a layout", Style::Error, "O Layout para etiqueta não foi informado! Por favor, verifique! ",
         [](auto&, Detalhe& d) { d.DBCheckBox6->click(); }},
        {"label printing with an inactive layout", Style::Error, "O Layout (7) encontra-se inativo! Por favor, verifique! ",
         [](auto& s, Detalhe& d) {
             // The click switches label printing on through the window's control. The layout
             // number then goes directly into the field, and the same number comes back inside the
             // message: 7 gives "O Layout (7)".
             d.DBCheckBox6->click();
             set(s, "LAYOUT_ETIQUETA", 7);
         }},
        {"label printing with a layout that does not exist", Style::Error,
         "O Layout (999) encontra-se inativo! Por favor, verifique! ",
         [](auto& s, Detalhe& d) {
             // A layout number that isn't found is reported with the same "inativo" text as an
             // inactive one, so the two cases differ only in the number.
             d.DBCheckBox6->click();
             set(s, "LAYOUT_ETIQUETA", 999);
         }},
        {"chronology months 7 to 6", Style::Advertencia,
         "Faixa de Meses da Exigência \"Cronologia\" inválida !!!\nInforme algum mês Final maior do que o Inicial.",
         [](auto& s, Detalhe&) {
             set(s, "EXIGENCIA_CRONOLOGIA", 1);
             set(s, "MES_MININO_CRONOLOGIA", 7);
             set(s, "MES_MAXIMO_CRONOLOGIA", 6);
             set(s, "MOTIVO_DESCLASS_CRONOLOGIA", "CRO");
         }},
        {"chronology 6 to 6 without a reason", Style::Advertencia,
         "É Necessário informar o Motivo de Desclassificação da Cronologia.",
         [](auto& s, Detalhe&) {
             set(s, "EXIGENCIA_CRONOLOGIA", 1);
             set(s, "MES_MININO_CRONOLOGIA", 6);
             set(s, "MES_MAXIMO_CRONOLOGIA", 6);
         }},
        {"chronology with a blank reason", Style::Advertencia,
         "É Necessário informar o Motivo de Desclassificação da Cronologia.",
         [](auto& s, Detalhe&) {
             set(s, "EXIGENCIA_CRONOLOGIA", 1);
             set(s, "MOTIVO_DESCLASS_CRONOLOGIA", "   ");
         }},
        {"active origin without priority", Style::Advertencia, "É Necessário informar o campo Prioridade da Procedência!",
         [](auto& s, Detalhe&) {
             set(s, "TIPO_DESTINO", "P");
             set(s, "CLASSIFICACAO_RASTREABILIDADE", "ZZ");
         }},
        {"active origin without classification", Style::Advertencia,
         "É Necessário informar o campo Classificação da Procedência!",
         [](auto& s, Detalhe&) {
             set(s, "TIPO_DESTINO", "P");
             set(s, "PRIORIDADE", 99);
         }},
        {"a classification another active row holds", Style::Warning, {},
         [](auto& s, Detalhe&) { set(s, "CLASSIFICACAO_RASTREABILIDADE", s.classificacaoEmUso(-1)); },
         [](auto& s) {
             // The text is built from the row that already holds the classification. It must call
             // `classificacaoEmUso(-1)` just as `setup` does, so that the description looked up
             // belongs to the code that was typed.
             return "Atenção! Já possui uma Procedencia ativa com a mesma classificação, ("
                    + test::scalar(s.session, "SELECT MIN(DESCRICAO) FROM kalvo_pec.destino_abate WHERE ATIVO = 1 "
                                              "AND CLASSIFICACAO_RASTREABILIDADE = :p1",
                                   {s.classificacaoEmUso(-1)})
                          .toString()
                    + ")";
         }},
        {"counter mark without volume", Style::Warning, "Atenção! É Necessário informar o Volume Máximo (Contra Marca)",
         [](auto& s, Detalhe&) {
             set(s, "EXIGE_CONTROLE_CONTRA_MARCA", 1);
             set(s, "PESO_MAXIMO_CONTRA_MARCA", 10);
         }},
        {"counter mark with weight 0", Style::Warning, "Atenção! É Necessário informar o Peso Máximo (Contra Marca)",
         [](auto& s, Detalhe&) {
             set(s, "EXIGE_CONTROLE_CONTRA_MARCA", 1);
             set(s, "VOLUME_MAXIMO_CONTRA_MARCA", 5);
             set(s, "PESO_MAXIMO_CONTRA_MARCA", 0);
         }},
        {"blocked production without sector", Style::Warning,
         "Atenção! Está selecionado Gerar Produção Bloqueada e não foi informado o Setor Responsável.",
         [](auto& s, Detalhe&) { set(s, "GERAR_PRODUCAO_BLOQUEADA", 1); }},
        {"blocked production with an inactive sector", Style::Warning,
         "Setor Responsável inválido ou não esta ativo no Sistema!",
         [](auto& s, Detalhe&) {
             set(s, "GERAR_PRODUCAO_BLOQUEADA", 1);
             set(s, "CODIGO_SETOR_INDUSTRIA", 70);
             set(s, "DESCRICAO_SETOR_INDUSTRIA", "Graxaria (desativada)");
         },
         {}, "DESCRICAO_SETOR_INDUSTRIA"},
        {"blocked production without reason", Style::Warning,
         "Atenção! Está selecionado Gerar Produção Bloqueada e não foi informado o Motivo.",
         [](auto& s, Detalhe&) {
             set(s, "GERAR_PRODUCAO_BLOQUEADA", 1);
             set(s, "CODIGO_SETOR_INDUSTRIA", 10);
         }},
        {"blocked production with a reason not of blocking", Style::Warning,
         "Motivo Bloqueio inválido ou não esta ativo no Sistema!",
         [](auto& s, Detalhe&) {
             set(s, "GERAR_PRODUCAO_BLOQUEADA", 1);
             set(s, "CODIGO_SETOR_INDUSTRIA", 10);
             set(s, "CODIGO_MOTIVO_BLOQUEIO", 6);
             set(s, "DESCRICAO_MOTIVO_BLOQUEIO", "Devolução de cliente");
         },
         {}, "DESCRICAO_MOTIVO_BLOQUEIO"},
        {"blocked production with an inactive reason", Style::Warning,
         "Motivo Bloqueio inválido ou não esta ativo no Sistema!",
         [](auto& s, Detalhe&) {
             set(s, "GERAR_PRODUCAO_BLOQUEADA", 1);
             set(s, "CODIGO_SETOR_INDUSTRIA", 10);
             set(s, "CODIGO_MOTIVO_BLOQUEIO", 5);
         }},
        {"a permitted origin with a malformed classification", Style::Warning,
         "Atenção! Caracter na posição 2 inválido, é necessário informar \";\" ",
         [](auto& s, Detalhe& d) {
             // The grid of origins has to be loaded for this destination's key before a record of
             // it can be edited.
             s.carregaProcedencias(s.campo("ID_DESTINO_ABATE").asFloat());
             d.cdsDestinoProcedencia.edit();
             // "VC" has a letter at position 2 where the separator belongs, hence the 2 in the
             // message. "V;C" is the well-formed counterpart, which the first test saves
             // successfully.
             d.cdsDestinoProcedencia.fieldByName("CLASSIFICACOES_PERMITIDAS").setValue("VC");
             // Posting only hands the change to the grid's own dataset. The refusal is expected
             // later, from `s.grava()`.
             d.cdsDestinoProcedencia.post();
         }},
        {"a permitted origin demanding Chile without classification", Style::Advertencia, "Informe a Classificação Chile!",
         [](auto& s, Detalhe& d) {
             s.carregaProcedencias(s.campo("ID_DESTINO_ABATE").asFloat());
             d.cdsDestinoProcedencia.edit();
             // The flag demands a classification, and the next line takes care that none is there.
             // `PERMITIR` isn't touched, so the stop doesn't depend on the test having permitted
             // the origin.
             d.cdsDestinoProcedencia.fieldByName("EXIGE_CLASSIFICACAO_CHILE").setValue(1);
             d.cdsDestinoProcedencia.fieldByName("CLASSIFICACOES_PERMITIDAS").setValue("");
             d.cdsDestinoProcedencia.post();
         }},
    };
    return all;
}

} // namespace

// Each test builds its own `ListaDestinos` and works on the open detail window in a lambda. A
// failing `QVERIFY` or `QCOMPARE` inside that lambda returns from the lambda only, not from the
// test, so results are copied into outer variables and judged after the window closes. Because the
// `Q_OBJECT` class lives in a .cpp file, the generated .moc must be included at its end.
class TestDestinoAbateGravacao : public QObject {
    Q_OBJECT
private slots:
    void newDestinationWithItsPermittedOrigins()
    {
        test::ListaDestinos s;
        double id = 0;
        int origens = 0;
        // `id` and `origens` are captured by reference because the database checks that need them
        // come after the window is gone.
        const bool opened = s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            // The defaults of a new row, its key already taken.
            QCOMPARE(s.lista.MainTable.state(), DatasetState::Insert);
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            QVERIFY(id > 25);
            QCOMPARE(s.campo("TIPO_DESTINO").asString(), QString("D"));
            QCOMPARE(s.campo("ATIVO").asInteger(), 1);
            QCOMPARE(s.campo("FORMA_CLASSIFICACAO_CRONOLOGIA").asString(), QString("G"));
            QCOMPARE(s.campo("MODELO_RASTREABILIDADE").asString(), QString("S"));
            // Null and 0 are told apart: these flags must really hold 0. Passing the field name to
            // `QVERIFY2` makes a failure say which of them was wrong.
            for (const char* flag : {"IMPRIME_ETIQUETA", "EXIGENCIA_CRONOLOGIA", "MES_MININO_CRONOLOGIA",
                                     "GERAR_PRODUCAO_BLOQUEADA", "IMPRIMIR_ETIQUETA_P1", "RASTREADO"}) {
                QVERIFY2(!s.campo(flag).isNull() && s.campo(flag).asInteger() == 0, flag);
            }
            // The validation cases build on these nulls. "label printing without a layout",
            // "active origin without priority" and "counter mark without volume" never touch the
            // field they complain about, so a default given here would stop them from firing.
            for (const char* empty : {"SIGLA", "PRIORIDADE", "LAYOUT_ETIQUETA", "VOLUME_MAXIMO_CONTRA_MARCA"})
                QVERIFY2(s.campo(empty).isNull(), empty);

            set(s, "SIGLA", "JAP");
            set(s, "DESCRICAO", "Japão");
            s.carregaProcedencias(id);
            auto& cds = d.cdsDestinoProcedencia;
            // Counted from the grid, not written as a constant, so the test follows the number of
            // origins in the demo data.
            origens = cds.recordCount();
            // Only the current record is edited. The other origins stay as loaded, which is what
            // lets the later count show that untouched ones are written too.
            cds.edit();
            cds.fieldByName("PERMITIR").setValue(1);
            cds.fieldByName("EXIGE_CLASSIFICACAO_CHILE").setValue(1);
            cds.fieldByName("CLASSIFICACOES_PERMITIDAS").setValue("V;C");
            cds.post();
            QVERIFY(s.grava());
        });
        QVERIFY(opened);
        QVERIFY(s.errors.isEmpty());
        // With a single origin, "all origins are written" couldn't be told from "only the edited
        // one is written".
        QVERIFY(origens > 1);
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND SIGLA = 'JAP' AND TIPO_DESTINO = 'D' AND ATIVO = 1", {id}), 1);
        // Every origin of the grid is written, permitted or not, once.
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), origens);
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1 AND PERMITIR = 1 AND EXIGE_CLASSIFICACAO_CHILE = 1 "
                                  "AND CLASSIFICACOES_PERMITIDAS = 'V;C'", {id}), 1);
        // The new row is of kind "D". Abbreviations come only with a new origin, kind "P", so none
        // may appear here.
        QCOMPARE(s.linhas(kSiglas, "ID_DESTINO_PROCEDENCIA = :p1", {id}), 0);
        QVERIFY(!s.session.connection().inTransaction());
        // Not refreshed: the new row stands where it was inserted, its kind not yet derived.
        QCOMPARE(s.campo("ID_DESTINO_ABATE").asFloat(), id);
        QVERIFY(s.campo("DESCRICAO_TIPO").asString().isEmpty());

        // Saved again with the grid reloaded: the pairs are updated by their keys, none added.
        s.posicionaEm(id);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            s.carregaProcedencias(id);
            // Goes to another record than the one permitted in the first save, so the total of
            // permitted pairs must become 2. Editing the same record again would leave it at 1 and
            // show nothing about the update.
            d.cdsDestinoProcedencia.last();
            d.cdsDestinoProcedencia.edit();
            d.cdsDestinoProcedencia.fieldByName("PERMITIR").setValue(1);
            d.cdsDestinoProcedencia.post();
            QVERIFY(s.grava());
        }));
        // Still the first save's number: with 4 origins, 4 pairs and not 8.
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), origens);
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1 AND PERMITIR = 1", {id}), 2);
        QVERIFY(s.errors.isEmpty());
    }

    // The window stays open after a save that is not its own (a country marked saves the
    // destination and goes back to edit): a second save of the same grid adds no pair.
    void aDestinationSavedTwiceWhileOpenAddsNoPairs()
    {
        test::ListaDestinos s;
        double id = 0;
        int origens = 0;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            set(s, "SIGLA", "DUP");
            set(s, "DESCRICAO", "Duas gravações");
            s.carregaProcedencias(id);
            origens = d.cdsDestinoProcedencia.recordCount();
            // `Grava()` is called on the window directly, and the grid isn't reloaded between the
            // two calls. The second save therefore has to recognise, from the grid alone, the
            // pairs that the first one inserted.
            d.Grava();
            // Puts the row back into edit, the state in which the window goes on after such an
            // intermediate save.
            s.lista.MainTable.edit();
            d.cdsDestinoProcedencia.first();
            d.cdsDestinoProcedencia.edit();
            d.cdsDestinoProcedencia.fieldByName("PERMITIR").setValue(1);
            d.cdsDestinoProcedencia.post();
            d.Grava();
            s.lista.MainTable.edit();
        }));
        QVERIFY(s.errors.isEmpty());
        QVERIFY(origens > 1);
        // A second round of inserts would give twice `origens`. The next check shows that the
        // change made between the saves did arrive, so the second save wasn't simply skipped.
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), origens);
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1 AND PERMITIR = 1", {id}), 1);
    }

    void newOriginGetsItsAbbreviationsOnce()
    {
        test::ListaDestinos s;
        double id = 0;
        // Kind "P" makes priority and classification mandatory, and the classification must not be
        // held by another active row. Without all three values right, the save would end at a
        // validation stop and no abbreviation would be created.
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe&) {
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            set(s, "SIGLA", "BOI");
            set(s, "DESCRICAO", "Boi Verde");
            set(s, "TIPO_DESTINO", "P");
            set(s, "PRIORIDADE", 40);
            set(s, "CLASSIFICACAO_RASTREABILIDADE", "BV");
            QVERIFY(s.grava());
        }));
        QVERIFY(s.errors.isEmpty());
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND TIPO_DESTINO = 'P'", {id}), 1);
        kalvo::data::Query siglas(s.session.connection());
        // Ordering by the key gives the rows a fixed sequence, so the list can be compared as a
        // whole, including its length.
        siglas.setSqlText("SELECT SIGLA, IDENTIFICACAO_SIGLA FROM kalvo_pec.sigla_ident_rastreabilidade "
                          "WHERE ID_DESTINO_PROCEDENCIA = :ID ORDER BY ID_SIGLA_IDENT_RASTREABILIDADE");
        siglas.param("ID").setAsFloat(id);
        siglas.open();
        QStringList seen;
        for (; !siglas.eof(); siglas.next())
            seen << siglas.field(0).asString() + "=" + siglas.field(1).asString();
        // Each entry reads abbreviation=identification. The two start out equal, which is why a
        // later change of the identification can be noticed.
        QCOMPARE(seen, (QStringList{"NR=NR", "SB=SB", "SB-EX=SB-EX"}));

        // Later saves create none, even after the identifications were changed.
        s.session.exec("UPDATE kalvo_pec.sigla_ident_rastreabilidade SET IDENTIFICACAO_SIGLA = 'X' "
                       "WHERE ID_DESTINO_PROCEDENCIA = :p1", {id});
        s.posicionaEm(id);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe&) {
            set(s, "DESCRICAO", "Boi Verde Orgânico");
            QVERIFY(s.grava());
        }));
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND DESCRICAO = 'Boi Verde Orgânico'", {id}), 1);
        // The update above gave all three rows the identification 'X'. A save that looked for the
        // original texts would miss them and end with 6 rows instead of 3.
        QCOMPARE(s.linhas(kSiglas, "ID_DESTINO_PROCEDENCIA = :p1", {id}), 3);
        // The change command refreshed the list.
        QCOMPARE(s.lista.MainTable.currentRow(), 0);
        QVERIFY(s.errors.isEmpty());
    }

    void everyValidationStopKeepsTheRowAsTyped_data()
    {
        // Only the position travels through the QTest table. The test takes the `Parada` itself
        // from the same static list.
        QTest::addColumn<int>("index");
        for (int i = 0; i < paradas().size(); ++i) QTest::newRow(paradas()[i].name) << i;
    }
    void everyValidationStopKeepsTheRowAsTyped()
    {
        QFETCH(int, index);
        const Parada& p = paradas()[index];
        test::ListaDestinos s;
        // Counted before the window opens, as the baseline that a refused save must leave
        // untouched.
        const int rows = s.linhas(kTabela);
        const int pairs = s.linhas(kPares);
        // Created before the window opens, so that it is in place when the save shows its message.
        MessageScript messages;
        QList<MessageScript::Shown> shown;
        DatasetState state = DatasetState::Inactive;
        data::UpdateStatus status = data::UpdateStatus::Unmodified;
        QString typed;
        // Starts as true so that cases without a field to clear pass the final check. Only a case
        // naming one replaces it by what the row holds.
        bool cleared = true;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            set(s, "SIGLA", "TST");
            set(s, "DESCRICAO", "Teste d'Água; DROP TABLE x");
            p.setup(s, d);
            QVERIFY(!s.grava());
            // The messages, state and values are copied while the window is still open, so that
            // nothing done on closing it can change what is compared.
            shown = messages.shown();
            state = s.lista.MainTable.state();
            status = s.lista.MainTable.updateStatus();
            // The description contains an apostrophe, a semicolon and a piece of SQL. It must come
            // back character for character, which shows that the refusal neither altered nor cut
            // what was typed.
            typed = s.campo("SIGLA").asString() + "|" + s.campo("DESCRICAO").asString();
            if (p.cleared) cleared = s.campo(p.cleared).isNull();
        }));
        // Must come first: when it fails it leaves the test, so `shown[0]` is never read from an
        // empty list.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(int(shown[0].style), int(p.style));
        QCOMPARE(shown[0].text, p.expected ? p.expected(s) : p.text);
        // A stop before the post keeps the insert; one in the commit hook comes after the post and
        // leaves the row in edit, still to be inserted by the next save.
        QVERIFY(state == DatasetState::Insert || (state == DatasetState::Edit && status == data::UpdateStatus::Inserted));
        QCOMPARE(typed, QString("TST|Teste d'Água; DROP TABLE x"));
        QVERIFY(cleared);
        // Nothing of the stopped save reached the database, and no transaction is left open.
        QCOMPARE(s.linhas(kTabela), rows);
        QCOMPARE(s.linhas(kPares), pairs);
        QVERIFY(!s.session.connection().inTransaction());
        QVERIFY(s.errors.isEmpty());
    }

    // The stops' texts follow the window's language, those with a value in them included.
    void aValidationStopSpeaksTheActiveLanguage_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        // The first value must equal a `Parada` name exactly. The language number selects the
        // translation, 2 for the "es" rows and 3 for the "en" ones, and the 7 in the text is the
        // layout that the case's `setup` enters.
        QTest::newRow("inactive layout, es") << "label printing with an inactive layout" << 2
                                             << "¡El Diseño (7) está inactivo! ¡Por favor, verifique! ";
        QTest::newRow("inactive reason, en") << "blocked production with an inactive reason" << 3
                                             << "Block Reason is invalid or not active in the System!";
        QTest::newRow("Chile demanded, es") << "a permitted origin demanding Chile without classification" << 2
                                            << "¡Informe la Clasificación Chile!";
        QTest::newRow("malformed classification, en")
            << "a permitted origin with a malformed classification" << 3
            << "Attention! Invalid character at position 2, \";\" must be entered ";
    }
    void aValidationStopSpeaksTheActiveLanguage()
    {
        QFETCH(QString, stop);
        QFETCH(int, language);
        QFETCH(QString, text);
        const auto p = std::find_if(paradas().begin(), paradas().end(), [&](const Parada& x) { return stop == x.name; });
        // A name without a matching case ends the test here, before `p` is dereferenced.
        QVERIFY(p != paradas().end());
        test::ListaDestinos s;
        auto& dispatcher = s.session.module().siLangDispatcher_Main;
        // `KALVO_QM_DIR` has to be defined by the build as a string literal. The directory is set
        // before the language is activated.
        dispatcher.setTranslationDirectory(QStringLiteral(KALVO_QM_DIR));
        QVERIFY(dispatcher.setActiveLanguage(language));
        // Separates missing translations from a wrong text: without this check both would show up
        // only as a mismatch in the last line.
        QVERIFY(dispatcher.hasTranslations());
        // Runs on every way out of the test, including the early returns of `QVERIFY` and
        // `QCOMPARE`, so later tests don't inherit the language. It is declared after `s` and so
        // destroyed before it, while the dispatcher it refers to still exists.
        const auto backToPortuguese = qScopeGuard([&] { dispatcher.setActiveLanguage(1); });
        MessageScript messages;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            set(s, "SIGLA", "TST");
            set(s, "DESCRICAO", "Teste");
            p->setup(s, d);
            QVERIFY(!s.grava());
        }));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown()[0].text, text);
    }

    void aLayoutStopFocusesTheLayoutEdit()
    {
        test::ListaDestinos s;
        MessageScript messages;
        QWidget* focused = nullptr;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            // Qt gives the focus only to a visible widget, so the page is brought to the front
            // before the focus is set.
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            d.DBCheckBox6->click();
            d.DBEdit4->setFocus();
            // The number is typed with key events, so it passes through the edit as a user's entry
            // would, unlike values written by `set`.
            QTest::keyClicks(d.DBEdit4, "8");   // an inactive layout
            // Moves the focus away before saving. Otherwise the edit would still have it at the
            // end, and the test couldn't tell whether the stop had put it there.
            d.DBCheckBox6->setFocus();
            QVERIFY(!s.grava());
            // `focusWidget()` gives the child that would receive the focus when the window is
            // activated. The check thus works even if the platform never made the test window
            // active.
            focused = d.focusWidget();
        }));
        // The save refuses the layout; leaving the edit may have told of it once before (when the
        // window had the focus to move).
        QVERIFY(messages.shown().size() == 1 || messages.shown().size() == 2);
        for (const auto& shown : messages.shown()) {
            QVERIFY(shown.style == Style::Error);
            QCOMPARE(shown.text, QString("O Layout (8) encontra-se inativo! Por favor, verifique! "));
        }
        // The lambda's `d` is out of scope here, so the edit is reached through the form's global
        // pointer. Only the addresses are compared.
        QCOMPARE(focused, static_cast<QWidget*>(F_DestinoAbateDetalhe->DBEdit4));
    }

    void derivedValuesOfTheSave()
    {
        test::ListaDestinos s;
        double id = 0;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe&) {
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            set(s, "SIGLA", "DRV");
            set(s, "DESCRICAO", "Derivados");
            set(s, "REBAIXA_PROCEDENCIA_LOTE_AUT", 1);   // signature check off: turned off too
            set(s, "VOLUME_MAXIMO_CONTRA_MARCA", 3);     // counter mark off: kept as it is
            set(s, "ID_SETOR_INDUSTRIA", 1);             // blocked production off: all cleared
            set(s, "ID_MOTIVO_BLOQUEIO", 1);
            set(s, "OBSERVACAO_BLOQUEIO", "antiga");
            QVERIFY(s.grava());
        }));
        // All derived values are tested in one condition on the stored row, so the count is 1 only
        // if the whole set is right together.
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND REBAIXA_PROCEDENCIA_LOTE_AUT = 0 "
                                   "AND VOLUME_MAXIMO_CONTRA_MARCA = 3 AND ID_SETOR_INDUSTRIA IS NULL "
                                   "AND ID_MOTIVO_BLOQUEIO IS NULL AND OBSERVACAO_BLOQUEIO IS NULL", {id}), 1);

        // Blocked production on: the codes are carried into the stored ids.
        s.posicionaEm(id);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe&) {
            set(s, "GERAR_PRODUCAO_BLOQUEADA", 1);
            set(s, "CODIGO_SETOR_INDUSTRIA", 20);
            set(s, "CODIGO_MOTIVO_BLOQUEIO", 3);
            QVERIFY(s.grava());
        }));
        // Code and id are different numbers: sector code 20 is stored as id 2. For the reason both
        // happen to be 3, so it is the sector that shows the translation taking place.
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND ID_SETOR_INDUSTRIA = 2 AND ID_MOTIVO_BLOQUEIO = 3", {id}), 1);
        QVERIFY(s.errors.isEmpty());
    }

    void deactivationStampIsSetKeptAndCleared()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        // Repositions on the row, opens it for change, saves it with the given `ATIVO` and closes.
        // Positioning is repeated on each call because the change command works on the list's
        // current row.
        auto salva = [&](int ativo) {
            s.posicionaEm(id);
            QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe&) {
                set(s, "ATIVO", ativo);
                QVERIFY(s.grava());
            }));
        };
        salva(0);
        const QString user = kalvo::plugin::RetornaUsuarioBanco();
        QVERIFY(!user.isEmpty());
        // Checks the first real deactivation: the stored user must be the one the plugin reports,
        // while for the date only its presence can be asked.
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND USUARIO_DESATIVACAO = :p2 AND DATA_DESATIVACAO IS NOT NULL",
                          {id, user}), 1);

        // Saved again while inactive: the stamp of the deactivation stays.
        s.session.exec("UPDATE kalvo_pec.destino_abate SET USUARIO_DESATIVACAO = 'FULANO', "
                       "DATA_DESATIVACAO = :p2 WHERE ID_DESTINO_ABATE = :p1",
                       {id, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5))});
        salva(0);
        // The planted user and the 2020 date can't result from a save made now, so a save that
        // stamped the row afresh would be noticed. The values belong to :p1 and :p2 by number, not
        // by their place in the statement.
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND USUARIO_DESATIVACAO = 'FULANO' AND DATA_DESATIVACAO = :p2",
                          {id, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5))}), 1);

        // Reactivation must empty both columns, even though the values there were planted by the
        // test and not by a save.
        salva(1);
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND USUARIO_DESATIVACAO IS NULL AND DATA_DESATIVACAO IS NULL",
                          {id}), 1);
        QVERIFY(s.errors.isEmpty());
    }

    void aFaultAtAnyStepWritesNothingAndTheRetrySavesOnce_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("kind");
        // `change` chooses between an existing row and a new one, `kind` between destination and
        // origin. They have to suit the failing statement: a pair is updated only where one is
        // stored, and abbreviations are inserted only for a new "P" row.
        QTest::newRow("the row's insert") << kTabela << "INSERT" << false << "D";
        QTest::newRow("the row's update") << kTabela << "UPDATE" << true << "D";
        QTest::newRow("a permitted origin's update") << kPares << "UPDATE" << true << "D";
        QTest::newRow("a permitted origin's insert") << kPares << "INSERT" << false << "D";
        QTest::newRow("an abbreviation's insert") << kSiglas << "INSERT" << false << "P";
    }
    void aFaultAtAnyStepWritesNothingAndTheRetrySavesOnce()
    {
        QFETCH(QString, table);
        QFETCH(QString, operation);
        QFETCH(bool, change);
        QFETCH(QString, kind);
        test::ListaDestinos s;
        const double existing = destinoComPares(s);
        // Only the change command needs the list to stand on the existing row; the new command
        // makes its own.
        if (change) s.posicionaEm(existing);
        const int rows = s.linhas(kTabela);
        const int pairs = s.linhas(kPares);
        const int abbreviations = s.linhas(kSiglas);
        const QString before = test::scalar(s.session, "SELECT DESCRICAO FROM kalvo_pec.destino_abate "
                                                       "WHERE ID_DESTINO_ABATE = :p1", {existing}).toString();
        // The failure carries a name, and `dropFailure` must later be given the same name and
        // table to remove it. The counts above are taken first, as the state to which the database
        // has to return.
        test::failOn(s.session, "falha_gravacao", table, operation);

        double id = 0;
        int origens = 0;
        bool alterado = false;
        // The starting values of these variables are ones the later checks reject (Inactive,
        // Unmodified, an open transaction, -1). If the lambda stops early, the test can't pass on
        // leftovers.
        DatasetState stateAfterFailure = DatasetState::Inactive;
        data::UpdateStatus statusAfterFailure = data::UpdateStatus::Unmodified;
        QString typedAfterFailure;
        bool transactionAfterFailure = true;
        int rowsAfterFailure = -1, pairsAfterFailure = -1, abbreviationsAfterFailure = -1;
        QString descriptionAfterFailure;
        const bool opened = s.noDetalhe(change ? s.lista.B_Altera : s.lista.B_Novo, [&](Detalhe& d) {
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            if (!change) set(s, "SIGLA", "FLT");
            set(s, "DESCRICAO", "Gravado uma vez");
            set(s, "TIPO_DESTINO", kind);
            if (kind == "P") {
                set(s, "PRIORIDADE", 77);
                set(s, "CLASSIFICACAO_RASTREABILIDADE", "FL");
            } else {
                // The origins as the window read them; a stored pair the user changes is one of
                // the steps (a save writes only the pairs that changed).
                kalvo::data::MemoryTable& t = d.cdsDestinoProcedencia;
                // `origens` becomes the number of pairs expected after the retry: those already
                // stored plus one for each grid record that has no pair key yet. With 2 stored and
                // 3 without a key it ends at 5; for a new destination it starts from 0.
                origens = s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id});
                for (t.first(); !t.eof(); t.next()) {
                    if (t.fieldByName("ID_DESTINO_ABATE_PROCEDENCIA").isNull()) {
                        ++origens;
                    } else if (!alterado) {
                        t.edit();
                        // Inverting the flag guarantees a real change whatever was stored. Writing
                        // a fixed 1 would change nothing on a pair already permitted, and the
                        // forced failure of the update might then never be reached. Only the first
                        // stored pair is altered.
                        t.fieldByName("PERMITIR").setAsInteger(t.fieldByName("PERMITIR").asInteger() == 1 ? 0 : 1);
                        t.post();
                        alterado = true;
                    }
                }
            }
            QVERIFY(!s.grava());
            // The state and the counts are taken between the failed save and the retry, since the
            // retry overwrites all of them.
            stateAfterFailure = s.lista.MainTable.state();
            statusAfterFailure = s.lista.MainTable.updateStatus();
            typedAfterFailure = s.campo("DESCRICAO").asString();
            transactionAfterFailure = s.session.connection().inTransaction();
            rowsAfterFailure = s.linhas(kTabela);
            pairsAfterFailure = s.linhas(kPares);
            abbreviationsAfterFailure = s.linhas(kSiglas);
            descriptionAfterFailure = test::scalar(s.session, "SELECT DESCRICAO FROM kalvo_pec.destino_abate "
                                                              "WHERE ID_DESTINO_ABATE = :p1", {existing}).toString();

            // The obstacle is removed while the window is still open, so the retry saves the very
            // row and grid that the failure left behind, without anything being entered again.
            test::dropFailure(s.session, "falha_gravacao", table);
            QVERIFY(s.grava());
        });
        QVERIFY(opened);
        // One error for two saves: the failed one reported itself, and the retry added nothing.
        QCOMPARE(s.errors.size(), 1);
        QVERIFY2(s.errors[0].contains("falha forcada pelo teste"), qPrintable(s.errors[0]));
        // Back in edit as typed; a new row is still to be inserted, a changed one to be updated.
        QCOMPARE(stateAfterFailure, DatasetState::Edit);
        QCOMPARE(statusAfterFailure, change ? data::UpdateStatus::Modified : data::UpdateStatus::Inserted);
        QCOMPARE(typedAfterFailure, QString("Gravado uma vez"));
        QVERIFY(!transactionAfterFailure);
        QCOMPARE(rowsAfterFailure, rows);
        QCOMPARE(pairsAfterFailure, pairs);
        QCOMPARE(abbreviationsAfterFailure, abbreviations);
        // For a change this is the row being edited; for a new row it is a bystander that must not
        // be affected either.
        QCOMPARE(descriptionAfterFailure, before);

        // The retry wrote the row and what it carries exactly once.
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND DESCRICAO = 'Gravado uma vez'", {id}), 1);
        // The count over the whole table catches a duplicate under another key, which the check by
        // `id` above would miss.
        QCOMPARE(s.linhas(kTabela), rows + (change ? 0 : 1));
        if (kind == "P") {
            QCOMPARE(s.linhas(kSiglas), abbreviations + 3);
        } else {
            QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), origens);
            QCOMPARE(s.linhas(kSiglas), abbreviations);
        }
    }

    void aPostOutsideASaveIsItsOwnTransaction()
    {
        test::ListaDestinos s;
        const int abbreviations = s.linhas(kSiglas);
        // The abbreviations belong to the origin being inserted, so a failure there tests whether
        // the origin's own insert is undone with it.
        test::failOn(s.session, "falha_sigla", kSiglas, "INSERT");
        double id = 0;
        QString failure;
        DatasetState stateAfterFailure = DatasetState::Inactive;
        data::UpdateStatus statusAfterFailure = data::UpdateStatus::Unmodified;
        int rowsAfterFailure = -1;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe&) {
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            set(s, "SIGLA", "PCT");
            set(s, "DESCRICAO", "Ponto de controle");
            set(s, "TIPO_DESTINO", "P");
            set(s, "PRIORIDADE", 12);
            set(s, "CLASSIFICACAO_RASTREABILIDADE", "PC");
            // The detail window posts a new origin by itself when its control-point page opens.
            try {
                // The dataset is posted directly, without the window's save, so the test catches
                // the error itself and keeps its text for the check after the window closes.
                s.lista.MainTable.post();
            } catch (const kalvo::Error& e) {
                failure = e.message();
            }
            stateAfterFailure = s.lista.MainTable.state();
            statusAfterFailure = s.lista.MainTable.updateStatus();
            // Counted right after the failure. A 0 means that the origin didn't stay behind
            // without its abbreviations.
            rowsAfterFailure = s.linhas(kTabela, "ID_DESTINO_ABATE = :p1", {id});
            test::dropFailure(s.session, "falha_sigla", kSiglas);

            // Same row, second attempt, with no new `edit()` or values in between. It works only
            // if the failed post left the row marked as still to be inserted.
            s.lista.MainTable.post();
            QCOMPARE(s.lista.MainTable.state(), DatasetState::Browse);
            QVERIFY(!s.lista.MainTable.updatesPending());
            QVERIFY(!s.session.connection().inTransaction());
            QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1", {id}), 1);
            QCOMPARE(s.linhas(kSiglas, "ID_DESTINO_PROCEDENCIA = :p1", {id}), 3);
        }));
        QVERIFY2(failure.contains("falha forcada pelo teste"), qPrintable(failure));
        QCOMPARE(stateAfterFailure, DatasetState::Edit);
        QCOMPARE(statusAfterFailure, data::UpdateStatus::Inserted);
        QCOMPARE(rowsAfterFailure, 0);
        QCOMPARE(s.linhas(kSiglas), abbreviations + 3);
    }

    void deletingADestinationRemovesItsPairsOrNothing()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        // Without stored pairs, the later comparisons of pair counts would hold for a delete that
        // ignores them.
        QVERIFY(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}) > 0);
        const int pairs = s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id});

        // A failing delete leaves the row and its pairs, and says why.
        s.posicionaEm(id);
        test::failOn(s.session, "falha_exclusao", kTabela, "DELETE");
        {
            MessageScript messages;
            // The answer is queued before the click, because the delete command asks its question
            // during the click.
            messages.answer(MessageResult::Yes);
            s.lista.B_Exclui->click();
        }
        QCOMPARE(s.errors.size(), 1);
        QVERIFY(s.errors[0].contains("falha forcada pelo teste"));
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1", {id}), 1);
        // The pairs must be complete again, in whatever order the command deletes the two tables.
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), pairs);
        QVERIFY(!s.session.connection().inTransaction());

        test::dropFailure(s.session, "falha_exclusao", kTabela);
        s.posicionaEm(id);
        {
            MessageScript messages;
            messages.answer(MessageResult::Yes);
            s.lista.B_Exclui->click();
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown()[0].text, QString("Deseja excluir registro?"));
        }
        // Still the single error of the first attempt, so the second delete raised none. On a
        // failure the joined list shows what was added.
        QVERIFY2(s.errors.size() == 1, qPrintable(s.errors.join(" / ")));
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1", {id}), 0);
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), 0);
    }
};

KALVO_TEST_SUITE(TestDestinoAbateGravacao)

} // namespace tst_destino_abate_gravacao

#include "tst_destino_abate_gravacao.moc"
