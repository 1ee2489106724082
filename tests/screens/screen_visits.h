// Screens played through the main loop, each presented picture put down to the screen that drew it.
#pragma once

#include "screen_fixture.h"

#include "game/screens/game_over_screen.h"
#include "game/screens/pause_screen.h"
#include "game/screens/ranking_screen.h"
#include "game/shell/main_loop.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace screentest {

using namespace md;

enum class Screen {
    Title,
    StageSelect,
    Option,
    Game,
    PauseLive,
    PauseReplay,
    GameOverLive,
    GameOverReplay,
    RankingList, // from the title
    NameEntry,
    ListAfterName,
    ListAfterReplay,
    Demo, // the title's
};

inline const char* Name(Screen s) {
    constexpr const char* names[] = {"title",      "stage select",        "option",
                                     "game",       "pause (live)",        "pause (replay)",
                                     "game over",  "game over (replay)",  "ranking list",
                                     "name entry", "list after the name", "list after a replay",
                                     "demo"};
    return names[static_cast<int>(s)];
}

// What a presented picture showed.
struct Picture {
    int32_t CurtainRow;
    float ScrollY;
    float StarY; // the first star
    int32_t LabelBlink;
    bool FlashShown;
    int DominantShare; // per 1000 of the playfield, the share of its most common colour
};

struct Visit {
    Screen Of;
    std::vector<Picture> Pictures;
};

// Per 1000 pixels of the shown playfield (every other pixel and row), those of its most common
// colour: 1000 is one uniform field.
inline int DominantShare(const platform::Surface& frame) {
    std::unordered_map<uint32_t, int> counts;
    int n = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 360; x += 2, ++n) ++counts[platform::GetPixel(frame, x, y)];
    int top = 0;
    for (const auto& [colour, count] : counts) top = std::max(top, count);
    return top * 1000 / n;
}

// The screens on the headless platform through the main loop: every presented picture is put
// down to the screen that drew it (the hooks into the pause, game-over and name-entry loops say
// when they open and close; a key the script sends says where it leads) and the script acts on
// (screen, visit, picture).
class ScreenVisitTest : public DrawnScreenTest {
  protected:
    static inline ScreenVisitTest* self = nullptr;
    std::vector<Visit> visits;
    Screen current = Screen::Title;
    int gamesStarted = 0;
    int gamePictures = 0;
    std::vector<uint8_t> held;
    std::optional<Screen> afterThis; // the screen of the picture after this one

    void SetUp() override {
        DrawnScreenTest::SetUp();
        self = this;
        plat.CaptureFrames = true;
        plat.Clock = 5000;
        GameHooks.PauseLoop = [] {
            const bool live = GameFlow.PlaybackMode == PlaybackLive;
            self->current = live ? Screen::PauseLive : Screen::PauseReplay;
            PauseLoop();
            // EXIT ends the replay: the list is drawn next.
            self->current = IsTrue(LoopFlags.PlayEnd) && !live ? Screen::ListAfterReplay : Screen::Game;
        };
        GameHooks.GameOverLoop = [] {
            const bool live = GameFlow.PlaybackMode == PlaybackLive;
            self->current = live ? Screen::GameOverLive : Screen::GameOverReplay;
            GameOverLoop();
            // A live game's recording is saved behind its loading screen; the name entry opens
            // next when it ranks, else the title.
            self->current = live ? Screen::Game : Screen::ListAfterReplay;
            if (live) self->afterThis = Screen::Title;
        };
        GameHooks.NameEntryLoop = [] {
            self->current = Screen::NameEntry;
            self->afterThis.reset();
            NameEntryLoop();
            self->current = Screen::Title;
        };
        plat.OnPresent = [this](platform::HeadlessPlatform& p) {
            if (current == Screen::NameEntry && IsTrue(LoopFlags.NameEntryDone))
                current = Screen::ListAfterName;
            // The title idles into its demo and returns from it by itself.
            if (current == Screen::Title || current == Screen::Demo)
                current = GameFlow.PlaybackMode == PlaybackDemo && !IsTrue(LoopFlags.PlayEnd) ? Screen::Demo
                                                                                              : Screen::Title;
            if (visits.empty() || visits.back().Of != current) visits.push_back(Visit{current, {}});
            Visit& v = visits.back();
            const bool menu = current != Screen::Game;
            v.Pictures.push_back(Picture{ScreenEffects.CurtainRow, ScreenEffects.ScrollY,
                                         Stars.StarList.empty() ? 0 : Stars.StarList[0].Y,
                                         ScreenEffects.LabelBlink, IsTrue(ScreenEffects.FlashShown),
                                         menu ? DominantShare(p.LastFrame) : 0});
            if (afterThis) {
                current = *afterThis;
                afterThis.reset();
            }
            for (uint8_t code : held) plat.ReleaseKey(code);
            held.clear();
            if (v.Of == Screen::Game) ++gamePictures;
            Act(v.Of, Count(v.Of), v.Of == Screen::Game ? gamePictures : static_cast<int>(v.Pictures.size()));
        };
        lastFrame = 6000;
    }
    void TearDown() override {
        plat.OnPresent = nullptr;
        self = nullptr;
        DrawnScreenTest::TearDown();
    }

    // The script, by the screen on show, its visit (from 1) and its picture (from 1; in a game,
    // counted from the game's start over its pauses, picture 1 its loading screen).
    virtual void Act(Screen s, int visit, int n) = 0;

    // "title 12; stage select 12; ...": the screens in the order shown, with their pictures.
    std::string VisitOrder() const {
        std::string order;
        for (const Visit& v : visits)
            order += std::string(Name(v.Of)) + " " + std::to_string(v.Pictures.size()) + "; ";
        return order;
    }
    int Count(Screen s) const {
        return static_cast<int>(
            std::count_if(visits.begin(), visits.end(), [s](const Visit& v) { return v.Of == s; }));
    }
    // Down now, up at the next picture: the next frame reads the key down (and held).
    void Tap(uint8_t code) {
        plat.PressKey(code);
        held.push_back(code);
    }
    // A key that leaves the screen: the next picture is the next screen's.
    void Go(uint8_t code, Screen next) {
        Tap(code);
        current = next;
        if (next == Screen::Game) {
            ++gamesStarted;
            gamePictures = 0;
        }
    }
};

} // namespace screentest
