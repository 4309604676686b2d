#pragma once

// The two services that keep a machine awake, for the tests, each on a connection of its own: the
// desktop portal's Inhibit, whose requests are objects closed by Request.Close, and logind's
// Inhibit, whose lock lasts while the descriptor it hands out stays open anywhere. Both can hold
// their answers until told to give them.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

// What a program asked for, and whether it still holds it.
struct Inhibition {
    QString what;  // the portal's flags in decimal, or logind's "what" and mode ("idle block")
    QString reason;
    bool held = true;
};

class MockInhibitPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
public:
    explicit MockInhibitPortal(QDBusConnection bus);
    bool own();  // takes org.freedesktop.portal.Desktop

    bool answers = true;  // when not, each Inhibit is held until answerHeld()
    void answerHeld();
    std::vector<Inhibition> asked;
    int mostHeld = 0;  // the most held at once
    int held() const;

public slots:
    QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options);

private:
    friend class MockPortalRequest;
    QDBusConnection bus_;
    std::vector<std::unique_ptr<QObject>> requests_;
    std::vector<std::pair<QDBusMessage, QString>> heldCalls_;
};

class MockLogind : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit MockLogind(QDBusConnection bus);
    ~MockLogind() override;
    bool own();  // takes org.freedesktop.login1

    bool answers = true;
    void answerHeld();
    // What was asked, each lock held while the other end of its pipe is open.
    std::vector<Inhibition> asked();
    int held();

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode);

private:
    QDBusConnection bus_;
    std::vector<Inhibition> asked_;
    std::vector<int> readEnds_;
    std::vector<std::pair<QDBusMessage, QDBusUnixFileDescriptor>> heldCalls_;
};
