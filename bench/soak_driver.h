#pragma once
// The person at a soak workstation: on the registry's list window it picks one of the plan's
// destinations, opens it with "Altera", adds one to its priority, writes its save token into the
// description and into the permitted-origin pair of the plan's origin, and saves with "Grava";
// then again, until its time is up. Every message shown on the way is read, journaled and
// answered.
//
// The record window is modal, so everything runs from one polling timer that keeps firing inside
// the window's (and every message box's) own event loop; commands that open a modal window are
// queued clicks, so that the timer never waits inside one.
#include "soak_journal.h"
#include "soak_plan.h"
#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

class QWidget;

namespace soak {

struct DriverSettings {
    int worker = 1;
    int seconds = 10;
    quint32 seed = 1;
};

class SaveDriver : public QObject {
public:
    SaveDriver(const Plan& plan, const DriverSettings& settings, JournalWriter& journal);
    // Starts working; the application is asked to quit once the time is up and the list is closed.
    void start();
    bool reachedEnd() const { return state_ == State::Done; }

private:
    enum class State { WaitingForList, Idle, Opening, Editing, Saving, AfterMessage, Closing, Done };

    void tick();
    void handleMessage(QWidget* message);
    void openNextRecord();
    void editAndSave();
    void afterMessage();
    void finish();
    // Types into an edit of the record window as a person would, leaving it with Enter.
    static void typeInto(QWidget* edit, const QString& text);
    // Writes the token and the counter's parity into the plan's origin of the permitted-origins
    // grid; false with `problem` set when the grid does not offer them.
    bool markWitnessPair(const SaveToken& token, qint64 counter, QString& problem);
    void giveUpRecord(const QString& problem);
    void waitRandomly(int upToMs);
    void enter(State state);
    qint64 elapsedMs() const { return clock_.elapsed(); }

    const Plan& plan_;
    const DriverSettings settings_;
    JournalWriter& journal_;
    QTimer timer_;
    QElapsedTimer clock_;
    QRandomGenerator random_;

    State state_ = State::WaitingForList;
    QPointer<QWidget> list_;
    QPointer<QWidget> detail_;
    qint64 stateSince_ = 0;
    qint64 notBefore_ = 0;         // the next step waits until then (the person's pause)
    int rowMisses_ = 0;
    Target target_;
    int saves_ = 0;                // saves attempted: the save number of the next token
    SaveToken token_;
    qint64 counter_ = 0;
    qint64 saveStartedMs_ = 0;
    bool saveFailed_ = false;
    bool retryAfterReload_ = false;
    int retries_ = 0;
};

} // namespace soak
