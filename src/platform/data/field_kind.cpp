/*
 * Decides which FieldKind a column gets, either from the type name it was declared with or from
 * the Qt type of its value, and names the kinds in text. Both routes answer Unknown only when
 * there is no type at all; a type they do not recognise counts as Text.
 */
#include "field_kind.h"

namespace kalvo::data {

QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Unknown: return QStringLiteral("unknown");
    case FieldKind::Text: return QStringLiteral("text");
    case FieldKind::Integer: return QStringLiteral("integer");
    case FieldKind::Float: return QStringLiteral("float");
    case FieldKind::DateTime: return QStringLiteral("datetime");
    case FieldKind::Blob: return QStringLiteral("blob");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

FieldKind kindFromDeclaredType(const QString& declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty()) return FieldKind::Unknown;
    // Order matters: SQLite's own affinity rules look for INT first, then text, then blob.
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return FieldKind::DateTime;
    // SERIAL and BIGSERIAL are named because they do not contain INT.
    if (t.contains(QLatin1String("INT")) || t == QLatin1String("SERIAL") || t == QLatin1String("BIGSERIAL"))
        return FieldKind::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return FieldKind::Text;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA")) || t.contains(QLatin1String("RAW")))
        return FieldKind::Blob;
    // Parts of names match, so NUMERIC(10,2), DECIMAL and DOUBLE PRECISION all land here. The
    // scale is not looked at: NUMBER(5) is a float too.
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")))
        return FieldKind::Float;
    // Booleans count as integers, as kindFromMetaType has it for Bool.
    if (t.contains(QLatin1String("BOOL"))) return FieldKind::Integer;
    return FieldKind::Text;
}

FieldKind kindFromMetaType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return FieldKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return FieldKind::DateTime;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    case QMetaType::UnknownType:
        return FieldKind::Unknown;
    // QString falls here, as does every type not listed above.
    default:
        return FieldKind::Text;
    }
}

} // namespace kalvo::data
