#include "sound/sdl_audio.h"

#include <dlfcn.h>

namespace varnock {

namespace {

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
        resolve(library, "SDL_SetHint", sdl.SetHint) && resolve(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
        resolve(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
        resolve(library, "SDL_RWFromConstMem", sdl.RWFromConstMem) &&
        resolve(library, "SDL_LoadWAV_RW", sdl.LoadWAV_RW) && resolve(library, "SDL_FreeWAV", sdl.FreeWAV) &&
        resolve(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
        resolve(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
        resolve(library, "SDL_GetAudioDeviceStatus", sdl.GetAudioDeviceStatus) &&
        resolve(library, "SDL_ClearQueuedAudio", sdl.ClearQueuedAudio) &&
        resolve(library, "SDL_QueueAudio", sdl.QueueAudio) &&
        resolve(library, "SDL_GetQueuedAudioSize", sdl.GetQueuedAudioSize) &&
        resolve(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice);
    if (!complete) {
        return nullptr;
    }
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
