// Writes a few small songs into the folder given, as starting points for the fuzzers. With a
// second argument "calls", each song comes after a few MT calls in the call fuzzer's form.
#include "song_builder.h"

#include <fstream>
#include <string>
#include <vector>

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
    const SongBytes songs[] = {full, drums, NoteRun(3, 480), TempoRun(40)};
    // The calls before the song in the call fuzzer's form (its numbering), by prefix; prefix 0 has none.
    struct CallSeed {
        int Prefix;
        uint8_t Which;
        int32_t Arg;
    };
    constexpr CallSeed kCalls[] = {
        {1, 8, 1000000}, // tempo at its largest
        {1, 0, 0      }, // play
        {2, 6, 1920   }, // loop top
        {2, 9, 2      }, // key
        {2, 0, 0      }, // play
        {2, 4, 100    }, // fade out
    };
    constexpr int kPrefixes = 3;
    const bool calls = argc > 2 && std::string(argv[2]) == "calls";
    int n = 0;
    for (const SongBytes& s : songs) {
        for (int prefix = 0; prefix < kPrefixes; ++prefix) {
            std::vector<uint8_t> bytes;
            if (calls) {
                bytes.push_back(0);
                for (const CallSeed& c : kCalls) {
                    if (c.Prefix != prefix) continue;
                    ++bytes[0];
                    bytes.push_back(c.Which);
                    for (int b = 0; b < 4; ++b)
                        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(c.Arg) >> (8 * b)));
                }
            } else if (prefix != 0) {
                continue;
            }
            const auto image = s.Image();
            bytes.insert(bytes.end(), image.begin(), image.end());
            std::ofstream(dir + "/seed" + std::to_string(n++) + ".mid", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    return 0;
}
