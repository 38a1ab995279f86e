#pragma once
// A destination whose permitted origins are known, on a fresh database, and the detail window
// opened on it the way the list opens it (a change of the record, shown modally).
//
// Rows added to the demo data (the demo origins stay; tests compare against the database):
//   destination 900 "DT" with the pairs 9000 (origin 910, permitted, demanding "V;C"),
//     9001 (origin 911, not permitted, not demanding) and 9002 (inactive origin 913);
//   destination 901 "DX" with the pair 9003 (origin 910);
//   origins 910 "PA", 911 "PB", 912 "PC" active, 913 "PZ" inactive.
#include "data/data_source.h"
#include "data/sql_dataset.h"
#include "error_capture.h"
#include "test_session.h"
#include "tf_destino_abate_detalhe.h"
#include <functional>

namespace kalvo::test {

inline constexpr double kDestino = 900;
inline constexpr double kOutroDestino = 901;
inline constexpr double kOrigemPermitida = 910;
inline constexpr double kOrigemNaoPermitida = 911;
inline constexpr double kOrigemSemPar = 912;
inline constexpr double kOrigemInativa = 913;

void addOriginsFixture(EmbeddedSession& session);

// Adds `count` active origins (ids from `firstId`) and a destination `destinoId` with one stored
// pair for each of them.
void addDestinationWithOrigins(EmbeddedSession& session, double destinoId, int count, double firstId);

struct OriginsScreen {
    EmbeddedSession session;
    QStringList errors;   // what reached the error window
    ErrorCapture capture{errors};
    // The list's query, as the list hands it to the detail window (both kinds, active rows).
    kalvo::data::SqlDataset MainTable{&session.connection()};
    kalvo::data::DataSource DS_MainTable{&MainTable};
    TF_DestinoAbateDetalhe detail{&DS_MainTable};

    OriginsScreen();
    // Opens the detail window on the (active) destination with its origins loaded, runs `act`
    // while it is up, and closes it. False when the window did not come up.
    bool whileOpen(double destinoId, const std::function<void()>& act);

    // The grid row showing an origin, -1 when none does.
    int rowOf(double origem) const;
    QVariant value(int row, const char* field) const;
};

} // namespace kalvo::test
