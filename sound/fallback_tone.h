#pragma once

#include "sound/pcm_sound.h"

namespace varnock {

// The alarm tone built into the program: it plays whenever alarm.wav is missing or cannot be played,
// so that an alarm is never silent.
const PcmSound& fallbackTone();

}  // namespace varnock
