// Switching languages: the signal, the translator on the application and the LanguageChange
// that every widget must receive. The Spanish file of this test is compiled into its resources;
// English has none, which is the case of a language whose translations are missing.
#include "suite_main.h"
#include "ui/language_dispatcher.h"
#include <QSignalSpy>
#include <QtTest>
#include <QWidget>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_language_dispatcher {

using kalvo::ui::LanguageDispatcher;

namespace {

// Counts the language changes a widget is told about.
class Listener : public QWidget {
public:
    using QWidget::QWidget;
    int changes = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) ++changes;
        QWidget::changeEvent(event);
    }
};

QString saveText() { return QCoreApplication::translate("Kalvo", "Gravar"); }

} // namespace

class tst_LanguageDispatcher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void switchesAndTellsEveryWidget();
    void ignoresWhatChangesNothing_data();
    void ignoresWhatChangesNothing();
    void removesItsTranslatorWhenDestroyed();
    void qtsOwnTextsFollow();
};

void tst_LanguageDispatcher::switchesAndTellsEveryWidget()
{
    Listener window;
    auto* child = new Listener(&window);
    window.show();
    Listener hidden;   // never shown: no native window, still a window of the application

    LanguageDispatcher dispatcher;
    QSignalSpy spy(&dispatcher, &LanguageDispatcher::languageChanged);
    QCOMPARE(dispatcher.activeLanguage(), int(LanguageDispatcher::Portuguese));
    QCOMPARE(saveText(), QStringLiteral("Gravar"));

    struct Step {
        int language;
        QString text;
        bool translations;
    };
    const Step steps[] = {
        // Nothing installed before or after: the dispatcher itself must tell the widgets.
        {LanguageDispatcher::English, QStringLiteral("Gravar"), false},
        {LanguageDispatcher::Portuguese, QStringLiteral("Gravar"), false},
        {LanguageDispatcher::Spanish, QStringLiteral("Grabar"), true},
        {LanguageDispatcher::English, QStringLiteral("Gravar"), false},   // no file: source texts
        {LanguageDispatcher::Spanish, QStringLiteral("Grabar"), true},
        {LanguageDispatcher::Portuguese, QStringLiteral("Gravar"), false},
    };
    for (const Step& step : steps) {
        const int before = child->changes;
        const int hiddenBefore = hidden.changes;
        QVERIFY(dispatcher.setActiveLanguage(step.language));
        QCOMPARE(dispatcher.activeLanguage(), step.language);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), step.language);
        QCOMPARE(dispatcher.hasTranslations(), step.translations);
        QCOMPARE(saveText(), step.text);
        QTRY_VERIFY(child->changes > before);
        QVERIFY(window.changes > 0);
        QTRY_VERIFY(hidden.changes > hiddenBefore);
    }
}

void tst_LanguageDispatcher::ignoresWhatChangesNothing_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("same") << int(LanguageDispatcher::Spanish) << true;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("four") << 4 << false;
    QTest::newRow("negative") << -2 << false;
}

void tst_LanguageDispatcher::ignoresWhatChangesNothing()
{
    QFETCH(int, language);
    QFETCH(bool, accepted);
    LanguageDispatcher dispatcher;
    QVERIFY(dispatcher.setActiveLanguage(LanguageDispatcher::Spanish));
    Listener window;
    window.show();
    QCoreApplication::processEvents();
    const int before = window.changes;
    QSignalSpy spy(&dispatcher, &LanguageDispatcher::languageChanged);

    QCOMPARE(dispatcher.setActiveLanguage(language), accepted);
    QCoreApplication::processEvents();
    QCOMPARE(dispatcher.activeLanguage(), int(LanguageDispatcher::Spanish));
    QCOMPARE(spy.size(), 0);
    QCOMPARE(window.changes, before);
    QCOMPARE(saveText(), QStringLiteral("Grabar"));
}

void tst_LanguageDispatcher::removesItsTranslatorWhenDestroyed()
{
    {
        LanguageDispatcher dispatcher;
        dispatcher.setActiveLanguage(LanguageDispatcher::Spanish);
        QCOMPARE(saveText(), QStringLiteral("Grabar"));
    }
    QCOMPARE(saveText(), QStringLiteral("Gravar"));
}

// The file dialog of an export and the standard buttons speak the session's language too, from
// Qt's own translations, Portuguese from the start.
void tst_LanguageDispatcher::qtsOwnTextsFollow()
{
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    {
        LanguageDispatcher dispatcher;
        QCOMPARE(cancel(), QStringLiteral("Cancelar"));
        QCOMPARE(lookIn(), QStringLiteral("Procurar em:"));
        dispatcher.setActiveLanguage(LanguageDispatcher::Spanish);
        QCOMPARE(cancel(), QStringLiteral("Cancelar"));
        QCOMPARE(lookIn(), QStringLiteral("Ver en:"));
        dispatcher.setActiveLanguage(LanguageDispatcher::English);
        QCOMPARE(lookIn(), QStringLiteral("Look in:"));
    }
    QCOMPARE(lookIn(), QStringLiteral("Look in:"));
}

KALVO_TEST_SUITE(tst_LanguageDispatcher)

} // namespace tst_language_dispatcher

#include "tst_language_dispatcher.moc"
