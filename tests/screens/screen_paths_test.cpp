// Every screen loop on every path the program has into it, played through the main loop with the
// real sheets: a lost live game named and replayed twice (to its game over, then to its end and
// EXIT), the option screen and the list from the title, and a lost game that does not rank. Each
// presented picture is put down to the screen that drew it; for each screen and path the table
// says what its pictures must show: the curtain opening (or closing), the stars and the scroll
// moving (or frozen), the REPLAY label blinking, and a picture that is not one uniform field.
#include "screen_visits.h"

namespace {

using namespace md;
using screentest::Name;
using screentest::Picture;
using screentest::Screen;
using screentest::Visit;

class ScreenPaths : public screentest::ScreenVisitTest {
  protected:
    // The script, by the screen on show, its visit (from 1) and its picture (from 1).
    void Act(Screen s, int visit, int n) override {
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
        case Screen::Game: ActInGame(n); return;
        case Screen::Demo: return;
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
    SCOPED_TRACE("visits: " + VisitOrder());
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
