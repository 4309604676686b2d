#pragma once

#include <pulse/pulseaudio.h>

#include <string>

namespace varnock {

// The part of libpulse that the alarm player uses, loaded on first use rather than at start-up: the
// program needs its sound server only once a row counts down. PipeWire's pulse server serves it too.
struct PulseApi {
    decltype(&pa_mainloop_new) mainloop_new;
    decltype(&pa_mainloop_free) mainloop_free;
    decltype(&pa_mainloop_get_api) mainloop_get_api;
    decltype(&pa_mainloop_prepare) mainloop_prepare;
    decltype(&pa_mainloop_poll) mainloop_poll;
    decltype(&pa_mainloop_dispatch) mainloop_dispatch;
    decltype(&pa_mainloop_wakeup) mainloop_wakeup;
    decltype(&pa_proplist_new) proplist_new;
    decltype(&pa_proplist_sets) proplist_sets;
    decltype(&pa_proplist_free) proplist_free;
    decltype(&pa_context_new_with_proplist) context_new_with_proplist;
    decltype(&pa_context_unref) context_unref;
    decltype(&pa_context_connect) context_connect;
    decltype(&pa_context_disconnect) context_disconnect;
    decltype(&pa_context_get_state) context_get_state;
    decltype(&pa_context_errno) context_errno;
    decltype(&pa_context_set_state_callback) context_set_state_callback;
    decltype(&pa_context_set_subscribe_callback) context_set_subscribe_callback;
    decltype(&pa_context_subscribe) context_subscribe;
    decltype(&pa_context_get_sink_info_list) context_get_sink_info_list;
    decltype(&pa_operation_unref) operation_unref;
    decltype(&pa_stream_new_with_proplist) stream_new_with_proplist;
    decltype(&pa_stream_unref) stream_unref;
    decltype(&pa_stream_connect_playback) stream_connect_playback;
    decltype(&pa_stream_disconnect) stream_disconnect;
    decltype(&pa_stream_get_state) stream_get_state;
    decltype(&pa_stream_set_state_callback) stream_set_state_callback;
    decltype(&pa_stream_set_write_callback) stream_set_write_callback;
    decltype(&pa_stream_set_underflow_callback) stream_set_underflow_callback;
    decltype(&pa_stream_writable_size) stream_writable_size;
    decltype(&pa_stream_write) stream_write;
    decltype(&pa_stream_flush) stream_flush;
    decltype(&pa_stream_cork) stream_cork;
    decltype(&pa_strerror) strerror;
    decltype(&pa_sample_spec_valid) sample_spec_valid;
    decltype(&pa_channel_map_init_extend) channel_map_init_extend;
};

// libpulse's functions, or nullptr with problem saying why it cannot be loaded. Loads it at the first
// call that succeeds; tried again at each call until then. Called on the player's thread only.
const PulseApi* pulseApi(std::string& problem);

}  // namespace varnock
