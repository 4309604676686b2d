#pragma once

// The desktop's preferred colour scheme, as the desktop portal serves it to every program (GNOME and
// Plasma among others): the setting "color-scheme" of "org.freedesktop.appearance", read from
// org.freedesktop.portal.Settings on the session bus at the start and followed as it changes. Nothing
// here waits on the bus: the question is asked asynchronously, so a missing or hung portal leaves the
// preference at None and holds nothing up.

#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;
class QDBusVariant;
class QString;

namespace varnock {

class ColourScheme : public QObject {
    Q_OBJECT
public:
    enum class Preference { None, Dark, Light };

    explicit ColourScheme(QDBusConnection bus, QObject* parent = nullptr);

    Preference preference() const { return preference_; }

signals:
    void preferenceChanged();

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void onReadAnswered(QDBusPendingCallWatcher* call);
    void take(const QVariant& value);

    QDBusConnection bus_;
    Preference preference_ = Preference::None;
    bool changeSeen_ = false;  // a change signalled before the answer is newer than the answer
};

}  // namespace varnock
