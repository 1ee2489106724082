// The shared library as the program sees it: loaded by path, functions found by name.
#include "song_builder.h"
#include "warble/warble.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <set>
#include <string>
#include <thread>

namespace {

// Each name here has to resolve, and the number of visible names starting with MT has to equal the
// size of this list, so a new MT export fails the test until it is added here.
const char* const kMidiExports[] = {
    "MTReadFile",  "MTReadBytes",    "MTPlay",         "MTCont",         "MTStop",        "MTFadeIn",
    "MTFadeOut",   "MTSetLoop",      "MTSetLoopTop",   "MTSetLoopLast",  "MTSetTempo",    "MTSetKey",
    "MTSetVolume", "MTSetPlayCount", "MTGetPlayCount", "MTGetLength",    "MTGetTempo",    "MTGetPlayInfo",
    "MTGetTitle",  "MTGetHeader",    "MTIsPlay",       "MTSendShortMsg", "MTSendLongMsg",
};

class Exports : public ::testing::Test {
  protected:
    // RTLD_NOW resolves the library's undefined functions at load time, so a missing one shows up
    // here and not in the middle of a test. A fatal failure in SetUp keeps the test body from
    // running with a null handle.
    void SetUp() override {
        lib = dlopen(WARBLE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
    }
    // The type comes from the header's declaration through decltype, so a call is checked against
    // the declared signature although the address is looked up at run time. dlsym gives null for
    // an unknown name.
    template <class F> F* Get(const char* name) { return reinterpret_cast<F*>(dlsym(lib, name)); }
    void* lib = nullptr;
};

// An export found by its own name, with its own type.
#define WARBLE_EXPORT(name) Get<decltype(name)>(#name)

TEST_F(Exports, EveryMidiExportIsFoundByNameAndNothingElseIsVisible) {
    for (const char* name : kMidiExports) EXPECT_NE(dlsym(lib, name), nullptr) << name;

    // The path macro has to be a string literal, as it is joined to the command at compile time.
    // --defined-only leaves out the symbols that the library merely imports.
    FILE* p = popen("nm -D --defined-only " WARBLE_LIBRARY_PATH, "r");
    ASSERT_NE(p, nullptr);
    char line[512];
    std::set<std::string> visible;
    while (fgets(line, sizeof line, p)) {
        char type = 0;
        char name[400];
        // Skips the address, then takes the type letter and the name; 399 leaves one byte of the
        // buffer for the terminator.
        if (sscanf(line, "%*s %c %399s", &type, name) == 2 &&
            (type == 'T' || type == 'D' || type == 'B' || type == 'W'))
            visible.insert(name);
    }
    // A failed nm would leave the set empty, and the prefix loop below would then pass without
    // checking a name.
    ASSERT_EQ(pclose(p), 0);
    for (const std::string& name : visible) {
        const bool linkerMark = name == "_edata" || name == "_end" || name == "__bss_start";
        EXPECT_TRUE(linkerMark || name.rfind("MT", 0) == 0 || name.rfind("WB", 0) == 0)
            << name << " is visible";
    }
    // Names starting with WB are held to their prefix alone; those starting with MT are also
    // counted.
    size_t mt = 0;
    for (const std::string& name : visible) mt += name.rfind("MT", 0) == 0;
    EXPECT_EQ(mt, std::size(kMidiExports));
}

TEST_F(Exports, ASongLoadsPlaysAndStopsThroughTheExports) {
    auto* readBytes = WARBLE_EXPORT(MTReadBytes);
    auto* readFile = WARBLE_EXPORT(MTReadFile);
    auto* play = WARBLE_EXPORT(MTPlay);
    auto* isPlay = WARBLE_EXPORT(MTIsPlay);
    auto* stop = WARBLE_EXPORT(MTStop);
    auto* header = WARBLE_EXPORT(MTGetHeader);
    auto* length = WARBLE_EXPORT(MTGetLength);
    auto* title = WARBLE_EXPORT(MTGetTitle);
    auto* info = WARBLE_EXPORT(MTGetPlayInfo);
    auto* sendLong = WARBLE_EXPORT(MTSendLongMsg);

    // A file that can't be opened gives 0, and play then has no song to start.
    EXPECT_EQ(readFile("/nonexistent/song.mid"), 0);
    EXPECT_EQ(play(), 0);

    warble::testing::SongBytes s = warble::testing::NoteRun(4, 96, 96);
    // Puts a track name event of delta 0 before the first note, so no note moves. It has to go in
    // before Image(), which writes the track's length.
    s.Tracks[0].Data.insert(s.Tracks[0].Data.begin(), {0x00, 0xFF, 0x03, 0x02, 'H', 'i'});
    const auto image = s.Image();
    EXPECT_EQ(readBytes(image.data()), 1);
    uint8_t h[10] = {};
    EXPECT_EQ(header(h), h);
    const uint8_t expected[10] = {6, 0, 0, 0, 1, 0, 1, 0, 96, 0}; // little-endian fields
    for (int i = 0; i < 10; ++i) EXPECT_EQ(h[i], expected[i]) << i;
    // The four notes start at 0, 96, 192 and 288, and the last one ends half a spacing later, at
    // 336.
    EXPECT_EQ(length(), 3 * 96 + 48); // the last note-off
    char t[256];
    // With a null buffer the call still returns the length, so a caller can ask for the size
    // first.
    EXPECT_EQ(title(nullptr), 2);
    EXPECT_EQ(title(t), 2);
    EXPECT_EQ(std::string(t, 2), "Hi");
    uint8_t state[24];
    EXPECT_EQ(info(99, state), state);

    EXPECT_EQ(play(), 1);
    EXPECT_EQ(isPlay(), 1);
    EXPECT_EQ(stop(), 1);
    EXPECT_EQ(isPlay(), 0);
    const uint8_t gmOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    EXPECT_EQ(sendLong(gmOn, 6), 0);

    // Reading an image with the wrong signature still returns 1; that no song was loaded shows
    // only when play returns 0.
    auto riff = image;
    std::copy_n("RIFF", 4, riff.begin());
    EXPECT_EQ(readBytes(riff.data()), 1);
    EXPECT_EQ(play(), 0);
}

// At 1000000 % one tick meets all 400 tempo events of the song; every one restarts the timer, and
// a stop waits for the tick to end. Without a cheap restart this takes seconds.
TEST_F(Exports, AStopAfterATickOfManyTempoEventsAtTheLargestPercentage) {
    auto* readBytes = WARBLE_EXPORT(MTReadBytes);
    auto* setTempo = WARBLE_EXPORT(MTSetTempo);
    auto* play = WARBLE_EXPORT(MTPlay);
    auto* getTempo = WARBLE_EXPORT(MTGetTempo);
    auto* stop = WARBLE_EXPORT(MTStop);
    auto* isPlay = WARBLE_EXPORT(MTIsPlay);

    const auto image = warble::testing::TempoRun(400).Image();
    ASSERT_EQ(readBytes(image.data()), 1);
    setTempo(1000000);
    ASSERT_EQ(play(), 1);
    while (getTempo() != 65535) std::this_thread::yield(); // a tick has met the tempo events
    EXPECT_EQ(stop(), 1);
    EXPECT_EQ(isPlay(), 0);
}

} // namespace
