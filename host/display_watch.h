#pragma once
#include <QString>
#include <QtGlobal>

// Qt ends the process from inside QApplication's constructor when the display it was given cannot
// be reached (a DISPLAY without a server behind it, a server that refuses the user): while a watch
// lives, such an end says which display could not be opened and how to do without one, and leaves
// with the given exit code instead of aborting. Every other message goes on as before.
class DisplayWatch {
public:
    DisplayWatch(const QString& program, int exitCode);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
};
