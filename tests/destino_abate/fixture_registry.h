#pragma once
// Shared test code of the registry's suites: a statement that fails on demand (a trigger, on
// either backend), counting rows, and acting inside a modal window while it is up.
#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

namespace kalvo::test {

class EmbeddedSession;

// Makes every `operation` ("INSERT", "UPDATE" or "DELETE") on `table` (schema-qualified) fail
// with `message` while `condition` holds for the row (NEW.col / OLD.col; "1 = 1" for every row).
// Each call adds a trigger named `name`; dropFailure removes it.
void failOn(EmbeddedSession& session, const QString& name, const QString& table, const QString& operation,
            const QString& condition = QStringLiteral("1 = 1"),
            const QString& message = QStringLiteral("falha forcada pelo teste"));
void dropFailure(EmbeddedSession& session, const QString& name, const QString& table);

// One value of a query (first column of the first row; null when there is none).
QVariant scalar(EmbeddedSession& session, const QString& sql, const QVariantList& values = {});
int count(EmbeddedSession& session, const QString& table, const QString& condition = QStringLiteral("1 = 1"),
          const QVariantList& values = {});

// Runs `open` (which shows a modal window and returns when it closes) and, once the modal
// window is up and active, `act` with it. A window still open 20 s later is closed, so a test
// that forgot to close it fails instead of hanging. Returns false when no modal window came up.
bool whileModal(const std::function<void()>& open, const std::function<void(QWidget& modal)>& act);

} // namespace kalvo::test
