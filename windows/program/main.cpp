// Varnock: a board of ten countdown alarms.
#include "sound/alarm_player.h"
#include "system_clock.h"
#include "executable_directory.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The window is small and repaints a few digits a second. Shared memory would cost an X round
    // trip per repaint, more than sending those pixels over the socket: ten rows counting down took
    // 41 to 47 ms of CPU a minute with it and 36 ms without. A value already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnock"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.varnock.Varnock"));

    varnock::SystemClock clock;
    varnock::AlarmPlayer sound(varnock::executableDirectory() / "alarm.wav");
    varnock::Form1 form1(clock, sound);
    form1.show();
    return QApplication::exec();
}
