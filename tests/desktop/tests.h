/*
 * Declares the desktop test classes, whose private slots Qt Test finds through the meta-object and
 * runs in the order declared here.
 */
#pragma once

#include <QObject>

class AlarmNotificationTest : public QObject {
    Q_OBJECT
private slots:
    void nothingWaitsOnAHungBus();
    void aNewServiceGetsTheAlarmAndTheOldIdsAreForgotten();
    void theBodyReadsAsTypedBeforeAndAfterTheServiceSays();
    void aLateAnswerIsStillWithdrawn();
    void aClosedAlarmIsPostedAgainUnlessDismissedOrAnswered();
};

class ColourSchemeTest : public QObject {
    Q_OBJECT
private slots:
    void followsThePortalsColourScheme();
    void nothingWaitsOnAPortalThatDoesNotAnswer();
};

class SleepInhibitorTest : public QObject {
    Q_OBJECT
private slots:
    void thePortalHoldsOneRequestAtATime();
    void logindWhereNoPortalServes();
    void nothingWaitsOnAServiceThatDoesNotAnswer();
    void aHungPortalGivesWayToLogind();
};

class StartupIdTest : public QObject {
    Q_OBJECT
private slots:
    /* Qt Test pairs this with theTimeIsTheIdsOwn by the _data suffix and calls it first; the test
       then runs once for each row added. */
    void theTimeIsTheIdsOwn_data();
    void theTimeIsTheIdsOwn();
    void theLaunchEndsWithTheWholeIdQuoted();
};
