#pragma once
#include <QMetaType>
#include <QString>

namespace kalvo::data {

// What a value is, as the screens see it. Float is the default numeric kind, as on the
// enterprise database where every NUMBER reaches the client as a floating-point value.
enum class FieldKind { Unknown, Text, Integer, Float, DateTime, Blob };

QString kindName(FieldKind kind);
// Kind from a declared column type (SQLite decltype, PostgreSQL type name, Oracle spelling).
FieldKind kindFromDeclaredType(const QString& declaredType);
FieldKind kindFromMetaType(QMetaType type);

} // namespace kalvo::data
