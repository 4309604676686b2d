// Varnock: a board of ten countdown alarms.
#include "executable_directory.h"
#include "main_window.h"
#include "sound/alarm_player.h"
#include "system_clock.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The window is small and repaints a few digits a second. Shared memory would cost an X round
    // trip per repaint, more than sending those pixels over the socket (the README has the figures).
    // A value already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnock"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.varnock.Varnock"));

    varnock::SystemClock clock;
    varnock::AlarmPlayer sound(varnock::executableDirectory() / "alarm.wav");
    varnock::MainWindow mainWindow(clock, sound);
    mainWindow.show();
    return QApplication::exec();
}
