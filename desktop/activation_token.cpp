/*
 * Gets a window activation token from the compositor over a short-lived Wayland connection, and
 * passes a token on through the environment. The first round trip finds the activation interface,
 * and later ones wait for the token; the callbacks run inside these trips and write to the
 * caller's locals through their data pointers. The caller is blocked meanwhile.
 */
#include "desktop/activation_token.h"

#include "xdg-activation-v1-client-protocol.h"

#include <wayland-client.h>

#include <QByteArray>

#include <cstring>
#include <string>

namespace varnock {

namespace {

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t /*version*/)
{
    // The caller's pointer stays null when this interface is not announced, which is how its
    // absence is noticed.
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        *static_cast<xdg_activation_v1**>(data) =
            static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    }
}

// Has nothing to do, but libwayland aborts on an event whose handler is null.
void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

struct Token {
    std::string value;
    bool done = false;
};

void onDone(void* data, xdg_activation_token_v1* /*token*/, const char* value)
{
    auto* token = static_cast<Token*>(data);
    // Copied, because the event's string does not outlive the callback.
    token->value = value;
    token->done = true;
}

}  // namespace

QString freshActivationToken(const QString& appId)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        return {};
    }
    static const wl_registry_listener registryListener{onGlobal, onGlobalRemoved};
    static const xdg_activation_token_v1_listener tokenListener{onDone};
    xdg_activation_v1* activation = nullptr;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &activation);
    Token token;
    if (wl_display_roundtrip(display) != -1 && activation) {
        xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation);
        xdg_activation_token_v1_add_listener(request, &tokenListener, &token);
        xdg_activation_token_v1_set_app_id(request, appId.toUtf8().constData());
        xdg_activation_token_v1_commit(request);
        // The compositor answers a commit before the round trip that follows it.
        for (int trip = 0; trip < 2 && !token.done && wl_display_roundtrip(display) != -1; ++trip) {
        }
        // Proxies are destroyed before the connection they belong to.
        xdg_activation_token_v1_destroy(request);
        xdg_activation_v1_destroy(activation);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return QString::fromStdString(token.value);
}

void handActivationToken(const QString& token)
{
    if (!token.isEmpty()) {
        // Set for the whole process; an empty token leaves an earlier value in place.
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    }
}

}  // namespace varnock
