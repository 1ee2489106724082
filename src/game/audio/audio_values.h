// Every value this layer keeps between frames back to its start value.
#pragma once

namespace md {

// The sound effects' alternating pairs (loaded buffers and the music binding stay).
void ResetAudioValues();

} // namespace md
