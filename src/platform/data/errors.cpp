/*
 * Constructs the library's exceptions. Error keeps its message twice, as UTF-8 for what() and as a
 * QString for message(); DatabaseError and ConflictError pass their text down to it, and a
 * conflict leaves the native code empty.
 */
#include "errors.h"
#include <QCoreApplication>

namespace kalvo {

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

DatabaseError::DatabaseError(const QString& databaseText, const QString& sql, const QString& nativeCode)
    : Error(databaseText), databaseText_(databaseText), sql_(sql), nativeCode_(nativeCode) {}

ConflictError::ConflictError(const QString& table, const QString& sql)
    : DatabaseError(QCoreApplication::translate("kalvo::ConflictError",
                                                "Outra estação de trabalho alterou ou excluiu este registro depois que "
                                                "ele foi lido, e nada foi gravado (%1).")
                        .arg(table),
                    sql),
      table_(table) {}

void abortSilently() { throw Abort(); }

} // namespace kalvo
