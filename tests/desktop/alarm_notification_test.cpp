#include "tests.h"

#include "desktop/alarm_notification.h"
#include "mock_notifications.h"
#include "private_bus.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using varnock::AlarmNotification;

namespace {

const QStringList kReadsMarkup{QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")};

varnock::AlarmNotice notice(const char* headline, const char* details)
{
    varnock::AlarmNotice notice;
    notice.open = true;
    notice.headline = headline;
    notice.details = details;
    return notice;
}

QStringList notifies(const MockNotifications& service)
{
    return service.calls().filter(QStringLiteral("Notify "));
}

}  // namespace

// The tester's bad day: the session bus hangs just as the first alarm rings. Making the notification
// and showing it must not wait for the bus; once the bus is back, the notification goes out.
void AlarmNotificationTest::nothingWaitsOnAHungBus()
{
    PrivateBus bus;
    QVERIFY(bus.started());
    MockNotifications service(bus.connect(QStringLiteral("service")), kReadsMarkup);
    QVERIFY(service.own());
    QDBusConnection program = bus.connect(QStringLiteral("program"));

    bus.freeze();
    QElapsedTimer elapsed;
    elapsed.start();
    AlarmNotification notification(program);
    notification.show(notice("Tea", "Pour"));
    const qint64 took = elapsed.elapsed();
    bus.thaw();
    QVERIFY2(took < 5000, qPrintable(QStringLiteral("waited %1 ms on a hung bus").arg(took)));
    QTRY_COMPARE(notifies(service), QStringList{QStringLiteral("Notify replaces=0 summary='Tea' body='Pour'")});
}

// A restarted service gives ids from 1 again, and another program's notification may get the id that
// was the alarm's. The old ids are forgotten, the alarm is posted to the new service, and the signals
// about an id are taken only from the service that issued it.
void AlarmNotificationTest::aNewServiceGetsTheAlarmAndTheOldIdsAreForgotten()
{
    PrivateBus bus;
    QVERIFY(bus.started());
    const QDBusConnection firstBus = bus.connect(QStringLiteral("first"));
    MockNotifications first(firstBus, kReadsMarkup);
    QVERIFY(first.own());
    const QDBusConnection program = bus.connect(QStringLiteral("program"));
    AlarmNotification notification(program);
    QSignalSpy acknowledged(&notification, &AlarmNotification::acknowledgeInvoked);
    QSignalSpy cancelled(&notification, &AlarmNotification::cancelInvoked);
    QSignalSpy clicked(&notification, &AlarmNotification::defaultInvoked);

    notification.show(notice("Tea", "Pour"));
    QTRY_COMPARE(notifies(first).size(), 1);
    first.invoke(1, QStringLiteral("default"));  // after Notify's answer, so the id is known by then
    QTRY_COMPARE(clicked.size(), 1);

    // The first service gives the name up; the next one has shown another program's notification as 1.
    const QDBusConnection secondBus = bus.connect(QStringLiteral("second"));
    MockNotifications second(secondBus, kReadsMarkup);
    QDBusConnection other = bus.connect(QStringLiteral("other"));
    QDBusMessage othersNotify =
        QDBusMessage::createMethodCall(secondBus.baseService(), QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    othersNotify << QStringLiteral("Other") << 0u << QString() << QStringLiteral("Mail") << QString() << QStringList()
                 << QVariantMap() << -1;
    other.asyncCall(othersNotify);
    QTRY_COMPARE(notifies(second).size(), 1);
    second.holdNotify = true;
    first.release();
    QVERIFY(second.own());
    QTRY_COMPARE(notifies(second).size(), 2);
    QCOMPARE(notifies(second).at(1), QStringLiteral("Notify replaces=0 summary='Tea' body='Pour'"));

    // The other program's "Dismiss" (1 on the new service) and an "Acknowledge" of the old service's
    // own notification 2, before and after the alarm's new id (2 on the new service) is known, are
    // none of the alarm's business.
    for (const bool answered : {false, true}) {
        if (answered) {
            second.answerHeld();
            second.invoke(2, QStringLiteral("default"));
            QTRY_COMPARE(clicked.size(), 2);
        }
        second.invoke(1, QStringLiteral("cancel"));
        first.invoke(2, QStringLiteral("acknowledge"));
        waitUntilSeen(program, secondBus);
        waitUntilSeen(program, firstBus);
        QCOMPARE(cancelled.size(), 0);
        QCOMPARE(acknowledged.size(), 0);
    }

    notification.withdraw();
    QTRY_VERIFY(second.calls().contains(QStringLiteral("CloseNotification 2")));
    QVERIFY(!second.calls().contains(QStringLiteral("CloseNotification 1")));
}

// Whether the body is read as markup is asked of each owner of the name; until the answer, the body
// reads as typed on either kind of service, and once it is known the exact text replaces it.
void AlarmNotificationTest::theBodyReadsAsTypedBeforeAndAfterTheServiceSays()
{
    const QString raw = QStringLiteral("Pour <i>now</i> & <a href=\"x\">");
    const QString neutral = QStringLiteral("Pour \u02C2i\u02C3now\u02C2/i\u02C3 \uFF06 \u02C2a href=\"x\"\u02C3");
    const QString escaped = QStringLiteral("Pour &lt;i&gt;now&lt;/i&gt; &amp; &lt;a href=&quot;x&quot;&gt;");
    const auto bodyOf = [](const QString& call) { return call.section(QStringLiteral(" body='"), 1).chopped(1); };

    PrivateBus bus;
    QVERIFY(bus.started());
    MockNotifications slow(bus.connect(QStringLiteral("slow")), kReadsMarkup);
    slow.holdCapabilities = true;
    QVERIFY(slow.own());
    AlarmNotification notification(bus.connect(QStringLiteral("program")));
    notification.show(notice("Tea", raw.toUtf8().constData()));
    QTRY_COMPARE(notifies(slow).size(), 1);
    QCOMPARE(bodyOf(notifies(slow).at(0)), neutral);

    // Each service after it: the alarm is posted to it, and its body follows its answer.
    struct Next {
        const char* name;
        QStringList capabilities;
        QString body;
    };
    const Next nexts[] = {{"markup", kReadsMarkup, escaped}, {"plain", {QStringLiteral("body")}, raw}};
    MockNotifications* gone = &slow;
    std::vector<std::unique_ptr<MockNotifications>> services;
    for (const Next& next : nexts) {
        gone->release();  // and dies
        QDBusConnection::disconnectFromBus(gone->connectionName());
        auto& service = services.emplace_back(
            std::make_unique<MockNotifications>(bus.connect(QLatin1String(next.name)), next.capabilities));
        QVERIFY(service->own());
        QTRY_VERIFY(!notifies(*service).isEmpty() && bodyOf(notifies(*service).constLast()) == next.body);
        for (const QString& call : notifies(*service)) {
            const QString body = bodyOf(call);
            QVERIFY2(body == next.body || body == neutral, qPrintable(next.name + (": " + call)));
        }
        gone = service.get();
    }
}

// A Notify answered long after the default 25 s still counts: the alarm answered meanwhile is
// withdrawn once its id is known, so no critical notification stays behind.
void AlarmNotificationTest::aLateAnswerIsStillWithdrawn()
{
    PrivateBus bus;
    QVERIFY(bus.started());
    MockNotifications service(bus.connect(QStringLiteral("service")), kReadsMarkup);
    service.holdNotify = true;
    QVERIFY(service.own());
    AlarmNotification notification(bus.connect(QStringLiteral("program")));
    notification.show(notice("Tea", "Pour"));
    QTRY_COMPARE(notifies(service).size(), 1);
    notification.withdraw();
    QTest::qWait(27000);  // past the bus's default timeout for a reply
    service.answerHeld();
    QTRY_VERIFY(service.calls().contains(QStringLiteral("CloseNotification 1")));
}

// A click on the banner's body, a Show button or a middle click runs the default action, and many
// services then close the notification. While the alarm rings, its Acknowledge and Cancel stay on the
// desktop: the notification asks to stay (resident), and one closed all the same is posted again,
// unless the user dismissed it or the alarm has been answered; xfce4-notifyd gives the close that comes
// with Show as a dismissal.
void AlarmNotificationTest::aClosedAlarmIsPostedAgainUnlessDismissedOrAnswered()
{
    struct Case {
        const char* situation;
        const char* action;  // invoked first; then, that many milliseconds later, the service closes it
        int laterMs;
        uint reason;
        bool postedAgain;
    };
    const Case cases[] = {
        {"closed by a call after Show", "default", 0, 3, true},
        {"expired after Show", "default", 0, 1, true},
        {"closed with Show as dismissed, as xfce4-notifyd does", "default", 0, 2, true},
        {"dismissed a while after Show", "default", 1500, 2, false},
        {"closed after Acknowledge", "acknowledge", 0, 3, false},
    };
    for (const Case& c : cases) {
        const QString situation = QString::fromLatin1(c.situation);
        PrivateBus bus;
        QVERIFY(bus.started());
        const QDBusConnection serviceBus = bus.connect(QStringLiteral("service"));
        MockNotifications service(serviceBus, kReadsMarkup);
        QVERIFY(service.own());
        const QDBusConnection program = bus.connect(QStringLiteral("program"));
        AlarmNotification notification(program);
        // As the shell does: an answer withdraws the notification.
        connect(&notification, &AlarmNotification::acknowledgeInvoked, &notification, &AlarmNotification::withdraw);
        notification.show(notice("Tea", "Pour"));
        QTRY_COMPARE(notifies(service).size(), 1);
        QVERIFY2(service.lastHints().value(QStringLiteral("resident")) == QVariant(true), qPrintable(situation));

        service.invoke(1, QLatin1String(c.action));
        QTest::qWait(c.laterMs);
        service.close(1, c.reason);
        if (!c.postedAgain) {
            waitUntilSeen(program, serviceBus);
            QVERIFY2(notifies(service).size() == 1, qPrintable(situation + ": " + notifies(service).join(", ")));
            continue;
        }
        QTRY_VERIFY2(notifies(service).size() == 2, qPrintable(situation));
        QCOMPARE(notifies(service).at(1), QStringLiteral("Notify replaces=0 summary='Tea' body='Pour'"));
        for (const char* key : {"acknowledge", "cancel"}) {
            QVERIFY2(service.lastActions().contains(QLatin1String(key)), qPrintable(situation));
        }
        // The alarm posted again is the one an answer withdraws.
        notification.withdraw();
        QTRY_VERIFY2(service.calls().contains(QStringLiteral("CloseNotification 2")), qPrintable(situation));
    }
}
