#pragma once

#include "host/audio_clip.h"

namespace zv::host {

// Eight looping seconds of music at 44100 Hz and 120 beats a minute: four bars of bass,
// chords, kick, snare and hi-hat, peaking at -3 dBFS. The same samples on every call.
AudioClip demoSignal();

}  // namespace zv::host
