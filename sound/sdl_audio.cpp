#include "sound/sdl_audio.h"

#include <dlfcn.h>

namespace varnock {

namespace {

// ALSA's library writes its own complaints to standard error each time the sound system looks for a
// device (eight lines a play, without a sound card); the player says once what went wrong instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(quietAlsa);
    }
}

template <typename F>
bool resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const SdlAudio* load()
{
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        return nullptr;
    }
    static SdlAudio sdl{};
    const bool complete =
        resolve(library, "SDL_SetHint", sdl.SetHint) && resolve(library, "SDL_WasInit", sdl.WasInit) &&
        resolve(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
        resolve(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) && resolve(library, "SDL_AudioInit", sdl.AudioInit) &&
        resolve(library, "SDL_AudioQuit", sdl.AudioQuit) &&
        resolve(library, "SDL_RWFromConstMem", sdl.RWFromConstMem) &&
        resolve(library, "SDL_LoadWAV_RW", sdl.LoadWAV_RW) && resolve(library, "SDL_FreeWAV", sdl.FreeWAV) &&
        resolve(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
        resolve(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
        resolve(library, "SDL_GetAudioDeviceStatus", sdl.GetAudioDeviceStatus) &&
        resolve(library, "SDL_ClearQueuedAudio", sdl.ClearQueuedAudio) &&
        resolve(library, "SDL_QueueAudio", sdl.QueueAudio) &&
        resolve(library, "SDL_GetQueuedAudioSize", sdl.GetQueuedAudioSize) &&
        resolve(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
        resolve(library, "SDL_BuildAudioCVT", sdl.BuildAudioCVT) &&
        resolve(library, "SDL_ConvertAudio", sdl.ConvertAudio) && resolve(library, "SDL_GetError", sdl.GetError) &&
        resolve(library, "SDL_SetThreadPriority", sdl.SetThreadPriority);
    if (!complete) {
        return nullptr;
    }
    silenceAlsa();
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Varnock");
    // Named for what it is in a mixer. Its role, where the sound server takes one from SDL, is not the
    // event-sound role, whose volume desktops let users mute.
    sdl.SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Alarm");
    sdl.SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "alarm");
    return &sdl;
}

}  // namespace

const SdlAudio* sdlAudio()
{
    static const SdlAudio* const loaded = load();
    return loaded;
}

}  // namespace varnock
