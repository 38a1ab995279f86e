// The message service: the script seam tests rely on, and the real boxes the product shows
// (caption, icon, buttons and what each button answers).
#include "suite_main.h"
#include "ui/message_service.h"
#include "data/errors.h"
#include "ui/error_routing.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_message_service {

using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;
using kalvo::ui::MessageService;

} // namespace tst_message_service
// The macro specialises a Qt template and has to stand at global scope, which is why the suite's
// namespace is closed and opened again around it. It lets MessageResult be a column of test data.
Q_DECLARE_METATYPE(kalvo::ui::MessageResult)
namespace tst_message_service {

namespace {

// Runs `act` on the message box once it is open (the box is modal, so this has to be queued).
void whenBoxOpens(std::function<void(QMessageBox&)> act)
{
    // A zero timer fires only once an event loop runs, and here that is the loop of the modal box
    // itself. So this must be called before the message is shown. `act` may capture the caller's
    // locals by reference, because the call that shows the box does not return until the box is
    // closed.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed check here leaves only the lambda, not the test function that queued it.
        QVERIFY(box);
        act(*box);
    });
}

// Compares the whole caption, including the ampersand that marks the shortcut letter: "&Sim" is
// found, "Sim" is not. Gives a null pointer when no button matches.
QAbstractButton* buttonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text) return b;
    return nullptr;
}

} // namespace

class tst_MessageService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scriptRecordsAndAnswersInOrder();
    void nestedScriptsRestoreTheOuterOne();
    void errorsWithoutAnErrorWindowShowAnErrorBox();
    void boxesHaveTheirCaptionAndIcon_data();
    void boxesHaveTheirCaptionAndIcon();
    void confirmationAnswers_data();
    void confirmationAnswers();
};

void tst_MessageService::scriptRecordsAndAnswersInOrder()
{
    MessageScript script;
    // Answers are handed out in the order they were queued, and only to questions: the advertencia
    // below comes first, yet the No is still there for the question that follows it.
    script.answer(MessageResult::No);
    script.answer(MessageResult::Cancel);
    MessageService::advertencia(QStringLiteral("Campo obrigatório"));
    QCOMPARE(MessageService::confirmYesNo(QStringLiteral("Excluir?")), MessageResult::No);
    QCOMPARE(MessageService::confirmYesNoCancel(QStringLiteral("Gravar?")), MessageResult::Cancel);
    // The script has run dry: the neutral answer.
    QCOMPARE(MessageService::confirmYesNo(QStringLiteral("De novo?")), MessageResult::Ok);
    MessageService::error(QStringLiteral("Falhou"));

    const auto& shown = script.shown();
    // One entry for each call, whether or not it used up an answer: the advertencia, three
    // questions and the error. The question asked after the answers ran out is recorded as well.
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown[0].style, MessageScript::Style::Advertencia);
    QCOMPARE(shown[0].text, QStringLiteral("Campo obrigatório"));
    QCOMPARE(shown[1].style, MessageScript::Style::ConfirmYesNo);
    QCOMPARE(shown[2].style, MessageScript::Style::ConfirmYesNoCancel);
    QCOMPARE(shown[4].style, MessageScript::Style::Error);
    QCOMPARE(shown[4].text, QStringLiteral("Falhou"));
}

void tst_MessageService::errorsWithoutAnErrorWindowShowAnErrorBox()
{
    // Before the library installs its error window, a handler's failure is a plain error box;
    // the silent abort shows nothing.
    kalvo::ui::setApplicationErrorHandler({});
    // The script stands in for the boxes, so no modal window blocks the test and each message can
    // be read back afterwards.
    MessageScript script;
    kalvo::ui::guard([] { throw kalvo::Error(QStringLiteral("Tabela bloqueada")); });
    // Abort ends a handler on purpose and without a message, so three throws leave two entries,
    // and the entry at index 1 belongs to the runtime_error.
    kalvo::ui::guard([] { throw kalvo::Abort(); });
    // An exception from outside the library is reported too, with its `what()` text; the accented
    // letter shows that those bytes are decoded properly.
    kalvo::ui::guard([] { throw std::runtime_error("sem memória"); });
    const auto& shown = script.shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].style, MessageScript::Style::Error);
    QCOMPARE(shown[0].text, QStringLiteral("Tabela bloqueada"));
    QCOMPARE(shown[1].style, MessageScript::Style::Error);
    QCOMPARE(shown[1].text, QStringLiteral("sem memória"));
}

void tst_MessageService::nestedScriptsRestoreTheOuterOne()
{
    MessageScript outer;
    {
        // The newest script receives the messages, and its destructor has to put the previous one
        // back. Without that the next message would not be recorded by `outer`.
        MessageScript inner;
        MessageService::warning(QStringLiteral("dentro"));
        QCOMPARE(inner.shown().size(), 1);
    }
    MessageService::information(QStringLiteral("fora"));
    // A size of one also proves that the message of the inner block did not reach the outer
    // script.
    QCOMPARE(outer.shown().size(), 1);
    QCOMPARE(outer.shown().front().text, QStringLiteral("fora"));
    QCOMPARE(outer.shown().front().style, MessageScript::Style::Information);
}

void tst_MessageService::boxesHaveTheirCaptionAndIcon_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    // The first column picks the call in the switch of the test, so the numbers here and the cases
    // there must be changed together.
    QTest::newRow("advertencia") << 0 << QStringLiteral(".:: Advertência ::.") << int(QMessageBox::Warning);
    QTest::newRow("warning") << 1 << QStringLiteral("Aviso") << int(QMessageBox::Warning);
    QTest::newRow("error") << 2 << QStringLiteral("Erro") << int(QMessageBox::Critical);
    QTest::newRow("information") << 3 << QStringLiteral("Informação") << int(QMessageBox::Information);
}

void tst_MessageService::boxesHaveTheirCaptionAndIcon()
{
    QFETCH(int, which);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QString seenCaption, seenText;
    int seenIcon = -1;
    qsizetype seenButtons = 0;
    // Everything is copied out while the box is open and compared after it has closed, where a
    // failed check ends the test itself. Return comes last because it presses the default button,
    // which closes the box and lets the blocked call below go on.
    whenBoxOpens([&](QMessageBox& box) {
        seenCaption = box.windowTitle();
        seenText = box.text();
        seenIcon = box.icon();
        seenButtons = box.buttons().size();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    const QString text = QStringLiteral("Texto da mensagem");
    // Each of these calls blocks until the queued function has closed the box.
    switch (which) {
    case 0: MessageService::advertencia(text); break;
    case 1: MessageService::warning(text); break;
    case 2: MessageService::error(text); break;
    default: MessageService::information(text); break;
    }
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenText, text);
    QCOMPARE(seenIcon, icon);
    // A plain message offers nothing to choose, so there is a single button.
    QCOMPARE(seenButtons, 1);
}

void tst_MessageService::confirmationAnswers_data()
{
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<QString>("press");   // a button caption, or "Esc"
    QTest::addColumn<MessageResult>("expected");
    QTest::newRow("yes/no: Sim") << false << QStringLiteral("&Sim") << MessageResult::Yes;
    QTest::newRow("yes/no: Não") << false << QStringLiteral("&Não") << MessageResult::No;
    // Esc gives the answer that does least: No when there is no Cancel button, Cancel when there
    // is one.
    QTest::newRow("yes/no: Esc") << false << QStringLiteral("Esc") << MessageResult::No;
    QTest::newRow("yes/no/cancel: Não") << true << QStringLiteral("&Não") << MessageResult::No;
    QTest::newRow("yes/no/cancel: Cancelar") << true << QStringLiteral("Cancelar") << MessageResult::Cancel;
    QTest::newRow("yes/no/cancel: Esc") << true << QStringLiteral("Esc") << MessageResult::Cancel;
    // Return is sent to the box and not to a button, so this row fixes Sim as the default button.
    QTest::newRow("yes/no/cancel: Enter is Sim") << true << QStringLiteral("Enter") << MessageResult::Yes;
}

void tst_MessageService::confirmationAnswers()
{
    QFETCH(bool, withCancel);
    QFETCH(QString, press);
    QFETCH(MessageResult, expected);
    QString caption;
    whenBoxOpens([&](QMessageBox& box) {
        caption = box.windowTitle();
        if (press == QLatin1String("Esc")) QTest::keyClick(&box, Qt::Key_Escape);
        else if (press == QLatin1String("Enter")) QTest::keyClick(&box, Qt::Key_Return);
        else {
            QAbstractButton* button = buttonWithText(box, press);
            QVERIFY(button);
            // Clicking closes the box, and the confirm call below then returns the answer that
            // belongs to the button.
            button->click();
        }
    });
    const QString text = QStringLiteral("Confirma?");
    // The same captions are tried against both questions, since No appears in each while Esc
    // depends on whether Cancel is offered.
    const MessageResult result = withCancel ? MessageService::confirmYesNoCancel(text) : MessageService::confirmYesNo(text);
    QCOMPARE(result, expected);
    QCOMPARE(caption, QStringLiteral("Confirmação"));
}

KALVO_TEST_SUITE(tst_MessageService)

} // namespace tst_message_service

#include "tst_message_service.moc"
