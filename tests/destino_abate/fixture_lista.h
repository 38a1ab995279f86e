#pragma once
// The list window on a fresh database, with what the list and save suites need: opening the
// detail window with a record command and acting inside it, the permitted origins of the
// detail window filled from the database, and reading rows back.
#include "error_capture.h"
#include "fixture_registry.h"
#include "test_session.h"
#include "tf_destino_abate.h"
#include "tf_destino_abate_detalhe.h"
#include "ui/message_service.h"
#include <QStringList>
#include <functional>

namespace kalvo::test {

// The list window with its print command recorded instead of previewed.
class ListaSobTeste : public TF_DestinoAbate {
    Q_OBJECT
public:
    using TF_DestinoAbate::TF_DestinoAbate;
    QList<PrintTarget> printed;

protected:
    void printListing(const PrintTarget& target, const QString& title) override;
};

struct ListaDestinos {
    EmbeddedSession session;
    QStringList errors;   // what reached the error window
    ErrorCapture capture{errors};
    ListaSobTeste lista;

    ListaDestinos();
    TF_DestinoAbateDetalhe& detalhe() { return *F_DestinoAbateDetalhe; }
    kalvo::data::Field& campo(const char* name) const;

    // Clicks `command` of the list (B_Novo, B_Altera) and runs `act` while the detail window is
    // up. A detail window still open after `act` is closed without saving. False when none came up.
    bool noDetalhe(QAbstractButton* command, const std::function<void(TF_DestinoAbateDetalhe&)>& act);
    // The detail window's save, as the user clicks it; true when the window closed (saved).
    bool grava();
    // Closes the detail window, discarding the record.
    void fechaSemGravar();

    // Moves the list to the row of that key (refreshing with both kinds and the row's situation).
    void posicionaEm(double id);
    // The detail window's origins table loaded again by the window itself: the stored pairs of the
    // destination with active origins (with their keys) and every other active origin (key null,
    // not permitted), in the window's order.
    void carregaProcedencias(double idDestino);
    // An active classification of another row, for the uniqueness check.
    QString classificacaoEmUso(double exceptId);

    int linhas(const QString& table, const QString& condition = QStringLiteral("1 = 1"), const QVariantList& values = {})
    {
        return count(session, table, condition, values);
    }
};

} // namespace kalvo::test
