/*
 * Builds a working detail window on a dataset set up with the list's query and checks, then lets a
 * test act inside it. The constructor prepares and opens the dataset. openNew and openExisting
 * start the window's own record commands and share one helper, which runs the test's action while
 * the window is modal and reports whether it came up. The remaining functions pick stored rows to
 * test with, walk the visible tabs and imitate typing and focus changes.
 */
#include "fixture_detalhe.h"
#include "data/field.h"
#include "destino_abate_gravacao.h"
#include "destino_abate_sql.h"
#include "destino_abate_validacao.h"
#include "fixture_registry.h"
#include "shared_routines.h"
#include <QLineEdit>
#include <QTest>

namespace kalvo::test {

DetalheScreens::DetalheScreens()
{
    MainTable.setObjectName(QStringLiteral("MainTable"));
    MainTable.setSql(kalvo::destino_abate::listSql());
    // Both parameters must be bound before open() below runs the query with them.
    MainTable.param(QStringLiteral("ativo")).setAsFloat(1);
    MainTable.param(QStringLiteral("tipo")).setAsFloat(2);
    MainTable.setCachedUpdates(true);
    // A new row gets the list's own defaults, and a post runs the list's own checks.
    MainTable.events.afterInsert = [](kalvo::data::Dataset& ds) { kalvo::destino_abate::aplicaPadroesNovoRegistro(ds); };
    // Captures this because the checks need the session's connection and the detail window's
    // controls.
    MainTable.events.beforePost = [this](kalvo::data::Dataset& ds) {
        kalvo::destino_abate::validaGravacao(ds, session.connection(), {detail.DBCheckBox6, detail.DBEdit4}, &detail);
    };
    MainTable.open();
}

namespace {

bool openAndAct(TF_DestinoAbateDetalhe& detail, const std::function<void()>& open, const std::function<void()>& act)
{
    return whileModal(open, [&](QWidget&) {
        act();
        // The action may already have closed the window by saving or cancelling, so only a window
        // still up is rejected.
        if (detail.isVisible()) detail.reject();
    });
}

} // namespace

bool DetalheScreens::openNew(const std::function<void()>& act)
{
    return openAndAct(detail, [this] { detail.NovoRegistro(MainTable); }, act);
}

bool DetalheScreens::openExisting(double id, const std::function<void()>& act)
{
    // A key that the list query did not return gives false here, and act is never run.
    if (!MainTable.locate(QStringLiteral("ID_DESTINO_ABATE"), id)) return false;
    return openAndAct(detail, [this] { detail.AlteraRegistro(MainTable); }, act);
}

void DetalheScreens::forEachPage(TF_DestinoAbateDetalhe& d, const std::function<void(const QString& name)>& look)
{
    for (int i = 0; i < d.PageControl1->count(); ++i) {
        if (!d.PageControl1->isTabVisible(i)) continue;
        QWidget* page = d.PageControl1->widget(i);
        d.PageControl1->setCurrentIndex(i);
        // Only these two pages hold inner tabs. Any other page gets nullptr and is reported once
        // under its own name.
        QTabWidget* inner = page == d.TabSheet1 ? d.PageControl2 : page == d.tbPontoControle ? d.PageControl3 : nullptr;
        if (!inner) {
            look(page->objectName());
            continue;
        }
        for (int j = 0; j < inner->count(); ++j) {
            if (!inner->isTabVisible(j)) continue;
            inner->setCurrentIndex(j);
            look(page->objectName() + QLatin1Char('-') + inner->widget(j)->objectName());
        }
    }
}

double DetalheScreens::firstOfKind(const QString& tipo)
{
    // MIN makes the choice repeatable: with active rows 7 and 12 of the kind, the result is 7.
    return scalar(session,
                  QStringLiteral("SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate "
                                 "WHERE tipo_destino = :p1 AND ativo = 1"),
                  {tipo})
        .toDouble();
}

double DetalheScreens::destinationWithOrigins()
{
    return scalar(session, QStringLiteral("SELECT MIN(p.id_destino_abate) FROM kalvo_pec.destino_abate_procedencia p "
                                          "JOIN kalvo_pec.destino_abate d ON d.id_destino_abate = p.id_destino_abate "
                                          "WHERE d.ativo = 1"))
        .toDouble();
}

void DetalheScreens::type(QWidget* widget, const QString& text)
{
    widget->setFocus();
    // Moving to the end without marking drops any selection, so typing C into a selected AB gives
    // ABC, not C.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->end(false);
    QTest::keyClicks(widget, text);
}

void DetalheScreens::leaveTo(const char* name)
{
    find(name)->setFocus(Qt::TabFocusReason);
}

} // namespace kalvo::test
