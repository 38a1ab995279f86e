#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// Waits until the library shows its first window, grabs it to a PNG and closes it, and every
// window shown after it, so that a check of the whole plug-in runs without a person. The host's own windows are not taken.
class ScreenshotWatcher : public QObject {
    Q_OBJECT
public:
    explicit ScreenshotWatcher(QString file, QObject* parent = nullptr);
    // A window was grabbed; written() tells whether its picture reached the file (error() why not).
    bool saved() const { return saved_; }
    bool written() const { return saved_ && error_.isEmpty(); }
    QString error() const { return error_; }
    QString grabbedTitle() const { return title_; }

private:
    void poll();
    void grab(QWidget* window);

    QString file_;
    QTimer timer_;
    QPointer<QWidget> candidate_;
    int steadyTicks_ = 0;
    bool saved_ = false;
    QString title_;
    QString error_;
};
