// Varnock: a board of ten countdown alarms.
#include "app/executable_directory.h"
#include "app/shell.h"
#include "app/system_clock.h"
#include "desktop/application_id.h"
#include "desktop/application_service.h"
#include "desktop/graphical_session.h"
#include "desktop/termination_signals.h"
#include "sound/alarm_player.h"
#include "widgets/font_preload.h"
#include "widgets/look.h"

#include <QApplication>
#include <QDBusConnection>

#include <malloc.h>

int main(int argc, char** argv)
{
    // Blocks of 128 KiB and more always come from the system and go back to it when freed. By
    // default the threshold rises to the largest block freed so far, and a burst of large messages
    // on the bus's thread then stays in that thread's arena, which the trim after a burst does not
    // shrink from its top.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The window is small and repaints a few digits a second. Shared memory would cost an X round
    // trip per repaint, more than sending those pixels over the socket (the README has the figures).
    // A value already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    // What the launcher handed this start, for a second start to pass on: read before the
    // application exists, whose X11 platform takes the startup id out of the environment.
    const QVariantMap launch = varnock::ApplicationService::launchPlatformData();
    // Nothing else runs while the application connects to the display: fontconfig's configuration read
    // on a thread beside it made the connection slower by more than the reading took (the README has
    // the figures).
    const std::unique_ptr<QApplication> application = varnock::applicationOnTheDesktop(argc, argv);
    // Read while the program claims its name and makes its windows, for the captions to be fitted
    // once the board has mapped.
    const varnock::FontPreload fonts;
    const varnock::ProgramIconPreload icon;  // decoded while the program connects to the session bus
    QApplication::setApplicationName(QStringLiteral("Varnock"));
    QApplication::setDesktopFileName(varnock::applicationId());

    // One board per user: a second start brings the running board forward instead of laying an empty
    // one over it. Without a session bus every start is a board of its own. The bus answers while the
    // board is made, which shows only once the name is the program's.
    varnock::ApplicationService service(QDBusConnection::sessionBus());
    service.askForName();
    varnock::SystemClock clock;
    varnock::AlarmPlayer sound(varnock::executableDirectory() / "alarm.wav");
    varnock::Shell shell(clock, sound);
    if (service.claimName() == varnock::ApplicationService::Claim::HeldByAnother) {
        return service.activateRunningBoard(launch) ? 0 : 1;
    }
    QObject::connect(&service, &varnock::ApplicationService::activationRequested, &shell,
                     &varnock::Shell::onStartedAgain);
    // A session ending, kill or a service manager ends the program as its close box does.
    varnock::TerminationSignals termination;
    QObject::connect(&termination, &varnock::TerminationSignals::received, &shell, [&shell] {
        shell.close();
        QApplication::quit();
    });
    shell.show();
    // No allocation arena is added from here on. The toolkit's, the bus's and the sound's threads
    // allocate little and seldom; with an arena each, the first alarm left about a third of a
    // megabyte in arenas of their own. Those started later, the sound's at the first alarm, take the
    // arenas that the start-up's threads left. Until the window is up, those threads (the fonts, the
    // icon, the toolkit's, the bus's) allocate side by side in arenas of their own: in one arena for
    // all, they and the main thread waited for each other, one to two milliseconds of the first paint.
    mallopt(M_ARENA_MAX, 1);
    return QApplication::exec();
}
