#include "display_watch.h"
#include "host_texts.h"
#include <cstdio>
#include <cstdlib>

namespace {

struct Watched {
    QString program;
    int exitCode = 0;
    QtMessageHandler previous = nullptr;
};

// One watch at a time: a message handler is a plain function.
Watched*& watched()
{
    static Watched* current = nullptr;
    return current;
}

// The display Qt was told to use, as the user set it.
QString displayName()
{
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return QStringLiteral("%1=%2").arg(QLatin1String(variable), value);
    }
    return QStringLiteral("?");
}

} // namespace

DisplayWatch::DisplayWatch(const QString& program, int exitCode)
{
    static Watched state;
    state = {program, exitCode, nullptr};
    watched() = &state;
    state.previous = qInstallMessageHandler(&DisplayWatch::handle);
}

DisplayWatch::~DisplayWatch()
{
    qInstallMessageHandler(watched()->previous);
    watched() = nullptr;
}

void DisplayWatch::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const Watched* state = watched();
    if (state && type == QtFatalMsg) {
        // Qt's own words stay above for IT; the user reads what to do.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(message),
                     qPrintable(tr(texts::displayUnreachable).arg(displayName(), state->program)));
        std::fflush(stderr);
        std::_Exit(state->exitCode);
    }
    if (state && state->previous) {
        state->previous(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
