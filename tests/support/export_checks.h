#pragma once
// Reading back what a grid export wrote: the file's bytes, an entry of an XLSX file's zip (through
// the unzip program), one cell of a worksheet, the names in a folder, the file as readers this
// project did not write see it (Python's csv module, openpyxl); and Qt's file dialog of the
// export driven as a user drives it.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kalvo::test {

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString unzipped(const QString& archive, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The <c> element of one cell of a worksheet ("B2"), empty when the cell was not written.
inline QString cellXml(const QString& sheet, const QString& ref)
{
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(ref),
                                  QRegularExpression::DotMatchesEverythingOption);
    return cell.match(sheet).captured(0);
}

// Runs a reader script (tests/platform/ui/readers) on an exported file with what it should find,
// as JSON: empty when the file reads so, else what the script said. The scripts run on Debian's
// python3 with python3-openpyxl (scripts/install-deps.sh); /usr/bin/python3 comes first, as
// another python3 on the PATH may lack the module. A missing module fails, with Python's words.
inline QString readerSays(const QString& script, const QString& file, const QJsonObject& expected)
{
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                  : QStringLiteral("python3");
    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(python, {script, file, QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact))});
    if (!reader.waitForStarted(10000)) return python + QStringLiteral(" did not start: ") + reader.errorString();
    if (!reader.waitForFinished(60000)) return script + QStringLiteral(" did not end within a minute");
    const QString said = QString::fromUtf8(reader.readAll());
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return QStringLiteral("%1 (exit %2):\n%3").arg(script).arg(reader.exitCode()).arg(said);
    return {};
}

// The names in a folder, hidden ones too (temporary files are).
inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs `act` and, once the export's file dialog is up, types `path` into it and saves (an empty
// path cancels). `seen` tells whether a dialog came up at all.
inline void withFileDialog(const QString& path, const std::function<void()>& act, bool& seen,
                           QString* title = nullptr)
{
    seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        seen = true;
        if (title) *title = dialog->windowTitle();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog*>(dialog)->accept();   // as its Save button does
    });
    poll.start(10);
    act();
}

} // namespace kalvo::test
