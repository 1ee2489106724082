/*
 * Checks the way from SDL keys to the game's key codes in two stages. The KeyMap tests compare
 * MapScancode and its table with expected codes, without any platform. The SdlKeyboard tests push
 * events into SDL's queue, let PumpEvents carry them over to the game's buffer, and read them back
 * with md::ReadKeyEvents. An event is therefore seen only after Send, then PumpEvents, then a
 * read, in that order.
 */
#include "game/input/devices.h"
#include "game/input/scan_codes.h"
#include "platform/sdl/key_map.h"
#include "sdl_test_platform.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::MapScancode;

// Takes upper case A to Z only and relies on SDL numbering its letter scancodes in alphabetical
// order: 'C' gives SDL_SCANCODE_A + 2.
SDL_Scancode Letter(char c) {
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A'));
}

// Keys named one by one, with the codes the game compares against.
struct NamedKey {
    SDL_Scancode Sdl;
    int Code;
};

// clang-format off
const NamedKey NamedKeys[] = {
    {SDL_SCANCODE_ESCAPE,    md::KeyEscape},
    {SDL_SCANCODE_RETURN,    md::KeyEnter},
    {SDL_SCANCODE_KP_ENTER,  md::KeyPadEnter},
    {SDL_SCANCODE_SPACE,     md::KeySpace},
    {SDL_SCANCODE_F12,       md::KeyF12},
    {SDL_SCANCODE_UP,        md::KeyCursorUp},
    {SDL_SCANCODE_LEFT,      md::KeyCursorLeft},
    {SDL_SCANCODE_RIGHT,     md::KeyCursorRight},
    {SDL_SCANCODE_DOWN,      md::KeyCursorDown},
    {SDL_SCANCODE_LSHIFT,    42},
    {SDL_SCANCODE_LCTRL,     29},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_INSERT,    210},
    {SDL_SCANCODE_DELETE,    211},
    {SDL_SCANCODE_COMMA,     51},
    {SDL_SCANCODE_PERIOD,    52},
    {SDL_SCANCODE_SLASH,     53},
    {SDL_SCANCODE_MINUS,     12},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_KP_MINUS,  74},
    {SDL_SCANCODE_KP_PLUS,   78},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_Z,         44}, // the default shot and bomb keys
    {SDL_SCANCODE_X,         45},
    {SDL_SCANCODE_C,         46},
};
// clang-format on

TEST(KeyMap, NamedKeysMapOntoTheGameCodes) {
    for (const NamedKey& k : NamedKeys) EXPECT_EQ(MapScancode(k.Sdl), k.Code) << SDL_GetScancodeName(k.Sdl);
}

TEST(KeyMap, LetterAndDigitRowsRunInKeyboardOrder) {
    // Each keyboard row is a run of consecutive codes from its first key.
    struct Run {
        // Key number i of a run must have the code First + i.
        std::vector<SDL_Scancode> Keys;
        int First;
    };
    std::vector<Run> runs;
    int letters = 0;
    // The first entry spells out its pair type because the list takes its element type from it;
    // the braces after it are then converted to the same type.
    for (auto [row, first] : {
             std::pair{"QWERTYUIOP", 16},
             {"ASDFGHJKL",  30},
             {"ZXCVBNM",    44}
    }) {
        Run r{{}, first};
        for (const char* c = row; *c; ++c) r.Keys.push_back(Letter(*c));
        letters += static_cast<int>(r.Keys.size());
        runs.push_back(r);
    }
    // 10 + 9 + 7 letters. A letter left out of a row string would otherwise go untested without
    // notice.
    ASSERT_EQ(letters, 26);
    // 0 stands after 9 as on the keyboard, so the codes run from 2 for the key 1 to 11 for the key
    // 0.
    runs.push_back({
        {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6,
         SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0},
        2
    });
    // The keypad needs three runs because other keys sit between its rows: 71 to 73 here, then
    // minus at 74, 75 to 77, plus at 78, and 79 to 82.
    runs.push_back({
        {SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9},
        71
    });
    runs.push_back({
        {SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6},
        75
    });
    runs.push_back({
        {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0},
        79
    });
    // In the first run Q gives 16, W gives 17 and P, at index 9, gives 25.
    for (const Run& r : runs)
        for (size_t i = 0; i < r.Keys.size(); ++i)
            EXPECT_EQ(MapScancode(r.Keys[i]), r.First + static_cast<int>(i))
                << SDL_GetScancodeName(r.Keys[i]);
}

TEST(KeyMap, RowsAreUniqueAndUnknownKeysGiveZero) {
    std::set<int> sdl, codes;
    for (const platform::KeyMapRow& row : platform::KeyMap) {
        // insert reports false in second when the value was already in the set, which is how a
        // repeated row is found.
        EXPECT_TRUE(sdl.insert(row.Sdl).second) << "scancode mapped twice: " << SDL_GetScancodeName(row.Sdl);
        // Two keys with one code could not be told apart by the game.
        EXPECT_TRUE(codes.insert(row.Code).second) << "code used twice: " << int(row.Code);
        // 0 is the answer for an unknown key, so a row with that code would look as if it were
        // missing.
        EXPECT_NE(row.Code, 0);
    }
    // Right Shift and right Ctrl are in this list on purpose: they do not stand in for the left
    // keys, which have the codes 42 and 29.
    for (SDL_Scancode sc :
         {SDL_SCANCODE_F1, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN})
        EXPECT_EQ(MapScancode(sc), 0) << SDL_GetScancodeName(sc);
}

// The SDL event pump feeding the game's reads: repeats and unknown keys dropped, arrival order
// kept, 64 events held at most, 8 taken per read.
class SdlKeyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        plat = testsupport::MakeDummySdlPlatform();
        platform::InstallPlatform(plat.get());
        // Drops what SDL queued while starting up, which PumpEvents would otherwise hand to the
        // game.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The game's buffer is separate from SDL's queue and has to be emptied on its own.
        md::FlushKeyboardBuffer();
    }
    void TearDown() override {
        // Uninstalled before it is destroyed, so the global never points at a dead platform.
        platform::InstallPlatform(nullptr);
        plat.reset();
    }
    static void Send(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = sc;
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Every event the game gets, read by read.
    static std::vector<md::KeyEventBatch> DrainReads() {
        // Keeps the batches apart instead of joining them, so a test can check how many events
        // each read returned. An empty batch marks the end.
        std::vector<md::KeyEventBatch> reads;
        for (;;) {
            md::KeyEventBatch b = md::ReadKeyEvents();
            if (b.Count == 0) return reads;
            reads.push_back(b);
        }
    }
    std::unique_ptr<platform::SdlPlatform> plat;
};

TEST_F(SdlKeyboard, RepeatsAndUnknownKeysNeverReachTheBuffer) {
    Send(SDL_SCANCODE_Z, true);
    Send(SDL_SCANCODE_Z, true, true);
    Send(SDL_SCANCODE_Z, true, true);
    Send(SDL_SCANCODE_F1, true);
    Send(SDL_SCANCODE_Z, false);
    plat->PumpEvents();
    const md::KeyEventBatch b = md::ReadKeyEvents();
    // Five events went in: the two repeats and the unmapped F1 are gone, and the first press and
    // the release are left.
    ASSERT_EQ(b.Count, 2);
    EXPECT_EQ(b.Events[0].Code, 44);
    EXPECT_TRUE(b.Events[0].Down);
    EXPECT_EQ(b.Events[1].Code, 44);
    EXPECT_FALSE(b.Events[1].Down);
    // The press still counts although the release follows in the same batch, so a quick tap
    // between two reads is not lost.
    EXPECT_TRUE(md::HasKeyDown(b, 44));
    EXPECT_FALSE(md::HasKeyDown(b, 45));
}

TEST_F(SdlKeyboard, SeventyEventsKeepTheFirst64InOrderEightPerRead) {
    // Letters A..Z, then the digit row, alternating down and up, 70 events in all.
    std::vector<std::pair<uint8_t, bool>> sent;
    for (int i = 0; i < 70; ++i) {
        // The ten digit scancodes follow Z in SDL's numbering, so 36 steps cover both groups.
        // Event 36 starts again at A.
        const SDL_Scancode sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i % 36);
        Send(sc, i % 2 == 0);
        sent.push_back({platform::MapScancode(sc), i % 2 == 0});
    }
    plat->PumpEvents();
    const std::vector<md::KeyEventBatch> reads = DrainReads();
    // 64 events at 8 a read make 8 reads. The last six sent, numbers 64 to 69, found the buffer
    // full and were dropped.
    ASSERT_EQ(reads.size(), 8u);
    // Runs on across the batches, so the comparison covers the order from one read to the next as
    // well.
    size_t k = 0;
    for (const md::KeyEventBatch& b : reads) {
        EXPECT_EQ(b.Count, 8);
        for (const platform::KeyEvent& e : b) {
            EXPECT_EQ(e.Code, sent[k].first) << "event " << k;
            EXPECT_EQ(e.Down, sent[k].second) << "event " << k;
            ++k;
        }
    }
    EXPECT_EQ(k, 64u);

    // Once read, the buffer takes events again; a flush discards them.
    Send(SDL_SCANCODE_SPACE, true);
    plat->PumpEvents();
    md::FlushKeyboardBuffer();
    EXPECT_EQ(md::ReadKeyEvents().Count, 0);
}

TEST_F(SdlKeyboard, TenEventsAreReadAsEightThenTwo) {
    for (int i = 0; i < 10; ++i) Send(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), true);
    plat->PumpEvents();
    const std::vector<md::KeyEventBatch> reads = DrainReads();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].Count, 8);
    EXPECT_EQ(reads[1].Count, 2);
    // The second entry of the second batch is event ten, and J is the tenth letter.
    EXPECT_EQ(reads[1].Events[1].Code, platform::MapScancode(SDL_SCANCODE_J));
}

} // namespace
