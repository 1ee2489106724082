#include "game/render/display.h"

#include "game/persistence/settings.h"

namespace md {

DisplayState Display;

int PlayfieldOffsetX() { return Settings.Windowed != 0 ? 0 : 140; }

} // namespace md
