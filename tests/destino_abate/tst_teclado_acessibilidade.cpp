// The registry's windows from the keyboard alone, as a screen reader meets them: Tab walks every
// enabled control of each page in the order of the layout and nothing hidden or disabled, every
// control it reaches has a name (in the active language) and a role, the Alt+letters of a window
// are unique on every page, and a record is changed and saved without the mouse.
#include "fixture_detalhe.h"
#include "fixture_lista.h"
#include "radio_group.h"
#include "suite_main.h"
#include "tf_filtro_global2.h"
#include "ui/data_grid.h"
#include "ui/db_check_box.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QPointer>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_teclado_acessibilidade {

using namespace kalvo;
using test::DetalheScreens;
using test::ListaDestinos;

namespace {

QString describe(const QWidget* w)
{
    return (w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName()) + QLatin1Char(' ')
        + QString::fromLatin1(w->metaObject()->className());
}

bool insideItemView(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// A radio button that is not the checked one of its group: Tab reaches the group through its
// checked button, the arrows move inside it.
bool reachedByArrowsOnly(const QWidget* w)
{
    const auto* radio = qobject_cast<const QRadioButton*>(w);
    if (!radio || radio->isChecked() || !radio->autoExclusive()) return false;
    for (const QObject* sibling : radio->parent()->children())
        if (auto* other = qobject_cast<const QRadioButton*>(sibling); other && other->isChecked()) return true;
    return false;
}

// What Tab should reach on the window as it stands: enabled, shown, taking the focus by Tab.
QSet<QWidget*> tabStops(QWidget& window)
{
    QSet<QWidget*> stops;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (!w->isVisible() || !w->isEnabled() || insideItemView(w) || reachedByArrowsOnly(w)) continue;
        stops.insert(w);
    }
    return stops;
}

// The controls Tab visits from the focused one until it comes back to it (a grid's cells count as
// one stop). Empty when the walk leaves the window or never comes back.
QList<QWidget*> tabWalk(QWidget& window)
{
    QList<QWidget*> walk;
    for (int step = 0; step < 3000; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != &window) return {};
        if (walk.isEmpty() || walk.last() != focused) {
            if (!walk.isEmpty() && focused == walk.first()) return walk;
            walk << focused;
        }
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return {};
}

// Two controls one after the other in the same frame go down the frame, and right along a row.
QString orderProblem(const QWidget* a, const QWidget* b)
{
    if (a->parentWidget() != b->parentWidget()) return {};
    const QRect from = a->geometry(), to = b->geometry();
    const bool sameRow = to.top() < from.bottom() && from.top() < to.bottom();
    if (sameRow ? to.left() > from.left() : to.top() > from.top()) return {};
    return QStringLiteral("%1 at %2,%3 comes after %4 at %5,%6")
        .arg(describe(b)).arg(to.left()).arg(to.top()).arg(describe(a)).arg(from.left()).arg(from.top());
}

// Puts the focus on the first control of `container` in the window's Tab order.
void focusFirstIn(QWidget& window, QWidget& container)
{
    const QSet<QWidget*> stops = tabStops(window);
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (stops.contains(w) && (container.isAncestorOf(w) || &container == &window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

// Everything wrong with Tab and the names on the window as it stands; empty when nothing is.
QStringList keyboardProblems(QWidget& window)
{
    QApplication::processEvents();
    QStringList problems;
    QSet<QWidget*> expected = tabStops(window);
    if (expected.isEmpty()) return {QStringLiteral("nothing takes the focus")};
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &window) focusFirstIn(window, window);
    // A window with one stop keeps the focus there (a lone grid walks its cells).
    const QList<QWidget*> walk = expected.size() == 1 && expected.contains(QApplication::focusWidget())
                                     ? QList<QWidget*>{QApplication::focusWidget()}
                                     : tabWalk(window);
    if (walk.isEmpty()) return {QStringLiteral("Tab never came back to where it started")};
    for (int i = 0; i < walk.size(); ++i) {
        QWidget* w = walk.at(i);
        if (!w->isVisible() || !w->isEnabled()) problems << QStringLiteral("focus on hidden or disabled %1").arg(describe(w));
        if (i > 0) {
            if (const QString p = orderProblem(walk.at(i - 1), w); !p.isEmpty()) problems << p;
        }
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
        if (!access || access->text(QAccessible::Name).trimmed().isEmpty())
            problems << QStringLiteral("%1 has no accessible name").arg(describe(w));
        else if (access->role() == QAccessible::NoRole)
            problems << QStringLiteral("%1 has no role").arg(describe(w));
        expected.remove(w);
    }
    for (QWidget* missed : expected) problems << QStringLiteral("Tab never reaches %1").arg(describe(missed));
    // Buttons taken by Alt+letter or a click only have names too.
    for (auto* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !button->isVisible() || insideItemView(button)) continue;
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
        if (!access || access->text(QAccessible::Name).trimmed().isEmpty())
            problems << QStringLiteral("%1 has no accessible name").arg(describe(button));
    }
    return problems;
}

// The Alt+letters shown at once on the window as it stands, by Qt's own reading of the captions;
// a letter marked twice is a problem.
QStringList mnemonicProblems(QWidget& window)
{
    QHash<QKeySequence, QString> seen;
    QStringList problems;
    auto add = [&](const QString& caption, const QString& where) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (key.isEmpty()) return;
        if (seen.contains(key))
            problems << QStringLiteral("%1 of %2 also marks \"%3\"").arg(key.toString(), where, seen.value(key));
        else
            seen.insert(key, caption);
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible() || insideItemView(w)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text(), describe(w));
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) add(label->text(), describe(w));
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) add(tabs->tabText(i), describe(w));
    }
    return problems;
}

// Every page of the detail window (inner tab pages too), made current in turn.
void forEachPage(TF_DestinoAbateDetalhe& d, const std::function<void(const QString& page)>& check)
{
    for (int i = 0; i < d.PageControl1->count(); ++i) {
        if (!d.PageControl1->isTabVisible(i)) continue;
        d.PageControl1->setCurrentIndex(i);
        QWidget* page = d.PageControl1->widget(i);
        QTabWidget* inner = page == d.TabSheet1 ? d.PageControl2 : page == d.tbPontoControle ? d.PageControl3 : nullptr;
        if (!inner) {
            check(page->objectName());
            continue;
        }
        for (int j = 0; j < inner->count(); ++j) {
            if (!inner->isTabVisible(j)) continue;
            inner->setCurrentIndex(j);
            check(page->objectName() + QLatin1Char('/') + inner->widget(j)->objectName());
        }
    }
}

// Runs `open` and, once a modal window other than the one already up has come and is active,
// `act` with it; a window still open 20 s later is closed. False when none came up.
bool whileNewModal(const std::function<void()>& open, const std::function<void(QWidget& modal)>& act)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == before || seen) return;
        seen = true;
        poll.stop();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("The modal window did not become active");
        act(*w);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != before) d->reject();
    });
    poll.start();
    guard.start(20000);
    open();
    return seen;
}

// Checks the modal window and closes it.
void checkAndClose(QWidget& modal, bool& checked)
{
    const QStringList found = keyboardProblems(modal) + mnemonicProblems(modal);
    checked = true;
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->reject();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

// Presses the Alt+letter a caption shows; a button pressed so clicks a moment later, which the
// wait covers (a modal window it opens runs inside the wait).
void pressMnemonic(QWidget* target, const QString& caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    QVERIFY2(!key.isEmpty(), qPrintable(QStringLiteral("\"%1\" has no Alt+letter").arg(caption)));
    QTest::keySequence(target, key);
    QTest::qWait(250);
}

} // namespace

class TestTecladoAcessibilidade : public QObject {
    Q_OBJECT
private slots:
    void detailWindowPagesFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("destination") << QStringLiteral("D");
        QTest::newRow("origin") << QStringLiteral("P");
    }
    void detailWindowPagesFromTheKeyboard()
    {
        QFETCH(QString, kind);
        DetalheScreens s;
        int pages = 0;
        QVERIFY(s.openExisting(s.firstOfKind(kind), [&] {
            forEachPage(s.detail, [&](const QString& page) {
                QApplication::processEvents();
                focusFirstIn(s.detail, *s.detail.PageControl1->currentWidget());
                const QStringList problems = keyboardProblems(s.detail) + mnemonicProblems(s.detail);
                if (!problems.isEmpty()) QFAIL(qPrintable(page + ": " + problems.join(QStringLiteral("; "))));
                ++pages;
            });
        }));
        QCOMPARE(pages, 5);
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join('\n')));
    }

    void listAndFilterWindowsFromTheKeyboard()
    {
        ListaDestinos s;
        QVERIFY(QTest::qWaitForWindowActive(&s.lista));
        const QStringList problems = keyboardProblems(s.lista) + mnemonicProblems(s.lista);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));

        // The filter dialog, opened with its Alt+letter.
        bool checked = false;
        QVERIFY(whileNewModal([&] { pressMnemonic(&s.lista, s.lista.B_Filtro->text()); },
                              [&](QWidget& modal) { checkAndClose(modal, checked); }));
        QVERIFY(checked);
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join('\n')));
    }

    void lookupDialogFromF3()
    {
        DetalheScreens s;
        bool checked = false;
        QVERIFY(s.openExisting(s.firstOfKind(QStringLiteral("D")), [&] {
            s.detail.PageControl1->setCurrentWidget(s.detail.TabSheet2);
            s.detail.screen.checkBox(QStringLiteral("ckbGerarProducaoBloqueada"))->setChecked(true);
            QWidget* edit = s.detail.screen.widget(QStringLiteral("edtSetorResponsavel"));
            QVERIFY(edit->isEnabled());
            edit->setFocus();
            QVERIFY(whileNewModal([&] { QTest::keyClick(edit, Qt::Key_F3); },
                                  [&](QWidget& modal) { checkAndClose(modal, checked); }));
        }));
        QVERIFY(checked);
    }

    // The windows the detail window opens with its toolbar: the change log and the history.
    void windowsOfTheDetailToolbar_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("log") << QStringLiteral("b_log");
        QTest::newRow("history") << QStringLiteral("B_Historico");
    }
    void windowsOfTheDetailToolbar()
    {
        QFETCH(QString, button);
        DetalheScreens s;
        bool checked = false;
        QVERIFY(s.openExisting(s.firstOfKind(QStringLiteral("P")), [&] {
            auto* command = s.detail.findChild<QAbstractButton*>(button);
            QVERIFY(command && command->isEnabled());
            s.detail.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &s.detail);
            QVERIFY(whileNewModal([&] { pressMnemonic(&s.detail, command->text()); },
                                  [&](QWidget& modal) { checkAndClose(modal, checked); }));
        }));
        QVERIFY(checked);
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join('\n')));
    }

    void namesFollowTheLanguage()
    {
        DetalheScreens s;
        auto& dispatcher = s.session.module().siLangDispatcher_Main;
        dispatcher.setTranslationDirectory(QStringLiteral(KALVO_QM_DIR));
        const auto backToPortuguese = qScopeGuard([&] { dispatcher.setActiveLanguage(1); });
        QVERIFY(s.openExisting(s.firstOfKind(QStringLiteral("D")), [&] {
            const auto nameOf = [&](const char* control) {
                QApplication::processEvents();
                return QAccessible::queryAccessibleInterface(s.detail.screen.widget(QString::fromLatin1(control)))
                    ->text(QAccessible::Name);
            };
            QCOMPARE(nameOf("DBEdit2"), QStringLiteral("Descrição"));
            // A lookup button is named for what it does, apart from its edit.
            QCOMPARE(nameOf("btnSetorResponsavel"), QStringLiteral("Pesquisar Setor Responsável"));
            QVERIFY(dispatcher.setActiveLanguage(3));
            QVERIFY(dispatcher.hasTranslations());
            // The names follow once the captions have changed.
            QTRY_VERIFY(nameOf("DBEdit2") != QStringLiteral("Descrição"));
            const QString english = nameOf("DBEdit2");
            // The caption as shown beside the edit, in English now.
            QCOMPARE(english, s.detail.screen.captionOf(QStringLiteral("DBEdit2"))->text().remove(QLatin1Char('&')));
            QCOMPARE(nameOf("btnSetorResponsavel"),
                     QStringLiteral("Look up ")
                         + s.detail.screen.captionOf(QStringLiteral("edtSetorResponsavel"))->text().remove(QLatin1Char('&')));
        }));
    }

    void aRecordChangedWithTheKeyboardAlone()
    {
        ListaDestinos s;
        QVERIFY(QTest::qWaitForWindowActive(&s.lista));
        s.lista.DBGrid1->setFocus();
        QTest::keyClick(s.lista.DBGrid1, Qt::Key_Home, Qt::ControlModifier);
        const double id = s.campo("ID_DESTINO_ABATE").asFloat();
        bool saved = false;
        QVERIFY(test::whileModal([&] { pressMnemonic(&s.lista, s.lista.B_Altera->text()); },
                                 [&](QWidget& modal) {
                                     auto& d = static_cast<TF_DestinoAbateDetalhe&>(modal);
                                     QLabel* caption = d.screen.captionOf(QStringLiteral("DBEdit2"));
                                     d.activateWindow();
                                     QTRY_COMPARE(QApplication::activeWindow(), &d);
                                     pressMnemonic(&d, caption->text());
                                     QWidget* edit = d.screen.widget(QStringLiteral("DBEdit2"));
                                     QCOMPARE(QApplication::focusWidget(), edit);
                                     QTest::keySequence(edit, QKeySequence::SelectAll);
                                     QTest::keyClicks(edit, QStringLiteral("MUDADO PELO TECLADO"));
                                     pressMnemonic(&d, d.B_Grava->text());
                                     saved = !d.isVisible();
                                 }));
        QVERIFY(saved);
        QCOMPARE(test::scalar(s.session, QStringLiteral("SELECT DESCRICAO FROM kalvo_pec.destino_abate "
                                                        "WHERE ID_DESTINO_ABATE = :p1"),
                              {id})
                     .toString(),
                 QStringLiteral("MUDADO PELO TECLADO"));
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join('\n')));
        // The list closes with its own Alt+letter.
        s.lista.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &s.lista);
        pressMnemonic(&s.lista, s.lista.B_Sair->text());
        QTRY_VERIFY(!s.lista.isVisible());
    }
};

KALVO_TEST_SUITE(TestTecladoAcessibilidade)

} // namespace tst_teclado_acessibilidade

#include "tst_teclado_acessibilidade.moc"
