/*
 * Drives the list and record windows through a state machine advanced by a 5 ms timer. Each tick
 * first journals a save whose window has gone, then answers a message box if one is in front, and
 * only then, once the random pause is over, takes the step of the current state. The usual round
 * is Idle, Opening, Editing, Saving and back to Idle; messages and problems lead through
 * AfterMessage or Closing. The record being worked is shared between ticks in target_, counter_,
 * token_ and the retry flags, so these have to be set before the click that makes use of them is
 * queued.
 */
#include "soak_driver.h"
#include "soak_boxes.h"
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <cstdio>

namespace soak {

namespace {

// Also the grain of the measured save times, as the end of a save is noticed on a tick.
constexpr int kTickMs = 5;
constexpr qint64 kWindowPatienceMs = 3000;   // a window that neither opens nor closes by then
// Idle tries once per tick, so this is about 200 ms of misses in a row.
constexpr int kRowMissesBeforeRefresh = 40;

// Hidden windows are passed over, so a window that exists but is not shown yet gives null and is
// looked for again on the next tick.
QWidget* topLevelNamed(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// The click runs from the event loop after the caller has returned, so the caller can still set
// its state. A missing button does nothing here; Opening and Closing notice that by their time
// limit.
void queueClick(QWidget* window, const char* button)
{
    if (auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(button)))
        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
}

// Finds the column by its visible heading, so the order of the columns may change but their titles
// may not. Gives -1 when there is none.
int columnTitled(const QAbstractItemModel& model, const QString& title)
{
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString() == title) return c;
    return -1;
}

// A model that loads in portions counts only the rows fetched so far, so all are fetched before
// the search. The first match wins; -1 means the text is not shown.
int rowShowing(QAbstractItemModel& model, int column, const QString& text)
{
    while (model.canFetchMore({})) model.fetchMore({});
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.index(r, column).data().toString().trimmed() == text) return r;
    return -1;
}

// The priority as the edit shows it; empty is none yet.
std::optional<qint64> shownCounter(const QString& text)
{
    // A decimal comma is accepted: "12,00" becomes "12.00" and gives 12. An empty edit gives 0, so
    // the first save writes 1, and text that is no number gives nullopt.
    QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return qint64(std::llround(value));
}

} // namespace

// Plan and journal are held by reference and must outlive the driver, while the settings are
// copied. The seed fixes the sequence of random numbers drawn for destinations, pauses and
// answers.
SaveDriver::SaveDriver(const Plan& plan, const DriverSettings& settings, JournalWriter& journal)
    : plan_(plan), settings_(settings), journal_(journal), random_(settings.seed)
{
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

// The clock has to run before the first tick, which reads it. The working time counts from here,
// including the wait for the list window.
void SaveDriver::start()
{
    clock_.start();
    timer_.start();
}

// Restarts the time in state, also when the state is entered again; the limits of Opening and
// Closing are measured from it.
void SaveDriver::enter(State state)
{
    state_ = state;
    stateSince_ = elapsedMs();
}

// Does not block: it sets a time from 0 to upToMs ms ahead, both ends included, before which tick
// takes no step. Finished saves and messages are still handled during the pause.
void SaveDriver::waitRandomly(int upToMs)
{
    notBefore_ = elapsedMs() + random_.bounded(upToMs + 1);
}

void SaveDriver::tick()
{
    if (state_ == State::Done) return;
    // Both pointers turn null when their window is destroyed, and the window is then looked up
    // again.
    if (!list_) list_ = topLevelNamed("F_DestinoAbate");
    if (!list_) return;
    if (!detail_) detail_ = list_->findChild<QWidget*>(QStringLiteral("F_DestinoAbateDetalhe"));

    // The record window goes away only when its save went through (a failed one shows why and
    // stays): the save has returned, and is journaled now.
    if (state_ == State::Saving && !saveFailed_ && detail_ && !detail_->isVisible()) {
        // The duration runs from just before the click was queued to this tick. Journaling comes
        // before the message check, so that a box shown after the window closed is not taken for a
        // failure of this save.
        journal_.save({target_.id, counter_, token_, elapsedMs() - saveStartedMs_, QDateTime::currentMSecsSinceEpoch()});
        enter(State::Idle);
        waitRandomly(20);
    }
    if (QWidget* message = messageInFront(detail_)) {
        handleMessage(message);
        return;
    }
    // Messages are answered above this line and so never wait for the pause.
    if (elapsedMs() < notBefore_) return;

    const bool detailShown = detail_ && detail_->isVisible();
    switch (state_) {
    case State::WaitingForList:
        enter(State::Idle);
        break;
    case State::Idle:
        // A record window that took longer to come than the driver waited is worked all the same.
        if (detailShown) {
            // target_ may not be the record shown here; editAndSave compares the two before it
            // changes anything.
            enter(State::Editing);
            break;
        }
        // Only once the command that showed the last record has returned: it reads the list
        // again after its window closed, and a row chosen before that would be another one.
        if (QThread::currentThread()->loopLevel() > 1) break;
        // The time is checked only between records, so one that is open when the time runs out is
        // still finished and the run ends a little late.
        if (elapsedMs() >= qint64(settings_.seconds) * 1000) finish();
        else openNextRecord();
        break;
    case State::Opening:
        if (detailShown) {
            enter(State::Editing);
            waitRandomly(20);
        } else if (elapsedMs() - stateSince_ > kWindowPatienceMs) {
            // Nothing is cancelled: if the window still comes, Idle picks it up.
            enter(State::Idle);
        }
        break;
    case State::Editing:
        if (detailShown) editAndSave();
        else enter(State::Idle);
        break;
    // No time limit here: however long the save is held up, the driver waits for the window to go
    // or for a message.
    case State::Saving:
        if (!detailShown) enter(State::Idle);   // failed, and closed meanwhile
        break;
    case State::AfterMessage:
        afterMessage();
        break;
    case State::Closing:
        if (!detailShown) {
            enter(State::Idle);
            waitRandomly(20);
        } else if (elapsedMs() - stateSince_ > kWindowPatienceMs) {
            enter(State::AfterMessage);   // the exit was not taken: once more
        }
        break;
    case State::Done:
        break;
    }
}

void SaveDriver::handleMessage(QWidget* message)
{
    const ShownMessage shown = readMessage(message);
    // A message counts against the save only while the record window is still open; the wait time
    // and saveFailed_ below depend on this.
    const bool duringSave = state_ == State::Saving && detail_ && detail_->isVisible();
    switch (shown.kind) {
    case MessageKind::Conflict: {
        // Reload the stored record (and save again) half of the times it is offered.
        const bool reloaded = answerMessage(message, random_.bounded(2) == 0);
        // The journal and the retry go by what answerMessage returned, not by the choice drawn at
        // random.
        journal_.conflict(reloaded);
        retryAfterReload_ = reloaded;
        break;
    }
    case MessageKind::InUse:
        // -1 stands for a message outside a save, where no wait was measured; it cannot raise the
        // longest wait.
        journal_.inUse(duringSave ? elapsedMs() - saveStartedMs_ : -1);
        answerMessage(message, false);
        retryAfterReload_ = false;
        break;
    case MessageKind::UnsavedChanges:
        answerMessage(message, false);   // leave without saving
        // Returns without touching the state: in Closing the driver goes on waiting for the window
        // to go.
        return;
    case MessageKind::Other:
        journal_.unexpected(shown.text);
        std::fprintf(stderr, "worker %d: unexpected message: %s\n", settings_.worker, qPrintable(shown.text));
        answerMessage(message, false);
        retryAfterReload_ = false;
        break;
    }
    // Without this flag tick would journal the save as done as soon as the window closed.
    if (duringSave) saveFailed_ = true;
    // Idle, Closing and WaitingForList carry on as they were, as no edit or save has to be taken
    // up again there.
    if (state_ != State::Idle && state_ != State::Closing && state_ != State::WaitingForList) enter(State::AfterMessage);
}

void SaveDriver::openNextRecord()
{
    auto* grid = list_->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // Needs a plan with at least one destination. A miss below leaves the state at Idle, so the
    // next tick draws again, perhaps another destination.
    target_ = plan_.destinations.at(random_.bounded(int(plan_.destinations.size())));
    const int row = grid && grid->model() ? rowShowing(*grid->model(), 0, target_.sigla) : -1;
    if (row < 0) {
        // The list may have failed to read again after the last save: the person refreshes it.
        if (++rowMisses_ >= kRowMissesBeforeRefresh) {
            rowMisses_ = 0;
            QMetaObject::invokeMethod(list_, "rdgSituacaoClick", Qt::QueuedConnection);
        }
        return;
    }
    rowMisses_ = 0;
    // "Altera" works on the current row, so the row has to be chosen before the click is queued.
    grid->setCurrentIndex(grid->model()->index(row, 0));
    retries_ = 0;
    queueClick(list_, "B_Altera");
    enter(State::Opening);
}

void SaveDriver::editAndSave()
{
    auto* counterEdit = detail_->findChild<QLineEdit*>(QStringLiteral("DBEdit11"));
    auto* descriptionEdit = detail_->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
    auto* siglaEdit = detail_->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    if (!counterEdit || !descriptionEdit || !siglaEdit)
        return giveUpRecord(QStringLiteral("the record window has no DBEdit1, DBEdit2 or DBEdit11"));
    // The save is journaled under target_.id, so saving another record would credit the wrong
    // destination.
    if (siglaEdit->text().trimmed() != target_.sigla)
        return giveUpRecord(QStringLiteral("\"Altera\" on %1 showed %2").arg(target_.sigla, siglaEdit->text()));
    const std::optional<qint64> shown = shownCounter(counterEdit->text());
    if (!shown) return giveUpRecord(QStringLiteral("the priority shows \"%1\"").arg(counterEdit->text()));

    // Adds to the value on screen, not to one remembered: two workers that both read 10 both write
    // 11, which is how computeFigures recognises a lost update.
    counter_ = *shown + 1;
    // The number is used up even when the save fails, so a retry gets a token of its own and no
    // two attempts of a worker share one.
    token_ = {settings_.worker, ++saves_};
    typeInto(counterEdit, QString::number(counter_));
    typeInto(descriptionEdit, descriptionToken(token_));
    QString problem;
    if (!markWitnessPair(token_, counter_, problem)) return giveUpRecord(problem);

    std::printf("saving %lld\n", static_cast<long long>(target_.id));
    // Redirected output is buffered; the flush gets the line out before the save begins, even if
    // the process is killed during it.
    std::fflush(stdout);
    saveFailed_ = false;
    retryAfterReload_ = false;
    saveStartedMs_ = elapsedMs();
    queueClick(detail_, "B_Grava");
    enter(State::Saving);
}

void SaveDriver::typeInto(QWidget* edit, const QString& text)
{
    edit->setFocus(Qt::OtherFocusReason);
    // Typing then replaces the old text; otherwise 11 would be added to the 10 already there.
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Sets the demand, the classifications and the permitted flag in that order and stops at the first
// cell refused. An odd counter ticks the flag and an even one clears it, so 11 gives 1 and 12
// gives 0, the parity partialSave checks. On failure the cells already changed stay in the window,
// and the caller leaves it without saving.
bool SaveDriver::markWitnessPair(const SaveToken& token, qint64 counter, QString& problem)
{
    auto* pages = detail_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* page = detail_->findChild<QWidget*>(QStringLiteral("tbProcedencia"));
    auto* view = detail_->findChild<QTableView*>(QStringLiteral("cxProcedenciaDBBandedTableView1"));
    if (!pages || !page || !view || !view->model()) {
        problem = QStringLiteral("the record window has no permitted-origins grid");
        return false;
    }
    pages->setCurrentWidget(page);
    QAbstractItemModel& m = *view->model();
    const int sigla = columnTitled(m, QStringLiteral("Sigla"));
    const int permitted = columnTitled(m, QStringLiteral("Permitir"));
    const int demands = columnTitled(m, QStringLiteral("Exige"));
    const int classifications = columnTitled(m, QStringLiteral("Classificações Permitidas"));
    if (sigla < 0 || permitted < 0 || demands < 0 || classifications < 0) {
        problem = QStringLiteral("the permitted-origins grid lacks one of its columns");
        return false;
    }
    const int row = rowShowing(m, sigla, plan_.witness.sigla);
    if (row < 0) {
        problem = QStringLiteral("the permitted-origins grid does not show %1").arg(plan_.witness.sigla);
        return false;
    }
    view->setCurrentIndex(m.index(row, permitted));
    // The classifications are editable only where the origin demands them.
    const bool ok = (m.index(row, demands).data(Qt::CheckStateRole).toInt() == Qt::Checked
                     || m.setData(m.index(row, demands), Qt::Checked, Qt::CheckStateRole))
                    && m.setData(m.index(row, classifications), classificationToken(token), Qt::EditRole)
                    && m.setData(m.index(row, permitted), counter % 2 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    if (!ok) problem = QStringLiteral("the permitted-origins grid refused a cell of %1").arg(plan_.witness.sigla);
    return ok;
}

// Journals the problem as unexpected and leaves by "Sair". If the window asks about unsaved
// changes, handleMessage answers without saving, so nothing half written is stored.
void SaveDriver::giveUpRecord(const QString& problem)
{
    journal_.unexpected(problem);
    std::fprintf(stderr, "worker %d: %s\n", settings_.worker, qPrintable(problem));
    queueClick(detail_, "B_Sair");
    enter(State::Closing);
}

void SaveDriver::afterMessage()
{
    if (!detail_ || !detail_->isVisible()) {
        enter(State::Idle);
        waitRandomly(20);
        return;
    }
    // A record read again after a conflict is changed and saved once more, as its person would.
    if (retryAfterReload_ && retries_ < 1) {
        // One retry per opened record: openNextRecord resets the count, and after a second
        // conflict the record is left.
        ++retries_;
        retryAfterReload_ = false;
        enter(State::Editing);
        waitRandomly(20);
        return;
    }
    queueClick(detail_, "B_Sair");
    enter(State::Closing);
}

// Done is set first, so a tick that still fires while the list closes does nothing. The quit is
// queued and takes effect once control is back in the event loop.
void SaveDriver::finish()
{
    enter(State::Done);
    timer_.stop();
    if (list_) list_->close();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace soak
