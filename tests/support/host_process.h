#pragma once
// Runs the real host with the built plug-in, as a user's host would, for the end-to-end suites.
// KALVO_HOST_PATH and KALVO_PLUGIN_PATH are set by the suite's build.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace kalvo::test {

struct HostRun {
    int exitCode = -1;   // -1: did not finish in time or crashed
    QString errorOutput;
};

inline HostRun runHost(const QStringList& arguments, const QProcessEnvironment& extra = {}, int timeoutMs = 120000)
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert(extra);
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(KALVO_HOST_PATH), QStringList{"--plugin", QStringLiteral(KALVO_PLUGIN_PATH)} + arguments);
    if (!host.waitForFinished(timeoutMs)) {
        host.kill();
        return {};
    }
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
            QString::fromUtf8(host.readAllStandardError())};
}

} // namespace kalvo::test
