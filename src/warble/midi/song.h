// The sequencer record: the loaded song, its tracks, the channel state and the playback fields.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace warble::midi {

inline constexpr int kChannelCount = 16;
inline constexpr uint32_t kInternalTicksPerQuarter = 1920;
inline constexpr uint32_t kSysExBufferSize = 1024;
inline constexpr uint32_t kTitleMax = 256;
inline constexpr uint8_t kUnset = 255; // channel byte not received yet

// 24 bytes per channel, in the layout MTGetPlayInfo hands out.
struct ChannelState {
    uint8_t Notes[16];    // bit (n mod 8) of byte (n div 8) set while note n sounds
    uint8_t Program;      // 255 = none received
    uint8_t Bank;         // controller 0; 255 = none
    uint8_t Pan;          // controller 10
    uint8_t Reverb;       // controller 91; 255 = none
    uint8_t Chorus;       // controller 93; 255 = none
    uint8_t Volume;       // controller 7 as written in the song; 255 = none
    uint8_t PitchBend[2]; // signed 16-bit little-endian, 0 = centre
};
static_assert(sizeof(ChannelState) == 24);

inline int16_t GetBend(const ChannelState& c) {
    return static_cast<int16_t>(static_cast<uint16_t>(c.PitchBend[0] | (c.PitchBend[1] << 8)));
}
inline void SetBend(ChannelState& c, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    c.PitchBend[0] = static_cast<uint8_t>(u & 0xFF);
    c.PitchBend[1] = static_cast<uint8_t>(u >> 8);
}
inline bool NoteBit(const uint8_t notes[16], uint8_t n) {
    return (notes[(n & 0x7F) >> 3] >> (n & 7)) & 1;
}
inline void SetNoteBit(uint8_t notes[16], uint8_t n) {
    notes[(n & 0x7F) >> 3] = static_cast<uint8_t>(notes[(n & 0x7F) >> 3] | (1u << (n & 7)));
}
inline void ClearNoteBit(uint8_t notes[16], uint8_t n) {
    notes[(n & 0x7F) >> 3] = static_cast<uint8_t>(notes[(n & 0x7F) >> 3] & ~(1u << (n & 7)));
}

// The file header as read, numbers converted from big-endian.
struct SmfHeader {
    char Id[4] = {0, 0, 0, 0};
    uint32_t Length = 0;
    uint16_t Format = 0;
    uint16_t TrackCount = 0; // 0 = no song
    uint16_t Division = 0;
};

struct TrackRecord {
    char TrackId[4] = {0, 0, 0, 0};
    uint32_t DataLength = 0;
    std::vector<uint8_t> TrackData;
    uint8_t RunningStatus = 0;
    uint32_t ReadPos = 0;
    uint64_t Countdown = 0; // internal ticks to the next event (a 28-bit delta times 1920 needs 64 bits)
    int32_t TrackEnded = 0;
};

struct Sequencer {
    // Shared with the timer thread.
    std::atomic<uint32_t> TimerId{0};   // non-zero while playing
    std::atomic<int32_t> InTick{0};     // a timer event is being processed
    std::atomic<int32_t> Halted{1};     // timer events do nothing
    std::atomic<int32_t> CallerBusy{0}; // an export is working on the song: timer events are skipped

    std::array<uint8_t, kSysExBufferSize> SysExBuffer{};
    uint32_t SysExLength = kSysExBufferSize;

    uint32_t TicksPerEvent = 0;
    uint32_t PeriodMs = 0;
    uint16_t Tempo = 0;
    int32_t KeyShift = 0;
    uint64_t TickCount = 0;
    int64_t LoopTop = 0;
    int64_t LoopLast = -1;
    int32_t LoopEnabled = 1;
    int32_t Seeking = 0;
    int32_t FadingIn = 0;
    int32_t FadingOut = 0;
    int32_t FadeEvents = 0;
    int32_t FadeStep = 0;
    float FadeGain = 100.0f;
    float MasterVolume = 0.0f;
    int32_t TempoPercent = 100;
    int32_t TickScale = 1;
    uint32_t SongLength = 0;
    const uint8_t* TitleText = nullptr; // into track 0's data
    uint32_t TitleLength = 0;
    std::array<ChannelState, kChannelCount> Channels{};
    std::array<std::array<uint8_t, 16>, kChannelCount> NoteHistory{};
    SmfHeader Header;
    std::vector<TrackRecord> Tracks;
    std::vector<uint32_t> ActiveTracks; // indices of tracks not ended, rebuilt at every rewind

    bool SongLoaded() const { return Header.TrackCount != 0; }
};

} // namespace warble::midi
