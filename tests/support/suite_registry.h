#pragma once
// The table of a test executable's suites, filled before main (suite_main.h).

namespace kalvo::test {

using SuiteMain = int (*)(int argc, char** argv);

// Called once per suite at start-up; sourceFile is the suite's __FILE__.
bool addSuite(const char* sourceFile, SuiteMain main);

} // namespace kalvo::test
