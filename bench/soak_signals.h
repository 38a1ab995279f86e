#pragma once
// Ctrl+C or a polite kill while the soak runs: the workers are stopped and the scratch database
// dropped as on any failure, instead of the process ending on the spot. While an object of this
// class lives, SIGINT and SIGTERM only set a flag and wake the event loop.
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace soak {

class StopSignals {
public:
    // onStop runs from the event loop after a signal.
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static bool raised();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onStop_;
};

} // namespace soak
