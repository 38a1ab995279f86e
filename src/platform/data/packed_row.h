#pragma once
// One fetched row kept as one run of bytes: a tag and an end offset per column, then the
// payload. Datasets hold many thousands of rows: packed side by side in large blocks of a
// RowArena, instead of one QVariant (and one QString) per value, fetching stays close to the
// engine's own speed. Values are decoded into QVariants only when somebody reads them.
#include "field_kind.h"
#include <QByteArray>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace kalvo::data {

enum class StorageTag : quint8 { Null, Integer, Float, Text, Blob };

// Owns the bytes of the rows packed into it; they live until clear() or destruction.
class RowArena {
public:
    char* allocate(size_t bytes);
    void clear();

private:
    static constexpr size_t kBlockSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    size_t left_ = 0;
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

private:
    friend class PackedRowBuilder;
    const char* data_ = nullptr;
};

// Reusable scratch buffer: begin(), one add per column in order, finish().
class PackedRowBuilder {
public:
    void begin(int columns);
    void addNull();
    void addInteger(qint64 v);
    void addFloat(double v);
    void addText(const char* utf8, int length);
    void addText(const QString& text);
    void addBlob(const void* data, int length);
    void addVariant(const QVariant& v);   // by the variant's own type
    PackedRow finish(RowArena& arena) const;

private:
    void addBytes(StorageTag tag, const void* data, int length);
    // Plain vectors: they keep their capacity from row to row, so packing allocates nothing but
    // the finished row.
    std::vector<quint8> tags_;
    std::vector<quint32> ends_;
    std::vector<char> payload_;
    int columns_ = 0;
};

// Packs a list of values (an edited record) in the same form.
PackedRow packValues(const QVariantList& values, RowArena& arena);

} // namespace kalvo::data
