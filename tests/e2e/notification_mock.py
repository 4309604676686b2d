"""The mock notification service's side of the notification test, on the session bus.

notification_mock.py calls          every Notify and CloseNotification the service received, one a line
notification_mock.py invoke ID KEY  the user chose the action KEY of notification ID
notification_mock.py close ID REASON the service closed notification ID for REASON (3: by a call)
"""
import sys

import dbus

mock = dbus.Interface(
    dbus.SessionBus().get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications"),
    "org.freedesktop.DBus.Mock")

if sys.argv[1] == "calls":
    for _, method, args in mock.GetCalls():
        if method == "Notify":
            app, replaces, icon, summary, body, actions, hints, timeout = args
            hints = ",".join(f"{k}={int(v) if isinstance(v, (dbus.Byte, dbus.Boolean)) else v}"
                             for k, v in sorted(hints.items()))
            print(f"Notify app={app} replaces={int(replaces)} icon={icon} summary={str(summary)!r} body={str(body)!r} "
                  f"actions={','.join(actions)} hints={hints} timeout={int(timeout)}")
        elif method == "CloseNotification":
            print(f"CloseNotification {int(args[0])}")
elif sys.argv[1] == "invoke":
    mock.EmitSignal("org.freedesktop.Notifications", "ActionInvoked", "us",
                    [dbus.UInt32(int(sys.argv[2])), sys.argv[3]])
elif sys.argv[1] == "close":
    mock.EmitSignal("org.freedesktop.Notifications", "NotificationClosed", "uu",
                    [dbus.UInt32(int(sys.argv[2])), dbus.UInt32(int(sys.argv[3]))])
