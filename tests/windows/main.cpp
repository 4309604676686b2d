// window-tests: the windows' wiring on Qt's offscreen platform.
#include "tests.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    int failures = 0;
    MainWindowTest mainWindow;
    failures += QTest::qExec(&mainWindow, argc, argv);
    HostileInputTest hostileInput;
    failures += QTest::qExec(&hostileInput, argc, argv);
    DescriptionDialogTest descriptionDialog;
    failures += QTest::qExec(&descriptionDialog, argc, argv);
    AlarmDialogTest alarmDialog;
    failures += QTest::qExec(&alarmDialog, argc, argv);
    return failures == 0 ? 0 : 1;
}
