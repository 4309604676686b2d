#include "desktop/startup_id.h"

#include "desktop/x11.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <limits>

namespace varnock {

namespace {

// Startup-notification messages go to the root window in pieces of this many bytes, the first as
// _NET_STARTUP_INFO_BEGIN, the rest as _NET_STARTUP_INFO, the last ending in the text's NUL.
constexpr qsizetype kPiece = 20;

void endLaunch(xcb_connection_t* connection, xcb_window_t sender, const QByteArray& message)
{
    const QByteArray text = message + '\0';
    xcb_client_message_event_t piece{};
    piece.response_type = XCB_CLIENT_MESSAGE;
    piece.format = 8;
    piece.window = sender;
    piece.type = x11Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = x11Atom(connection, "_NET_STARTUP_INFO");
    for (qsizetype sent = 0; sent < text.size(); sent += kPiece) {
        std::memset(piece.data.data8, 0, sizeof piece.data.data8);
        std::memcpy(piece.data.data8, text.constData() + sent, std::min(kPiece, text.size() - sent));
        sendToRoot(connection, XCB_EVENT_MASK_PROPERTY_CHANGE, piece);
        piece.type = more;
    }
}

}  // namespace

std::uint32_t startupIdTime(const QString& startupId)
{
    const QLatin1String mark("_TIME");
    const qsizetype at = startupId.lastIndexOf(mark);
    if (at < 0) {
        return 0;
    }
    const QString digits = startupId.mid(at + mark.size());
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); })) {
        return 0;
    }
    bool ok = false;
    const qulonglong time = digits.toULongLong(&ok);
    return ok && time <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(time) : 0;
}

QByteArray launchEndedMessage(const QString& startupId)
{
    QByteArray quoted;
    for (const char c : startupId.toUtf8()) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return "remove: ID=\"" + quoted + '"';
}

bool activateForLaunch(QWidget* window, const QString& startupId)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const QByteArray text = startupId.toUtf8();
    // mutter and kwin look the launch up when the id of a shown window changes, and activate the window
    // with the launch's time.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, x11Atom(connection, "_NET_STARTUP_ID"),
                        x11Atom(connection, "UTF8_STRING"), 8, static_cast<std::uint32_t>(text.size()),
                        text.constData());
    const std::uint32_t time = startupIdTime(startupId);
    if (time != 0) {
        requestActivation(connection, id, time);
    }
    // The launch is over: the second start found this board and ends without a window of its own.
    endLaunch(connection, id, launchEndedMessage(startupId));
    xcb_flush(connection);
    return time != 0;
}

}  // namespace varnock
