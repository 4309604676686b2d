/*
 * Declares the test classes for the windows and their controls. When an object of one of them goes
 * to QTest::qExec, Qt Test finds its private slots through the meta-object that Q_OBJECT brings,
 * and calls them in the order declared. A slot without Q_OBJECT, or outside the private slots
 * section, would not be run as a test.
 */
#pragma once

#include <QObject>

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithTenFreeRows();
    void theIconDecodedAheadIsTheSame();
    void cellClicksRunTheirCommands();
    void spinArrowsStepAndRepeat();
    void disabledControlsTakeNoClicks();
    void ruleValuesMoveTheSpinControl();
    void countdownRepaintsLeaveWholeCells();
    void captionsAreNeverCutOff();
    void descriptionsShowAsText();
    void cellsHaveAccessibleNames();
    void hideMinimizesAndAnExpiryRestores();
    void closingEndsTheTimers();
    void timersRunOnlyWhileTheirTickCanChangeSomething();
    /* Qt Test calls a slot ending in _data to fill a table, then runs the slot of the same name
       without the ending once for each row. Rename both together, or the test loses its rows. */
    void aRestartedTimerKeepsItsBeat_data();
    void aRestartedTimerKeepsItsBeat();
};

class HostileInputTest : public QObject {
    Q_OBJECT
private slots:
    void descriptionsShowLiterally_data();
    void descriptionsShowLiterally();
};

class DescriptionDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensForTheClickedRow();
    void okStoresAndCancelDoesNot();
    void isReusedInPlace();
    void enterAndEscapeDoNothing();
    void closesWithTheMainWindow();
    void closeBoxActsAsCancel();
    void typingKeepsTheFocusWhereItIs();
    void aMinimizeIsUndoneButHideHides();
};

class AlarmDialogTest : public QObject {
    Q_OBJECT
private slots:
    void anExpiryOpensIt();
    void flashesWhiteAndRed();
    void aSecondExpiryRewritesItInPlace();
    void acknowledgeCancelAndCloseBox();
    /* The moment lasts kAnswerGuardSeconds; passAnswerGuard() gets past it by advancing the fake
       clock, then emitting a flash tick. */
    void itsButtonsWaitAMomentAfterEachAlarm_data();
    void itsButtonsWaitAMomentAfterEachAlarm();
    void aKeyInTheMomentStartsItAgain();
    void keysTypedInTheMomentWaitForTheUserToTurnToIt_data();
    void keysTypedInTheMomentWaitForTheUserToTurnToIt();
    void aQuickAnswerIsToldToPressAgain();
    void enterAndEscapeDoNothing();
    void closesWithTheMainWindow();
    void comesBackFromAMinimize();
};

class ScreenTest : public QObject {
    Q_OBJECT
private slots:
    void captionChangesRepaintTheCell();
    void textIsReadableInADarkPalette();
    void theBoardTurnsDarkWhenTheDesktopPrefersIt();
    void longTextIsElidedAtTheEnd();
    void rightToLeftTextKeepsTheInset();
    void dialogsLandWhollyOnTheScreen();
};

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void tabVisitsEachRowsControlsInTurnThenHide();
    /* A Label clicks when Space is let go, and losing the focus in between drops the click. */
    void spaceActsAsAClick();
    void pageHomeEndAndAStopKeepTheFocusInTheRow();
    void typedAndPastedMinutesSetTheDuration();
    void typingStaysInItsBox();
    /* The ring changes from white to black where the background's relative luminance passes 0.18. */
    void focusRingShowsOnEveryColour();
};

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void cellsArePressableButtons();
    void valuesAndStatesInWords();
    void cellsShowTheirWordsAsText();
    void dialogsAreADialogAndAnAlert();
    void changesAreAnnounced();
    void anAlarmUnderAnotherProgramIsAnnounced();
};
