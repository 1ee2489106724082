// Every screen loop on every path the program has into it, played through the main loop with the
// real sheets: a lost live game named and replayed twice (to its game over, then to its end and
// EXIT), the option screen and the list from the title, and a lost game that does not rank. Each
// presented picture is put down to the screen that drew it; for each screen and path the table
// says what its pictures must show: the curtain opening (or closing), the stars and the scroll
// moving (or frozen), the REPLAY label blinking, and a picture that is not one uniform field.
#include "screen_fixture.h"

#include "game/screens/game_over_screen.h"
#include "game/screens/pause_screen.h"
#include "game/screens/ranking_screen.h"
#include "game/shell/main_loop.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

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
};

const char* Name(Screen s) {
    constexpr const char* names[] = {"title",      "stage select",        "option",
                                     "game",       "pause (live)",        "pause (replay)",
                                     "game over",  "game over (replay)",  "ranking list",
                                     "name entry", "list after the name", "list after a replay"};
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
int DominantShare(const platform::Surface& frame) {
    std::unordered_map<uint32_t, int> counts;
    int n = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 360; x += 2, ++n) ++counts[platform::GetPixel(frame, x, y)];
    int top = 0;
    for (const auto& [colour, count] : counts) top = std::max(top, count);
    return top * 1000 / n;
}

class ScreenPaths : public screentest::DrawnScreenTest {
  protected:
    static inline ScreenPaths* self = nullptr;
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
            Act(v.Of, Count(v.Of), static_cast<int>(v.Pictures.size()));
        };
        lastFrame = 6000;
    }
    void TearDown() override {
        plat.OnPresent = nullptr;
        self = nullptr;
        DrawnScreenTest::TearDown();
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

    // The script, by the screen on show, its visit (from 1) and its picture (from 1).
    void Act(Screen s, int visit, int n) {
        for (uint8_t code : held) plat.ReleaseKey(code);
        held.clear();
        switch (s) {
        case Screen::Title:
            if (visit == 1 && n == 12) Go(KeyEnter, Screen::StageSelect); // START
            if (visit == 2 && (n == 12 || n == 14)) Tap(KeyCursorDown);
            if (visit == 2 && n == 16) Go(KeyEnter, Screen::Option);
            if ((visit == 3 || visit == 4) && n == 12) Tap(KeyCursorUp);
            if (visit == 3 && n == 14) Go(KeyEnter, Screen::RankingList); // REPLAY
            if (visit == 4 && n == 14) Go(KeyEnter, Screen::StageSelect); // START
            if (visit == 5 && n == 12) Tap(KeyF12);
            return;
        case Screen::StageSelect:
            if (n == 12) Go(KeyEnter, Screen::Game); // ALL
            return;
        case Screen::Game: ActInGame(++gamePictures); return;
        case Screen::PauseLive:
            if (n == 12) Tap(KeyEscape); // CONTINUE
            return;
        case Screen::PauseReplay:
            if (n == 45) Tap(KeyCursorDown);
            if (n == 47) Tap(KeyEnter); // EXIT
            return;
        case Screen::GameOverLive:
        case Screen::GameOverReplay:
            if (n == 30) Tap(KeyEnter);
            return;
        case Screen::NameEntry:
            if (n == 12) Tap(KeyA);
            if (n == 14) Tap(KeyB);
            if (n == 16) Tap(KeyEnter);
            return;
        case Screen::ListAfterName:
        case Screen::ListAfterReplay:
            if (n != 12) return;
            if (s == Screen::ListAfterReplay && visit == 2)
                Go(KeyEscape, Screen::Title);
            else
                Go(KeyEnter, Screen::Game); // the new entry's replay
            return;
        case Screen::RankingList:
        case Screen::Option:
            if (n == 12) Go(KeyEscape, Screen::Title);
            return;
        }
    }

    // Game 1 is live: it scores, flashes and pauses, and loses its last life. Game 2 replays it to
    // its game over; game 3 replays it past its end, where its stream runs out. Game 4 is live and
    // lost without a score. Picture 1 of a game is its loading screen.
    void ActInGame(int n) {
        const int game = gamesStarted;
        if (n == 2 && game != 3) {
            if (game != 4) Player.Score = 1000;
            Player.GameOverPending = True16; // the ship that comes in next is the game's end
        }
        if (game == 1 && n == 6) ScreenEffects.ScreenFlash = True16;
        if (game == 1 && n == 7) Tap(KeyEscape);
    }
};

enum class Curtain { Opens, Closes, NotDrawn };

struct Case {
    Screen Of;
    int Visit;
    const char* Path;
    Curtain Fade;
    bool Moves;  // the stars fall and the scroll runs; otherwise both frozen
    bool Blinks; // the REPLAY label
};

// clang-format off
const Case Cases[] = {
    {Screen::Title,           1, "at start-up",                              Curtain::Opens,    true,  false},
    {Screen::Title,           2, "after a ranked game's list",               Curtain::Opens,    true,  false},
    {Screen::Title,           3, "back from the option screen",              Curtain::Opens,    true,  false},
    {Screen::Title,           4, "back from the list",                       Curtain::Opens,    true,  false},
    {Screen::Title,           5, "after a lost game that does not rank",     Curtain::Opens,    true,  false},
    {Screen::StageSelect,     1, "from the title at start-up",               Curtain::Opens,    true,  false},
    {Screen::StageSelect,     2, "from the title, back from the list",       Curtain::Opens,    true,  false},
    {Screen::Option,          1, "from the title",                           Curtain::Opens,    true,  false},
    {Screen::RankingList,     1, "from the title",                           Curtain::Opens,    true,  false},
    {Screen::PauseLive,       1, "in a live game, after a flash",            Curtain::NotDrawn, false, false},
    {Screen::PauseReplay,     1, "at the end of a replay's stream",          Curtain::NotDrawn, false, true},
    {Screen::GameOverLive,    1, "a live game's last life",                  Curtain::Closes,   false, false},
    {Screen::GameOverLive,    2, "a live game without a score",              Curtain::Closes,   false, false},
    {Screen::GameOverReplay,  1, "a replay's last life",                     Curtain::Closes,   false, true},
    {Screen::NameEntry,       1, "after a game over (curtain closed)",       Curtain::Opens,    true,  false},
    {Screen::ListAfterName,   1, "after the name",                           Curtain::NotDrawn, true,  false},
    {Screen::ListAfterReplay, 1, "after a replay's game over (curtain closed)", Curtain::Opens,  true,  false},
    {Screen::ListAfterReplay, 2, "after a replay's EXIT (curtain open)",     Curtain::Opens,    true,  false},
};
// clang-format on

// The curtain's tile row in the first pictures, as many as `expected` has (or the visit shows).
std::vector<int32_t> Rows(const std::vector<Picture>& pictures, std::vector<int32_t>& expected) {
    expected.resize(std::min(expected.size(), pictures.size()));
    std::vector<int32_t> rows;
    for (size_t i = 0; i < expected.size(); ++i) rows.push_back(pictures[i].CurtainRow);
    return rows;
}

TEST_F(ScreenPaths, EveryScreenOnEveryPathOpensMovesAndIsSeen) {
    MainLoop();
    ASSERT_EQ(LoopFlags.QuitRequested, True16);
    std::string order;
    for (const Visit& v : visits)
        order += std::string(Name(v.Of)) + " " + std::to_string(v.Pictures.size()) + "; ";
    SCOPED_TRACE("visits: " + order);
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(Name(c.Of)) + " " + c.Path);
        const Visit* found = nullptr;
        int seen = 0;
        for (const Visit& v : visits)
            if (v.Of == c.Of && ++seen == c.Visit) found = &v;
        if (found == nullptr || found->Pictures.size() < 12) {
            ADD_FAILURE() << "the path never reached the screen, or left it before its twelfth picture";
            continue;
        }
        const std::vector<Picture>& p = found->Pictures;
        // The curtain opens in eight pictures (tile rows 7 to 0) or closes in sixteen and stays.
        std::vector<int32_t> opening = {7, 6, 5, 4, 3, 2, 1, 0, -1, -1};
        std::vector<int32_t> closing = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 7, 7, 7};
        std::vector<int32_t> none = {-1, -1, -1, -1};
        if (c.Fade == Curtain::Opens) {
            EXPECT_EQ(Rows(p, opening), opening);
        } else if (c.Fade == Curtain::Closes) {
            EXPECT_EQ(Rows(p, closing), closing);
        } else if (c.Moves) {
            EXPECT_EQ(Rows(p, none), none) << "no curtain";
        }
        for (size_t i = 1; i < p.size(); ++i) {
            SCOPED_TRACE("picture " + std::to_string(i + 1));
            EXPECT_EQ(p[i].ScrollY != p[i - 1].ScrollY, c.Moves) << "the scroll";
            EXPECT_EQ(p[i].StarY != p[i - 1].StarY, c.Moves) << "the stars";
            if (c.Blinks) {
                EXPECT_EQ(p[i].LabelBlink, (p[i - 1].LabelBlink + 1) % 40) << "the REPLAY label";
            }
            EXPECT_FALSE(p[i].FlashShown) << "a flash shown again";
        }
        EXPECT_FALSE(p[0].FlashShown) << "the flash of the frame before shown again";
        // Once the curtain has opened (or closed), the picture is more than one colour.
        const Picture& shown = p[std::min<size_t>(p.size(), c.Fade == Curtain::Closes ? 20 : 10) - 1];
        EXPECT_LT(shown.DominantShare, 990) << "one uniform field";
        EXPECT_LT(p.back().DominantShare, 990) << "one uniform field at the end";
    }
}

} // namespace
