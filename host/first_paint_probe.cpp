#include "first_paint_probe.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace {

// Started before main(), with the host's own static objects: the closest to the process start.
const QElapsedTimer sinceStart = [] {
    QElapsedTimer t;
    t.start();
    return t;
}();

} // namespace

std::unique_ptr<FirstPaintProbe> FirstPaintProbe::fromEnvironment()
{
    if (!qEnvironmentVariableIsSet("KALVO_HOST_FIRST_PAINT")) return nullptr;
    return std::unique_ptr<FirstPaintProbe>(new FirstPaintProbe());
}

FirstPaintProbe::FirstPaintProbe()
{
    qApp->installEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject* receiver, QEvent* event)
{
    if (painted_ || event->type() != QEvent::Paint) return false;
    // The viewport of a grid that has rows to show.
    auto* view = qobject_cast<QAbstractItemView*>(receiver->parent());
    if (!view || view->viewport() != receiver || !view->model() || view->model()->rowCount() == 0) return false;
    painted_ = true;
    // Read once the paint that is starting has ended.
    QTimer::singleShot(0, this, [this] { report(); });
    return false;
}

void FirstPaintProbe::report()
{
    std::printf("first list painted %.1f ms after the host started\n", sinceStart.nsecsElapsed() / 1e6);
    std::fflush(stdout);
    qApp->removeEventFilter(this);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        else w->close();
    }
}
