#pragma once

// Keeps the machine from suspending while it is left alone, for as long as the program is given a
// reason, so that an alarm rings on time rather than when the user next wakes the machine. It asks
// the desktop portal (org.freedesktop.portal.Inhibit, suspend) on the session bus, which the
// desktops serve after their own rules, and where no portal serves it, logind on the system bus
// for an "idle" lock in "block" mode: that keeps logind's idle action (and the idle daemons that
// follow logind's locks) away and leaves alone every suspend the user asks for, a closed lid, a
// suspend key or the menu's Suspend, which a "sleep" lock in "block" mode would hold up and a
// "sleep" lock in "delay" mode would only delay a few seconds, idle or not.
//
// At most one request is held or on its way at a time: a new reason replaces the held request once
// it is released. Nothing here waits on a bus: every call is asynchronous, and the system bus is
// opened on a thread of its own the first time logind is needed, so a hung portal, logind or bus
// holds nothing up (and keeps nothing awake). A request ends with the program at the latest: the
// portal's with its bus connection, logind's with the descriptor it hands out.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QDBusPendingCallWatcher;

namespace varnock {

class SleepInhibitor : public QObject {
    Q_OBJECT
public:
    // openSystemBus is run on a thread of its own, once, the first time the portal cannot serve.
    SleepInhibitor(QDBusConnection sessionBus, std::function<QDBusConnection()> openSystemBus,
                   QObject* parent = nullptr);
    ~SleepInhibitor() override;

    // Holds a request with this reason, shown to the user by the desktop; an empty one releases it.
    void keepAwake(const QString& reason);

private:
    bool held() const { return !portalRequest_.isEmpty() || logindLock_.isValid(); }
    void update();
    void askPortal();
    void onPortalAnswered(QDBusPendingCallWatcher* call, const QString& token);
    void askLogind();
    void onLogindAnswered(QDBusPendingCallWatcher* call);
    void release();

    QDBusConnection sessionBus_;
    std::function<QDBusConnection()> openSystemBus_;
    std::optional<QDBusConnection> systemBus_;  // once opened
    QString wanted_;                            // empty: nothing is to be held
    QString asked_;                             // the reason of the request on its way or held, or of the last refused
    bool busy_ = false;                         // a request, or the opening of the system bus, is on its way
    QString portalRequest_;                     // the portal's handle of the request held
    QDBusUnixFileDescriptor logindLock_;
    unsigned tokens_ = 0;
};

}  // namespace varnock
