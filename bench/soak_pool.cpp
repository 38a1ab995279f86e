#include "soak_pool.h"
#include "soak_journal.h"
#include "soak_writer_probe.h"
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace soak {

namespace {

constexpr int kHangGraceSeconds = 30;
constexpr qint64 kSaveTimeUnknownMs = 20;
constexpr qint64 kWatchForWriterMs = 5000;
constexpr useconds_t kWatchPauseUs = 200;

// How long this worker's saves have taken (the median of those it journaled): a kill within that
// time after a save's announcement falls inside the save, most often inside its transaction.
qint64 typicalSaveMs(const QString& journal)
{
    QList<qint64> took;
    for (const JournaledSave& s : readJournal(journal).saves) took.append(s.tookMs);
    if (took.isEmpty()) return kSaveTimeUnknownMs;
    std::nth_element(took.begin(), took.begin() + took.size() / 2, took.end());
    return std::max<qint64>(1, took.at(took.size() / 2));
}

} // namespace

WorkerPool::WorkerPool(PoolSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {}

WorkerPool::~WorkerPool()
{
    // Nothing outlives the soak, whatever stopped it.
    for (auto& r : runs_)
        if (r->process && r->process->state() != QProcess::NotRunning) {
            r->process->kill();
            r->process->waitForFinished(5000);
        }
}

void WorkerPool::run()
{
    loop_ = std::make_unique<QEventLoop>();
    clock_.start();
    if (settings_.kill) {
        // Somewhere in the middle third of the run.
        const qint64 span = qint64(settings_.seconds) * 1000;
        killAtMs_ = span / 3 + random_.bounded(span / 3 + 1);
        killReport_ = QStringLiteral("no worker killed: no save was announced after %1 s").arg(double(killAtMs_) / 1000.0, 0, 'f', 1);
        QTimer::singleShot(killAtMs_, loop_.get(), [this] { killWriter(); });
    }
    if (settings_.midRun) QTimer::singleShot(qint64(settings_.seconds) * 500, loop_.get(), settings_.midRun);
    for (int i = 0; i < settings_.workers; ++i) start(settings_.seconds);
    if (!allEnded()) loop_->exec();
}

void WorkerPool::stop()
{
    stopped_ = true;
    killArmed_ = false;
    for (auto& r : runs_)
        if (r->process->state() != QProcess::NotRunning) r->process->kill();
}

void WorkerPool::start(int seconds)
{
    auto run = std::make_unique<WorkerRun>();
    WorkerRun& r = *run;
    r.id = int(runs_.size()) + 1;
    r.seconds = seconds;
    r.journal = QStringLiteral("%1/journal-w%2.txt").arg(settings_.folder).arg(r.id);
    r.process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Qt wants a private runtime folder; the run's own folder is one.
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), settings_.folder);
    r.process->setProcessEnvironment(environment);
    QObject::connect(r.process.get(), &QProcess::readyReadStandardOutput, [this, &r] { onOutput(r); });
    QObject::connect(r.process.get(), &QProcess::readyReadStandardError, [&r] {
        const QByteArray text = r.process->readAllStandardError();
        for (const QByteArray& line : text.split('\n'))
            // The offscreen platform's remark about every window shown is no news.
            if (!line.isEmpty() && !line.contains("propagateSizeHints")) std::fprintf(stderr, "[w%d] %s\n", r.id, line.constData());
    });
    QObject::connect(r.process.get(), &QProcess::finished,
                     [this, &r](int code, QProcess::ExitStatus status) { onFinished(r, code, status); });
    QObject::connect(r.process.get(), &QProcess::errorOccurred, [this, &r](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) onFinished(r, -1, QProcess::NormalExit);
    });
    r.process->start(settings_.executable,
                     {QStringLiteral("--worker"), settings_.planFile, QStringLiteral("--id"), QString::number(r.id),
                      QStringLiteral("--seconds"), QString::number(seconds), QStringLiteral("--journal"), r.journal,
                      QStringLiteral("--seed"), QString::number(settings_.seed + quint32(r.id))});
    // A worker that has not ended well after its time has hung.
    QTimer::singleShot((seconds + kHangGraceSeconds) * 1000, r.process.get(), [&r] {
        if (r.process->state() == QProcess::NotRunning) return;
        r.hung = true;
        r.process->kill();
    });
    runs_.push_back(std::move(run));
}

void WorkerPool::onOutput(WorkerRun& r)
{
    while (r.process->canReadLine()) {
        const QByteArray line = r.process->readLine().trimmed();
        if (line.startsWith("backend ")) r.backend = line.mid(8).toLongLong();
        if (killArmed_ && line.startsWith("saving") && clock_.elapsed() >= killAtMs_) {
            killArmed_ = false;
            killDuringSave(r);
        }
    }
}

// Watches for a worker between its first write and its commit, and kills it there. The watch
// runs without the event loop, a few seconds at most: the pause between looks must stay well
// under the length of a transaction.
void WorkerPool::killWriter()
{
    if (stopped_) return;
    std::unique_ptr<WriterProbe> probe;
    try {
        if (settings_.writerProbe) probe = settings_.writerProbe();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soak: cannot watch for a writer (%s): a worker is killed after it announces a save\n", e.what());
    }
    QElapsedTimer watch;
    watch.start();
    while (probe && watch.elapsed() < kWatchForWriterMs) {
        if (const qint64 writer = probe->writer()) {
            for (auto& r : runs_) {
                const qint64 id = probe->identifiesByBackend() ? r->backend : r->process->processId();
                if (id == writer && r->process->state() == QProcess::Running) {
                    killNow(*r, QStringLiteral("inside a write transaction: %1").arg(probe->evidence()));
                    return;
                }
            }
        }
        ::usleep(kWatchPauseUs);
    }
    killArmed_ = true;   // none seen writing: the next announced save is the one
}

void WorkerPool::killNow(WorkerRun& r, const QString& how)
{
    r.killed = true;
    r.process->kill();
    killReport_ = QStringLiteral("worker w%1 killed (SIGKILL) %2, at %3 s of the run")
                      .arg(r.id).arg(how).arg(double(clock_.elapsed()) / 1000.0, 0, 'f', 1);
    const int remaining = settings_.seconds - int(clock_.elapsed() / 1000);
    if (remaining >= 1 && !stopped_) {
        start(remaining);
        killReport_ += QStringLiteral("; replacement w%1 for %2 s").arg(runs_.back()->id).arg(remaining);
    }
}

void WorkerPool::killDuringSave(WorkerRun& r)
{
    const int delay = int(random_.bounded(typicalSaveMs(r.journal) + 1));
    QTimer::singleShot(delay, r.process.get(), [this, &r, delay] {
        if (r.process->state() == QProcess::NotRunning) {
            killArmed_ = true;   // it ended meanwhile: the next announced save is the one
            return;
        }
        killNow(r, QStringLiteral("%1 ms after it announced a save").arg(delay));
    });
}

void WorkerPool::onFinished(WorkerRun& r, int exitCode, QProcess::ExitStatus status)
{
    r.ended = true;
    r.exitCode = exitCode;
    r.crashed = status == QProcess::CrashExit && !r.killed && !r.hung;
    if (allEnded() && loop_) loop_->quit();
}

bool WorkerPool::allEnded() const
{
    for (const auto& r : runs_)
        if (!r->ended) return false;
    return true;
}

} // namespace soak
