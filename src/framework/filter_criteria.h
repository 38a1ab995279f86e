#pragma once
// Turns the rows of a filter dialog into the lines of a WHERE clause. Pure: no widgets, no
// database. Column names reach the text through the dialect's quoting; every value the user typed
// becomes a parameter (FILTRO_1, FILTRO_2, ...) that the text only names, and a value that cannot
// be read for its column's kind is refused.
#include "data/field_kind.h"
#include "data/param_list.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::data {
class Dialect;
}

namespace kalvo::framework::filter {

// One criterion as the user typed it (the columns CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2).
struct Criterion {
    QString conector;
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// A column of the filtered query: the name the user picks and what SQL must write to reach it.
struct Column {
    QString name;
    QString sqlName;
    kalvo::data::FieldKind kind = kalvo::data::FieldKind::Unknown;
};

struct WhereClause {
    enum class Outcome {
        Built,        // lines hold the clause; empty when there were no criteria
        InvalidDate,  // a value of a date column is not a date
        Rejected      // an operator, connector, column or number that cannot be written
    };
    Outcome outcome = Outcome::Built;
    QStringList lines;   // "WHERE " and then one line per criterion
    kalvo::data::ParamList values;   // the parameters the lines name, with their kinds and values
};

// The twelve operators in the order the operator list shows them.
QStringList operatorNames();

// Builds the clause lines for criteria over columns; dates are read as day/month/year.
// takenNames are the parameters of the filtered statement itself: no generated name is one of them.
WhereClause buildWhere(const QList<Criterion>& criteria, const QList<Column>& columns,
                       const kalvo::data::Dialect& dialect, const QStringList& takenNames = {});

} // namespace kalvo::framework::filter
