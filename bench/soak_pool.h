#pragma once
// The soak's workstations: N worker processes (this executable in worker mode) started together,
// each for its time. On request one of them is killed (SIGKILL) in the middle third of the run:
// the first one seen inside a write transaction (WriterProbe), or, when none is seen for a while,
// one a moment after it announced a save; a replacement works for the rest of the time. A worker
// still running 30 seconds after its time is up has hung: it is killed and counted.
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace soak {

struct PoolSettings {
    QString executable;
    QString planFile;
    QString folder;      // journals go here
    int workers = 3;
    int seconds = 20;
    bool kill = false;
    quint32 seed = 1;
    // Made when the kill is due (the database is busy by then); may be empty.
    std::function<std::unique_ptr<class WriterProbe>()> writerProbe;
    // Run once in the middle of the run, while the workers work (the server's outage); may be empty.
    std::function<void()> midRun;
};

struct WorkerRun {
    int id = 0;
    int seconds = 0;
    qint64 backend = 0;    // its server backend, as it announced
    QString journal;
    std::unique_ptr<QProcess> process;
    bool killed = false;   // by the soak, on purpose
    bool hung = false;     // killed by the soak for not ending in time
    bool ended = false;
    int exitCode = 0;
    bool crashed = false;  // ended by a signal the soak did not send
};

class WorkerPool {
public:
    explicit WorkerPool(PoolSettings settings);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Starts the workers and returns once every one has ended.
    void run();
    // Kills every worker still running; run() then returns.
    void stop();
    const std::vector<std::unique_ptr<WorkerRun>>& runs() const { return runs_; }
    // What the kill did, for the figures ("" without --kill).
    const QString& killReport() const { return killReport_; }

private:
    void start(int seconds);
    void onOutput(WorkerRun& run);
    void killDuringSave(WorkerRun& run);
    void killWriter();
    void killNow(WorkerRun& run, const QString& how);
    void onFinished(WorkerRun& run, int exitCode, QProcess::ExitStatus status);
    bool allEnded() const;

    PoolSettings settings_;
    std::vector<std::unique_ptr<WorkerRun>> runs_;
    QElapsedTimer clock_;
    QRandomGenerator random_;
    qint64 killAtMs_ = -1;     // the first save announced after this moment is the one killed
    bool killArmed_ = false;
    bool stopped_ = false;
    QString killReport_;
    std::unique_ptr<class QEventLoop> loop_;
};

} // namespace soak
