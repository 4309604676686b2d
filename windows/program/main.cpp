// Varnock: a board of ten countdown alarms.
#include "alarm_player.h"
#include "board/system_clock.h"
#include "executable_directory.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnock"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.varnock.Varnock"));

    varnock::SystemClock clock;
    varnock::AlarmPlayer sound(varnock::executableDirectory() / "alarm.wav");
    varnock::Form1 form1(clock, sound);
    form1.show();
    return QApplication::exec();
}
