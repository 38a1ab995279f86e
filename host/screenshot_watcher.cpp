#include "screenshot_watcher.h"
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QWidget>
#include <QWindow>
#include <QSaveFile>

ScreenshotWatcher::ScreenshotWatcher(QString file, QObject* parent) : QObject(parent), file_(std::move(file))
{
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &ScreenshotWatcher::poll);
    timer_.start();
}

namespace {

void closeWindow(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
    else window->close();
}

} // namespace

void ScreenshotWatcher::poll()
{
    if (saved_) {
        // The grabbed window may have been a message in front of another window (an error box over
        // the list): whatever the library shows afterwards is closed too, or the host would wait
        // for a person who is not there.
        if (QWidget* next = QApplication::activeModalWidget()) closeWindow(next);
        else for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) closeWindow(w);
        return;
    }
    QWidget* shown = QApplication::activeModalWidget();
    if (!shown) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed()) { shown = w; break; }
        }
    }
    if (!shown || !shown->isVisible()) { candidate_ = nullptr; steadyTicks_ = 0; return; }
    if (shown != candidate_) { candidate_ = shown; steadyTicks_ = 0; return; }
    // A few ticks on screen: layouts and the first paint have settled.
    if (++steadyTicks_ >= 4) grab(shown);
}

void ScreenshotWatcher::grab(QWidget* window)
{
    saved_ = true;
    title_ = window->windowTitle();
    // Written whole or not at all: a failed write leaves no half picture under the name.
    const QPixmap picture = window->grab();
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly) || !picture.save(&out, "PNG") || !out.commit())
        error_ = out.errorString().isEmpty() ? QStringLiteral("PNG") : out.errorString();
    closeWindow(window);
}
