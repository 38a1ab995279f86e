#include "errors.h"

namespace kalvo {

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

DatabaseError::DatabaseError(const QString& databaseText, const QString& sql, const QString& nativeCode)
    : Error(databaseText), databaseText_(databaseText), sql_(sql), nativeCode_(nativeCode) {}

void abortSilently() { throw Abort(); }

} // namespace kalvo
