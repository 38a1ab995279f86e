#pragma once
// Small questions the screens ask the database again and again, and three helpers that need no
// database. None keeps state between calls. Each database routine runs one short-lived query on
// Data_Base(), inside whatever transaction is open there, and lets database errors through
// unless its comment says otherwise.
#include "data/param_list.h"
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QWidget;

namespace kalvo::data {
class Dataset;
}

namespace kalvo::plugin {

// The database server's clock as the wall time of the session's time zone, to the second: on a
// server, the workstation's zone, which DBSync and the library's own connection give the session
// (session_time_zone.h); on the embedded database, the workstation's own.
QDateTime DataHoraServidor();

// The next value of a sequence. Blanks around the name are ignored. A sequence that does not
// exist (or a name that cannot be one) gives kalvo::Error "Sequence <trimmed name> não existe!";
// any other failure (no privilege, a lost connection, a failed transaction, a sequence file
// another program holds) reaches the caller as it is, with its own cause.
double ProximoSequencial(const QString& nome);

// The company current in the database session, as an int (0 when the session has none).
QVariant RetornaEmpresaAtual();

// The company's name in upper case (only a-z change; accented letters keep their case);
// "<Todas>" for 0 or a negative code, without asking the database; empty text for a code that no
// company has.
QString RetornaNomeEmpresa(double codigo);

// The current company's logo, owned by the caller; null when the company has none or anything
// goes wrong (this one never throws).
std::unique_ptr<QImage> RetornaLogotipoEmpresa() noexcept;

// The database user of the connection.
QString RetornaUsuarioBanco();

// Single-value and single-row lookups by key.
//
// tabela, campo(s), chave and condicao are program text written by the screens and go into the
// statement as they are: never pass anything a user typed. The key value is always a bound
// parameter; values the condition compares with go as parameters too: the condition names them
// (":ATIVO") and condicaoParams holds them (any name but 1, each name the condition uses). The
// statement is
//     SELECT <campo> FROM <tabela> WHERE <chave> = :1
//     AND (<condicao>)                        -- this second line only when condicao is not empty
//
// BuscaValorCampo compares with the key as text; a Null or empty key compares with NULL (the
// enterprise database took the empty text for null), so it finds nothing. Returns the first
// column of the first row (Null when that is null) or Null when there is no row.
QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& chave,
                         const QString& condicao, const QVariant& valor);
QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& chave,
                         const QString& condicao, const kalvo::data::ParamList& condicaoParams,
                         const QVariant& valor);
// BuscaRegistro compares with the key in its own type. Returns null when there is no row;
// otherwise one parameter per column, named as the column is reported (upper case), declared with
// the column's kind and holding its value as text (empty text for null).
std::unique_ptr<kalvo::data::ParamList> BuscaRegistro(const QString& tabela, const QString& campos,
                                                      const QString& chave, const QString& condicao,
                                                      const QVariant& valor);
std::unique_ptr<kalvo::data::ParamList> BuscaRegistro(const QString& tabela, const QString& campos,
                                                      const QString& chave, const QString& condicao,
                                                      const kalvo::data::ParamList& condicaoParams,
                                                      const QVariant& valor);

// Whether the current record of a dataset holds changes: a modified blob; in edit state a field
// whose text differs from its text as read; in insert state a field that is not null. False for
// no dataset, a closed one or an empty one.
bool RegistroAlterado(const kalvo::data::Dataset* query);

// The ATIVO value of a label layout; 0 when the layout does not exist.
double LayoutEtiquetaAtivo(double id);

// Enables or disables the controls inside a container, depth first:
//   QLineEdit                                   -> read-only = !habilita (stays focusable)
//   the numeric edit TNumEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox (date edits
//   included), QAbstractButton (push, tool, check, radio), a radio group (a QGroupBox whose
//   child widgets are all radio buttons), QAbstractItemView (grids)
//                                               -> enabled = habilita
// Anything else (labels, frames, panels, group boxes, tab widgets, combo boxes) is left as it
// is, but the controls inside it are visited. The inner parts of a control (the line edit of a
// spin box, the scroll buttons of a tab bar) are not controls of the container and are not
// visited. Windows parented to the container are not visited either.
void HabilitaControles(QWidget* container, bool habilita);

// A copy of seVerdadeiro or seFalso as the condition converts to true or false. The condition
// converts as the screens' variants always did: Boolean as is, numbers and dates true unless
// zero, text "True"/"False" (any case) or a number. Null, and anything else, throws kalvo::Error
// "Could not convert variant of type (<type>) into type (Boolean)".
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

// "HH:MM" as a fraction of a day: characters 1-2 are the hours and 4-5 the minutes, each read as
// a number in the library's number format, the third character ignored, no range checks
// ("30:00" gives 1.25). Any text that does not convert gives 0; this one never throws.
double HorasParaDias(const QString& texto) noexcept;

// A text as a number in the library's number format (the regional settings): blanks around it
// allowed, no thousands separators. Empty when it is not a number.
std::optional<double> toLibraryNumber(const QString& text);

} // namespace kalvo::plugin
