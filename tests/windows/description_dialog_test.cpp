/*
 * Drives the dialog that edits a row's description and checks the outcome in the widgets and in
 * the shell's board. Each test builds its own WindowFixture, clicks a row's description cell and
 * takes the dialog from the shell. Typed text goes to the board's descriptionEditor as it is
 * entered; OK stores it in the row, while Cancel or closing the dialog drops it. Rows count from 0
 * in the code and from 1 in titles, so row(0) shows as Event 1.
 */
#include "tests.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "window_fixture.h"
#include "windows/description_dialog.h"

#include <QLineEdit>

using namespace varnock;
using namespace varnock::testing;

void DescriptionDialogTest::opensForTheClickedRow()
{
    WindowFixture window;
    click(window.main->row(0).description);
    DescriptionDialog* dialog = window.shell->descriptionDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Description for Event 1"));
    QVERIFY(!dialog->windowIcon().isNull());
    QVERIFY(dialog->shortTextBox()->text().isEmpty());
    QVERIFY(dialog->expandedTextBox()->text().isEmpty());
    QCOMPARE(dialog->focusWidget(), dialog->shortTextBox());
    QCOMPARE(dialog->size(), QSize(274, 171));
    QCOMPARE(dialog->parentWidget(), window.main);  // a child window: no task-bar entry
    // No close box or system menu is asked for; closeBoxActsAsCancel covers a close that arrives
    // all the same.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowSystemMenuHint));
    QCOMPARE(nextTabStop(dialog->shortTextBox()), dialog->expandedTextBox());
    QCOMPARE(nextTabStop(dialog->expandedTextBox()), dialog->okButton());
    QCOMPARE(nextTabStop(dialog->okButton()), dialog->cancelButton());
    for (Label* label : dialog->findChildren<Label*>()) {
        QVERIFY2(label->captionFits(), qPrintable(label->caption()));
    }
}

// Row 6 goes through three openings that build on each other: Bread is stored, Cake is cancelled,
// then Bread is deleted and the empty text stored. The shell has no dialog after OK, so the
// pointer is fetched again after each opening.
void DescriptionDialogTest::okStoresAndCancelDoesNot()
{
    WindowFixture window;
    click(window.main->row(6).description);
    DescriptionDialog* dialog = window.shell->descriptionDialog();
    QTest::keyClicks(dialog->shortTextBox(), QStringLiteral("Bread"));
    QTest::keyClicks(dialog->expandedTextBox(), QStringLiteral("Out of the oven"));
    click(dialog->okButton());
    QCOMPARE(window.main->row(6).description->caption(), QStringLiteral("Bread"));
    QCOMPARE(window.main->row(6).description->toolTip(), QStringLiteral("Out of the oven"));
    QVERIFY(!window.shell->board().descriptionEditor.open);
    QVERIFY(window.shell->descriptionDialog() == nullptr);

    click(window.main->row(6).description);
    dialog = window.shell->descriptionDialog();
    // The stored text is back in the box and is cleared first, so that Cake would be the whole
    // text if Cancel kept it.
    QCOMPARE(dialog->shortTextBox()->text(), QStringLiteral("Bread"));
    dialog->shortTextBox()->clear();
    QTest::keyClicks(dialog->shortTextBox(), QStringLiteral("Cake"));
    click(dialog->cancelButton());
    QCOMPARE(window.main->row(6).description->caption(), QStringLiteral("Bread"));

    // An empty short text is an empty description, not "Free".
    click(window.main->row(6).description);
    dialog = window.shell->descriptionDialog();
    dialog->shortTextBox()->selectAll();
    QTest::keyClick(dialog->shortTextBox(), Qt::Key_Delete);
    click(dialog->okButton());
    QCOMPARE(window.main->row(6).description->caption(), QString());
    QCOMPARE(window.shell->board().rows[6].description, std::string());
}

// A click on another row while the dialog is open points the same dialog at that row and drops
// what was typed for the first. Here row 3's text is never stored, so its cell still reads Free
// after OK stores row 5's.
void DescriptionDialogTest::isReusedInPlace()
{
    WindowFixture window;
    click(window.main->row(3).description);
    DescriptionDialog* first = window.shell->descriptionDialog();
    QTest::keyClicks(first->shortTextBox(), QStringLiteral("for row 3"));
    click(window.main->row(5).description);
    QCOMPARE(window.shell->descriptionDialog(), first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Description for Event 6"));
    QVERIFY(first->shortTextBox()->text().isEmpty());
    QTest::keyClicks(first->shortTextBox(), QStringLiteral("for row 5"));
    click(first->okButton());
    QCOMPARE(window.main->row(5).description->caption(), QStringLiteral("for row 5"));
    QCOMPARE(window.main->row(3).description->caption(), QStringLiteral("Free"));
}

void DescriptionDialogTest::enterAndEscapeDoNothing()
{
    WindowFixture window;
    click(window.main->row(0).description);
    DescriptionDialog* dialog = window.shell->descriptionDialog();
    QTest::keyClicks(dialog->shortTextBox(), QStringLiteral("Tea"));
    // Each target gets the focus in turn because in a QDialog a focused push button can become the
    // default that Enter presses, and Escape rejects the dialog.
    for (QWidget* target : {static_cast<QWidget*>(dialog->shortTextBox()), static_cast<QWidget*>(dialog->okButton()),
                            static_cast<QWidget*>(dialog->cancelButton())}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
        QTest::keyClick(target, Qt::Key_Escape);
    }
    // Runs queued work, so that a close put off to the event loop would show in the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(window.shell->descriptionDialog(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(window.main->row(0).description->caption(), QStringLiteral("Free"));
    QVERIFY(!dialog->okButton()->isDefault() && !dialog->okButton()->autoDefault());
}

void DescriptionDialogTest::closesWithTheMainWindow()
{
    WindowFixture window;
    click(window.main->row(0).description);
    // QPointer turns null only when the dialog is destroyed, so a dialog that was merely hidden
    // would fail the check.
    QPointer<DescriptionDialog> dialog = window.shell->descriptionDialog();
    window.main->close();
    QVERIFY(dialog.isNull());
}

// The window manager's close box and Alt+F4 cancel, so that the dialog can be opened again.
void DescriptionDialogTest::closeBoxActsAsCancel()
{
    WindowFixture window;
    click(window.main->row(2).description);
    DescriptionDialog* dialog = window.shell->descriptionDialog();
    QTest::keyClicks(dialog->shortTextBox(), QStringLiteral("Tea"));
    dialog->close();
    // Any deletion the close left to the event loop is done now, before the next click asks for a
    // dialog. The old pointer must not be used from here until it is reassigned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window.shell->board().descriptionEditor.open);
    QCOMPARE(window.main->row(2).description->caption(), QStringLiteral("Free"));

    click(window.main->row(4).description);
    dialog = window.shell->descriptionDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Description for Event 5"));
    QVERIFY(dialog->shortTextBox()->text().isEmpty());
}

// What the user types goes to the board and back; the focus stays in the box being typed in.
void DescriptionDialogTest::typingKeepsTheFocusWhereItIs()
{
    WindowFixture window;
    click(window.main->row(1).description);
    DescriptionDialog* dialog = window.shell->descriptionDialog();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClicks(dialog->shortTextBox(), QStringLiteral("Tea"));
    QTest::keyClick(dialog->shortTextBox(), Qt::Key_Tab);
    QCOMPARE(dialog->focusWidget(), dialog->expandedTextBox());
    // Each character goes to whichever widget has the focus at that moment. If the update from the
    // board moved the focus after one letter, the rest would land in the wrong box and the texts
    // compared below would differ.
    for (QChar c : QStringLiteral("For four")) {
        QTest::keyClicks(dialog->focusWidget(), QString(c));
    }
    QCOMPARE(dialog->shortTextBox()->text(), QStringLiteral("Tea"));
    QCOMPARE(dialog->expandedTextBox()->text(), QStringLiteral("For four"));
    QCOMPARE(window.shell->board().descriptionEditor.expandedText, std::string("For four"));
    // Back by Tab, the box's text is selected, ready to be typed over (just after the focus moves).
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab);
    QCOMPARE(dialog->focusWidget(), dialog->shortTextBox());
    QTRY_COMPARE(dialog->shortTextBox()->selectedText(), QStringLiteral("Tea"));
}

// The desktop minimizes the dialog, and under openbox the board with it: both come back, the board
// still Normal. "Hide" hides the board all the same.
void DescriptionDialogTest::aMinimizeIsUndoneButHideHides()
{
    WindowFixture window;
    click(window.main->row(0).description);
    DescriptionDialog* dialog = window.shell->descriptionDialog();
    window.main->showMinimized();
    dialog->showMinimized();
    // Polled, as the windows are restored at a later turn of the loop and not inside
    // showMinimized().
    QTRY_VERIFY(!dialog->isMinimized() && !window.main->isMinimized());
    QCOMPARE(window.shell->board().mainWindowState, WindowState::Normal);

    // Hide sets the board's state to Minimized, whereas the desktop's minimize above left it
    // Normal, so this time both windows must stay down.
    click(window.main->hideButton());
    dialog->showMinimized();  // as openbox takes it along
    // What would undo a minimize runs at the next turn of the loop.
    QCoreApplication::processEvents();
    QVERIFY(window.main->isMinimized());
    QVERIFY(dialog->isMinimized());
    QCOMPARE(window.shell->board().mainWindowState, WindowState::Minimized);
}
