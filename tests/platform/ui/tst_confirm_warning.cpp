// The Yes/No question with the warning icon: its caption, icon and buttons on a real box, and the
// answer a test script gives it.
#include "suite_main.h"
#include "ui/message_service.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_confirm_warning {

using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;
using kalvo::ui::MessageService;

// Each test drives the same static call, MessageService::confirmYesNoWarning. The data-driven one
// answers a real modal box from a timer callback, and the scripted one answers through a
// MessageScript and opens the script's record afterwards.
class TestConfirmWarning : public QObject {
    Q_OBJECT
private slots:
    void realBoxAnswersWhatIsPressed_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("expected");
        QTest::newRow("Sim") << QStringLiteral("&Sim") << int(MessageResult::Yes);
        QTest::newRow("Não") << QStringLiteral("&Não") << int(MessageResult::No);
        QTest::newRow("Esc is Não") << QStringLiteral("Esc") << int(MessageResult::No);
    }
    void realBoxAnswersWhatIsPressed()
    {
        QFETCH(QString, press);
        QFETCH(int, expected);
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        // The timer has to be armed before the confirm call, because that call blocks until the
        // box is answered. The callback then runs inside the box's own event loop, where the box
        // is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            if (press == QLatin1String("Esc")) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press) b->click();
        });
        // By the time this call returns, the callback has filled caption, icon and buttons, which
        // it holds by reference.
        QCOMPARE(int(MessageService::confirmYesNoWarning(QStringLiteral("Remover?"))), expected);
        QCOMPARE(caption, QStringLiteral(".:: Confirmação ::."));
        QCOMPARE(icon, QMessageBox::Warning);
        // Button order depends on the platform's style, so the texts are sorted first. N sorts
        // before S.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    }

    void aScriptAnswersIt()
    {
        // No timer is armed here, so the answer has to come from the script, which must be alive
        // during the call.
        MessageScript script;
        script.answer(MessageResult::No);
        QCOMPARE(MessageService::confirmYesNoWarning(QStringLiteral("Remover?")), MessageResult::No);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().at(0).style, MessageScript::Style::ConfirmYesNoWarning);
    }
};

KALVO_TEST_SUITE(TestConfirmWarning)

} // namespace tst_confirm_warning

#include "tst_confirm_warning.moc"
