#pragma once

#include <QObject>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace varnock::testing {

// Runs Qt Test classes: all of them, or, given a class's name as the first argument, that one alone
// (with a function's name after it, only that function: CTest runs each function on its own).
inline int runTestSuites(int argc, char** argv, const std::vector<std::unique_ptr<QObject>>& suites)
{
    const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    std::vector<char*> rest{argv[0]};
    rest.insert(rest.end(), argv + (only ? 2 : 1), argv + argc);
    int failures = 0;
    bool found = only == nullptr;
    for (const auto& suite : suites) {
        if (only && std::strcmp(suite->metaObject()->className(), only) != 0) {
            continue;
        }
        found = true;
        failures += QTest::qExec(suite.get(), static_cast<int>(rest.size()), rest.data());
    }
    return found && failures == 0 ? 0 : 1;
}

}  // namespace varnock::testing
