/*
 * Packs the values of a row into one run of bytes and reads single columns back without unpacking
 * the rest. The run holds the header, a four-bit code per column, the end offset of each column
 * and then the payload. PackedRowBuilder collects a row from begin to finish, which copies it into
 * a RowArena; the PackedRow it returns points into that arena, so it must not be read after the
 * arena is cleared. Reading goes through slot, which finds the bytes, and value, which turns them
 * into the kind asked for.
 */
#include "packed_row.h"
#include "value_conversion.h"
#include <algorithm>
#include <cmath>

namespace kalvo::data {
namespace {

constexpr int kHeader = 3;   // u16 column count, u8 offset width

// Two codes share a byte, so 5 columns take 3 bytes.
inline int codesBytes(int n) { return (n + 1) / 2; }

inline quint32 readOffset(const unsigned char* p, int width)
{
    switch (width) {
    case 1: return p[0];
    case 2: return quint32(p[0]) | quint32(p[1]) << 8;
    default: return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
}

inline void writeOffset(unsigned char* p, int width, quint32 v)
{
    for (int i = 0; i < width; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

inline qint64 readInteger(const char* p, int length)
{
    // Zero takes no bytes; the early return also avoids a shift by 64, which is undefined.
    if (length == 0) return 0;
    quint64 u = 0;
    std::memcpy(&u, p, static_cast<size_t>(length));   // little-endian host
    // Shifting up and back down copies the sign bit: the single byte 0xFE becomes -2, not 254.
    const int shift = 64 - 8 * length;
    return static_cast<qint64>(u << shift) >> shift;
}

// Whole numbers within what a double holds exactly; -0.0 keeps its sign as a float.
inline bool isWhole(double v)
{
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) <= 9.0e15 && !(v == 0 && std::signbit(v));
}

} // namespace

char* RowArena::allocate(size_t bytes)
{
    // A request above the block size gets memory of its own and leaves the current block open for
    // later small ones.
    if (bytes > kBlockSize) {
        // Not zeroed: every byte handed out is written by the caller.
        large_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        largeBytes_ += bytes;
        return large_.back().get();
    }
    // The rest of a block too small for the request is given up, since a row must lie in one
    // piece. Blocks past filled_ are spares kept by clear, used up before new ones are allocated.
    if (bytes > left_) {
        if (filled_ == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        next_ = blocks_[filled_++].get();
        left_ = kBlockSize;
    }
    char* out = next_;
    next_ += bytes;
    left_ -= bytes;
    return out;
}

void RowArena::clear()
{
    // Cleared twice in a row (a close, then the next open) keeps what the read before filled.
    const size_t keep = filled_ > 0 ? filled_ : blocks_.size();
    blocks_.resize(std::min(keep, kKeptLimit / kBlockSize));
    // The kept blocks are handed out again from the first, so pointers given out before are void
    // from here on.
    filled_ = 0;
    large_.clear();
    largeBytes_ = 0;
    next_ = nullptr;
    left_ = 0;
}

void RowArena::releaseSpare()
{
    // Blocks in use stay, so live rows are untouched; right after clear this frees every block.
    blocks_.resize(filled_);
}

int PackedRow::columnCount() const
{
    if (!data_) return 0;
    quint16 n;
    std::memcpy(&n, data_, 2);
    return n;
}

PackedRow::Slot PackedRow::slot(int column) const
{
    const int n = columnCount();
    // A column out of range reads as null instead of failing.
    if (column < 0 || column >= n) return {PackedCode::Null, nullptr, 0};
    const auto* base = reinterpret_cast<const unsigned char*>(data_);
    const int width = base[2];
    const unsigned char* codes = base + kHeader;
    const unsigned char* offsets = codes + codesBytes(n);
    const char* payload = reinterpret_cast<const char*>(offsets + n * width);
    // Even columns sit in the low half of the byte, odd ones in the high half: column 3 is byte 1
    // shifted down by 4.
    const auto code = static_cast<PackedCode>((codes[column >> 1] >> ((column & 1) * 4)) & 0xF);
    const quint32 end = readOffset(offsets + column * width, width);
    // Only ends are stored; a column begins where the one before it ends. With ends 2, 2 and 7,
    // column 1 is empty and column 2 has 5 bytes from offset 2.
    const quint32 begin = column > 0 ? readOffset(offsets + (column - 1) * width, width) : 0;
    return {code, payload + begin, static_cast<int>(end - begin)};
}

size_t PackedRow::byteSize() const
{
    const int n = columnCount();
    if (n == 0) return data_ ? kHeader : 0;
    const auto* base = reinterpret_cast<const unsigned char*>(data_);
    const int width = base[2];
    const unsigned char* offsets = base + kHeader + codesBytes(n);
    // The last end offset is also the payload's length.
    return kHeader + codesBytes(n) + size_t(n) * width + readOffset(offsets + (n - 1) * width, width);
}

StorageTag PackedRow::tag(int column) const
{
    // IntegerOne and WholeFloat are storage variants, so they report the tag of the plain code.
    switch (slot(column).code) {
    case PackedCode::Null: return StorageTag::Null;
    case PackedCode::Integer:
    case PackedCode::IntegerOne: return StorageTag::Integer;
    case PackedCode::Float:
    case PackedCode::WholeFloat: return StorageTag::Float;
    case PackedCode::Text: return StorageTag::Text;
    case PackedCode::Blob: return StorageTag::Blob;
    }
    return StorageTag::Null;
}

QVariant PackedRow::value(int column, FieldKind kind) const
{
    const Slot s = slot(column);
    QVariant raw;
    switch (s.code) {
    case PackedCode::Null: return {};
    case PackedCode::Integer:
    case PackedCode::IntegerOne: {
        const qint64 v = s.code == PackedCode::IntegerOne ? 1 : readInteger(s.bytes, s.length);
        if (kind == FieldKind::Integer || kind == FieldKind::Unknown) return QVariant(v);
        if (kind == FieldKind::Float) return QVariant(static_cast<double>(v));
        raw = QVariant(v);
        break;
    }
    case PackedCode::Float:
    case PackedCode::WholeFloat: {
        double v;
        if (s.code == PackedCode::Float) std::memcpy(&v, s.bytes, 8);
        else v = static_cast<double>(readInteger(s.bytes, s.length));
        if (kind == FieldKind::Float || kind == FieldKind::Unknown) return QVariant(v);
        raw = QVariant(v);
        break;
    }
    case PackedCode::Text:
        if (kind == FieldKind::Text || kind == FieldKind::Unknown) return QString::fromUtf8(s.bytes, s.length);
        raw = QString::fromUtf8(s.bytes, s.length);
        break;
    case PackedCode::Blob:
        if (kind == FieldKind::Blob || kind == FieldKind::Unknown) return QByteArray(s.bytes, s.length);
        raw = QByteArray(s.bytes, s.length);
        break;
    }
    // Reached only when the stored form is not the kind asked for, as with a date held as text.
    return convertToKind(raw, kind);
}

void PackedRowBuilder::begin(int columns)
{
    columns_ = columns;
    // The counters are reset but the buffers stay, so a builder used for many rows need not
    // allocate for each.
    count_ = 0;
    used_ = 0;
    while (columnCapacity_ < columns) growColumns();
}

void PackedRowBuilder::growColumns()
{
    const int capacity = std::max(16, columnCapacity_ * 2);
    auto codes = std::make_unique_for_overwrite<quint8[]>(codesBytes(capacity));
    auto shortEnds = std::make_unique_for_overwrite<quint8[]>(capacity);
    auto ends = std::make_unique_for_overwrite<quint32[]>(capacity);
    if (count_ > 0) {
        std::memcpy(codes.get(), codes_.get(), codesBytes(count_));
        std::memcpy(shortEnds.get(), shortEnds_.get(), count_);
        std::memcpy(ends.get(), ends_.get(), count_ * sizeof(quint32));
    }
    codes_ = std::move(codes);
    shortEnds_ = std::move(shortEnds);
    ends_ = std::move(ends);
    columnCapacity_ = capacity;
}

void PackedRowBuilder::growPayload(size_t needed)
{
    payload_.resize(std::max({needed, payload_.size() * 2, size_t(256)}));
}

void PackedRowBuilder::addFloat(double v)
{
    // 12.0 is kept as the integer 12, and 12.5 as the eight bytes of the double; the code makes
    // both read back as floats.
    if (isWhole(v)) return addWhole(PackedCode::WholeFloat, static_cast<qint64>(v));
    addBytes(PackedCode::Float, &v, 8);
}

void PackedRowBuilder::addText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    addText(utf8.constData(), static_cast<int>(utf8.size()));
}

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
        // Dates are stored as text, so tag reports Text and value goes through convertToKind for a
        // DateTime column.
        return addText(storedDateTimeText(v.toDateTime()));
    case QMetaType::QDate:
        return addText(storedDateTimeText(v.toDate().startOfDay()));
    default:
        return addText(v.toString());
    }
}

PackedRow PackedRowBuilder::finish(RowArena& arena) const
{
    // Every column announced to begin must have been added, nulls included, as codes and offsets
    // are copied for all of them.
    Q_ASSERT(count_ == columns_);
    const int n = count_;
    // No end offset exceeds the payload size, so that size picks the width: 255 bytes take 1, 300
    // take 2, 70000 take 4.
    const int width = used_ <= 0xFF ? 1 : used_ <= 0xFFFF ? 2 : 4;
    const size_t headerBytes = kHeader + codesBytes(n) + size_t(n) * width;
    auto* out = reinterpret_cast<unsigned char*>(arena.allocate(headerBytes + used_));
    const quint16 n16 = static_cast<quint16>(n);
    std::memcpy(out, &n16, 2);
    out[2] = static_cast<unsigned char>(width);
    std::memcpy(out + kHeader, codes_.get(), codesBytes(n));
    unsigned char* offsets = out + kHeader + codesBytes(n);
    if (width == 1) {
        std::memcpy(offsets, shortEnds_.get(), n);
    } else {
        for (int i = 0; i < n; ++i) writeOffset(offsets + i * width, width, ends_[i]);
    }
    if (used_ > 0) std::memcpy(out + headerBytes, payload_.data(), used_);
    PackedRow row;
    row.data_ = reinterpret_cast<const char*>(out);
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
