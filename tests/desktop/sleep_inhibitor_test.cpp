#include "tests.h"

#include "desktop/sleep_inhibitor.h"
#include "mock_inhibitors.h"
#include "mock_portal.h"
#include "private_bus.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using varnock::SleepInhibitor;

namespace {

const QString kEarly = QStringLiteral("Event 3 rings at 12:05");
const QString kLate = QStringLiteral("Event 1 rings at 13:40");

// The reasons asked for, in turn, with whether each is still held.
QString told(const std::vector<Inhibition>& asked)
{
    QStringList all;
    for (const Inhibition& i : asked) {
        all << i.what + QLatin1Char(' ') + i.reason + (i.held ? QStringLiteral(" (held)") : QString());
    }
    return all.join(QStringLiteral("; "));
}

}  // namespace

// Where the portal serves, it alone is asked, for the suspend: a request when a reason comes, the
// same reason asked once, a new one replacing the held request, and none held once there is no
// reason or no program. Reasons that change faster than the portal answers end in the last one,
// never more than one held at a time.
void SleepInhibitorTest::thePortalHoldsOneRequestAtATime()
{
    PrivateBus bus;
    QVERIFY(bus.started());
    MockInhibitPortal portal(bus.connect(QStringLiteral("portal")));
    QVERIFY(portal.own());
    int systemBusOpened = 0;
    auto inhibitor = std::make_unique<SleepInhibitor>(bus.connect(QStringLiteral("program")), [&systemBusOpened] {
        ++systemBusOpened;
        return QDBusConnection(QString());
    });

    const struct {
        QString reason;
        int asked;
        const char* what;
    } steps[] = {
        {kEarly, 1, "a row started"},
        {kEarly, 1, "the same reason again"},
        {kLate, 2, "the row that rang first stopped"},
        {QString(), 2, "no row counts down"},
        {kLate, 3, "a row started again"},
    };
    for (const auto& step : steps) {
        inhibitor->keepAwake(step.reason);
        QTRY_COMPARE(int(portal.asked.size()), step.asked);
        QTRY_COMPARE(portal.held(), step.reason.isEmpty() ? 0 : 1);
        QTest::qWait(50);
        QVERIFY2(int(portal.asked.size()) == step.asked, step.what);
        if (!step.reason.isEmpty()) {
            QCOMPARE(portal.asked.back().reason, step.reason);
            QCOMPARE(portal.asked.back().what, QStringLiteral("4"));  // suspend
        }
    }
    inhibitor.reset();
    QTRY_COMPARE(portal.held(), 0);

    inhibitor = std::make_unique<SleepInhibitor>(bus.connect(QStringLiteral("quick")),
                                                 [] { return QDBusConnection(QString()); });
    for (const QString& reason : {kEarly, kLate, QString(), kEarly, kLate}) {
        inhibitor->keepAwake(reason);
    }
    QTRY_VERIFY2(portal.held() == 1 && portal.asked.back().reason == kLate, qPrintable(told(portal.asked)));
    QTest::qWait(50);
    QCOMPARE(portal.held(), 1);
    QCOMPARE(portal.mostHeld, 1);
    QCOMPARE(systemBusOpened, 0);
}

// Without a portal that serves (none on the bus, or one without Inhibit), logind is asked for an
// idle lock that blocks, which the program holds as a descriptor: closed when the reason changes or
// goes. Without a system bus, nothing is held and nothing fails.
void SleepInhibitorTest::logindWhereNoPortalServes()
{
    for (const bool settingsPortal : {false, true}) {
        PrivateBus session;
        PrivateBus system;
        QVERIFY(session.started() && system.started());
        MockPortal settingsOnly(session.connect(QStringLiteral("portal")));
        QVERIFY(!settingsPortal || settingsOnly.own());
        MockLogind logind(system.connect(QStringLiteral("logind")));
        QVERIFY(logind.own());
        int opened = 0;
        SleepInhibitor inhibitor(session.connect(QStringLiteral("program")),
                                 [&opened, bus = system.connect(QStringLiteral("program-system"))] {
                                     ++opened;
                                     return bus;
                                 });
        inhibitor.keepAwake(kEarly);
        QTRY_COMPARE(logind.held(), 1);
        QCOMPARE(logind.asked().back().what, QStringLiteral("idle block"));
        QCOMPARE(logind.asked().back().reason, kEarly);
        inhibitor.keepAwake(kLate);
        QTRY_COMPARE(int(logind.asked().size()), 2);
        QTRY_COMPARE(logind.held(), 1);
        QCOMPARE(logind.asked().back().reason, kLate);
        inhibitor.keepAwake(QString());
        QTRY_COMPARE(logind.held(), 0);
        QCOMPARE(opened, 1);
    }

    PrivateBus session;
    QVERIFY(session.started());
    SleepInhibitor alone(session.connect(QStringLiteral("alone")), [] { return QDBusConnection(QString()); });
    alone.keepAwake(kEarly);
    QTest::qWait(200);
    alone.keepAwake(QString());
}

// A portal or a logind that does not answer holds nothing up, and a request it grants late, when
// no row counts down any more, is released at once; the next reason is asked then.
void SleepInhibitorTest::nothingWaitsOnAServiceThatDoesNotAnswer()
{
    PrivateBus session;
    PrivateBus system;
    QVERIFY(session.started() && system.started());
    MockInhibitPortal portal(session.connect(QStringLiteral("portal")));
    portal.answers = false;
    QVERIFY(portal.own());
    SleepInhibitor inhibitor(session.connect(QStringLiteral("program")), [] { return QDBusConnection(QString()); });
    QElapsedTimer elapsed;
    elapsed.start();
    inhibitor.keepAwake(kEarly);
    inhibitor.keepAwake(QString());
    QVERIFY2(elapsed.elapsed() < 5000, "waited on a portal that does not answer");
    QTRY_COMPARE(int(portal.asked.size()), 1);
    portal.answers = true;
    portal.answerHeld();
    QTRY_COMPARE(portal.held(), 0);
    inhibitor.keepAwake(kLate);
    QTRY_COMPARE(portal.held(), 1);
    QCOMPARE(portal.asked.back().reason, kLate);

    MockLogind logind(system.connect(QStringLiteral("logind")));
    logind.answers = false;
    QVERIFY(logind.own());
    PrivateBus bare;
    QVERIFY(bare.started());
    SleepInhibitor onLogind(bare.connect(QStringLiteral("program2")),
                            [bus = system.connect(QStringLiteral("program-system"))] { return bus; });
    elapsed.restart();
    onLogind.keepAwake(kEarly);
    QTRY_COMPARE(int(logind.asked().size()), 1);
    onLogind.keepAwake(QString());
    QVERIFY2(elapsed.elapsed() < 5000, "waited on a logind that does not answer");
    logind.answerHeld();
    QTRY_COMPARE(logind.held(), 0);
}

// A portal that never answers is given up when the call times out (the bus's 25 s): logind is asked
// instead, and the request that the portal may still grant is closed where the portal puts it.
void SleepInhibitorTest::aHungPortalGivesWayToLogind()
{
    PrivateBus session;
    PrivateBus system;
    QVERIFY(session.started() && system.started());
    MockInhibitPortal portal(session.connect(QStringLiteral("portal")));
    portal.answers = false;
    QVERIFY(portal.own());
    MockLogind logind(system.connect(QStringLiteral("logind")));
    QVERIFY(logind.own());
    SleepInhibitor inhibitor(session.connect(QStringLiteral("program")),
                             [bus = system.connect(QStringLiteral("program-system"))] { return bus; });
    inhibitor.keepAwake(kEarly);
    QTRY_COMPARE(int(portal.asked.size()), 1);
    QCOMPARE(logind.held(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(logind.held(), 1, 60000);
    QCOMPARE(logind.asked().back().reason, kEarly);
    QTRY_COMPARE(portal.held(), 0);
    inhibitor.keepAwake(QString());
    QTRY_COMPARE(logind.held(), 0);
}
