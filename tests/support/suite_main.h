#pragma once
// The suites of one folder share one test executable; its first argument names the suite to run
// (the base name of the suite's source file), the rest go to QtTest as usual:
//     kalvo_suites_framework tst_entry_grid -functions
// A suite registers itself in place of QTEST_MAIN, with the application object it runs under.
#include "suite_registry.h"
#include <QApplication>
#include <QCoreApplication>
#include <QtTest>

namespace kalvo::test {

// What QTEST_MAIN and QTEST_GUILESS_MAIN do, for one suite of the executable.
template <class Application, class Suite>
int runSuite(int argc, char** argv)
{
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Suite suite;
    return QTest::qExec(&suite, argc, argv);
}

} // namespace kalvo::test

// A suite with its own start-up: function(argc, argv) creates the application and runs the suite.
#define KALVO_TEST_SUITE_MAIN(function) \
    namespace { [[maybe_unused]] const bool kalvoSuiteAdded = kalvo::test::addSuite(__FILE__, function); }
#define KALVO_TEST_SUITE(Suite) KALVO_TEST_SUITE_MAIN((kalvo::test::runSuite<QApplication, Suite>))
#define KALVO_TEST_SUITE_GUILESS(Suite) KALVO_TEST_SUITE_MAIN((kalvo::test::runSuite<QCoreApplication, Suite>))
