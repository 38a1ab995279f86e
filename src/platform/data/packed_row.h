#pragma once
// One fetched row kept as one short run of bytes. Datasets hold up to millions of rows, most of
// them flags, small numbers and short texts, so a row costs about what it costs on disk:
//
//   [u16 column count][u8 offset width w][one 4-bit code per column][end offset per column, w bytes]
//   [payload]
//
// The code says what a column holds and how its payload is written: integers in as few bytes as
// they need (none for 0 and 1), floats that hold a whole number like integers, texts as the UTF-8
// the engines hand over, blobs as bytes. End offsets take 1 byte while the payload fits in 255
// bytes, so any column is still found without walking the row. Rows are packed side by side in
// the large blocks of a RowArena and decoded into QVariants only when somebody reads them.
#include "field_kind.h"
#include <QByteArray>
#include <QVariant>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace kalvo::data {

enum class StorageTag : quint8 { Null, Integer, Float, Text, Blob };

// Owns the bytes of the rows packed into it; they live until clear() or destruction.
//
// A list is mostly read again with as many rows as before (a refresh, a reopen). Freed blocks
// would go back to the system (the allocator trims the top of its heap), and the next read would
// fault every page in again, which costs a read of 10,000 rows about a fifth of its time; so
// clear() keeps the blocks and the next read fills them again. What is kept stays bounded: at
// most what the last read filled, never more than kKeptLimit, and a read that ends needing fewer
// blocks gives the others back (releaseSpare()).
class RowArena {
public:
    RowArena() = default;
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;

    char* allocate(size_t bytes);
    // Forgets every row; keeps the blocks the rows filled (up to kKeptLimit) for the next ones.
    void clear();
    // Frees the kept blocks the rows since clear() have not reached.
    void releaseSpare();
    size_t bytesReserved() const { return (blocks_.size() * kBlockSize) + largeBytes_; }   // taken from the heap
    size_t bytesInUse() const { return (filled_ * kBlockSize) + largeBytes_; }             // holding rows

    static constexpr size_t kBlockSize = 64 * 1024;
    static constexpr size_t kKeptLimit = 4 * 1024 * 1024;

private:
    std::vector<std::unique_ptr<char[]>> blocks_;   // of kBlockSize, filled in order
    size_t filled_ = 0;                             // blocks handed rows since clear()
    std::vector<std::unique_ptr<char[]>> large_;    // one row each, longer than a block
    size_t largeBytes_ = 0;
    char* next_ = nullptr;
    size_t left_ = 0;
};

// How a column's payload is written (4 bits in the row).
enum class PackedCode : quint8 {
    Null,
    Integer,        // signed little-endian in 0..8 bytes, sign-extended; no bytes is 0
    IntegerOne,     // the integer 1, no payload
    Float,          // 8-byte IEEE double
    WholeFloat,     // a double holding a whole number, written as Integer
    Text,           // UTF-8
    Blob,
};

// A view of one packed row; valid while the arena that holds it keeps its bytes.
class PackedRow {
public:
    PackedRow() = default;
    int columnCount() const;
    StorageTag tag(int column) const;
    bool isNull(int column) const { return tag(column) == StorageTag::Null; }
    QVariant value(int column, FieldKind kind) const;
    bool isValid() const { return data_ != nullptr; }
    size_t byteSize() const;   // header, offsets and payload

private:
    friend class PackedRowBuilder;
    struct Slot {
        PackedCode code;
        const char* bytes;
        int length;
    };
    Slot slot(int column) const;
    const char* data_ = nullptr;
};

// Reusable scratch buffer: begin(), one add per column in order, finish(). The buffers keep their
// capacity from row to row, so packing allocates nothing but the finished row.
class PackedRowBuilder {
public:
    void begin(int columns);
    void addNull() { add(PackedCode::Null, 0); }
    void addInteger(qint64 v)
    {
        if (v == 1) return add(PackedCode::IntegerOne, 0);
        addWhole(PackedCode::Integer, v);
    }
    void addFloat(double v);
    void addText(const char* utf8, int length) { addBytes(PackedCode::Text, utf8, length); }
    void addText(const QString& text);
    void addBlob(const void* data, int length) { addBytes(PackedCode::Blob, data, length); }
    void addVariant(const QVariant& v);   // by the variant's own type
    PackedRow finish(RowArena& arena) const;

private:
    // Reading a row runs these once per column: no capacity checks but one per call.
    // Codes and 1-byte offsets are kept in their finished form, so finishing a row of a short
    // payload is three copies; the full offsets serve rows whose payload is longer.
    void add(PackedCode code, size_t length)
    {
        if (count_ == columnCapacity_) growColumns();
        const auto c = static_cast<quint8>(code);
        if (count_ & 1) codes_[count_ >> 1] |= static_cast<quint8>(c << 4);
        else codes_[count_ >> 1] = c;
        used_ += length;
        shortEnds_[count_] = static_cast<quint8>(used_);
        ends_[count_++] = static_cast<quint32>(used_);
    }
    void addBytes(PackedCode code, const void* data, int length)
    {
        const auto n = static_cast<size_t>(length > 0 ? length : 0);
        if (used_ + n > payload_.size()) growPayload(used_ + n);
        copy(payload_.data() + used_, static_cast<const char*>(data), n);
        add(code, n);
    }
    // Most texts of a row are a few bytes long: fixed-size copies that overlap beat a call.
    static void copy(char* to, const char* from, size_t n)
    {
        if (n > 16) {
            std::memcpy(to, from, n);
        } else if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    void addWhole(PackedCode code, qint64 v)
    {
        // All 8 bytes are written and only the ones the value needs are kept (little-endian host).
        if (used_ + 8 > payload_.size()) growPayload(used_ + 8);
        std::memcpy(payload_.data() + used_, &v, 8);
        add(code, static_cast<size_t>(integerWidth(v)));
    }
    static int integerWidth(qint64 v)
    {
        // Bytes of the two's complement form once redundant sign bytes are dropped; 0 needs none.
        const quint64 magnitude = static_cast<quint64>(v < 0 ? ~v : v);
        if (v == 0) return 0;
        const int bits = 64 - __builtin_clzll(magnitude | 1) + 1;   // value bits plus the sign bit
        return (bits + 7) / 8;
    }
    void growColumns();
    void growPayload(size_t needed);

    std::unique_ptr<quint8[]> codes_;        // two 4-bit codes a byte
    std::unique_ptr<quint8[]> shortEnds_;
    std::unique_ptr<quint32[]> ends_;
    int columnCapacity_ = 0;
    int count_ = 0;
    std::vector<char> payload_;
    size_t used_ = 0;
    int columns_ = 0;
};

// Packs a list of values (an edited record) in the same form.
PackedRow packValues(const QVariantList& values, RowArena& arena);

} // namespace kalvo::data
