/*
 * Assigns freshly constructed state objects, so the member defaults in the headers serve as the
 * start values.
 */
#include "game/screens/screen_values.h"

#include "game/screens/ranking_screen.h"
#include "game/screens/screen_state.h"

namespace md {

void ResetScreenValues() {
    Screens = ScreenState{};
    RankingScreen = RankingScreenState{};
}

} // namespace md
