// Real-world songs no one here wrote: Debian's openttd-openmsx package (format 1 songs, divisions
// 96 to 480, many tempo changes), fetched at test time. Skips when the package cannot be fetched.
#include "warble/midi/engine.h"
#include "warble/testing/manual_timer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace warble::midi;
namespace fs = std::filesystem;

namespace {

// A missing folder gives an empty list rather than an exception, because the error_code forms are
// used.
std::vector<fs::path> Songs(const fs::path& dir) {
    std::vector<fs::path> songs;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return songs;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".mid") songs.push_back(e.path());
    // Directory order is unspecified; sorting gives the same order of songs on each run.
    std::sort(songs.begin(), songs.end());
    return songs;
}

std::vector<fs::path> FetchCorpus() {
    const fs::path dir = WARBLE_CORPUS_DIR;
    const fs::path extracted = dir / "extracted";
    // An earlier extraction is used again, so the download runs only while no songs are there.
    if (auto songs = Songs(extracted); !songs.empty()) return songs;
    fs::create_directories(dir);
    const std::string cmd =
        "cd '" + dir.string() + "' && timeout 120 apt-get download -q openttd-openmsx >/dev/null 2>&1" +
        " && dpkg-deb -x openttd-openmsx_*.deb '" + extracted.string() + "' >/dev/null 2>&1";
    // The steps are joined with &&, so a failed cd, download, 120 second timeout or unpacking ends
    // here, and the empty list makes the test skip.
    if (std::system(cmd.c_str()) != 0) return {};
    return Songs(extracted);
}

TEST(Corpus, RealSongsLoadAndPlayToTheirEndWithEveryNoteReleased) {
    const auto songs = FetchCorpus();
    if (songs.empty()) GTEST_SKIP() << "openttd-openmsx could not be fetched";
    int tempoChangesMost = 0;
    for (const fs::path& song : songs) {
        SCOPED_TRACE(song.filename().string());
        SilentOutput out;
        ManualTimer timer;
        Player player(out, timer);
        ASSERT_EQ(player.ReadFile(song.c_str()), 1);
        ASSERT_EQ(player.State().Header.Format, 1);
        EXPECT_GE(player.State().Header.Division, 96);
        EXPECT_LE(player.State().Header.Division, 480);
        const int32_t length = player.GetLength();
        ASSERT_GT(length, 0);
        // With looping on, the song would restart and IsPlay would never become 0.
        player.SetLoop(0);
        ASSERT_EQ(player.Play(), 1);
        int tempoChanges = 0;
        uint16_t tempo = 0;
        // The limit ends a song that never stops: at 10 ms an event, 200000 events are 2000
        // seconds of music.
        for (int i = 0; i < 200000 && player.IsPlay(); ++i) {
            timer.Fire();
            // Tempo starts at 0, so the first tempo seen counts as a change too, while several
            // changes inside one timer event count as one.
            if (player.State().Tempo != tempo) ++tempoChanges;
            tempo = player.State().Tempo;
        }
        EXPECT_EQ(player.IsPlay(), 0) << "still playing";
        EXPECT_GE(player.GetPlayCount(), length); // it played to the last event
        tempoChangesMost = std::max(tempoChangesMost, tempoChanges);
        // Each byte holds the state of eight notes, so any value but 0 means a note-on without its
        // note-off.
        for (const ChannelState& c : player.State().Channels)
            for (uint8_t b : c.Notes) EXPECT_EQ(b, 0) << "a note left sounding";
        EXPECT_GT(out.ShortCount(), 100u);
    }
    // Makes sure the songs really exercise tempo changes; one such song is enough.
    EXPECT_GT(tempoChangesMost, 10);
    std::printf("%zu songs; most tempo changes heard in one song: %d\n", songs.size(), tempoChangesMost);
}

} // namespace
