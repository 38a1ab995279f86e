#pragma once
// The single-pick lookup dialogs. A screen passes a SELECT whose column titles are what the user
// sees and searches by; the dialog returns a value of the row the user confirmed, or a null
// QVariant when the user cancelled.
#include "lookup_dialog.h"
#include "tf_pesquisa_global5_report.h"
#include <QVariant>

// Opens searching column DefaultField with operator DefaultOperator (both 1-based) and returns
// field ResultField (1-based) of the confirmed row. ROWID columns are never shown.
class TF_PesquisaGlobal5 : public kalvo::framework::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});
    // The comparison part of a search condition; the value is bound in values, never written.
    static QString Predicado(const QString& operador, const QString& valor, kalvo::framework::ClauseValues& values);
};

// The older variant: "Contendo" first in its operator list, a search never confirms by itself,
// and the search button sits in the search panel.
class TF_PesquisaGlobal2 : public kalvo::framework::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

protected:
    void showEvent(QShowEvent* event) override;
};
