/*
 * Fills one table of function pointers from libpulse at run time and hands out the same table from
 * then on. pulseApi() opens the library, resolve() looks up the functions, and the table is given
 * out only once every lookup has succeeded, so callers need not check single pointers.
 */
#include "sound/pulse_api.h"

#include "sound/loaded_library.h"

namespace varnock {

namespace {

// The lookup casts whatever address it finds to the member's type, so nothing checks that a name
// and its member belong together: a mismatched pair would compile and then call the wrong
// function. A function added to PulseApi needs its line here, or its pointer stays null.
bool resolve(const LoadedLibrary& library, PulseApi& pa, std::string& problem)
{
    // The chain stops at the first missing symbol, so problem names that one.
    return library.get("pa_mainloop_new", pa.mainloop_new, problem) &&
           library.get("pa_mainloop_free", pa.mainloop_free, problem) &&
           library.get("pa_mainloop_get_api", pa.mainloop_get_api, problem) &&
           library.get("pa_mainloop_prepare", pa.mainloop_prepare, problem) &&
           library.get("pa_mainloop_poll", pa.mainloop_poll, problem) &&
           library.get("pa_mainloop_dispatch", pa.mainloop_dispatch, problem) &&
           library.get("pa_mainloop_wakeup", pa.mainloop_wakeup, problem) &&
           library.get("pa_proplist_new", pa.proplist_new, problem) &&
           library.get("pa_proplist_sets", pa.proplist_sets, problem) &&
           library.get("pa_proplist_free", pa.proplist_free, problem) &&
           library.get("pa_context_new_with_proplist", pa.context_new_with_proplist, problem) &&
           library.get("pa_context_unref", pa.context_unref, problem) &&
           library.get("pa_context_connect", pa.context_connect, problem) &&
           library.get("pa_context_disconnect", pa.context_disconnect, problem) &&
           library.get("pa_context_get_state", pa.context_get_state, problem) &&
           library.get("pa_context_errno", pa.context_errno, problem) &&
           library.get("pa_context_set_state_callback", pa.context_set_state_callback, problem) &&
           library.get("pa_context_set_subscribe_callback", pa.context_set_subscribe_callback, problem) &&
           library.get("pa_context_subscribe", pa.context_subscribe, problem) &&
           library.get("pa_context_get_sink_info_list", pa.context_get_sink_info_list, problem) &&
           library.get("pa_operation_unref", pa.operation_unref, problem) &&
           library.get("pa_stream_new_with_proplist", pa.stream_new_with_proplist, problem) &&
           library.get("pa_stream_unref", pa.stream_unref, problem) &&
           library.get("pa_stream_connect_playback", pa.stream_connect_playback, problem) &&
           library.get("pa_stream_disconnect", pa.stream_disconnect, problem) &&
           library.get("pa_stream_get_state", pa.stream_get_state, problem) &&
           library.get("pa_stream_set_state_callback", pa.stream_set_state_callback, problem) &&
           library.get("pa_stream_set_write_callback", pa.stream_set_write_callback, problem) &&
           library.get("pa_stream_set_underflow_callback", pa.stream_set_underflow_callback, problem) &&
           library.get("pa_stream_writable_size", pa.stream_writable_size, problem) &&
           library.get("pa_stream_write", pa.stream_write, problem) &&
           library.get("pa_stream_flush", pa.stream_flush, problem) &&
           library.get("pa_stream_cork", pa.stream_cork, problem) && library.get("pa_strerror", pa.strerror, problem) &&
           library.get("pa_sample_spec_valid", pa.sample_spec_valid, problem) &&
           library.get("pa_channel_map_init_extend", pa.channel_map_init_extend, problem);
}

}  // namespace

const PulseApi* pulseApi(std::string& problem)
{
    // Both statics are read and written without a lock, which is why calls must stay on one
    // thread. The table lives until the process ends, so callers may keep the pointer.
    static PulseApi pa{};
    static bool ready = false;
    if (!ready) {
        // The local object may go out of scope: it has no destructor that closes the library, so
        // the pointers in the table stay valid.
        const LoadedLibrary library = LoadedLibrary::open("libpulse.so.0", problem);
        // A failed lookup can leave the table partly filled, but ready stays false, so it is not
        // handed out and the next call fills it again from the start.
        ready = library.loaded() && resolve(library, pa, problem);
    }
    return ready ? &pa : nullptr;
}

}  // namespace varnock
