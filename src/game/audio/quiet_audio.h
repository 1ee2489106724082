// A scope in which no sound effect or music call reaches the mixer or the music library: a replay
// seek re-simulates its frames without a sound.
#pragma once

namespace md {

class QuietAudio {
  public:
    QuietAudio();
    ~QuietAudio();
    QuietAudio(const QuietAudio&) = delete;
    QuietAudio& operator=(const QuietAudio&) = delete;
};

// True while a QuietAudio scope is open.
bool AudioIsQuiet();

} // namespace md
