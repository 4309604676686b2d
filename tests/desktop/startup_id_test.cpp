#include "tests.h"

#include "desktop/startup_id.h"

#include <QTest>

#include <cstdint>

void StartupIdTest::theTimeIsTheIdsOwn_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<std::uint32_t>("time");
    QTest::newRow("GNOME Shell") << QStringLiteral("gnome-shell/Varnock/2871-3-host_TIME1525867") << 1525867u;
    QTest::newRow("Plasma") << QStringLiteral("host;1703411;123456;42_TIME88") << 88u;
    QTest::newRow("no time known") << QStringLiteral("gnome-shell/Varnock/2871-3-host_TIME0") << 0u;
    QTest::newRow("no time given") << QStringLiteral("some-launcher-2871") << 0u;
    QTest::newRow("the last mark counts") << QStringLiteral("a_TIME5/b_TIME7") << 7u;
    QTest::newRow("more than a number") << QStringLiteral("x_TIME12 extra") << 0u;
    QTest::newRow("a sign") << QStringLiteral("x_TIME-12") << 0u;
    QTest::newRow("an empty time") << QStringLiteral("x_TIME") << 0u;
    QTest::newRow("the largest time") << QStringLiteral("x_TIME4294967295") << 4294967295u;
    QTest::newRow("past the largest") << QStringLiteral("x_TIME4294967296") << 0u;
    QTest::newRow("far past it") << QStringLiteral("x_TIME99999999999999999999999") << 0u;
    QTest::newRow("other digits") << QStringLiteral("x_TIME\u0661\u0662") << 0u;
}

// The time goes into the activation request: a wrong one lets the board take the focus when it
// should not, or keeps it back.
void StartupIdTest::theTimeIsTheIdsOwn()
{
    QFETCH(QString, id);
    QFETCH(std::uint32_t, time);
    QCOMPARE(varnock::startupIdTime(id), time);
}

// The id comes from another program over the bus: whatever it holds, the message names that one
// launch and adds no key of its own.
void StartupIdTest::theLaunchEndsWithTheWholeIdQuoted()
{
    QCOMPARE(varnock::launchEndedMessage(QStringLiteral("gnome-shell/Varnock/2871-3-host_TIME0")),
             QByteArray(R"(remove: ID="gnome-shell/Varnock/2871-3-host_TIME0")"));
    QCOMPARE(varnock::launchEndedMessage(QStringLiteral(R"(x" SCREEN=1 NAME="y\)")),
             QByteArray(R"(remove: ID="x\" SCREEN=1 NAME=\"y\\")"));
    QCOMPARE(varnock::launchEndedMessage(QStringLiteral("Zürich 1")), QByteArray("remove: ID=\"Z\xc3\xbcrich 1\""));
}
