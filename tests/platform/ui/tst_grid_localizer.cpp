// The grid translation file: language sections counted in file order, the custom section, the
// encodings Windows installations write, and files that cannot be read.
#include "data/errors.h"
#include "suite_main.h"
#include "ui/grid_localizer.h"
#include <QTemporaryDir>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_grid_localizer {

using kalvo::ui::GridLocalizer;

namespace {

// Sections deliberately not in numeric order: the second one in the file is 3082.
const char kIni[] =
    "; DevExpress translations\r\n"
    "[1046]\r\n"
    "sGroupBy=Arraste aqui\r\n"
    "[Custom Resource Strings]\r\n"
    "sOnlyCustom = Personalizado\r\n"
    "[3082]\r\n"
    "SGROUPBY = \"Arrastre aquí\"\r\n"
    "sEquals=Igual\r\n"
    "[1033]\r\n"
    "sGroupBy=Drag here\r\n";

// Writes the bytes under a fixed name in `dir` and returns the path, or an empty string when the
// file cannot be opened or is written short. The file is closed as `f` goes out of scope, so
// everything is on disk before the caller reads it. `dir` must outlive that reading, since its
// destructor deletes the folder.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

} // namespace

class tst_GridLocalizer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectsTheSecondLanguageInFileOrder();
    void fewerThanTwoLanguages();
    void decodesWindowsFiles_data();
    void decodesWindowsFiles();
    void unreadableFile();
};

void tst_GridLocalizer::selectsTheSecondLanguageInFileOrder()
{
    QTemporaryDir dir;
    GridLocalizer localizer;
    localizer.loadFromFile(writeFile(dir, kIni));
    // The custom section is skipped here because it belongs to no language. The order is that of
    // the file, not of the numbers, so index 0 is 1046, index 1 is 3082 and index 2 is 1033.
    QCOMPARE(localizer.languageLocales(), (QList<int>{1046, 3082, 1033}));

    QVERIFY(localizer.selectLanguageIndex(1));
    QCOMPARE(localizer.selectedLocale(), 3082);
    // Inactive: the grids keep their own texts.
    QCOMPARE(localizer.text(QStringLiteral("sGroupBy"), QStringLiteral("Drag a column")), QStringLiteral("Drag a column"));
    // The static lookup has to agree with the member: selecting a language is not enough, and both
    // give the fallback until `setActive(true)`.
    QCOMPARE(GridLocalizer::translate(QStringLiteral("sGroupBy"), QStringLiteral("Drag a column")), QStringLiteral("Drag a column"));

    localizer.setActive(true);
    // The key is written SGROUPBY in section 3082, with blanks round the equals sign and quotes
    // round the value, so this also covers case-insensitive keys and the trimming of both.
    QCOMPARE(localizer.text(QStringLiteral("sGroupBy"), QString()), QStringLiteral("Arrastre aquí"));
    // The custom section answers next to the selected language, whichever that is.
    QCOMPARE(localizer.text(QStringLiteral("sOnlyCustom"), QString()), QStringLiteral("Personalizado"));
    QCOMPARE(localizer.text(QStringLiteral("sMissing"), QStringLiteral("built-in")), QStringLiteral("built-in"));
    QCOMPARE(GridLocalizer::translate(QStringLiteral("sEquals"), QString()), QStringLiteral("Igual"));

    localizer.setActive(false);
    QCOMPARE(GridLocalizer::translate(QStringLiteral("sEquals"), QStringLiteral("Equals")), QStringLiteral("Equals"));
    {
        // A second localizer takes over the static lookup while the first is inactive. It goes out
        // of scope still active, so its destructor must withdraw it, or the last check would reach
        // a destroyed object.
        GridLocalizer other;
        // Only the plain ASCII text of section 1033 is read from this copy, so decoding the bytes
        // as Latin-1 makes no difference to the result.
        other.loadFromText(QString::fromLatin1(kIni));
        other.selectLanguageIndex(2);
        other.setActive(true);
        QCOMPARE(GridLocalizer::translate(QStringLiteral("sGroupBy"), QString()), QStringLiteral("Drag here"));
    }
    // A localizer that is gone translates nothing.
    QCOMPARE(GridLocalizer::translate(QStringLiteral("sGroupBy"), QStringLiteral("x")), QStringLiteral("x"));
}

void tst_GridLocalizer::fewerThanTwoLanguages()
{
    GridLocalizer localizer;
    localizer.loadFromText(QStringLiteral("[1046]\nsGroupBy=Arraste\n[Custom Resource Strings]\nsMine=Meu\n"));
    // With one language the only valid index is 0. The refused selection leaves the index at -1,
    // so nothing is taken from section 1046 even once the localizer is active, while the custom
    // section still answers.
    QVERIFY(!localizer.selectLanguageIndex(1));
    QCOMPARE(localizer.languageIndex(), -1);
    localizer.setActive(true);
    QCOMPARE(localizer.text(QStringLiteral("sGroupBy"), QStringLiteral("built-in")), QStringLiteral("built-in"));
    QCOMPARE(localizer.text(QStringLiteral("sMine"), QString()), QStringLiteral("Meu"));
}

void tst_GridLocalizer::decodesWindowsFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("[1046]\r\nx=a\r\n[3082]\r\nsDate=Fecha de creación\r\n");
    QTest::newRow("utf-8") << text.toUtf8();
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // In Latin-1 the accented o is the single byte F3. Followed by a plain n it is not valid
    // UTF-8, which is what tells this row from the first.
    QTest::newRow("ansi") << text.toLatin1();
    // The length is given explicitly, and FF FE is the little-endian mark. The text is then
    // appended in the byte order of the machine, two bytes for each UTF-16 unit, so the mark fits
    // on a little-endian machine.
    QByteArray utf16("\xFF\xFE", 2);
    utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QTest::newRow("utf-16 with mark") << utf16;
}

void tst_GridLocalizer::decodesWindowsFiles()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    GridLocalizer localizer;
    localizer.loadFromFile(writeFile(dir, bytes));
    localizer.selectLanguageIndex(1);
    localizer.setActive(true);
    QCOMPARE(localizer.text(QStringLiteral("sDate"), QString()), QStringLiteral("Fecha de creación"));
}

void tst_GridLocalizer::unreadableFile()
{
    QTemporaryDir dir;
    GridLocalizer localizer;
    localizer.loadFromText(QString::fromLatin1(kIni));
    // A valid text is loaded first, so the exceptions come from the reading itself and not from an
    // empty localizer. A folder exists but cannot be opened as a file; the next path does not
    // exist at all.
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, localizer.loadFromFile(dir.path()));   // a folder
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, localizer.loadFromFile(dir.filePath(QStringLiteral("missing.ini"))));
}

KALVO_TEST_SUITE(tst_GridLocalizer)

} // namespace tst_grid_localizer

#include "tst_grid_localizer.moc"
