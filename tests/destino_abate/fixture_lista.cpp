/*
 * Operates the real list window and, through its buttons, the detail window it opens. noDetalhe
 * clicks a command and runs the test's action inside the modal window. grava, fechaSemGravar and
 * carregaProcedencias work on the shared detail window, so they belong inside such an action.
 * posicionaEm is called beforehand to choose the row a command will work on.
 */
#include "fixture_lista.h"
#include "data/sql_dataset.h"
#include "radio_group.h"
#include "ui/speed_button.h"
#include <QTest>

namespace kalvo::test {

using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;

void ListaSobTeste::printListing(const PrintTarget& target, const QString&)
{
    printed << target;
}

ListaDestinos::ListaDestinos()
{
    lista.show();
    // A window that is not exposed in time only logs a warning, and the test goes on.
    if (!QTest::qWaitForWindowExposed(&lista)) qWarning("The list window was not exposed");
}

kalvo::data::Field& ListaDestinos::campo(const char* name) const
{
    return lista.MainTable.fieldByName(QString::fromLatin1(name));
}

bool ListaDestinos::noDetalhe(QAbstractButton* command, const std::function<void(TF_DestinoAbateDetalhe&)>& act)
{
    return whileModal([command] { command->click(); },
                      [&](QWidget& modal) {
                          // Another modal window, such as a message, fails this cast, so act never
                          // receives the wrong type.
                          auto* detail = qobject_cast<TF_DestinoAbateDetalhe*>(&modal);
                          if (!detail) {
                              qWarning("The modal window is not the detail window");
                              return;
                          }
                          act(*detail);
                          if (detail->isVisible()) fechaSemGravar();
                      });
}

bool ListaDestinos::grava()
{
    detalhe().B_Grava->click();
    // Visibility is the result: a save that is refused leaves the window open and gives false.
    return !detalhe().isVisible();
}

void ListaDestinos::fechaSemGravar()
{
    // The answer has to be in place before close(), which may ask its question during the call.
    MessageScript discard;
    discard.answer(MessageResult::No);
    detalhe().close();
}

void ListaDestinos::posicionaEm(double id)
{
    const int ativo = scalar(session, QStringLiteral("SELECT ATIVO FROM kalvo_pec.destino_abate WHERE ID_DESTINO_ABATE = :p1"),
                             {id}).toInt();
    lista.grbTipo->setItemIndex(2);
    // The stored ATIVO picks the filter that will show the row: 1 selects index 0, anything else
    // index 1. The click handler is then called to apply it before locate searches.
    lista.rdgSituacao->setItemIndex(ativo == 1 ? 0 : 1);
    lista.rdgSituacaoClick();
    if (!lista.MainTable.locate(QStringLiteral("ID_DESTINO_ABATE"), id)) qWarning("Row %g is not listed", id);
}

void ListaDestinos::carregaProcedencias(double idDestino)
{
    // The window's own loader: the grid a save writes is the one the window builds.
    detalhe().CarregaProcedencias(idDestino);
    detalhe().cdsDestinoProcedencia.first();
}

QString ListaDestinos::classificacaoEmUso(double exceptId)
{
    // Leaving out exceptId keeps a row from being offered its own classification, which would be
    // no duplicate.
    return scalar(session,
                  QStringLiteral("SELECT MIN(CLASSIFICACAO_RASTREABILIDADE) FROM kalvo_pec.destino_abate "
                                 "WHERE ATIVO = 1 AND ID_DESTINO_ABATE <> :p1 AND CLASSIFICACAO_RASTREABILIDADE <> ''"),
                  {exceptId})
        .toString();
}

} // namespace kalvo::test
