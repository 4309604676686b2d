#pragma once

#include <SDL.h>

namespace varnock {

// The part of SDL2 that the alarm player uses, loaded on first use rather than at start-up: SDL2 and
// the sound libraries it brings (PulseAudio, ALSA, codecs) cost the program start-up time and memory
// that it needs only once an alarm rings.
struct SdlAudio {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_WasInit) WasInit;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_AudioInit) AudioInit;
    decltype(&SDL_AudioQuit) AudioQuit;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_SetThreadPriority) SetThreadPriority;
};

// SDL2's audio functions, or nullptr when the library cannot be loaded. Loads it once; thread-safe.
const SdlAudio* sdlAudio();

}  // namespace varnock
