/*
 * Seeds destinations and origins straight into the database and drives the detail window over
 * them. The OriginsScreen constructor inserts the fixed rows and prepares the list query without
 * opening it. whileOpen then runs that query, stands on one destination and shows the window
 * modally while the caller's code runs inside it. rowOf and value read the window's in-memory
 * origin table, so they belong inside that callback, after the origins have been loaded.
 */
#include "fixture_procedencias.h"
#include "destino_abate_sql.h"
#include "fixture_registry.h"
#include "ui/speed_button.h"
#include <QScopeGuard>
#include <QTabWidget>

namespace kalvo::test {

namespace {

// The three texts are read as Latin-1, so they have to stay plain ASCII: an accent in a UTF-8
// source would arrive as two characters.
void addRow(EmbeddedSession& session, double id, const char* sigla, const char* descricao, const char* tipo, int ativo)
{
    session.exec(QStringLiteral("INSERT INTO kalvo_pec.destino_abate (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
                                "ATIVO) VALUES (:p1, :p2, :p3, :p4, :p5)"),
                 {id, QString::fromLatin1(sigla), QString::fromLatin1(descricao), QString::fromLatin1(tipo), ativo});
}

// An empty QVariant for classificacoes leaves CLASSIFICACOES_PERMITIDAS null, as in pairs 9001 to
// 9003.
void addPair(EmbeddedSession& session, double id, double destino, double origem, int permitir, int exige,
             const QVariant& classificacoes)
{
    session.exec(QStringLiteral("INSERT INTO kalvo_pec.destino_abate_procedencia (ID_DESTINO_ABATE_PROCEDENCIA, "
                                "ID_DESTINO_ABATE, ID_DESTINO_PROCEDENCIA, PERMITIR, EXIGE_CLASSIFICACAO_CHILE, "
                                "CLASSIFICACOES_PERMITIDAS) VALUES (:p1, :p2, :p3, :p4, :p5, :p6)"),
                 {id, destino, origem, permitir, exige, classificacoes});
}

} // namespace

void addOriginsFixture(EmbeddedSession& session)
{
    addRow(session, kDestino, "DT", "Destino Teste", "D", 1);
    addRow(session, kOutroDestino, "DX", "Outro Destino", "D", 1);
    addRow(session, kOrigemPermitida, "PA", "Procedencia A", "P", 1);
    addRow(session, kOrigemNaoPermitida, "PB", "Procedencia B", "P", 1);
    addRow(session, kOrigemSemPar, "PC", "Procedencia C", "P", 1);
    addRow(session, kOrigemInativa, "PZ", "Procedencia Inativa", "P", 0);
    addPair(session, 9000, kDestino, kOrigemPermitida, 1, 1, QStringLiteral("V;C"));
    addPair(session, 9001, kDestino, kOrigemNaoPermitida, 0, 0, {});
    addPair(session, 9002, kDestino, kOrigemInativa, 1, 0, {});
    addPair(session, 9003, kOutroDestino, kOrigemPermitida, 1, 0, {});
}

void addDestinationWithOrigins(EmbeddedSession& session, double destinoId, int count, double firstId)
{
    addRow(session, destinoId, "DB", "Destino Bench", "D", 1);
    for (int i = 0; i < count; ++i) {
        const double origem = firstId + i;
        const QByteArray sigla = "B" + QByteArray::number(i);
        addRow(session, origem, sigla.constData(), "Procedencia de carga", "P", 1);
        // With firstId 1000 the origins are 1000, 1001, ... and their pairs 10000, 10001, ...;
        // neither range may meet keys already stored. PERMITIR alternates 0, 1, 0, so half of an
        // even count is permitted.
        addPair(session, firstId * 10 + i, destinoId, origem, i % 2, 0, {});
    }
}

OriginsScreen::OriginsScreen()
{
    addOriginsFixture(session);
    MainTable.setSql(kalvo::destino_abate::listSql());
    MainTable.param(QStringLiteral("ativo")).setAsFloat(1);
    MainTable.param(QStringLiteral("tipo")).setAsFloat(2);
}

bool OriginsScreen::whileOpen(double destinoId, const std::function<void()>& act)
{
    // Running the query again lets locate find rows inserted after construction, such as those of
    // addDestinationWithOrigins.
    MainTable.close();
    MainTable.open();
    if (!MainTable.locate(QStringLiteral("ID_DESTINO_ABATE"), destinoId)) return false;
    return whileModal([&] { detail.AlteraRegistro(MainTable); },
                      [&](QWidget&) {
                          // Clicks the exit button however the callback ends, because whileModal
                          // returns only after the window has closed.
                          auto close = qScopeGuard([&] { detail.B_Sair->click(); });
                          detail.PageControl1->setCurrentWidget(detail.tbProcedencia);
                          detail.CarregaProcedencias(destinoId);
                          act();
                      });
}

int OriginsScreen::rowOf(double origem) const
{
    // Ids are whole numbers, which a double holds exactly, so comparing with == is enough.
    const kalvo::data::MemoryTable& t = detail.cdsDestinoProcedencia;
    const int column = t.fieldByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).index();
    for (int r = 0; r < t.loadedCount(); ++r)
        if (t.valueAt(r, column).toDouble() == origem) return r;
    return -1;
}

QVariant OriginsScreen::value(int row, const char* field) const
{
    // The row is handed on unchecked, so rule out a -1 from rowOf first.
    const kalvo::data::MemoryTable& t = detail.cdsDestinoProcedencia;
    return t.valueAt(row, t.fieldByName(QString::fromLatin1(field)).index());
}

} // namespace kalvo::test
