// The installation's settings file: every value comes back whole, whatever characters it holds.
#include "db/installation_settings.h"
#include "suite_main.h"
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_installation_settings {

using kalvo::db::installationSetting;
using kalvo::db::installationSettingsFormat;

class InstallationSettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int files_ = 0;

    // A settings file written by hand with the given text; KALVO_SETTINGS names it.
    // QSettings keeps what it has just written in a cache keyed by the file's path: reading a copy
    // under a new path makes the reader parse the text.
    QString copyOf(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
        return writeFile(file.readAll());
    }

    QString writeFile(const QByteArray& text)
    {
        const QString path = dir_.filePath(QStringLiteral("settings-%1.ini").arg(++files_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        file.write(text);
        qputenv(kalvo::db::kSettingsFileVariable, path.toLocal8Bit());
        return path;
    }

private Q_SLOTS:
    void cleanup() { qunsetenv(kalvo::db::kSettingsFileVariable); }

    void valuesWrittenByHandComeBackWhole_data()
    {
        QTest::addColumn<QByteArray>("line");      // the line under [database]
        QTest::addColumn<QString>("expected");
        QTest::newRow("semicolon") << QByteArray("rolePassword=abc;def") << "abc;def";
        QTest::newRow("semicolon first") << QByteArray("rolePassword=;abc") << ";abc";
        QTest::newRow("hash") << QByteArray("rolePassword=abc#def") << "abc#def";
        QTest::newRow("comma") << QByteArray("rolePassword=a, b, c") << "a, b, c";
        QTest::newRow("equals inside") << QByteArray("rolePassword=a=b==c") << "a=b==c";
        QTest::newRow("blanks around") << QByteArray("rolePassword =   abc def   ") << "abc def";
        // Quotes are how a value keeps blanks at its edges (a password may have them).
        QTest::newRow("quoted blanks") << QByteArray("rolePassword= \"  abc def \"  ") << "  abc def ";
        QTest::newRow("quoted blanks only") << QByteArray("rolePassword=\"   \"") << "   ";
        QTest::newRow("quoted semicolon") << QByteArray("rolePassword=\"abc;def\"") << "abc;def";
        QTest::newRow("quoted escapes") << QByteArray("rolePassword=\"a\\\"b\\\\c\"") << "a\"b\\c";
        QTest::newRow("quote inside") << QByteArray("rolePassword=ab\"cd") << "ab\"cd";
        QTest::newRow("backslash unquoted") << QByteArray("rolePassword=C:\\kalvo\\x1") << "C:\\kalvo\\x1";
        QTest::newRow("non-ASCII") << QByteArray("rolePassword=Ação;Señal ñ €") << QString::fromUtf8("Ação;Señal ñ €");
        QTest::newRow("windows line end") << QByteArray("rolePassword=abc;def\r") << "abc;def";
        QTest::newRow("empty") << QByteArray("rolePassword=") << "";
    }
    void valuesWrittenByHandComeBackWhole()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        writeFile("; installation of the plant\n# another comment\n[database]\n" + line + "\n");
        QCOMPARE(installationSetting(QStringLiteral("database/rolePassword")), expected);
    }

    void sectionsCommentsAndBannersWithSemicolons()
    {
        writeFile("\xEF\xBB\xBF[Reports]\n"
                  "FooterBanner=Frigorífico Modelo; Unidade Sul; SIF 1234\n"
                  "; FooterBanner=not this one\n"
                  "   # nor this\n"
                  "[database]\n"
                  "rolePassword=X1;Y2\n"
                  "[General]\n"
                  "top=level\n"
                  "no equals sign here\n");
        QCOMPARE(installationSetting(QStringLiteral("Reports/FooterBanner")),
                 QString::fromUtf8("Frigorífico Modelo; Unidade Sul; SIF 1234"));
        QCOMPARE(installationSetting(QStringLiteral("database/rolePassword")), QStringLiteral("X1;Y2"));
        QCOMPARE(installationSetting(QStringLiteral("top")), QStringLiteral("level"));
        QCOMPARE(installationSetting(QStringLiteral("database/missing")), QString());
    }

    // What the format writes, it reads back exactly, blanks at the edges included.
    void writtenValuesRoundTrip()
    {
        const QStringList values = {
            "abc;def", "  two blanks  ", "\"starts with a quote", "ends with a quote\"", "back\\slash\\",
            "line\nbreak", "a=b", "#not a comment", ";nor this", QString::fromUtf8("Ação €"), "",
        };
        const QString path = dir_.filePath(QStringLiteral("round-trip.ini"));
        {
            QSettings settings(path, installationSettingsFormat());
            for (int i = 0; i < values.size(); ++i) settings.setValue(QStringLiteral("values/v%1").arg(i), values[i]);
        }
        QSettings settings(copyOf(path), installationSettingsFormat());
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(settings.value(QStringLiteral("values/v%1").arg(i)).toString(), values[i]);
    }

    // A file written by QSettings' own INI writer keeps working.
    void readsWhatQtIniWrites()
    {
        const QString path = dir_.filePath(QStringLiteral("written-by-qt.ini"));
        {
            QSettings qt(path, QSettings::IniFormat);
            qt.setValue(QStringLiteral("Reports/FooterBanner"), QString::fromUtf8("Frigorífico; Sul, \"SIF\""));
            qt.setValue(QStringLiteral("database/rolePassword"), QStringLiteral("ABC;DEF"));
        }
        copyOf(path);
        QCOMPARE(installationSetting(QStringLiteral("Reports/FooterBanner")),
                 QString::fromUtf8("Frigorífico; Sul, \"SIF\""));
        QCOMPARE(installationSetting(QStringLiteral("database/rolePassword")), QStringLiteral("ABC;DEF"));
    }
};

KALVO_TEST_SUITE_GUILESS(InstallationSettingsTest)

} // namespace tst_installation_settings

#include "tst_installation_settings.moc"
