// The one reset of the game's state that every test fixture uses: the session, the pools, the
// random generator, the settings and the values every subsystem keeps between frames, all back to
// their start values, and the game's own hooks installed. Loaded resources (templates, sheets,
// fonts, sound buffers, the item prototype) are left to the fixtures that load them.
#pragma once

#include "game/collisions/collisions.h"
#include "game/enemies/enemies.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/settings.h"
#include "game/player/bomb.h"
#include "game/player/player_guns.h"
#include "game/render/stars.h"
#include "game/runtime/window.h"
#include "game/screens/ranking_screen.h"
#include "game/screens/screen_state.h"
#include "game/session/game_state.h"
#include "game/session/simulator.h"
#include "game/shell/game_hooks.h"
#include "game/stage/pattern_list.h"
#include "game/stage/stage_timeline.h"

namespace testfix {

inline void ResetGameState() {
    md::ResetGameState();
    md::Random = md::RandomState{};
    md::Settings = md::SettingsState{};
    md::Ranking = md::RankingState{};
    md::ReplayFiles = md::ReplayFileState{};
    md::RankingScreen = md::RankingScreenState{};
    md::StageTimeline = md::StageTimelineState{};
    md::Patterns = md::PatternListState{};
    md::Enemies = md::EnemyState{};
    md::EnemyWeapons = md::EnemyWeaponState{};
    md::FireContext = md::FireContextState{};
    md::PlayerWeapons = md::PlayerWeaponState{};
    md::Bomb = md::BombState{};
    md::Collisions = md::CollisionState{};
    md::Stars = md::StarState{};
    md::Startup = md::StartupState{};
    md::Screens = md::ScreenState{};
    md::Simulator = md::SimulatorState{};
    md::InstallGameHooks();
}

} // namespace testfix
