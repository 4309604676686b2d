#include "tests.h"

#include "desktop/colour_scheme.h"
#include "mock_portal.h"
#include "private_bus.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using varnock::ColourScheme;
using Preference = ColourScheme::Preference;

namespace {

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColourScheme = QStringLiteral("color-scheme");

}  // namespace

// The preference read at the start, in either form a portal answers, and followed as it changes; a
// change of another setting, or of the same key elsewhere, is not the colour scheme.
void ColourSchemeTest::followsThePortalsColourScheme()
{
    for (const bool nested : {false, true}) {
        PrivateBus bus;
        QVERIFY(bus.started());
        const QDBusConnection portalBus = bus.connect(QStringLiteral("portal"));
        MockPortal portal(portalBus);
        portal.colourScheme = 1;
        portal.nested = nested;
        QVERIFY(portal.own());
        const QDBusConnection program = bus.connect(QStringLiteral("program"));
        ColourScheme scheme(program);
        QSignalSpy changed(&scheme, &ColourScheme::preferenceChanged);
        QTRY_COMPARE(scheme.preference(), Preference::Dark);
        QCOMPARE(changed.size(), 1);

        const struct {
            QString group;
            QString key;
            uint value;
            Preference preference;
        } changes[] = {
            {kAppearance, kColourScheme, 0, Preference::None},
            {kAppearance, kColourScheme, 2, Preference::Light},
            {kAppearance, QStringLiteral("accent-color"), 1, Preference::Light},
            {QStringLiteral("org.gnome.desktop.interface"), kColourScheme, 1, Preference::Light},
            {kAppearance, kColourScheme, 1, Preference::Dark},
            {kAppearance, kColourScheme, 7, Preference::None},  // a value of a later portal
        };
        for (const auto& change : changes) {
            portal.change(change.group, change.key, change.value);
            waitUntilSeen(program, portalBus);
            QVERIFY2(
                scheme.preference() == change.preference,
                qPrintable(
                    QStringLiteral("%1 %2 %3, nested %4").arg(change.group, change.key).arg(change.value).arg(nested)));
        }
        QCOMPARE(changed.size(), 5);  // once for each change of the preference
    }
}

// A portal that does not answer holds nothing up: the preference is None meanwhile, a change it
// signals is followed, and its answer, older than that change, comes too late to undo it. Without a
// portal at all, the preference stays None.
void ColourSchemeTest::nothingWaitsOnAPortalThatDoesNotAnswer()
{
    PrivateBus bus;
    QVERIFY(bus.started());
    const QDBusConnection portalBus = bus.connect(QStringLiteral("portal"));
    MockPortal portal(portalBus);
    portal.answers = false;
    QVERIFY(portal.own());
    const QDBusConnection program = bus.connect(QStringLiteral("program"));

    QElapsedTimer elapsed;
    elapsed.start();
    ColourScheme scheme(program);
    QTRY_COMPARE(portal.reads, 1);
    const qint64 took = elapsed.elapsed();
    QVERIFY2(took < 5000, qPrintable(QStringLiteral("waited %1 ms on a portal that does not answer").arg(took)));
    QCOMPARE(scheme.preference(), Preference::None);

    portal.change(kAppearance, kColourScheme, 1);
    QTRY_COMPARE(scheme.preference(), Preference::Dark);
    portal.colourScheme = 0;  // the answer says what the setting was when asked
    portal.answerHeld();
    waitUntilSeen(program, portalBus);
    QCOMPARE(scheme.preference(), Preference::Dark);

    PrivateBus empty;
    QVERIFY(empty.started());
    ColourScheme alone(empty.connect(QStringLiteral("alone")));
    QSignalSpy changed(&alone, &ColourScheme::preferenceChanged);
    QTest::qWait(200);
    QCOMPARE(alone.preference(), Preference::None);
    QCOMPARE(changed.size(), 0);
}
