#pragma once
// The session parameters the host leaves for the library: rows of kalvo.kalvo_session whose
// name begins with "*BDE*", ordered by n_value. DBSync turns them into the parameter list of
// Database1.
#include <QString>
#include <QStringList>

namespace kalvo::plugin {

// Reads the host's "*BDE*" rows on Data_Base() and deletes them. One line per row, in ascending
// n_value order (rows without one last): the name with every "*BDE*" removed, "=", c_value;
// every line ends in CR LF; empty text when there are no rows. Nothing is committed: the rows
// go with the connection's transaction. Database errors reach the caller unchanged.
QString LeParametrosSessao();

// The text of LeParametrosSessao as a parameter list, one entry per line.
QStringList sessionParameterLines(const QString& text);

// LANGUAGE as a language number: the value as a whole number, 1 when missing or not one.
int languageParameter(const QString& value);

} // namespace kalvo::plugin
