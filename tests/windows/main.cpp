// window-tests [CLASS [FUNCTION]]: the windows' wiring on Qt's offscreen platform. With a class, only
// that class's tests run; with a function too, only that one (CTest runs each on its own).
#include "support/test_suites.h"
#include "tests.h"

#include <QApplication>

#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::vector<std::unique_ptr<QObject>> suites;
    suites.push_back(std::make_unique<MainWindowTest>());
    suites.push_back(std::make_unique<HostileInputTest>());
    suites.push_back(std::make_unique<DescriptionDialogTest>());
    suites.push_back(std::make_unique<AlarmDialogTest>());
    suites.push_back(std::make_unique<ScreenTest>());
    suites.push_back(std::make_unique<KeyboardTest>());
    suites.push_back(std::make_unique<AccessibilityTest>());
    return varnock::testing::runTestSuites(argc, argv, suites);
}
