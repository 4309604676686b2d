#include "tests.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/vscroll_bar.h"
#include "window_fixture.h"
#include "windows/alarm_dialog.h"
#include "windows/description_dialog.h"

#include <QAccessible>
#include <QLineEdit>

#include <utility>

using namespace varnock;
using namespace varnock::testing;

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface) {
        // Ends the whole run, since the helpers below use the pointer at once and return values,
        // which leaves them no way to fail a single test.
        qFatal("no accessible interface");
    }
    return interface;
}

QString name(QObject* object)
{
    return accessible(object)->text(QAccessible::Name);
}

QString description(QObject* object)
{
    return accessible(object)->text(QAccessible::Description);
}

QStringList actions(QObject* object)
{
    // Needs an object whose interface offers actions, as the action interface is used directly;
    // even the plain finish label has one.
    return accessible(object)->actionInterface()->actionNames();
}

}  // namespace

void AccessibilityTest::cellsArePressableButtons()
{
    WindowFixture window;
    const RowControls& row = window.main->row(2);
    for (Label* cell : {row.description, row.remaining, row.clear}) {
        QCOMPARE(accessible(cell)->role(), QAccessible::Button);
        QVERIFY(accessible(cell)->state().focusable);
        QCOMPARE(actions(cell).value(0), QAccessibleActionInterface::pressAction());
        // Space presses every control alike: a key binding would only be read out on each cell.
        QCOMPARE(accessible(cell)->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{});
    }
    QCOMPARE(accessible(row.finish)->role(), QAccessible::StaticText);
    QVERIFY(!actions(row.finish).contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(name(row.description), QStringLiteral("Event 3 description"));
    QCOMPARE(description(row.description), QStringLiteral("Free"));
    QCOMPARE(name(row.clear), QStringLiteral("Event 3 clear"));
    QCOMPARE(description(row.clear), QStringLiteral(" Clear"));
    // A caption without a name of its own is read by its text.
    QCOMPARE(name(window.find<Label>(QStringLiteral("Label2"))), QStringLiteral("Remaining Time"));

    // Pressing runs what a click runs, once the screen reader has had its answer.
    accessible(row.remaining)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(window.shell->board().rows[2].remainingColour, CellColour::ButtonFace);
    QTRY_COMPARE(window.shell->board().rows[2].remainingColour, CellColour::Yellow);
    click(row.duration, upperArrow(row.duration));
    click(row.button);
    // A running row's Clear cell is disabled: it has no press, and pressing it anyway does nothing.
    QVERIFY(accessible(row.clear)->state().disabled);
    QVERIFY(!actions(row.clear).contains(QAccessibleActionInterface::pressAction()));
    accessible(row.clear)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCOMPARE(window.shell->board().rows[2].remainingColour, CellColour::Green);

    accessible(row.description)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(window.shell->descriptionDialog() != nullptr);
}

void AccessibilityTest::valuesAndStatesInWords()
{
    WindowFixture window;
    const RowControls& row = window.main->row(2);
    QAccessibleValueInterface* duration = accessible(row.duration)->valueInterface();
    QVERIFY(duration);
    QCOMPARE(accessible(row.duration)->role(), QAccessible::SpinBox);
    QVERIFY(!duration->currentValue().isValid());
    QCOMPARE(description(row.duration), QStringLiteral("no duration"));
    QCOMPARE(name(row.button), QStringLiteral("Event 3 start"));
    QCOMPARE(description(row.remaining), QStringLiteral("free, press to set a duration"));

    duration->setCurrentValue(5);  // disabled: no change
    QCOMPARE(window.shell->board().rows[2].durationValue, 1440);
    click(row.remaining);
    QCOMPARE(description(row.remaining), QStringLiteral("setting, no duration"));
    click(row.remaining);
    click(row.remaining);
    for (int i = 0; i < 3; ++i) {
        click(row.duration, upperArrow(row.duration));
    }
    QCOMPARE(duration->currentValue(), QVariant(3));
    QCOMPARE(description(row.duration), QStringLiteral("3 minutes"));
    QCOMPARE(description(row.remaining), QStringLiteral("setting, 3 minutes, counting down, rings at 12:03"));

    // The screen reader sets the value as the user's arrows do.
    duration->setCurrentValue(2);
    QCOMPARE(window.shell->board().rows[2].durationValue, 1438);
    QCOMPARE(row.remaining->caption(), QStringLiteral("2"));
    accessible(row.duration)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(duration->currentValue(), QVariant(3));
    accessible(row.duration)->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(duration->currentValue(), QVariant(2));

    click(row.button);
    QCOMPARE(name(row.button), QStringLiteral("Event 3 stop"));
    QCOMPARE(description(row.remaining), QStringLiteral("2 minutes left, rings at 12:02"));
    window.clock.advanceSeconds(1);
    window.countdownTick();
    QCOMPARE(description(row.remaining), QStringLiteral("1 minute 59 seconds left, rings at 12:02"));
    window.clock.advanceSeconds(60);
    window.countdownTick();
    QCOMPARE(description(row.remaining), QStringLiteral("59 seconds left, last minute, rings at 12:02"));
    window.clock.advanceSeconds(60);
    window.countdownTick();
    QCOMPARE(description(row.remaining), QStringLiteral("expired"));
    window.blinkTick();  // the flash changes colours, not words
    QCOMPARE(description(row.remaining), QStringLiteral("expired"));

    click(row.button);
    QCOMPARE(name(row.button), QStringLiteral("Event 3 start"));
    QCOMPARE(description(row.remaining), QStringLiteral("setting, no duration"));

    // The tool tips stay as they are; what a screen reader says of a button is said plainly.
    QCOMPARE(description(row.button), QStringLiteral("starts and stops the countdown"));
    QCOMPARE(description(window.main->hideButton()), QStringLiteral("minimizes the board until an alarm rings"));
    // A description is read with its expanded text.
    click(window.main->row(0).description);
    QTest::keyClicks(window.shell->descriptionDialog()->shortTextBox(), QStringLiteral("Tea"));
    QTest::keyClicks(window.shell->descriptionDialog()->expandedTextBox(), QStringLiteral("Green tea"));
    click(window.shell->descriptionDialog()->okButton());
    QCOMPARE(description(window.main->row(0).description), QStringLiteral("Tea. Green tea"));
}

// A screen reader's review of the screen reads each object's text, and only a name where it has none.
void AccessibilityTest::cellsShowTheirWordsAsText()
{
    WindowFixture window;
    const RowControls& row = window.main->row(2);
    click(row.remaining);
    click(row.duration, upperArrow(row.duration));
    click(row.button);
    const QList<std::pair<Label*, QString>> cells = {
        {row.description, QStringLiteral("Free")},
        {row.remaining, QStringLiteral("1 minute left, rings at 12:01")},
        {row.finish, QStringLiteral("12:01")},
        {row.clear, QStringLiteral(" Clear")},
    };
    for (const auto& [cell, words] : cells) {
        QAccessibleTextInterface* text = accessible(cell)->textInterface();
        QVERIFY2(text, qPrintable(name(cell)));
        QCOMPARE(text->text(0, -1), words);
        QCOMPARE(text->characterCount(), words.size());
        QCOMPARE(text->text(2, 4), words.mid(2, 2));
        // Where the review finds it on the screen: over the cell.
        const QRect cellOnScreen(cell->mapToGlobal(QPoint(0, 0)), cell->size());
        QCOMPARE(text->characterRect(0), cellOnScreen);
        QCOMPARE(text->characterRect(int(words.size()) - 1), cellOnScreen);
        QCOMPARE(text->characterRect(int(words.size())), QRect());
        QCOMPARE(text->offsetAtPoint(cellOnScreen.center()), 0);
    }
    window.clock.advanceSeconds(61);
    window.countdownTick();
    QCOMPARE(accessible(row.remaining)->textInterface()->text(0, -1), QStringLiteral("expired"));
}

void AccessibilityTest::dialogsAreADialogAndAnAlert()
{
    WindowFixture window;
    QCOMPARE(accessible(window.main)->role(), QAccessible::Window);
    QCOMPARE(name(window.main), QStringLiteral("Varnock"));

    click(window.main->row(0).description);
    DescriptionDialog* editor = window.shell->descriptionDialog();
    QCOMPARE(accessible(editor)->role(), QAccessible::Dialog);
    QCOMPARE(name(editor), QStringLiteral("Description for Event 1"));
    QCOMPARE(name(editor->shortTextBox()), QStringLiteral("Short Description"));
    QCOMPARE(name(editor->expandedTextBox()), QStringLiteral("Expanded Description (Will show up as Tool Tip)"));
    click(editor->cancelButton());

    setMinutes(window, 6, 2);
    setMinutes(window, 2, 1);
    window.clock.advanceSeconds(61);
    window.countdownTick();
    AlarmDialog* alarm = window.shell->alarmDialog();
    QCOMPARE(accessible(alarm)->role(), QAccessible::AlertMessage);
    QCOMPARE(name(alarm), QStringLiteral("Event # 3"));
    QCOMPARE(name(alarm->headline()), QStringLiteral("Event # 3"));
    QCOMPARE(name(alarm->details()), QStringLiteral("No Description for this Event"));
    QCOMPARE(accessible(alarm->headline())->role(), QAccessible::StaticText);

    // The buttons say which alarm they answer: a screen reader that finds the alert already active as
    // the user turns to it reads only the focused button. Nothing more is announced as it opens.
    QCOMPARE(description(alarm->acknowledgeButton()), QStringLiteral("Event # 3. No Description for this Event"));
    QCOMPARE(alarm->findChild<QWidget*>(QStringLiteral("Announcement"))->accessibleName(), QString());

    // Rewritten in place by the next expiry: a screen reader hears of it through the buttons.
    window.clock.advanceSeconds(60);
    window.countdownTick();
    QCOMPARE(window.shell->alarmDialog(), alarm);
    QCOMPARE(name(alarm), QStringLiteral("Event # 7"));
    QCOMPARE(name(alarm->headline()), QStringLiteral("Event # 7"));
    for (QWidget* button :
         {static_cast<QWidget*>(alarm->acknowledgeButton()), static_cast<QWidget*>(alarm->cancelButton())}) {
        QCOMPARE(description(button), QStringLiteral("Event # 7. No Description for this Event"));
    }
}

// A change on the focused control is not spoken by itself: each one a user must hear is announced, as
// a notification shown afresh, and so is each later alarm while the alarm dialog is open.
void AccessibilityTest::changesAreAnnounced()
{
    // What each window's announcement says as it shows.
    struct Heard : QObject {
        QStringList words;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                words.append(accessible(watched)->text(QAccessible::Name));
                if (accessible(watched)->role() != QAccessible::Notification) {
                    words.append(QStringLiteral("(not a notification)"));
                }
            }
            return false;
        }
        QStringList said() { return std::exchange(words, {}); }
    } heard;
    const auto listen = [&](QWidget* window) {
        QWidget* announcement = window->findChild<QWidget*>(QStringLiteral("Announcement"));
        QVERIFY(announcement);
        announcement->installEventFilter(&heard);
    };
    WindowFixture window;
    listen(window.main);
    const RowControls& row = window.main->row(2);
    click(row.remaining);
    QCOMPARE(heard.said(), QStringList{QStringLiteral("Event 3 setting, no duration")});
    click(row.duration, upperArrow(row.duration));
    QCOMPARE(heard.said(), QStringList{QStringLiteral("1 minute, rings at 12:01")});
    click(row.button);
    QCOMPARE(heard.said(), QStringList{QStringLiteral("Event 3 started, 1 minute left, rings at 12:01")});
    window.clock.advanceSeconds(1);
    window.countdownTick();
    QCOMPARE(heard.said(), QStringList{});  // the countdown itself is read when asked for
    click(row.button);
    QCOMPARE(heard.said(), QStringList{QStringLiteral("Event 3 stopped")});
    click(row.clear);
    QCOMPARE(heard.said(), QStringList{QStringLiteral("Event 3 cleared")});

    setMinutes(window, 6, 2);
    setMinutes(window, 2, 1);
    heard.said();
    window.clock.advanceSeconds(61);
    window.countdownTick();
    // No window here has the keyboard: the alarm opens without it, and is announced with the way to it.
    QCOMPARE(heard.said(), QStringList{QStringLiteral("Varnock alarm, Event # 3. No Description for this Event. "
                                                      "Switch to the window Varnock Event # 3 to answer it")});
    listen(window.shell->alarmDialog());
    window.clock.advanceSeconds(60);
    window.countdownTick();
    QCOMPARE(heard.said(), QStringList{QStringLiteral("Event # 7. No Description for this Event")});
}

// A screen reader reads an alert only as it takes the keyboard: an alarm that opens under another
// program's window is announced, with the way to it; one that takes the keyboard is not said twice.
void AccessibilityTest::anAlarmUnderAnotherProgramIsAnnounced()
{
    for (const bool elsewhere : {true, false}) {
        WindowFixture window;
        setMinutes(window, 2, 1);
        QWidget* announcement = window.main->findChild<QWidget*>(QStringLiteral("Announcement"));
        announcement->setAccessibleName(QString());
        if (elsewhere) {
            QApplication::setActiveWindow(nullptr);
        } else {
            window.main->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.main));
        }
        window.clock.advanceSeconds(61);
        window.countdownTick();
        QVERIFY(window.shell->alarmDialog());
        QCOMPARE(announcement->accessibleName(),
                 elsewhere ? QStringLiteral("Varnock alarm, Event # 3. No Description for this Event. Switch to the "
                                            "window Varnock Event # 3 to answer it")
                           : QString());
    }
}
