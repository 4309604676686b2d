#pragma once

// The desktop portal's settings for the tests, on a connection of its own: it answers Read for the
// colour scheme with the value it holds (plain, or wrapped in a second variant as older portals
// answer), or only when told, and signals a change as the portal does when the user picks another style.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>

#include <vector>

class MockPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit MockPortal(QDBusConnection bus);

    // Takes org.freedesktop.portal.Desktop.
    bool own();

    uint colourScheme = 0;
    bool nested = false;
    bool answers = true;  // when not, each Read is held; answerHeld() answers with the value it had
    int reads = 0;
    void answerHeld();
    // Sets the setting, signalling the change.
    void change(const QString& group, const QString& key, uint value);

public slots:
    QDBusVariant Read(const QString& group, const QString& key);

private:
    QDBusConnection bus_;
    std::vector<std::pair<QDBusMessage, QDBusVariant>> held_;
};
