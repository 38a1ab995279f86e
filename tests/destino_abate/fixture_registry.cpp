/*
 * Forces statements to fail through triggers, reads single values and counts, and runs code inside
 * a modal window. failOn and dropFailure are a pair that must be given the same name and table,
 * since the name also yields the name of the server function. scalar carries the binding and
 * reading of a query, and count is built on it.
 */
#include "fixture_registry.h"
#include "data/sql_dataset.h"
#include "test_session.h"
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace kalvo::test {

void failOn(EmbeddedSession& session, const QString& name, const QString& table, const QString& operation,
            const QString& condition, const QString& message)
{
    // The arguments are spliced into the SQL text, so a single quote in message would end the
    // string early. On the server the trigger needs its function to exist first.
    if (session.isServer()) {
        const QString function = name + QStringLiteral("_fn");
        session.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                    "RAISE EXCEPTION '%2'; END $$")
                         .arg(function, message));
        session.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) "
                                    "EXECUTE FUNCTION %5()")
                         .arg(name, operation, table, condition, function));
    } else {
        // A TEMP trigger may watch a table of an attached schema file.
        session.exec(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN %4 "
                                    "BEGIN SELECT RAISE(ABORT, '%5'); END")
                         .arg(name, operation, table, condition, message));
    }
}

void dropFailure(EmbeddedSession& session, const QString& name, const QString& table)
{
    if (session.isServer()) {
        // The trigger depends on the function, so it goes first.
        session.exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
        session.exec(QStringLiteral("DROP FUNCTION %1_fn()").arg(name));
    } else {
        session.exec(QStringLiteral("DROP TRIGGER temp.%1").arg(name));
    }
}

QVariant scalar(EmbeddedSession& session, const QString& sql, const QVariantList& values)
{
    kalvo::data::Query q(session.connection(), sql);
    // Values bind by position: the first goes to :p1, the second to :p2.
    for (qsizetype i = 0; i < values.size(); ++i) q.param(QStringLiteral("p%1").arg(i + 1)).setValue(values.at(i));
    q.open();
    if (q.isEmpty()) return {};
    return q.field(0).value();
}

int count(EmbeddedSession& session, const QString& table, const QString& condition, const QVariantList& values)
{
    return scalar(session, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition), values).toInt();
}

bool whileModal(const std::function<void()>& open, const std::function<void(QWidget& modal)>& act)
{
    bool seen = false;
    QPointer<QWidget> modal;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // open() blocks in the modal window's own event loop, and this timer fires inside that
        // loop every 10 ms until a modal window is found.
        QWidget* w = QApplication::activeModalWidget();
        if (!w || seen) return;
        // Set and stopped before act runs, because act may process events or raise a second modal
        // window, and it must not be entered twice.
        seen = true;
        poll.stop();
        modal = w;
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);   // acts whether or not the platform reports it active in time
        act(*w);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            qWarning("Modal window still open after 20 s; closing it");
            d->reject();
        }
    });
    // Both timers start before open(), which does not return while the window is up.
    poll.start();
    guard.start(20000);
    open();
    return seen;
}

} // namespace kalvo::test
