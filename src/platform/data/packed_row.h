#pragma once
// One fetched row kept as a single allocation: a tag and an end offset per column, then the
// payload. Datasets hold many thousands of rows; one block per row instead of one QVariant (and
// one QString) per value keeps fetching close to the engine's own speed. Values are decoded into
// QVariants only when somebody reads them.
#include "field_kind.h"
#include <QByteArray>
#include <QVariant>
#include <cstdint>

namespace kalvo::data {

enum class StorageTag : quint8 { Null, Integer, Float, Text, Blob };

class PackedRow {
public:
    PackedRow() = default;
    int columnCount() const;
    StorageTag tag(int column) const;
    bool isNull(int column) const { return tag(column) == StorageTag::Null; }
    QVariant value(int column, FieldKind kind) const;
    bool isValid() const { return !data_.isEmpty(); }

private:
    friend class PackedRowBuilder;
    QByteArray data_;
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
    PackedRow finish();

private:
    void addBytes(StorageTag tag, const void* data, int length);
    QByteArray tags_;
    std::vector<quint32> ends_;
    QByteArray payload_;
    int columns_ = 0;
};

// Packs a list of values (an edited record) in the same form.
PackedRow packValues(const QVariantList& values);

} // namespace kalvo::data
