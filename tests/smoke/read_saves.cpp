// Prints what the saved files of a program folder hold, one line each: the settings' volumes and
// screen mode, then every ranking place that holds a game with its name and score. For the
// whole-session test.
// Usage: md_read_saves PROGRAM_FOLDER
#include "game/persistence/ranking.h"
#include "game/persistence/save_folders.h"
#include "game/persistence/settings.h"
#include "platform/files.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: md_read_saves PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    platform::SetProgramDirForTests(argv[1]);
    md::ForgetSaveRootForTests();
    md::LoadSettings();
    std::printf("bgm_volume=%d se_volume=%d windowed_next_start=%d\n", md::Settings.BgmVolume,
                md::Settings.SeVolume, md::Settings.WindowedNextStart);
    for (int32_t p = 0; p < md::RankingSize; ++p) {
        const md::RankingEntry& e = md::Ranking.RankingTable[static_cast<size_t>(p)];
        if (e.Used != 0) std::printf("place=%d name=\"%s\" score=%d\n", p + 1, e.Name.c_str(), e.Score);
    }
    return 0;
}
