/*
 * Counts open scopes, so nested ones stay quiet until the last one closes.
 */
#include "game/audio/quiet_audio.h"

namespace md {

namespace {
int QuietScopes = 0;
} // namespace

QuietAudio::QuietAudio() {
    QuietScopes += 1;
}

QuietAudio::~QuietAudio() {
    QuietScopes -= 1;
}

bool AudioIsQuiet() {
    return QuietScopes > 0;
}

} // namespace md
