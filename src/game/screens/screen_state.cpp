#include "game/screens/screen_state.h"

namespace md {

ScreenState Screens;

} // namespace md
