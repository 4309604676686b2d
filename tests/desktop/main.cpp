// desktop-tests CLASS [FUNCTION]: the desktop services against mock services on a private session
// bus. With a class, only that class's tests run; with a function too, only that one (CTest runs
// each on its own).
#include "tests.h"

#include <QCoreApplication>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::vector<std::unique_ptr<QObject>> suites;
    suites.push_back(std::make_unique<AlarmNotificationTest>());
    suites.push_back(std::make_unique<ColourSchemeTest>());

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
