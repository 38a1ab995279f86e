// The entry point of every test executable: runs the suite its first argument names.
#include "suite_registry.h"
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace kalvo::test {
namespace {

// Filled by the suites' static initialisers, before main.
std::map<std::string, SuiteMain>& suites()
{
    static std::map<std::string, SuiteMain> all;
    return all;
}

std::string suiteName(const char* sourceFile)
{
    std::string name = sourceFile;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

} // namespace

bool addSuite(const char* sourceFile, SuiteMain main)
{
    const bool added = suites().emplace(suiteName(sourceFile), main).second;
    if (!added) std::fprintf(stderr, "Two suites are named %s\n", suiteName(sourceFile).c_str());
    return added;
}

} // namespace kalvo::test

int main(int argc, char** argv)
{
    const auto& suites = kalvo::test::suites();
    const auto found = argc > 1 ? suites.find(argv[1]) : suites.end();
    if (found == suites.end()) {
        if (argc > 1 && std::strcmp(argv[1], "--list") != 0) std::fprintf(stderr, "No suite is named %s\n", argv[1]);
        std::fprintf(stderr, "Usage: %s <suite> [QtTest options]\nSuites:\n", argv[0]);
        for (const auto& [name, main] : suites) std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The suite sees the program's name and its own options, as if it were an executable of its own.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    return found->second(argc - 1, args.data());
}
