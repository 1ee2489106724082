// Writes a few small songs into the folder given, as starting points for the fuzzer.
#include "song_builder.h"

#include <fstream>
#include <string>

using namespace warble::testing;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string dir = argv[1];
    SongBytes full;
    full.AddTrack().Meta(0, 3, "Seed").Tempo(0, 500000).End(1920);
    full.AddTrack()
        .Event(0, {0xC0, 5})
        .Control(0, 0, 7, 100)
        .Event(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7})
        .NoteOn(0, 0, 60)
        .Event(10, {0x3E, 0x40}) // running status
        .Event(20, {0xE0, 0x00, 0x50})
        .NoteOff(200, 0, 60)
        .Event(0, {0x80, 0x3E, 0x00})
        .End();
    SongBytes drums = NoteRun(6, 120, 96);
    drums.Format = 0;
    const SongBytes songs[] = {full, drums, NoteRun(3, 480)};
    int n = 0;
    for (const SongBytes& s : songs) {
        const auto image = s.Image();
        std::ofstream(dir + "/seed" + std::to_string(n++) + ".mid", std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    return 0;
}
