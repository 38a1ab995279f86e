// The packed row form: every kind of value reads back as it went in, alone and side by side with
// the others, in rows whose payload needs 1-, 2- and 4-byte offsets.
#include "data/packed_row.h"
#include "suite_main.h"
#include <QtTest>
#include <cmath>
#include <limits>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_packed_row {

using namespace kalvo::data;

namespace {

struct Case {
    const char* name;
    QVariant in;
    FieldKind kind;
    QVariant out;      // what value(column, kind) must give
    StorageTag tag;
};

QVariant dateTime(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

std::vector<Case> cases()
{
    const QString nonAscii = QStringLiteral("Ação Ñandú 中文 😀");
    const QString huge = QString(70000, QChar(u'é'));   // 140,000 bytes of UTF-8
    QByteArray bytes("\x00\x01\xff\x7f", 4);
    const qint64 min64 = std::numeric_limits<qint64>::min();
    const qint64 max64 = std::numeric_limits<qint64>::max();
    return {
        {"null", QVariant(), FieldKind::Text, QVariant(), StorageTag::Null},
        {"null integer", QVariant(QMetaType::fromType<int>()), FieldKind::Integer, QVariant(), StorageTag::Null},
        {"zero", qint64(0), FieldKind::Integer, qint64(0), StorageTag::Integer},
        {"one", qint64(1), FieldKind::Integer, qint64(1), StorageTag::Integer},
        {"minus one", qint64(-1), FieldKind::Integer, qint64(-1), StorageTag::Integer},
        {"127", qint64(127), FieldKind::Integer, qint64(127), StorageTag::Integer},
        {"128", qint64(128), FieldKind::Integer, qint64(128), StorageTag::Integer},
        {"-128", qint64(-128), FieldKind::Integer, qint64(-128), StorageTag::Integer},
        {"-129", qint64(-129), FieldKind::Integer, qint64(-129), StorageTag::Integer},
        {"65536", qint64(65536), FieldKind::Integer, qint64(65536), StorageTag::Integer},
        {"int32 min", qint64(std::numeric_limits<qint32>::min()), FieldKind::Integer,
         qint64(std::numeric_limits<qint32>::min()), StorageTag::Integer},
        {"2^40", qint64(1) << 40, FieldKind::Integer, qint64(1) << 40, StorageTag::Integer},
        {"int64 max", max64, FieldKind::Integer, max64, StorageTag::Integer},
        {"int64 min", min64, FieldKind::Integer, min64, StorageTag::Integer},
        {"bool", true, FieldKind::Integer, qint64(1), StorageTag::Integer},
        {"integer as float", qint64(-7), FieldKind::Float, -7.0, StorageTag::Integer},
        {"integer as text", qint64(-7), FieldKind::Text, QStringLiteral("-7"), StorageTag::Integer},
        {"whole float", 20000.0, FieldKind::Float, 20000.0, StorageTag::Float},
        {"whole float, unknown kind", 3.0, FieldKind::Unknown, 3.0, StorageTag::Float},
        {"whole float as integer", 3.0, FieldKind::Integer, qint64(3), StorageTag::Float},
        {"float as integer rounds", 2.5, FieldKind::Integer, qint64(3), StorageTag::Float},
        {"fraction", 5.99, FieldKind::Float, 5.99, StorageTag::Float},
        {"negative fraction", -0.001, FieldKind::Float, -0.001, StorageTag::Float},
        {"tiny", 1e-300, FieldKind::Float, 1e-300, StorageTag::Float},
        {"huge float", -1e300, FieldKind::Float, -1e300, StorageTag::Float},
        {"beyond exact integers", 9007199254740993.0, FieldKind::Float, 9007199254740993.0, StorageTag::Float},
        {"infinity", std::numeric_limits<double>::infinity(), FieldKind::Float,
         std::numeric_limits<double>::infinity(), StorageTag::Float},
        {"empty text", QString(""), FieldKind::Text, QString(""), StorageTag::Text},
        {"short text", QStringLiteral("S1"), FieldKind::Text, QStringLiteral("S1"), StorageTag::Text},
        {"non-ASCII text", nonAscii, FieldKind::Text, nonAscii, StorageTag::Text},
        {"huge text", huge, FieldKind::Text, huge, StorageTag::Text},
        {"numeric text as float", QStringLiteral("12.5"), FieldKind::Float, 12.5, StorageTag::Text},
        {"other text as float", QStringLiteral("abc"), FieldKind::Float, QVariant(), StorageTag::Text},
        {"stored date", QStringLiteral("2026-01-31 08:15:00"), FieldKind::DateTime, dateTime(2026, 1, 31, 8, 15),
         StorageTag::Text},
        {"date-time value", dateTime(2024, 2, 29, 23, 59), FieldKind::DateTime, dateTime(2024, 2, 29, 23, 59),
         StorageTag::Text},
        {"date value", QDate(2026, 12, 1), FieldKind::DateTime, dateTime(2026, 12, 1, 0, 0), StorageTag::Text},
        {"blob", bytes, FieldKind::Blob, bytes, StorageTag::Blob},
        {"empty blob", QByteArray(""), FieldKind::Blob, QByteArray(""), StorageTag::Blob},
        {"big blob", QByteArray(300, '\0'), FieldKind::Blob, QByteArray(300, '\0'), StorageTag::Blob},
    };
}

// QVariant's own == compares across numeric types; the read must also give the right type.
void compareValue(const QVariant& actual, const QVariant& expected)
{
    QCOMPARE(actual.isNull(), expected.isNull());
    if (expected.isNull()) return;
    QCOMPARE(actual.metaType(), expected.metaType());
    QCOMPARE(actual, expected);
}

} // namespace

class PackedRowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valueReadsBackAlone_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<Case> all = cases();
        for (int i = 0; i < static_cast<int>(all.size()); ++i) QTest::newRow(all[i].name) << i;
    }
    void valueReadsBackAlone()
    {
        QFETCH(int, index);
        const Case c = cases()[index];
        RowArena arena;
        const PackedRow row = packValues({c.in}, arena);
        QCOMPARE(row.columnCount(), 1);
        QCOMPARE(row.tag(0), c.tag);
        QCOMPARE(row.isNull(0), c.tag == StorageTag::Null);
        compareValue(row.value(0, c.kind), c.out);
    }

    void negativeZeroKeepsItsSign()
    {
        RowArena arena;
        const PackedRow row = packValues({-0.0}, arena);
        const double v = row.value(0, FieldKind::Float).toDouble();
        QCOMPARE(v, 0.0);
        QVERIFY(std::signbit(v));
    }

    // Every case in one row, then after a long text: later columns sit past 255 and past 65,535
    // bytes of payload, so the row takes its wider offsets.
    void rowOfEveryKindReadsBackColumnByColumn_data()
    {
        QTest::addColumn<int>("leadingBytes");
        QTest::newRow("small row") << 0;
        QTest::newRow("2-byte offsets") << 1000;
        QTest::newRow("4-byte offsets") << 70000;
    }
    void rowOfEveryKindReadsBackColumnByColumn()
    {
        QFETCH(int, leadingBytes);
        std::vector<Case> all = cases();
        std::erase_if(all, [](const Case& c) { return std::strcmp(c.name, "huge text") == 0; });
        QVariantList values;
        if (leadingBytes > 0) values << QString(leadingBytes, u'x');
        for (const Case& c : all) values << c.in;
        RowArena arena;
        const PackedRow row = packValues(values, arena);
        const int offset = leadingBytes > 0 ? 1 : 0;
        QCOMPARE(row.columnCount(), static_cast<int>(all.size()) + offset);
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            QCOMPARE(row.tag(i + offset), all[i].tag);
            compareValue(row.value(i + offset, all[i].kind), all[i].out);
        }
        QCOMPARE(row.tag(row.columnCount()), StorageTag::Null);   // past the end
        QCOMPARE(row.tag(-1), StorageTag::Null);
    }

    // The typed entry points a cursor uses give the same row as the values.
    void typedAddsMatchValues()
    {
        PackedRowBuilder b;
        RowArena arena;
        for (int round = 0; round < 2; ++round) {   // the builder is reused from row to row
            b.begin(6);
            b.addNull();
            b.addInteger(-300);
            b.addFloat(0.25);
            b.addText("Ação", 6);
            b.addBlob("\0z", 2);
            b.addText(QStringLiteral("último"));
            const PackedRow row = b.finish(arena);
            QCOMPARE(row.columnCount(), 6);
            QVERIFY(row.isNull(0));
            compareValue(row.value(1, FieldKind::Integer), qint64(-300));
            compareValue(row.value(2, FieldKind::Float), 0.25);
            compareValue(row.value(3, FieldKind::Text), QStringLiteral("Ação"));
            compareValue(row.value(4, FieldKind::Blob), QByteArray("\0z", 2));
            compareValue(row.value(5, FieldKind::Text), QStringLiteral("último"));
        }
    }

    // Small values cost little: a row of flags and short codes stays close to its content.
    void smallValuesPackTightly()
    {
        QVariantList values;
        for (int i = 0; i < 40; ++i) values << qint64(i % 2);
        for (int i = 0; i < 20; ++i) values << QStringLiteral("D");
        RowArena arena;
        const PackedRow row = packValues(values, arena);
        // Header 3, codes 30, offsets 60, payload 20 one-byte texts.
        QCOMPARE(row.byteSize(), size_t(3 + 30 + 60 + 20));
    }

    // A list read again fills the blocks of the read before: nothing new is taken from the heap. What is kept is bounded by the last read and by the arena's limit, and a
    // row longer than a block is freed with the rows.
    void clearKeepsTheBlocksTheLastReadFilled()
    {
        const QString text(200, u'a');   // about 210 bytes a row: some 300 rows a block
        RowArena arena;
        for (int i = 0; i < 3000; ++i) packValues({qint64(i), text}, arena);
        const size_t tenBlocks = arena.bytesReserved();
        QVERIFY(tenBlocks >= 9 * RowArena::kBlockSize && tenBlocks <= 11 * RowArena::kBlockSize);
        packValues({QString(100000, u'L')}, arena);
        QVERIFY(arena.bytesReserved() > tenBlocks + 100000);

        arena.clear();
        QCOMPARE(arena.bytesInUse(), size_t(0));
        QCOMPARE(arena.bytesReserved(), tenBlocks);   // the long row's block went, the others stay
        arena.clear();                                // a close, then the next open
        QCOMPARE(arena.bytesReserved(), tenBlocks);
        const PackedRow again = packValues({qint64(7), QStringLiteral("de novo")}, arena);
        QCOMPARE(again.value(1, FieldKind::Text), QVariant(QStringLiteral("de novo")));
        QCOMPARE(again.value(0, FieldKind::Integer), QVariant(qint64(7)));
        QCOMPARE(arena.bytesReserved(), tenBlocks);

        // A shorter read, once at its end, gives back what it did not reach.
        arena.releaseSpare();
        QCOMPARE(arena.bytesReserved(), RowArena::kBlockSize);
        arena.clear();
        QCOMPARE(arena.bytesReserved(), RowArena::kBlockSize);

        // A read far above the limit keeps only the limit for the next one.
        for (size_t i = 0; i < 3 * RowArena::kKeptLimit / 210; ++i) packValues({qint64(i), text}, arena);
        QVERIFY(arena.bytesReserved() > 2 * RowArena::kKeptLimit);
        arena.clear();
        QCOMPARE(arena.bytesReserved(), RowArena::kKeptLimit);
    }
};

KALVO_TEST_SUITE_GUILESS(PackedRowTest)

} // namespace tst_packed_row

#include "tst_packed_row.moc"
