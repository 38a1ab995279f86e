#pragma once
// With KALVO_HOST_FIRST_PAINT set, the host prints how long after its start the first rows of a
// list were painted (a grid of the library with rows, on screen), then closes the library's
// windows, so that the host ends: the start-up measure of the benchmarks, without the settling
// wait of --screenshot.
#include <QElapsedTimer>
#include <QObject>
#include <memory>

class FirstPaintProbe : public QObject {
public:
    // Null unless KALVO_HOST_FIRST_PAINT is set.
    static std::unique_ptr<FirstPaintProbe> fromEnvironment();
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    FirstPaintProbe();
    void report();

    bool painted_ = false;
};
