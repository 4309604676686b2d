#include "app/phased_timer.h"
#include "tests.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "widgets/vscroll_bar.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTextDocument>

using namespace varnock;
using namespace varnock::testing;

namespace varnock::testing {

void setMinutes(const WindowFixture& window, int k, int minutes)
{
    click(window.main->row(k).remaining);
    for (int i = 0; i < minutes; ++i) {
        click(window.main->row(k).duration, upperArrow(window.main->row(k).duration));
    }
}

}  // namespace varnock::testing

namespace {

QColor backColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

const QColor yellow(255, 255, 0);
const QColor green(0, 255, 0);
const QColor red(255, 0, 0);

}  // namespace

void MainWindowTest::startsWithTenFreeRows()
{
    WindowFixture window;
    QCOMPARE(window.main->windowTitle(), QStringLiteral("Varnock"));
    // The sizes a window manager shows, 16 to 64 pixels; the icon theme has the larger ones.
    QCOMPARE(window.main->windowIcon().availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    QCOMPARE(window.main->size(), QSize(312, 281));
    QVERIFY(window.main->minimumSize() == window.main->maximumSize());
    QVERIFY(!(window.main->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    for (int k = 0; k < kRowCount; ++k) {
        const RowControls& row = window.main->row(k);
        QCOMPARE(row.description->caption(), QStringLiteral("Free"));
        QCOMPARE(row.description->toolTip(), QStringLiteral("Click to set event description"));
        QVERIFY(row.remaining->caption().isEmpty());
        QVERIFY(row.finish->caption().isEmpty());
        QVERIFY(!row.duration->isEnabled());
        QVERIFY(!row.button->isEnabled());
        QVERIFY(row.clear->isEnabled());
        QCOMPARE(row.clear->caption(), QStringLiteral(" Clear"));
        QCOMPARE(row.duration->value(), 1440);
        QCOMPARE(backColour(row.remaining), window.main->palette().color(QPalette::Button));
    }
    QVERIFY(window.main->hideButton()->isEnabled());
    QCOMPARE(window.main->focusWidget(), window.main->hideButton());
    // The tab order runs through each row's controls, row by row, then to "Hide".
    QCOMPARE(nextTabStop(window.main->row(0).remaining), window.main->row(0).duration);
    QCOMPARE(nextTabStop(window.main->row(0).clear), window.main->row(1).description);
    QCOMPARE(nextTabStop(window.main->row(9).clear), window.main->hideButton());
}

// The program decodes its icon on a thread while it starts: the windows show the same icon as one
// decoded in place, and a preload that nobody took leaves the next icon to be decoded in place.
void MainWindowTest::theIconDecodedAheadIsTheSame()
{
    const QIcon shown = QGuiApplication::windowIcon();
    const auto images = [](const QIcon& icon) {
        QList<QImage> all;
        for (const QSize& size : icon.availableSizes()) {
            all.append(icon.pixmap(size).toImage());
        }
        return all;
    };
    QGuiApplication::setWindowIcon(QIcon());
    const QList<QImage> inPlace = images(programIcon());
    QCOMPARE(inPlace.size(), 4);
    QGuiApplication::setWindowIcon(QIcon());
    {
        const ProgramIconPreload preload;
        QCOMPARE(images(programIcon()), inPlace);
    }
    QGuiApplication::setWindowIcon(QIcon());
    {
        const ProgramIconPreload untaken;
    }
    QCOMPARE(images(programIcon()), inPlace);
    QGuiApplication::setWindowIcon(shown);
}

void MainWindowTest::cellClicksRunTheirCommands()
{
    WindowFixture window;
    const RowControls& row = window.main->row(2);

    click(row.remaining);
    QCOMPARE(window.shell->board().rows[2].remainingColour, CellColour::Yellow);
    QCOMPARE(backColour(row.remaining), yellow);
    QVERIFY(row.duration->isEnabled());
    QCOMPARE(row.finish->caption(), QStringLiteral("12:00"));

    for (int i = 0; i < 5; ++i) {
        click(row.duration, upperArrow(row.duration));
    }
    QCOMPARE(window.shell->board().rows[2].durationValue, 1435);
    QCOMPARE(row.remaining->caption(), QStringLiteral("5"));
    QCOMPARE(row.finish->caption(), QStringLiteral("12:05"));
    QVERIFY(row.button->isEnabled());
    QCOMPARE(row.button->backColour(), CellColour::Green);

    click(row.button);
    QCOMPARE(backColour(row.description), green);
    QCOMPARE(backColour(row.remaining), green);
    QCOMPARE(backColour(row.finish), green);
    QCOMPARE(row.button->backColour(), CellColour::Red);
    QVERIFY(!row.clear->isEnabled());
    QVERIFY(!row.duration->isEnabled());

    window.clock.advanceSeconds(1);
    window.countdownTick();
    QCOMPARE(row.remaining->caption(), QStringLiteral("00:04:59"));

    click(row.button);  // stop: four whole minutes left
    QCOMPARE(row.duration->value(), 1436);
    QCOMPARE(row.remaining->caption(), QStringLiteral("4"));
    QVERIFY(row.clear->isEnabled());

    click(row.clear);
    QCOMPARE(row.remaining->caption(), QString());
    QCOMPARE(row.description->toolTip(), QStringLiteral("Click to set Event Description"));
    QCOMPARE(row.duration->value(), 1440);
    QVERIFY(!row.button->isEnabled());

    click(row.description);
    QVERIFY(window.shell->descriptionDialog() != nullptr);
    QVERIFY(window.shell->board().descriptionEditor.open);
}

void MainWindowTest::spinArrowsStepAndRepeat()
{
    WindowFixture window;
    VScrollBar* spin = window.main->row(0).duration;
    click(window.main->row(0).remaining);

    click(spin, upperArrow(spin));
    click(spin, upperArrow(spin));
    QCOMPARE(spin->value(), 1438);
    click(spin, lowerArrow(spin));
    QCOMPARE(spin->value(), 1439);
    QCOMPARE(window.shell->board().rows[0].durationValue, 1439);
    click(spin, lowerArrow(spin));
    click(spin, lowerArrow(spin));  // already at the end: no duration
    QCOMPARE(window.shell->board().rows[0].durationValue, 1440);
    QCOMPARE(window.main->row(0).remaining->caption(), QString());

    // Holding the upper arrow repeats until it is let go.
    QTest::mousePress(spin, Qt::LeftButton, {}, upperArrow(spin));
    QTest::qWait(900);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, upperArrow(spin));
    const int held = window.shell->board().rows[0].durationValue;
    QVERIFY2(held < 1435, qPrintable(QString::number(held)));
    QTest::qWait(200);
    QCOMPARE(window.shell->board().rows[0].durationValue, held);
    QCOMPARE(window.main->row(0).remaining->caption(), QString::number(1440 - held));

    // The keyboard's Up does what the upper arrow does.
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(window.shell->board().rows[0].durationValue, held - 1);
}

void MainWindowTest::disabledControlsTakeNoClicks()
{
    WindowFixture window;
    const RowControls& row = window.main->row(4);
    const EventBoard before = window.shell->board();
    click(row.duration, upperArrow(row.duration));
    click(row.button);
    QCOMPARE(window.shell->board(), before);

    setMinutes(window, 4, 2);
    click(row.button);
    QVERIFY(!row.clear->isEnabled());
    click(row.clear);  // a running row cannot be cleared
    QCOMPARE(window.shell->board().rows[4].description, std::string("Free"));
    QCOMPARE(window.shell->board().rows[4].remainingColour, CellColour::Green);
    QCOMPARE(row.clear->palette().currentColorGroup(), QPalette::Disabled);
}

void MainWindowTest::ruleValuesMoveTheSpinControl()
{
    WindowFixture window;
    const RowControls& row = window.main->row(1);
    setMinutes(window, 1, 3);
    click(row.button);
    window.clock.advanceSeconds(130);
    window.countdownTick();
    QCOMPARE(row.remaining->caption(), QStringLiteral("00:00:50"));

    QSignalSpy moved(row.duration, &QAbstractSlider::valueChanged);
    click(row.button);  // under a minute left: the rule sets no duration
    QCOMPARE(row.duration->value(), 1440);
    QCOMPARE(moved.count(), 0);  // shown only; the board has already run its rule
    QCOMPARE(row.button->backColour(), CellColour::Green);
    QVERIFY(!row.button->isEnabled());
    QCOMPARE(backColour(row.remaining), yellow);
}

// A countdown repaints only the digits that changed; what is on the screen must still be the whole cell.
void MainWindowTest::countdownRepaintsLeaveWholeCells()
{
    WindowFixture window;
    QVERIFY(QTest::qWaitForWindowExposed(window.main));
    setMinutes(window, 3, 2);
    click(window.main->row(3).button);
    Label* cell = window.main->row(3).remaining;
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        const QPoint at = cell->mapTo(window.main, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(window.main->winId(), at.x(), at.y(), cell->width(), cell->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto fresh = [&] { return cell->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Past one digit, past a ten, past a minute into the bold last minute, and to the expiry.
    for (double seconds : {1.0, 1.0, 8.0, 1.0, 50.0, 1.0, 1.0, 58.5, 1.0}) {
        window.clock.advanceSeconds(seconds);
        window.countdownTick();
        window.blinkTick();
        QCOMPARE(onScreen(), fresh());
    }
    QCOMPARE(cell->caption(), QStringLiteral("00:00:00"));
}

void MainWindowTest::captionsAreNeverCutOff()
{
    WindowFixture window;
    for (const char* name : {"Label1", "Label2", "Label6", "Label10_0", "Label10_9"}) {
        QVERIFY2(window.find<Label>(QString::fromLatin1(name))->captionFits(), name);
    }
    // The widest countdown, in its bold phase.
    Label* remaining = window.main->row(0).remaining;
    remaining->setCaption(QStringLiteral("00:00:00"));
    remaining->setBold(true);
    QVERIFY(remaining->captionFits());
    CommandButton* hide = window.main->hideButton();
    QVERIFY(hide->fontMetrics().horizontalAdvance(hide->text()) + 8 <= hide->width());
}

void MainWindowTest::descriptionsShowAsText()
{
    WindowFixture window;
    const QString markup = QStringLiteral("<b>x</b> <img src=/etc/passwd>");
    click(window.main->row(0).description);
    DescriptionDialog* dialog = window.shell->descriptionDialog();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->shortTextBox(), markup);
    QTest::keyClicks(dialog->expandedTextBox(), markup + QStringLiteral(" &amp; more"));
    click(dialog->okButton());

    Label* cell = window.main->row(0).description;
    QCOMPARE(cell->caption(), markup);
    QCOMPARE(cell->textFormat(), Qt::PlainText);
    QTextDocument tip;
    tip.setHtml(cell->toolTip());
    QCOMPARE(tip.toPlainText(), markup + QStringLiteral(" &amp; more"));
    QCOMPARE(literalToolTip(QStringLiteral("plain")), QStringLiteral("plain"));
}

void MainWindowTest::cellsHaveAccessibleNames()
{
    WindowFixture window;
    const RowControls& row = window.main->row(2);
    QCOMPARE(row.description->accessibleName(), QStringLiteral("Event 3 description"));
    QCOMPARE(row.remaining->accessibleName(), QStringLiteral("Event 3 remaining time"));
    QCOMPARE(row.finish->accessibleName(), QStringLiteral("Event 3 finish time"));
    QCOMPARE(row.duration->accessibleName(), QStringLiteral("Event 3 duration"));
    QCOMPARE(row.button->accessibleName(), QStringLiteral("Event 3 start"));
    QCOMPARE(row.clear->accessibleName(), QStringLiteral("Event 3 clear"));
    // A named cell's text is read as its description.
    const auto described = [](QWidget* cell) {
        return QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Description);
    };
    QCOMPARE(described(row.description), QStringLiteral("Free"));
    setMinutes(window, 2, 5);
    QCOMPARE(described(row.remaining), QStringLiteral("setting, 5 minutes, counting down, rings at 12:05"));
    QCOMPARE(described(row.finish), QStringLiteral("12:05"));
}

void MainWindowTest::hideMinimizesAndAnExpiryRestores()
{
    WindowFixture window;
    setMinutes(window, 0, 1);
    click(window.main->hideButton());
    QCOMPARE(window.shell->board().mainWindowState, WindowState::Minimized);
    QVERIFY(window.main->isMinimized());

    // Restored by the user from the task bar, then hidden again.
    window.main->showNormal();
    QCOMPARE(window.shell->board().mainWindowState, WindowState::Normal);
    click(window.main->hideButton());
    QVERIFY(window.main->isMinimized());

    window.clock.advanceSeconds(61);
    window.countdownTick();
    QCOMPARE(window.shell->board().mainWindowState, WindowState::Normal);
    QVERIFY(!window.main->isMinimized());
    QVERIFY(window.main->isVisible());
}

void MainWindowTest::closingEndsTheTimers()
{
    WindowFixture window;
    setMinutes(window, 0, 1);
    click(window.main->row(0).button);
    window.clock.advanceSeconds(1);
    window.countdownTick();  // into the last minute: both timers run
    auto* countdown = window.find<PhasedTimer>(QStringLiteral("Timer1"));
    auto* blink = window.find<PhasedTimer>(QStringLiteral("Timer2"));
    QVERIFY(countdown->isActive() && blink->isActive());
    QCOMPARE(countdown->period(), std::chrono::milliseconds(1000));
    QCOMPARE(countdown->timerType(), Qt::PreciseTimer);
    QCOMPARE(blink->period(), std::chrono::milliseconds(500));
    window.main->close();
    QVERIFY(!countdown->isActive() && !blink->isActive());
}

// The window wakes only when a tick can change something; what it shows is the same as if both
// timers ran all the time.
void MainWindowTest::timersRunOnlyWhileTheirTickCanChangeSomething()
{
    WindowFixture window;
    const auto running = [&] {
        return QString::fromLatin1("%1%2")
            .arg(window.find<QTimer>(QStringLiteral("Timer1"))->isActive() ? "countdown " : "")
            .arg(window.find<QTimer>(QStringLiteral("Timer2"))->isActive() ? "blink" : "")
            .trimmed();
    };
    QCOMPARE(running(), QString());      // ten free rows
    QCOMPARE(window.sound.prepares, 0);  // with nothing to ring, the sound system stays unloaded
    setMinutes(window, 3, 1);
    QCOMPARE(running(), QStringLiteral("countdown"));  // set and not started, it expires all the same
    QCOMPARE(window.sound.prepares, 1);                // the sound gets ready, long before it rings
    click(window.main->row(3).button);
    window.clock.advanceSeconds(1);
    window.countdownTick();
    QCOMPARE(running(), QStringLiteral("countdown blink"));  // its last minute pulses
    window.clock.advanceSeconds(60);
    window.countdownTick();
    QVERIFY(window.shell->alarmDialog());
    QCOMPARE(running(), QStringLiteral("countdown blink"));  // flashing, and the sound repeats
    passAnswerGuard(window);
    click(window.shell->alarmDialog()->acknowledgeButton());
    QCOMPARE(running(), QStringLiteral("blink"));  // only the flash is left

    // Over a second of the flash as the window shows it, the countdown tick would change nothing.
    Label* cell = window.main->row(3).remaining;
    const QImage before = cell->grab().toImage();
    window.clock.advanceSeconds(1);
    window.countdownTick();
    QCOMPARE(cell->grab().toImage(), before);

    click(window.main->row(3).button);  // stop the expired row: it is set again, with nothing to count
    click(window.main->row(3).clear);
    QCOMPARE(running(), QString());
}

void MainWindowTest::aRestartedTimerKeepsItsBeat_data()
{
    QTest::addColumn<qint64>("sinceCreationUs");
    QTest::addColumn<int>("lagMs");
    QTest::addColumn<int>("waitMs");
    QTest::newRow("at creation") << qint64(0) << 0 << 1000;
    QTest::newRow("just after a beat") << qint64(3'000'400) << 0 << 1000;
    QTest::newRow("mid-second") << qint64(7'500'000) << 0 << 500;
    QTest::newRow("a microsecond short of a beat") << qint64(8'999'999) << 0 << 1;
    QTest::newRow("exactly on a beat: the next one") << qint64(9'000'000) << 0 << 1000;
    QTest::newRow("with a lag") << qint64(2'000'000) << 1 << 1;
    QTest::newRow("before the first lagged beat") << qint64(300) << 1 << 1;
    QTest::newRow("a day on") << qint64(86'400'000'250) << 0 << 1000;
}

void MainWindowTest::aRestartedTimerKeepsItsBeat()
{
    QFETCH(qint64, sinceCreationUs);
    QFETCH(int, lagMs);
    QFETCH(int, waitMs);
    using namespace std::chrono;
    QCOMPARE(waitForNextBeat(microseconds(sinceCreationUs), milliseconds(1000), milliseconds(lagMs)).count(), waitMs);
}
