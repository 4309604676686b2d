// desktop-tests CLASS [FUNCTION]: the desktop services against mock services on a private session
// bus. With a class, only that class's tests run; with a function too, only that one (CTest runs
// each on its own).
#include "support/test_suites.h"
#include "tests.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::vector<std::unique_ptr<QObject>> suites;
    suites.push_back(std::make_unique<AlarmNotificationTest>());
    suites.push_back(std::make_unique<ColourSchemeTest>());
    suites.push_back(std::make_unique<SleepInhibitorTest>());
    suites.push_back(std::make_unique<StartupIdTest>());
    return varnock::testing::runTestSuites(argc, argv, suites);
}
