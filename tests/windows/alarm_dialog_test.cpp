#include "tests.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "window_fixture.h"
#include "windows/alarm_dialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>

using namespace varnock;
using namespace varnock::testing;

namespace {

// Sets row k to one minute and lets it expire.
void expire(WindowFixture& window, int k)
{
    setMinutes(window, k, 1);
    window.clock.advanceSeconds(61);
    window.countdownTick();
}

// The flashing background as it shows, beside the texts.
QColor background(AlarmDialog* dialog)
{
    return dialog->grab().toImage().pixelColor(2, 2);
}

// Runs the deletions that closing a dialog leaves to the event loop.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void AlarmDialogTest::anExpiryOpensIt()
{
    WindowFixture window;
    expire(window, 2);
    AlarmDialog* dialog = window.shell->alarmDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Event # 3"));
    QVERIFY(!dialog->windowIcon().isNull());
    QCOMPARE(dialog->headline()->caption(), QStringLiteral("Event # 3"));
    QCOMPARE(dialog->details()->caption(), QStringLiteral("No Description for this Event"));
    QVERIFY(dialog->details()->wordWrap());
    QVERIFY(dialog->headline()->font().bold());
    QCOMPARE(dialog->headline()->font().pointSizeF(), 9.75);
    QVERIFY(!dialog->headline()->isOpaque() && !dialog->details()->isOpaque());
    QCOMPARE(background(dialog), cellColour(CellColour::ButtonFace));
    QCOMPARE(dialog->focusWidget(), dialog->acknowledgeButton());
    QCOMPARE(nextTabStop(dialog->acknowledgeButton()), dialog->cancelButton());
    QVERIFY(dialog->parentWidget() == nullptr);  // a window of its own, in the task bar
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(dialog->size(), QSize(282, 175));
    QCOMPARE(window.sound.plays, 1);

    // A description is shown as it was typed.
    settle();
    passAnswerGuard(window);
    click(dialog->acknowledgeButton());
    click(window.main->row(4).description);
    QTest::keyClicks(window.shell->descriptionDialog()->shortTextBox(), QStringLiteral("<i>Oven</i>"));
    QTest::keyClicks(window.shell->descriptionDialog()->expandedTextBox(), QStringLiteral("Take the <b>bread</b> out"));
    click(window.shell->descriptionDialog()->okButton());
    expire(window, 4);
    dialog = window.shell->alarmDialog();
    QCOMPARE(dialog->headline()->caption(), QStringLiteral("<i>Oven</i>"));
    QCOMPARE(dialog->details()->caption(), QStringLiteral("Take the <b>bread</b> out"));
    QCOMPARE(dialog->details()->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Event # 5"));
}

void AlarmDialogTest::flashesWhiteAndRed()
{
    WindowFixture window;
    expire(window, 0);
    AlarmDialog* dialog = window.shell->alarmDialog();
    QTimer* flash = dialog->flashTimer();
    QVERIFY(flash->isActive());
    QCOMPARE(flash->interval(), 400);
    flash->stop();
    const QColor expected[] = {QColor(255, 255, 255), QColor(255, 0, 0), QColor(255, 255, 255), QColor(255, 0, 0)};
    for (const QColor& colour : expected) {
        emit dialog->flashTimerTicked();
        QCOMPARE(background(dialog), colour);
    }
}

void AlarmDialogTest::aSecondExpiryRewritesItInPlace()
{
    WindowFixture window;
    setMinutes(window, 7, 2);
    expire(window, 1);
    AlarmDialog* dialog = window.shell->alarmDialog();
    QTimer* flash = dialog->flashTimer();
    flash->stop();
    emit dialog->flashTimerTicked();
    emit dialog->flashTimerTicked();
    QCOMPARE(background(dialog), QColor(255, 0, 0));

    window.clock.advanceSeconds(60);
    window.countdownTick();
    QCOMPARE(window.shell->alarmDialog(), dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Event # 8"));
    QCOMPARE(dialog->headline()->caption(), QStringLiteral("Event # 8"));
    QCOMPARE(background(dialog), QColor(255, 0, 0));  // the flash goes on where it was
    QCOMPARE(dialog->flashTimer(), flash);
}

void AlarmDialogTest::acknowledgeCancelAndCloseBox()
{
    WindowFixture window;
    expire(window, 3);
    click(window.main->row(3).button);  // the row was never started: its green button starts it
    expire(window, 5);
    QCOMPARE(window.sound.plays, 2);
    QCOMPARE(window.sound.stops, 0);

    passAnswerGuard(window);
    click(window.shell->alarmDialog()->acknowledgeButton());
    settle();
    QVERIFY(window.shell->alarmDialog() == nullptr);
    QVERIFY(!window.shell->board().alarmPending);
    QCOMPARE(window.sound.stops, 1);  // the sound playing stops at once
    window.clock.advanceSeconds(1);
    window.countdownTick();
    QCOMPARE(window.sound.plays, 2);  // no sound after Acknowledge; the row goes on flashing
    window.blinkTick();
    QCOMPARE(window.shell->board().rows[5].remainingColour, CellColour::ButtonFace);

    // Cancel frees the row it names (the last to expire) and no other.
    expire(window, 8);
    QCOMPARE(window.shell->board().alarmNotice.row, 8);
    passAnswerGuard(window);
    click(window.shell->alarmDialog()->cancelButton());
    settle();
    QVERIFY(window.shell->alarmDialog() == nullptr);
    QCOMPARE(window.sound.stops, 2);
    QCOMPARE(window.main->row(8).description->caption(), QStringLiteral("Free"));
    QVERIFY(window.main->row(8).remaining->caption().isEmpty());
    QVERIFY(window.main->row(8).clear->isEnabled());
    QCOMPARE(window.main->row(5).remaining->caption(), QStringLiteral("00:00:00"));

    // The close box acknowledges, at once: the dialog goes and the sound stops.
    expire(window, 9);
    const int plays = window.sound.plays;
    window.shell->alarmDialog()->close();
    settle();
    QVERIFY(window.shell->alarmDialog() == nullptr);
    QVERIFY(!window.shell->board().alarmPending);
    QCOMPARE(window.sound.stops, 3);
    window.clock.advanceSeconds(1);
    window.countdownTick();
    QCOMPARE(window.sound.plays, plays);

    // The next expiry makes a new dialog that starts from the button face.
    expire(window, 0);
    QVERIFY(window.shell->alarmDialog() != nullptr);
    QCOMPARE(background(window.shell->alarmDialog()), cellColour(CellColour::ButtonFace));
}

// An alarm comes when it will, often while the user is typing or clicking in the description
// dialog, which it opens over: for a moment after it maps and after each rewrite its buttons take no
// keys and no clicks. Then they answer.
void AlarmDialogTest::itsButtonsWaitAMomentAfterEachAlarm_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Acknowledge clicked") << false << false;
    QTest::newRow("Space on Acknowledge") << false << true;
    QTest::newRow("Cancel clicked") << true << false;
    QTest::newRow("Space on Cancel") << true << true;
}

void AlarmDialogTest::itsButtonsWaitAMomentAfterEachAlarm()
{
    QFETCH(bool, cancel);
    QFETCH(bool, byKey);
    WindowFixture window;
    setMinutes(window, 7, 2);
    expire(window, 1);
    AlarmDialog* dialog = window.shell->alarmDialog();
    const auto press = [&] {
        QWidget* button = cancel ? static_cast<QWidget*>(dialog->cancelButton()) : dialog->acknowledgeButton();
        if (byKey) {
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            click(button);
        }
        settle();
    };

    // A key in the moment holds the keys back until the user turns to the dialog, as a click in it.
    const auto turnToIt = [&] {
        if (byKey) {
            click(dialog->details());
        }
    };

    press();  // at once after the dialog maps
    QCOMPARE(window.shell->alarmDialog(), dialog);
    QVERIFY(window.shell->board().alarmPending);

    passAnswerGuard(window);
    turnToIt();
    window.clock.advanceSeconds(60);  // row 8 rewrites it
    window.countdownTick();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Event # 8"));
    press();
    QCOMPARE(window.shell->alarmDialog(), dialog);
    QVERIFY(window.shell->board().alarmPending);

    passAnswerGuard(window);
    turnToIt();
    press();
    QVERIFY(window.shell->alarmDialog() == nullptr);
    QVERIFY(!window.shell->board().alarmPending);
    QCOMPARE(window.main->row(7).remaining->caption(), cancel ? QString() : QStringLiteral("00:00:00"));
}

// A key in the moment starts it again: typing on without looking, in the window the alarm opened
// over, never answers. Once the user stops for the moment, a click answers.
void AlarmDialogTest::aKeyInTheMomentStartsItAgain()
{
    WindowFixture window;
    expire(window, 0);
    AlarmDialog* dialog = window.shell->alarmDialog();
    CommandButton* acknowledge = dialog->acknowledgeButton();
    window.clock.advanceSeconds(kAnswerGuardSeconds * 3 / 4);
    QTest::keyClick(acknowledge, Qt::Key_A);               // typed for the description dialog
    window.clock.advanceSeconds(kAnswerGuardSeconds / 2);  // past the map's moment, within the key's
    click(acknowledge);
    settle();
    QCOMPARE(window.shell->alarmDialog(), dialog);
    window.clock.advanceSeconds(kAnswerGuardSeconds / 2);
    click(acknowledge);
    settle();
    QVERIFY(window.shell->alarmDialog() == nullptr);
    QVERIFY(!window.shell->board().alarmPending);
}

// A Space in the moment, where the alarm took the keyboard from another program, is typing meant
// for that program: a Space typed on later answers nothing either, until the user turns to the
// alarm. Told once what to do.
void AlarmDialogTest::keysTypedInTheMomentWaitForTheUserToTurnToIt_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("a click in the dialog") << true;
    QTest::newRow("away and back") << false;
}

void AlarmDialogTest::keysTypedInTheMomentWaitForTheUserToTurnToIt()
{
    QFETCH(bool, byClick);
    WindowFixture window;
    setMinutes(window, 0, 1);
    QApplication::setActiveWindow(nullptr);  // the user is in another program
    window.clock.advanceSeconds(61);
    window.countdownTick();
    AlarmDialog* dialog = window.shell->alarmDialog();
    CommandButton* acknowledge = dialog->acknowledgeButton();
    QApplication::setActiveWindow(dialog);  // as a Wayland compositor gives it the keyboard
    QTest::keyClick(acknowledge, Qt::Key_Space);
    passAnswerGuard(window);
    QTest::keyClick(acknowledge, Qt::Key_Space);
    settle();
    QVERIFY2(window.shell->alarmDialog() == dialog, "a Space typed on after the moment answered the alarm");
    QVERIFY2(!acknowledge->isReady(), "the held button looks ready");

    if (byClick) {
        click(dialog->details());
    } else {
        QApplication::setActiveWindow(window.shell->mainWindow());
        QApplication::setActiveWindow(dialog);
    }
    QTest::keyClick(acknowledge, Qt::Key_Space);
    settle();
    QVERIFY(window.shell->alarmDialog() == nullptr);
    QVERIFY(!window.shell->board().alarmPending);
}

// Where the alarm took the keyboard from the program's own window, a quick Space is no lock-out:
// the user is told once to press again, and a press after the moment answers. The buttons show
// whether they take input, on the screen.
void AlarmDialogTest::aQuickAnswerIsToldToPressAgain()
{
    WindowFixture window;
    setMinutes(window, 0, 1);
    window.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.main));
    window.clock.advanceSeconds(61);
    window.countdownTick();
    AlarmDialog* dialog = window.shell->alarmDialog();
    CommandButton* acknowledge = dialog->acknowledgeButton();
    const QImage waiting = acknowledge->grab().toImage();
    QVERIFY(!acknowledge->isReady());

    QWidget* announcement = window.main->findChild<QWidget*>(QStringLiteral("Announcement"));
    QStringList told;
    for (int i = 0; i < 2; ++i) {
        window.clock.advanceSeconds(0.3);
        QTest::keyClick(acknowledge, Qt::Key_Space);
        told.append(announcement->accessibleName());
        settle();
        QCOMPARE(window.shell->alarmDialog(), dialog);
    }
    QCOMPARE(told.value(0), QStringLiteral("Event 1 alarm: a key right after it shows answers nothing; press Space "
                                           "again to acknowledge"));
    QCOMPARE(told.value(1), told.value(0));  // not said again

    passAnswerGuard(window);
    QVERIFY(acknowledge->isReady());
    const QImage ready = acknowledge->grab().toImage();
    QVERIFY2(ready != waiting, "the button looks the same whether or not it takes input");
    ready.save(QDir::temp().filePath(QStringLiteral("varnock-alarm-button-ready.png")));
    waiting.save(QDir::temp().filePath(QStringLiteral("varnock-alarm-button-waiting.png")));
    QTest::keyClick(acknowledge, Qt::Key_Space);
    settle();
    QVERIFY(window.shell->alarmDialog() == nullptr);
}

void AlarmDialogTest::enterAndEscapeDoNothing()
{
    WindowFixture window;
    expire(window, 0);
    AlarmDialog* dialog = window.shell->alarmDialog();
    passAnswerGuard(window);
    for (QWidget* target :
         {static_cast<QWidget*>(dialog->acknowledgeButton()), static_cast<QWidget*>(dialog->cancelButton())}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
        QTest::keyClick(target, Qt::Key_Escape);
    }
    settle();
    QCOMPARE(window.shell->alarmDialog(), dialog);
    QVERIFY(window.shell->board().alarmPending);
}

void AlarmDialogTest::closesWithTheMainWindow()
{
    WindowFixture window;
    expire(window, 0);
    QPointer<AlarmDialog> dialog = window.shell->alarmDialog();
    window.main->close();
    QVERIFY(dialog.isNull());
    QCOMPARE(window.sound.stops, 1);  // the sound stops with the program
    QVERIFY(!window.find<QTimer>(QStringLiteral("Timer1"))->isActive());
}

// Window managers give it a minimize button: each later expiry and each activation bring it back.
void AlarmDialogTest::comesBackFromAMinimize()
{
    WindowFixture window;
    setMinutes(window, 3, 2);
    expire(window, 0);
    AlarmDialog* dialog = window.shell->alarmDialog();
    dialog->showMinimized();
    QVERIFY(dialog->isMinimized());

    window.clock.advanceSeconds(60);  // row 4 expires
    window.countdownTick();
    QCOMPARE(window.shell->alarmDialog(), dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Event # 4"));
    QVERIFY(!dialog->isMinimized());

    dialog->showMinimized();
    window.shell->onActivationRequested(QString());
    QVERIFY(!dialog->isMinimized());
    QVERIFY(!window.main->isMinimized());
}
