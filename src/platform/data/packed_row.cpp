#include "packed_row.h"
#include "value_conversion.h"
#include <algorithm>
#include <cstring>

namespace kalvo::data {
namespace {
// Layout: [quint16 n][n tags][n x quint32 end offsets][payload]
constexpr int kHeader = 2;
inline int tagsOffset() { return kHeader; }
inline int endsOffset(int n) { return kHeader + n; }
inline int payloadOffset(int n) { return kHeader + n + 4 * n; }
} // namespace

char* RowArena::allocate(size_t bytes)
{
    if (bytes > left_) {
        const size_t size = std::max(bytes, kBlockSize);
        blocks_.push_back(std::make_unique<char[]>(size));
        next_ = blocks_.back().get();
        left_ = size;
    }
    char* out = next_;
    next_ += bytes;
    left_ -= bytes;
    return out;
}

void RowArena::clear()
{
    blocks_.clear();
    next_ = nullptr;
    left_ = 0;
}

int PackedRow::columnCount() const
{
    if (!data_) return 0;
    quint16 n;
    std::memcpy(&n, data_, 2);
    return n;
}

StorageTag PackedRow::tag(int column) const
{
    if (column < 0 || column >= columnCount()) return StorageTag::Null;
    return static_cast<StorageTag>(data_[tagsOffset() + column]);
}

QVariant PackedRow::value(int column, FieldKind kind) const
{
    const StorageTag t = tag(column);
    if (t == StorageTag::Null) return {};
    const int n = columnCount();
    const char* base = data_;
    quint32 end, begin = 0;
    std::memcpy(&end, base + endsOffset(n) + 4 * column, 4);
    if (column > 0) std::memcpy(&begin, base + endsOffset(n) + 4 * (column - 1), 4);
    const char* p = base + payloadOffset(n) + begin;
    const int len = static_cast<int>(end - begin);

    QVariant raw;
    switch (t) {
    case StorageTag::Integer: { qint64 v; std::memcpy(&v, p, 8); raw = v; break; }
    case StorageTag::Float: { double v; std::memcpy(&v, p, 8); raw = v; break; }
    case StorageTag::Text:
        if (kind == FieldKind::Text || kind == FieldKind::Unknown) return QString::fromUtf8(p, len);
        raw = QString::fromUtf8(p, len);
        break;
    case StorageTag::Blob:
        raw = QByteArray(p, len);
        break;
    case StorageTag::Null: break;
    }
    if (kind == FieldKind::Unknown) return raw;
    if (kind == FieldKind::Float && t == StorageTag::Float) return raw;
    if (kind == FieldKind::Integer && t == StorageTag::Integer) return raw;
    if (kind == FieldKind::Blob && t == StorageTag::Blob) return raw;
    return convertToKind(raw, kind);
}

void PackedRowBuilder::begin(int columns)
{
    columns_ = columns;
    tags_.clear();
    ends_.clear();
    payload_.clear();
}

void PackedRowBuilder::addBytes(StorageTag tag, const void* data, int length)
{
    tags_.push_back(static_cast<quint8>(tag));
    if (length > 0) {
        const char* bytes = static_cast<const char*>(data);
        payload_.insert(payload_.end(), bytes, bytes + length);
    }
    ends_.push_back(static_cast<quint32>(payload_.size()));
}

void PackedRowBuilder::addNull() { addBytes(StorageTag::Null, nullptr, 0); }
void PackedRowBuilder::addInteger(qint64 v) { addBytes(StorageTag::Integer, &v, 8); }
void PackedRowBuilder::addFloat(double v) { addBytes(StorageTag::Float, &v, 8); }
void PackedRowBuilder::addText(const char* utf8, int length) { addBytes(StorageTag::Text, utf8, length); }
void PackedRowBuilder::addText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    addText(utf8.constData(), static_cast<int>(utf8.size()));
}
void PackedRowBuilder::addBlob(const void* data, int length) { addBytes(StorageTag::Blob, data, length); }

void PackedRowBuilder::addVariant(const QVariant& v)
{
    if (v.isNull()) return addNull();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return addInteger(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return addFloat(v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return addBlob(b.constData(), static_cast<int>(b.size()));
    }
    case QMetaType::QDateTime:
        return addText(storedDateTimeText(v.toDateTime()));
    case QMetaType::QDate:
        return addText(storedDateTimeText(v.toDate().startOfDay()));
    default:
        return addText(v.toString());
    }
}

PackedRow PackedRowBuilder::finish(RowArena& arena) const
{
    const int n = columns_;
    Q_ASSERT(static_cast<int>(tags_.size()) == n);
    char* out = arena.allocate(static_cast<size_t>(payloadOffset(n)) + payload_.size());
    PackedRow row;
    row.data_ = out;
    const quint16 n16 = static_cast<quint16>(n);
    std::memcpy(out, &n16, 2);
    std::memcpy(out + tagsOffset(), tags_.data(), n);
    std::memcpy(out + endsOffset(n), ends_.data(), 4 * static_cast<size_t>(n));
    if (!payload_.empty()) std::memcpy(out + payloadOffset(n), payload_.data(), payload_.size());
    return row;
}

PackedRow packValues(const QVariantList& values, RowArena& arena)
{
    PackedRowBuilder b;
    b.begin(static_cast<int>(values.size()));
    for (const QVariant& v : values) b.addVariant(v);
    return b.finish(arena);
}

} // namespace kalvo::data
