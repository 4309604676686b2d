#pragma once

// One board per user. The program owns its application id as a name on the session bus and answers
// org.freedesktop.Application there, as desktops expect of a program that is started again while it
// runs: a second start asks the running board to come forward and ends.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusPendingCall>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace varnock {

class ApplicationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    enum class Claim {
        Owned,          // this start is the board
        HeldByAnother,  // a board is running already
        NoBus,          // no session bus answered: this start runs on its own
    };

    explicit ApplicationService(QDBusConnection bus, QObject* parent = nullptr);

    // Offers the interface and asks for the name; the answer comes while the program goes on
    // starting.
    void askForName();
    // The bus's answer, waited for if it has not come yet (asked for first if it was not). Without
    // the name, the interface is taken back.
    Claim claimName();
    // What the launcher gave this start to pass on (a startup id, an activation token), as the
    // platform data of Activate. Read before the application is made: Qt's X11 platform takes
    // DESKTOP_STARTUP_ID out of the environment.
    static QVariantMap launchPlatformData();
    // Asks the board that owns the name to come forward, with that platform data. A board that keeps
    // the answer waiting is waited for, as long as the bus's own timeout, and said to be after a
    // moment, with its process id on standard error. False, said there too, if it did not answer.
    bool activateRunningBoard(const QVariantMap& platformData);

public slots:
    // org.freedesktop.Application
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
    Q_SCRIPTABLE void ActivateAction(const QString& actionName, const QVariantList& parameter,
                                     const QVariantMap& platformData);

signals:
    // What the launcher gave the start that asks, passed on: either may be empty.
    void activationRequested(const QString& activationToken, const QString& startupId);

private:
    // False, with an error for the caller, for platform data larger than activation ever needs.
    bool acceptable(const QVariantMap& platformData);
    void requestActivation(const QVariantMap& platformData);

    QDBusConnection bus_;
    std::optional<QDBusPendingCall> nameRequest_;  // asked, the answer not yet taken
    QTimer trim_;
};

}  // namespace varnock
