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

void ScreenshotWatcher::poll()
{
    if (saved_) return;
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
    timer_.stop();
    title_ = window->windowTitle();
    // Written whole or not at all: a failed write leaves no half picture under the name.
    const QPixmap picture = window->grab();
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly) || !picture.save(&out, "PNG") || !out.commit())
        error_ = out.errorString().isEmpty() ? QStringLiteral("PNG") : out.errorString();
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
    else window->close();
}
