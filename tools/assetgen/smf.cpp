/*
 * Builds MIDI tracks as lists of events with absolute ticks, writes them out as a Standard MIDI
 * File and reads such files back. Events may be added in any tick order, because the encoder sorts
 * them and only then turns ticks into the delta times the format stores. The decoder adds the
 * deltas up again, so its events carry absolute ticks too, but their Order stays 0.
 */
#include "smf.h"

#include <algorithm>
#include <cstring>

#include "bytes.h"

namespace assetgen {

namespace {

// Writes seven bits per byte, highest group first, with the top bit set on all but the last byte.
// The groups come out lowest first, so they wait in tmp, where five are enough for 32 bits: 200
// gives 0x48 and 0x01 and is written as 0x81 0x48. Zero still takes one byte.
void PutVarLen(std::vector<uint8_t>& b, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    do {
        tmp[n++] = v & 0x7F;
        v >>= 7;
    } while (v);
    while (n > 1) b.push_back(tmp[--n] | 0x80);
    b.push_back(tmp[0]);
}

} // namespace

void MidiTrack::Meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& data) {
    MidiEvent e{
        tick, 1, {0xFF, type}
    };
    PutVarLen(e.Bytes, static_cast<uint32_t>(data.size()));
    e.Bytes.insert(e.Bytes.end(), data.begin(), data.end());
    Events.push_back(std::move(e));
}

void MidiTrack::Text(uint32_t tick, uint8_t type, const std::string& text) {
    Meta(tick, type, std::vector<uint8_t>(text.begin(), text.end()));
}

// Stores microseconds per beat in three bytes: 142 bpm gives 422535. bpm must be at least 4, as
// slower tempos don't fit in 24 bits and zero would divide by zero.
void MidiTrack::Tempo(uint32_t tick, int bpm) {
    const uint32_t us = 60000000u / static_cast<uint32_t>(bpm);
    Meta(tick, 0x51,
         {static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)});
}

void MidiTrack::Program(uint32_t tick, int ch, int program) {
    Events.push_back({
        tick, 1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(program)}
    });
}

void MidiTrack::Control(uint32_t tick, int ch, int controller, int value) {
    Events.push_back({
        tick,
        1,
        {static_cast<uint8_t>(0xB0 | ch), static_cast<uint8_t>(controller), static_cast<uint8_t>(value)}
    });
}

// Velocity is kept at 1 or more because a note-on with velocity 0 means note-off. The length must
// be above zero: otherwise the off would sort before its own note-on and the note would keep
// sounding.
void MidiTrack::Note(uint32_t tick, uint32_t length, int ch, int key, int velocity) {
    const auto k = static_cast<uint8_t>(std::clamp(key, 0, 127));
    const auto v = static_cast<uint8_t>(std::clamp(velocity, 1, 127));
    Events.push_back({
        tick, 2, {static_cast<uint8_t>(0x90 | ch), k, v}
    });
    Events.push_back({
        tick + length, 0, {static_cast<uint8_t>(0x80 | ch), k, 0}
    });
}

std::vector<uint8_t> EncodeSmf(int division, const std::vector<MidiTrack>& tracks, uint32_t endTick) {
    std::vector<uint8_t> b = {'M', 'T', 'h', 'd'};
    Put32Be(b, 6);
    Put16Be(b, tracks.size() == 1 ? 0 : 1);
    Put16Be(b, static_cast<uint32_t>(tracks.size()));
    Put16Be(b, static_cast<uint32_t>(division));
    for (const MidiTrack& t : tracks) {
        std::vector<MidiEvent> ev = t.Events;
        // With equal ticks the lower Order goes first, so a repeated key is released before it is
        // struck again. The sort is stable, which keeps set-up events of one tick in the order
        // they were added.
        std::stable_sort(ev.begin(), ev.end(), [](const MidiEvent& a, const MidiEvent& c) {
            return a.Tick != c.Tick ? a.Tick < c.Tick : a.Order < c.Order;
        });
        std::vector<uint8_t> data;
        uint32_t now = 0;
        for (const MidiEvent& e : ev) {
            // Events past the end are pulled back to endTick, so a late note-off is still sent and
            // the deltas never go negative.
            const uint32_t at = std::min(e.Tick, endTick);
            PutVarLen(data, at - now);
            now = at;
            data.insert(data.end(), e.Bytes.begin(), e.Bytes.end());
        }
        // The end-of-track event is added here for each track, after a delta that fills the time
        // up to endTick, so callers must not add their own.
        PutVarLen(data, endTick - now);
        data.insert(data.end(), {0xFF, 0x2F, 0x00});
        b.insert(b.end(), {'M', 'T', 'r', 'k'});
        Put32Be(b, static_cast<uint32_t>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
    }
    return b;
}

std::optional<ParsedMidi> DecodeSmf(const std::vector<uint8_t>& bytes, std::string* error) {
    // Reads n bytes as a big-endian number without a bounds check; each caller tests the range
    // first.
    auto be = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | bytes[at + i];
        return v;
    };
    if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0) return Fail(error, "no MThd header");
    const uint32_t headLen = be(4, 4);
    if (headLen < 6 || 8ull + headLen > bytes.size()) return Fail(error, "bad header length");
    ParsedMidi m;
    m.Format = static_cast<int>(be(8, 2));
    const uint32_t count = be(10, 2);
    m.Division = static_cast<int>(be(12, 2));
    // Skips by the stated header length, so headers longer than six bytes are accepted.
    size_t at = 8 + headLen;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 8 > bytes.size() || std::memcmp(&bytes[at], "MTrk", 4) != 0)
            return Fail(error, "missing MTrk");
        const uint64_t len = be(at + 4, 4);
        const size_t start = at + 8;
        if (start + len > bytes.size()) return Fail(error, "track runs past the end of the file");
        const size_t end = start + static_cast<size_t>(len);
        ParsedMidi::Track t;
        size_t p = start;
        uint32_t tick = 0;
        uint8_t running = 0;
        // The reverse of PutVarLen, moving p along: 0x81 0x48 gives 1, then 1 * 128 + 72 = 200. It
        // fails at the end of the track or when a fourth byte still has its top bit set.
        auto varLen = [&](uint32_t& v) {
            v = 0;
            for (int k = 0; k < 4; ++k) {
                if (p >= end) return false;
                const uint8_t c = bytes[p++];
                v = (v << 7) | (c & 0x7F);
                if (!(c & 0x80)) return true;
            }
            return false;
        };
        while (p < end && !t.Ended) {
            uint32_t delta;
            if (!varLen(delta)) return Fail(error, "bad delta time");
            tick += delta;
            if (p >= end) return Fail(error, "event cut off");
            uint8_t status = bytes[p];
            // A byte without the top bit is already data: the event reuses the last channel
            // status, and p stays put so that the byte is read below.
            if (status & 0x80)
                ++p;
            else if (!running)
                return Fail(error, "data byte without a status");
            else
                status = running;
            MidiEvent e{tick, 0, {status}};
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                if (status == 0xFF) {
                    if (p >= end) return Fail(error, "meta event cut off");
                    e.Bytes.push_back(bytes[p++]);
                }
                uint32_t n;
                if (!varLen(n) || p + n > end) return Fail(error, "event length past the end of its track");
                e.Bytes.insert(e.Bytes.end(), bytes.begin() + static_cast<long>(p),
                               bytes.begin() + static_cast<long>(p + n));
                p += n;
                // Bytes[1] is the meta type, and 0x2F ends the track and the loop. A track that
                // runs out without it is still kept, with Ended false.
                if (status == 0xFF && e.Bytes[1] == 0x2F) t.Ended = true, t.EndTick = tick;
            } else {
                // Program changes (0xC0) and channel pressure (0xD0) carry one data byte, the
                // other channel messages two.
                const int n = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                if (status >= 0xF0) return Fail(error, "unexpected system message");
                if (p + n > end) return Fail(error, "channel message cut off");
                e.Bytes.insert(e.Bytes.end(), bytes.begin() + static_cast<long>(p),
                               bytes.begin() + static_cast<long>(p + n));
                p += n;
                running = status;
            }
            t.Events.push_back(std::move(e));
        }
        m.Tracks.push_back(std::move(t));
        // Continues from the track's stated length, so bytes after its end event are skipped.
        at = end;
    }
    return m;
}

} // namespace assetgen
