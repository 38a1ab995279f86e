/*
 * Runs a caller's SELECT as a lookup and returns one field of the row the user confirmed. Both
 * Open methods wrap the statement, open it, set up the search panel and wait in exec(); the value
 * is read afterwards, while the query is still open. The two dialogs differ in the operators and
 * behaviour flags they give the base, in the optional fixed order, and in focus and placement.
 */
#include "tf_pesquisa_global.h"

#include "data/connection.h"
#include "sql_clauses.h"
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

namespace clauses = kalvo::framework::clauses;
namespace lookup = kalvo::framework::lookup;
using kalvo::framework::LookupDialog;
using kalvo::framework::QueryCloser;

namespace {
// The caller's statement as a derived table (named, as PostgreSQL wants every derived table to be),
// followed by the two marker lines the search and the sort rewrite.
QStringList wrapped(const QString& sql, const QStringList& tail)
{
    // Because the statement sits inside a derived table, conditions added outside it can use its
    // column titles, even where the statement has a WHERE of its own.
    return QStringList{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") T"), clauses::whereMarker(),
                       clauses::orderByMarker()}
        + tail;
}

QVariant confirmedValue(kalvo::data::SqlDataset& query, int resultField)
{
    // Positions are 1-based: 1 reads field(0), and with three fields 0 or 4 gives a null QVariant,
    // as does an empty result.
    if (!query.isActive() || query.isEmpty() || resultField < 1 || resultField > query.fieldCount())
        return {};
    return query.field(resultField - 1).value();
}
} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : LookupDialog(QStringLiteral("F_PesquisaGlobal5"), Behaviour{lookup::operatorsPesquisa5(), true, false, true},
                   parent)
{
    Word_Search->setFocus();
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor,
                                      kalvo::framework::ClauseValues& values)
{
    return lookup::predicado(operador, valor, values);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    attachToLibrary();
    // Declared before the query is opened, so it also covers cancelling and exceptions. The return
    // value is built before this object is destroyed.
    QueryCloser closer{Query};
    QStringList tail;
    // The name is quoted as a single identifier, so it must be one column title, not a list and
    // not followed by DESC. A blank name adds no line.
    if (!OrderField.trimmed().isEmpty())
        tail.append(QStringLiteral("ORDER BY ") + Query.connection()->dialect().quoteIdentifier(OrderField.trimmed()));
    openQuery(wrapped(SQL, tail));
    const bool wordSearch = Style == pgWordSearch;
    showSearchPanel(wordSearch);
    if (wordSearch)
        fillSearchLists(DefaultField, DefaultOperator);
    if (exec() != QDialog::Accepted)
        return {};
    return confirmedValue(Query, ResultField);
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : LookupDialog(QStringLiteral("F_PesquisaGlobal2"), Behaviour{lookup::operatorsPesquisa2(), false, true, false},
                   parent)
{
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    attachToLibrary();
    QueryCloser closer{Query};
    openQuery(wrapped(SQL, {}));
    const bool wordSearch = Style == pgWordSearch;
    showSearchPanel(wordSearch);
    if (wordSearch)
        fillSearchLists(DefaultField, DefaultOperator);
    if (exec() != QDialog::Accepted)
        return {};
    return confirmedValue(Query, ResultField);
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Tag == 1 && Word_Search->isEnabled())
        Word_Search->setFocus();
    // Done at each showing, so a position the user chose earlier is not kept.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
