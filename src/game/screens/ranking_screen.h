// The ranking screen: the twenty best games, the name entry of a game that just ranked, and the
// replay list (choosing a row plays its game back; places 6 to 20 can be deleted together).
#pragma once

#include "game/bool16.h"

#include <array>
#include <cstdint>
#include <string>

namespace md {

inline constexpr const char* NameAlphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,./-+*";
inline constexpr int32_t NameAlphabetLast = 42;

struct RankingScreenState {
    int32_t RankCursor = 20;            // 0..19 the rows, 20 the bottom line
    int32_t ExitDeleteCursor = 0;       // 0 EXIT, 1 DELETE
    int16_t RankListMain = True16;      // false while the delete confirmation is shown
    int32_t DeleteConfirmCursor = 1;    // 0 YES, 1 NO
    std::array<int32_t, 9> NameChars{}; // indices into NameAlphabet
    int32_t NameCharPos = 0;
    bool QuitAfterName = false; // F12 decided the name: quit once it is stored
    bool NameStored = false;    // the game being named is stored in its place
};

extern RankingScreenState RankingScreen;

// Runs the screen until RankingEnd: entry mode names entry RankPosition first.
void RankingLoop(bool entryMode);
// The name entry opened after a live game that ranks.
void NameEntryLoop();

// The nine characters of NameAlphabet that NameChars select.
std::string BuildName();
// Stores BuildName() as the name of entry RankPosition.
void UpdateEntryName();
// The alphabet index a key types in the name entry, or -1.
int32_t NameKeyChar(int32_t scanCode);

} // namespace md
