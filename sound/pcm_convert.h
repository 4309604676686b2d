#pragma once

#include "sound/pcm_sound.h"

namespace varnock {

// The sound at another rate, in stereo: for a sound server that refuses the sound's own format.
// More than two channels are mixed into both sides, so that none goes unheard; a lower rate averages
// the frames that each new frame stands for, a higher one interpolates between them.
PcmSound convertToStereo(const PcmSound& sound, int rate);

}  // namespace varnock
