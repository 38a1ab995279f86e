#pragma once
// The detail window as the list window uses it: the list's query on a fresh database (a new row
// gets its key and defaults at once), the window on the list's data source, and the errors that
// reached the error window.
#include "data/data_source.h"
#include "data/sql_dataset.h"
#include "error_capture.h"
#include "test_session.h"
#include "tf_destino_abate_detalhe.h"
#include <QStringList>
#include <QTabWidget>
#include <functional>

namespace kalvo::test {

struct DetalheScreens {
    EmbeddedSession session;
    kalvo::data::SqlDataset MainTable{&session.connection()};
    kalvo::data::DataSource DS_MainTable{&MainTable};
    TF_DestinoAbateDetalhe detail{&DS_MainTable};
    QStringList errors;
    ErrorCapture errorCapture{errors};

    DetalheScreens();

    // Opens the window on a new record, or on the row with this key, runs `act` while it is up,
    // and closes it without saving when `act` left it open. False when the window never came up.
    bool openNew(const std::function<void()>& act);
    bool openExisting(double id, const std::function<void()>& act);

    // The key of the first active row of a kind ("D" or "P") and of the first destination that
    // has permitted origins.
    double firstOfKind(const QString& tipo);
    double destinationWithOrigins();

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        return detail.findChild<T*>(QString::fromLatin1(name));
    }
    static bool tabShown(QTabWidget* tabs, QWidget* page) { return tabs->isTabVisible(tabs->indexOf(page)); }
    // Shows each visible page of the window in turn, the inner tabs of a page one by one, and runs
    // `look` with the name of what is shown ("TabPaises", "TabSheet1-tabGeral").
    static void forEachPage(TF_DestinoAbateDetalhe& d, const std::function<void(const QString& name)>& look);
    QString value(const char* field) const { return MainTable.fieldByName(QString::fromLatin1(field)).asString(); }
    // Puts the focus in a control and types at the end of its text.
    static void type(QWidget* widget, const QString& text);
    // Leaves the focused control for the first header edit, as a Tab to another field would.
    void leaveTo(const char* name);
};

} // namespace kalvo::test
