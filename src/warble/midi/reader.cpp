/*
 * Turns a MIDI file image into a Sequencer's tracks and decodes their events. ParseSong checks and
 * copies the chunks, and Rewind reads each track's first delta time; from then on ReadEvent and
 * ReadVarLen take turns on a TrackCursor, in playback as in ScanSong. A cursor never moves past
 * Length: reading further sets Overrun instead. Payloads point into the track data and live only
 * as long as it does.
 */
#include "warble/midi/reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace warble::midi {

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t BigEndian16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

constexpr size_t kHeaderSize = 14;
constexpr size_t kChunkHeadSize = 8;

TrackCursor CursorAtStart(const TrackRecord& t) {
    TrackCursor c;
    c.Data = t.TrackData.data();
    c.Length = t.DataLength;
    return c;
}

// Takes Length bytes of payload; false when the data holds fewer.
bool TakePayload(TrackCursor& c, MidiEvent& e) {
    // Compared with what is left, not as Pos + Length, so a huge length cannot overflow the sum.
    if (c.Overrun || e.Length > c.Length - c.Pos) {
        c.Pos = c.Length;
        c.Overrun = true;
        return false;
    }
    e.Payload = c.Data + c.Pos;
    c.Pos += e.Length;
    return true;
}

} // namespace

uint8_t ReadByte(TrackCursor& c) {
    if (c.Pos >= c.Length) {
        c.Overrun = true;
        return 0;
    }
    return c.Data[c.Pos++];
}

// Seven bits per byte, high part first; a set top bit means that another byte follows. 0x81 0x48
// gives 1 x 128 + 72 = 200. At the end of the data ReadByte returns 0, which also ends the loop.
uint32_t ReadVarLen(TrackCursor& c) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const uint8_t b = ReadByte(c);
        value = (value << 7) | (b & 0x7Fu);
        if (!(b & 0x80)) break;
    }
    return value;
}

bool ReadEvent(TrackCursor& c, MidiEvent& e) {
    if (c.Pos >= c.Length) return false;
    e = MidiEvent{};
    uint8_t status = c.Data[c.Pos++];
    // Running status: a byte below 0x80 is already data, and the previous status applies again.
    // After 90 3C 64, the bytes 3E 64 are another 0x90 event.
    if (!(status & 0x80)) {
        if (!(c.RunningStatus & 0x80)) return false;
        status = c.RunningStatus;
        --c.Pos; // the byte is data: read it again below
    }
    c.RunningStatus = status;
    e.Status = status;
    if (status == 0xF0 || status == 0xF7) {
        e.Length = ReadVarLen(c);
        return TakePayload(c, e);
    }
    if (status == 0xFF) {
        e.MetaType = ReadByte(c);
        e.Length = ReadVarLen(c);
        return TakePayload(c, e);
    }
    if (status >= 0xF0) return false;
    e.Data1 = ReadByte(c) & 0x7F;
    // 0xC0 and 0xD0 messages carry a single data byte.
    if (status < 0xC0 || status >= 0xE0) e.Data2 = ReadByte(c) & 0x7F;
    if (c.Overrun) return false;
    return true;
}

bool ParseSong(Sequencer& seq, const uint8_t* image, size_t size) {
    seq.Header = SmfHeader{};
    seq.Tracks.clear();
    seq.ActiveTracks.clear();
    if (!image || size < kHeaderSize || std::memcmp(image, "MThd", 4) != 0) return false;

    SmfHeader h;
    std::memcpy(h.Id, image, 4);
    h.Length = BigEndian32(image + 4);
    h.Format = BigEndian16(image + 8);
    h.TrackCount = BigEndian16(image + 10);
    h.Division = BigEndian16(image + 12);
    // A Division of 0 could not be divided by, and one above kInternalTicksPerQuarter would make
    // TickScale 0.
    if (h.Division == 0 || h.Division > kInternalTicksPerQuarter || h.TrackCount == 0) return false;

    // Built aside and moved in only when every chunk fits, so a bad image leaves no half-loaded
    // song.
    std::vector<TrackRecord> tracks(h.TrackCount);
    size_t offset = kHeaderSize;
    for (TrackRecord& t : tracks) {
        // offset never exceeds size, thanks to the length check below, so the subtraction cannot
        // wrap.
        if (size - offset < kChunkHeadSize || std::memcmp(image + offset, "MTrk", 4) != 0) return false;
        std::memcpy(t.TrackId, image + offset, 4);
        t.DataLength = BigEndian32(image + offset + 4);
        offset += kChunkHeadSize;
        if (t.DataLength > size - offset) return false;
        t.TrackData.assign(image + offset, image + offset + t.DataLength);
        offset += t.DataLength;
    }

    seq.Header = h;
    seq.Tracks = std::move(tracks);
    seq.ActiveTracks.reserve(seq.Tracks.size());
    seq.TickScale = static_cast<int32_t>(kInternalTicksPerQuarter / h.Division);
    seq.TempoPercent = 100;
    seq.MasterVolume = 100.0f;
    ResetChannels(seq);
    seq.TitleText = nullptr;
    seq.TitleLength = 0;
    seq.SongLength = 0;
    seq.LoopTop = 0;
    seq.LoopLast = -1;
    Rewind(seq);
    return true;
}

// Gets no size, so the image must be readable as far as its chunk heads announce. One track of 20
// bytes gives 14 + 8 + 20 = 42. At a wrong chunk id the result ends just after that id, too short
// for ParseSong to accept.
size_t AnnouncedImageSize(const uint8_t* image) {
    if (!image || std::memcmp(image, "MThd", 4) != 0) return 4;
    const uint16_t tracks = BigEndian16(image + 10);
    size_t offset = kHeaderSize;
    for (uint16_t i = 0; i < tracks; ++i) {
        if (std::memcmp(image + offset, "MTrk", 4) != 0) return offset + 4;
        offset += kChunkHeadSize + BigEndian32(image + offset + 4);
    }
    return offset;
}

void Rewind(Sequencer& seq) {
    seq.Halted.store(0);
    seq.TickCount = 0;
    seq.Tempo = 180;
    seq.ActiveTracks.clear();
    for (uint32_t i = 0; i < seq.Tracks.size(); ++i) {
        TrackRecord& t = seq.Tracks[i];
        TrackCursor c = CursorAtStart(t);
        t.Countdown = uint64_t{ReadVarLen(c)} * static_cast<uint64_t>(seq.TickScale);
        // Left on the first byte of an event, where DispatchEvent expects it.
        t.ReadPos = c.Pos;
        t.RunningStatus = 0;
        t.TrackEnded = 0;
        seq.ActiveTracks.push_back(i); // capacity reserved at load
    }
}

void ResetChannels(Sequencer& seq) {
    for (ChannelState& ch : seq.Channels) {
        ch = ChannelState{};
        ch.Program = kUnset;
        ch.Bank = kUnset;
        ch.Pan = 64;
        ch.Reverb = kUnset;
        ch.Chorus = kUnset;
        ch.Volume = kUnset;
    }
    for (auto& h : seq.NoteHistory) h.fill(0);
}

void ScanSong(Sequencer& seq) {
    // SongLength doubles as the mark that the scan is done. The scan uses its own cursors, so the
    // playing position is untouched.
    if (seq.SongLength != 0 || !seq.SongLoaded()) return;
    const int32_t wasHalted = seq.Halted.exchange(1);
    uint64_t longest = 0;
    for (size_t i = 0; i < seq.Tracks.size(); ++i) {
        TrackCursor c = CursorAtStart(seq.Tracks[i]);
        uint64_t sum = ReadVarLen(c);
        MidiEvent e;
        while (ReadEvent(c, e)) {
            if (e.Status == 0xFF) {
                if (e.MetaType == 0x2F) break;
                // The title is the first text or track name event in the first track.
                if (i == 0 && (e.MetaType == 1 || e.MetaType == 3) && !seq.TitleText) {
                    seq.TitleText = e.Payload;
                    seq.TitleLength = std::min(e.Length, kTitleMax);
                }
            }
            if (c.Pos >= c.Length) break;
            sum += ReadVarLen(c);
        }
        // The song is as long as its longest track, in file ticks.
        longest = std::max(longest, sum);
    }
    seq.SongLength = static_cast<uint32_t>(std::min<uint64_t>(longest, std::numeric_limits<int32_t>::max()));
    seq.Halted.store(wasHalted);
}

} // namespace warble::midi
