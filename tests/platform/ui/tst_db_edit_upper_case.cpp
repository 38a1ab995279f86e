// An edit declared with forced upper case: what the user types reaches the field in capitals,
// with the cursor where the user left it; what the field holds is shown as stored until edited.
#include "data/data_source.h"
#include "data/memory_table.h"
#include "suite_main.h"
#include "ui/data_screen.h"
#include "ui/db_edit.h"
#include <QVBoxLayout>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_db_edit_upper_case {

using namespace kalvo::ui;
using kalvo::data::DataSource;
using kalvo::data::FieldKind;
using kalvo::data::MemoryTable;

namespace {

// Types as a keyboard would, letters beyond ASCII included (keyClicks takes ASCII only).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) QTest::keyClick(widget, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

struct Fixture {
    MemoryTable table;
    DataSource source{&table};
    QWidget window;
    QLineEdit* elsewhere = new QLineEdit(&window);
    DataScreen screen{"TestUpperCase"};
    DBEdit* code = nullptr;
    DBEdit* plain = nullptr;

    Fixture()
    {
        table.addFieldDef(QStringLiteral("CODIGO"), FieldKind::Text, 10);
        table.addFieldDef(QStringLiteral("NOME"), FieldKind::Text, 10);
        table.createDataset();
        table.append();
        table.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("abc"));
        table.post();
        auto* page = new QWidget(&window);
        screen.build(*page, &source,
                     {
                         {.name = "edtCodigo", .kind = ControlKind::Edit, .field = "CODIGO", .upperCase = true},
                         {.name = "edtNome", .kind = ControlKind::Edit, .field = "NOME"},
                     });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(page);
        layout->addWidget(elsewhere);
        code = screen.edit(QStringLiteral("edtCodigo"));
        plain = screen.edit(QStringLiteral("edtNome"));
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }
    bool active = false;
    QString value(const char* field) { return table.fieldByName(QString::fromLatin1(field)).asString(); }
};

} // namespace

class TestDbEditUpperCase : public QObject {
    Q_OBJECT
private slots:
    void typedLettersReachTheFieldInCapitals()
    {
        Fixture f;
        QVERIFY(f.active);
        QCOMPARE(f.code->text(), QStringLiteral("abc"));   // stored text shown as it is
        f.code->setFocus();
        f.code->end(false);
        typeText(f.code, QStringLiteral("-ação 1"));
        QCOMPARE(f.code->text(), QStringLiteral("ABC-AÇÃO 1"));   // the whole text, once edited
        f.plain->setFocus();
        QTest::keyClicks(f.plain, QStringLiteral("livre"));
        f.elsewhere->setFocus();
        QCOMPARE(f.value("CODIGO"), QStringLiteral("ABC-AÇÃO 1"));
        QCOMPARE(f.value("NOME"), QStringLiteral("livre"));   // only the declared edit is forced
    }

    void theCursorStaysWhereTheUserTyped()
    {
        Fixture f;
        QVERIFY(f.active);
        f.code->setFocus();
        f.code->setCursorPosition(1);
        QTest::keyClicks(f.code, QStringLiteral("x"));
        QCOMPARE(f.code->text(), QStringLiteral("AXBC"));
        QCOMPARE(f.code->cursorPosition(), 2);
        QTest::keyClick(f.code, Qt::Key_End);
        typeText(f.code, QStringLiteral("ß"));   // a letter whose capital is longer
        QCOMPARE(f.code->text(), QStringLiteral("AXBCSS"));
        QCOMPARE(f.code->cursorPosition(), 6);
    }
};

KALVO_TEST_SUITE(TestDbEditUpperCase)

} // namespace tst_db_edit_upper_case

#include "tst_db_edit_upper_case.moc"
