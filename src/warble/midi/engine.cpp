/*
 * Plays one parsed song from a periodic timer. The control methods take a Gate, change the shared
 * sequencer state and start, stop or replace the timer. An accepted timer event moves the song on
 * by TicksPerEvent internal ticks, and the MIDI events that fall due go through DispatchEvent to
 * the output. Channel settings are recorded even when nothing is sent, so a seek can replay the
 * song silently from the top and then send the result once. Positions arrive and leave in file
 * ticks, each TickScale internal ticks long.
 */
#include "warble/midi/engine.h"

#include "warble/midi/reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace warble::midi {

namespace {

constexpr uint32_t kMinPeriodMs = 10;
constexpr int32_t kMaxTempoPercent = 1000000;     // beyond this the ticks per event leave 32 bits
constexpr off_t kMaxFileSize = 256 * 1024 * 1024; // larger files are no songs

uint8_t Lo7(int v) {
    return static_cast<uint8_t>(v & 0x7F);
}

// v = value x gain / 100 x master / 100, limited to 0..127.
uint8_t ScaledVolume(float value, float gain, float master) {
    // Value 100 at gain 50 and master 80 gives 40. The negative gain that StopPlayback sets ends
    // as 0.
    const float v = value * gain / 100.0f * master / 100.0f;
    if (v < 0.0f) return 0;
    if (v > 127.0f) return 127;
    return static_cast<uint8_t>(v);
}

} // namespace

// CallerBusy is raised before InTick is read, while OnTimer raises InTick before it reads
// CallerBusy. So at least one side sees the other: the tick backs out, or the loop here waits for
// it. Swapping the steps would let both work on seq_ at once.
Player::Gate::Gate(Player& p) : p_(p) {
    // The mutex is not recursive: a method holding a Gate may call the private helpers, but no
    // public method that takes one.
    p_.callers_.lock();
    p_.seq_.CallerBusy.store(1);
    while (p_.seq_.InTick.load()) std::this_thread::yield();
}

Player::Gate::~Gate() {
    // Cleared while the lock is still held; otherwise it could wipe out the flag the next caller
    // has just set.
    p_.seq_.CallerBusy.store(0);
    p_.callers_.unlock();
}

Player::Player(MidiOutput& output, TickTimer& timer) : out_(output), timer_(timer) {}

Player::~Player() {
    {
        Gate g(*this);
        StopPlayback();
        // StopPlayback returns early without a song, so a timer that is still set is cancelled
        // here.
        if (const uint32_t id = seq_.TimerId.exchange(0)) timer_.Cancel(id);
    }
    // A tick that had already begun may still be using the members, so they must outlive it.
    timer_.WaitIdle();
}

// ---- Loading

void Player::LoadReset() {
    StopPlayback();
    seq_.Tracks.clear();
    seq_.ActiveTracks.clear();
    seq_.Header = SmfHeader{};
    // The title points into a track's data, which has just been freed.
    seq_.TitleText = nullptr;
    seq_.TitleLength = 0;
    seq_.SongLength = 0;
    seq_.KeyShift = 0;
    seq_.LoopEnabled = 1;
    seq_.LoopTop = 0;
    seq_.LoopLast = -1;
    seq_.TempoPercent = 100;
    seq_.FadeGain = 100.0f;
    seq_.FadingIn = 0;
    seq_.FadingOut = 0;
    timerEvents_.store(0);
}

void Player::Load(const uint8_t* image, size_t size) {
    try {
        ParseSong(seq_, image, size);
    } catch (...) { // out of memory: no song
        seq_.Tracks.clear();
        seq_.Header = SmfHeader{};
    }
}

// The old song is dropped before the path is checked, so a failed read leaves no song. 1 means
// only that a regular file was opened, not that it held a song.
int32_t Player::ReadFile(const char* path) {
    Gate g(*this);
    LoadReset();
    if (!path) return 0;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a FIFO must not block the caller
    if (fd < 0) return 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return 0;
    }
    std::vector<uint8_t> image;
    bool whole = st.st_size <= kMaxFileSize;
    if (whole) {
        try {
            image.resize(static_cast<size_t>(st.st_size));
        } catch (...) {
            whole = false;
        }
    }
    size_t got = 0;
    // read may return fewer bytes than asked for. If the file ends early, only the bytes received
    // are parsed, and ParseSong rejects a track that runs past them.
    while (whole && got < image.size()) {
        const ssize_t r = ::read(fd, image.data() + got, image.size() - got);
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    if (whole) Load(image.data(), got);
    return 1;
}

int32_t Player::ReadBytes(const uint8_t* image, size_t size) {
    Gate g(*this);
    LoadReset();
    Load(image, size);
    return 1;
}

// ---- Playback control

int32_t Player::Play() {
    Gate g(*this);
    if (!seq_.SongLoaded()) return 0;
    seq_.FadingIn = 0;
    seq_.FadingOut = 0;
    // StopPlayback leaves Halted set and the gain negative, so both are put back after it. Rewind
    // must precede StartTimer, because it resets the tempo the period is worked out from.
    StopPlayback();
    seq_.Halted.store(0);
    seq_.FadeGain = 100.0f;
    Rewind();
    OpenOutput();
    StartTimer();
    return 1;
}

int32_t Player::Cont() {
    Gate g(*this);
    if (!seq_.SongLoaded() || seq_.TimerId.load()) return 0;
    seq_.FadingIn = 0;
    seq_.FadingOut = 0;
    seq_.Halted.store(0);
    // Opened before RestoreChannels, since Send drops messages while the output is closed.
    OpenOutput();
    RestoreChannels();
    StartTimer();
    return 1;
}

int32_t Player::Stop() {
    Gate g(*this);
    if (!seq_.SongLoaded()) return 0;
    StopPlayback();
    return 1;
}

int32_t Player::FadeIn(int32_t ms) {
    Gate g(*this);
    if (!seq_.SongLoaded()) return 0;
    if (seq_.TimerId.load()) StopPlayback(); // a restart from the top leaves no note hanging
    seq_.Halted.store(0);
    seq_.FadeGain = 0.0f;
    // 100 ms is assumed until StartTimer has set a period. With a period of 10 ms, 2000 ms gives
    // 200 events of 0.5 gain each.
    const int32_t period = seq_.PeriodMs ? static_cast<int32_t>(seq_.PeriodMs) : 100;
    seq_.FadeEvents = ms / period;
    seq_.FadeStep = 0;
    seq_.FadingOut = 0;
    seq_.FadingIn = 1;
    Rewind();
    OpenOutput();
    StartTimer();
    return 1;
}

// Only sets up the fade: timer events carry it out, and the last one stops playback. With no timer
// running nothing fades, and Play, Cont and FadeIn clear the request.
int32_t Player::FadeOut(int32_t ms) {
    Gate g(*this);
    if (!seq_.SongLoaded()) return 0;
    seq_.FadeGain = 100.0f;
    const int32_t period = seq_.PeriodMs ? static_cast<int32_t>(seq_.PeriodMs) : 100;
    seq_.FadeEvents = ms / period;
    seq_.FadeStep = 0;
    seq_.FadingIn = 0;
    seq_.FadingOut = 1;
    return 1;
}

// ---- Setters

void Player::SetLoop(int32_t flag) {
    Gate g(*this);
    seq_.LoopEnabled = flag & 0xFF;
}

void Player::SetLoopTop(int32_t fileTicks) {
    Gate g(*this);
    seq_.LoopTop = fileTicks;
}

void Player::SetLoopLast(int32_t fileTicks) {
    Gate g(*this);
    seq_.LoopLast = fileTicks;
}

void Player::SetTempo(int32_t percent) {
    Gate g(*this);
    seq_.TempoPercent = percent;
    if (seq_.TimerId.load()) StartTimer();
}

void Player::SetKey(int32_t semitones) {
    Gate g(*this);
    if (semitones == seq_.KeyShift) return;
    seq_.KeyShift = semitones;
    if (!out_.IsOpen()) return;
    // Sounding notes were sent with the old shift, but their note-offs will carry the new one, so
    // the reset has to end them. It also clears the controllers, which is why volumes and channel
    // settings are sent again afterwards.
    seq_.FadeGain = 0.0f;
    SendVolumes();
    out_.Reset();
    seq_.FadeGain = 100.0f;
    SendVolumes();
    RestoreChannels();
}

void Player::SetVolume(int32_t percent) {
    Gate g(*this);
    // Below 0 counts as 0: a negative factor would turn the silencing gain of a stop into volume.
    seq_.MasterVolume = static_cast<float>(std::max(percent, 0));
    SendVolumes();
}

void Player::SetPlayCount(int32_t fileTicks) {
    Gate g(*this);
    // A seek ends by starting the timer, so this also starts a stopped song.
    if (seq_.SongLoaded()) SeekTo(fileTicks);
}

// ---- Getters

int32_t Player::GetPlayCount() {
    Gate g(*this);
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(seq_.TickCount));
    return low / seq_.TickScale;
}

int32_t Player::GetLength() {
    Gate g(*this);
    if (!seq_.SongLoaded()) return 0;
    ScanSong(seq_);
    return static_cast<int32_t>(seq_.SongLength);
}

int32_t Player::GetTempo() {
    Gate g(*this);
    return seq_.Tempo;
}

void Player::GetPlayInfo(int32_t channel, uint8_t* buffer) {
    Gate g(*this);
    if (!buffer) return;
    channel = std::clamp(channel, 0, 31);
    if (channel < kChannelCount) {
        std::memcpy(buffer, &seq_.Channels[channel], sizeof(ChannelState));
        return;
    }
    const int c = channel - kChannelCount;
    std::memcpy(buffer, seq_.NoteHistory[c].data(), 16);
    std::memcpy(buffer + 16, reinterpret_cast<const uint8_t*>(&seq_.Channels[c]) + 16, 8);
    // The history restarts from the notes still held, so the next call shows these and any begun
    // since, even if released by then.
    std::memcpy(seq_.NoteHistory[c].data(), seq_.Channels[c].Notes, 16);
}

int32_t Player::GetTitle(uint8_t* buffer) {
    Gate g(*this);
    if (!seq_.SongLoaded()) return 0;
    ScanSong(seq_);
    if (buffer && seq_.TitleLength) std::memcpy(buffer, seq_.TitleText, seq_.TitleLength);
    return static_cast<int32_t>(seq_.TitleLength);
}

void Player::GetHeader(uint8_t* buffer) {
    Gate g(*this);
    if (!buffer) return;
    const SmfHeader& h = seq_.Header;
    const uint32_t fields[] = {h.Length, h.Format, h.TrackCount, h.Division};
    const int sizes[] = {4, 2, 2, 2};
    int at = 0;
    for (int f = 0; f < 4; ++f)
        for (int b = 0; b < sizes[f]; ++b) buffer[at++] = static_cast<uint8_t>(fields[f] >> (8 * b));
}

int32_t Player::IsPlay() const {
    // Takes no Gate, so it does not wait for a tick. It can briefly read 0 while StartTimer swaps
    // timers.
    return seq_.TimerId.load() != 0 ? 1 : 0;
}

// ---- Direct output

int32_t Player::SendShortMsg(uint32_t message) {
    Gate g(*this);
    if (out_.IsOpen()) {
        out_.SendShort(message);
    } else if (out_.Open()) {
        out_.SendShort(message);
        out_.Close();
    }
    return 1;
}

int32_t Player::SendLongMsg(const uint8_t* bytes, int32_t length) {
    Gate g(*this);
    if (!bytes || length < 0 || static_cast<uint32_t>(length) > kSysExBufferSize) return kLongFailed;
    // The song's own system exclusive events use this buffer too; the Gate keeps a tick from
    // overwriting it before it is sent.
    std::memcpy(seq_.SysExBuffer.data(), bytes, static_cast<size_t>(length));
    seq_.SysExLength = static_cast<uint32_t>(length);
    if (out_.IsOpen()) return out_.SendLong(seq_.SysExBuffer.data(), seq_.SysExLength);
    if (!out_.Open()) return 0;
    const int32_t status = out_.SendLong(seq_.SysExBuffer.data(), seq_.SysExLength);
    out_.Close();
    return status;
}

// ---- The timer event

void Player::TimerEntry(void* self, uint32_t timerId) {
    static_cast<Player*>(self)->OnTimer(timerId);
}

void Player::OnTimer(uint32_t timerId) {
    // A timer that was replaced or stopped may still deliver an event. Its id no longer matches,
    // so it is cancelled and the song left alone.
    if (timerId != seq_.TimerId.load()) {
        timer_.Cancel(timerId);
        return;
    }
    // Claim the tick before looking at Halted, so that an export that sets Halted and then
    // finds InTick clear knows that no tick can be working on the song.
    if (seq_.InTick.exchange(1)) return;
    if (seq_.Halted.load() || seq_.CallerBusy.load()) {
        seq_.InTick.store(0);
        return;
    }
    timerEvents_.fetch_add(1, std::memory_order_relaxed);

    if (seq_.FadingOut) {
        // Tested before the division, so a fade of 0 events stops at once. With 4 events the gain
        // runs 75, 50, 25, 0, and the fifth timer event stops playback.
        if (seq_.FadeStep >= seq_.FadeEvents) {
            seq_.FadeGain = 0.0f;
            seq_.FadingOut = 0;
            StopPlayback();
            // TimerId is 0 by now, which keeps late events out even with Halted cleared.
            seq_.Halted.store(0);
            seq_.InTick.store(0);
            return;
        }
        seq_.FadeGain -= 100.0f / static_cast<float>(seq_.FadeEvents);
        if (seq_.FadeStep % 5 == 0) SendVolumes();
        ++seq_.FadeStep;
    }
    if (seq_.FadingIn) {
        if (seq_.FadeEvents > 0) seq_.FadeGain += 100.0f / static_cast<float>(seq_.FadeEvents);
        // With 4 events the gain runs 25, 50, 75, 100; the fifth would make it 125, so it is set
        // to exactly 100 and the fade ends.
        if (seq_.FadeStep >= seq_.FadeEvents) {
            seq_.FadeGain = 100.0f;
            seq_.FadingIn = 0;
        }
        if (seq_.FadeStep % 5 == 0) SendVolumes();
        ++seq_.FadeStep;
    }

    // False means that the loop end is reached or that no track was left when this event began.
    if (!AdvanceEvent()) {
        if (!seq_.LoopEnabled) {
            StopPlayback();
        } else if (seq_.LoopTop != 0) {
            SeekTo(seq_.LoopTop);
        } else {
            seq_.Halted.store(0);
            Rewind();
            StartTimer();
        }
    }
    seq_.InTick.store(0);
}

// ---- Internal operations

void Player::Rewind() {
    midi::Rewind(seq_);
}

void Player::StartTimer() {
    if (const uint32_t id = seq_.TimerId.exchange(0)) timer_.Cancel(id);
    const int32_t percent = std::clamp(seq_.TempoPercent, 1, kMaxTempoPercent);
    const uint16_t tempo = seq_.Tempo ? seq_.Tempo : 1;
    // This is internal ticks per minute: quarters per minute, scaled by the percentage, times the
    // ticks per quarter. At 45000, 7 ticks last 9.33 ms and 8 last 10.67 ms, so k becomes 8 and
    // the period is cut to 10 ms.
    const double perQuarter = static_cast<double>(tempo) * percent / 100.0 * kInternalTicksPerQuarter;
    const auto periodFor = [&](uint64_t k) {
        return static_cast<uint64_t>(static_cast<float>(static_cast<double>(k) * 60000.0 / perQuarter));
    };
    // The first k whose period reaches 10 ms, in closed form: the float rounding reaches 10 from
    // half a float step below it, 10 - 2^-21. The estimate is within a step or two of the answer
    // (double rounding), so the corrections below run at most a few times at any tempo.
    const double threshold = kMinPeriodMs - std::ldexp(1.0, -21);
    uint64_t k = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(threshold * perQuarter / 60000.0)));
    while (k > 1 && periodFor(k - 1) >= kMinPeriodMs) --k;
    while (periodFor(k) < kMinPeriodMs) ++k;
    seq_.TicksPerEvent = static_cast<uint32_t>(k);
    seq_.PeriodMs =
        static_cast<uint32_t>(std::min<uint64_t>(periodFor(k), std::numeric_limits<uint32_t>::max()));
    // During a seek only the figures change; SeekTo starts the timer when it is done.
    if (!seq_.Seeking) seq_.TimerId.store(timer_.Start(seq_.PeriodMs, &Player::TimerEntry, this));
}

bool Player::AdvanceEvent() {
    if (!seq_.Seeking && seq_.LoopLast != 0) {
        // A LoopLast of -1 wraps to a huge unsigned value, so that end is out of reach. With
        // LoopLast 100 and TickScale 10 the end is 1000: an event of 8 ticks at count 992 would
        // reach it and is not played.
        const auto end = static_cast<uint64_t>(seq_.LoopLast * seq_.TickScale);
        if (seq_.TickCount + seq_.TicksPerEvent >= end) return false;
    }
    return AdvanceTicks(nullptr);
}

bool Player::AdvanceTicks(const uint64_t* fixedCount) {
    // Becomes true if a track was live, so the event that ends the last track still counts as
    // active and the next one reports the end.
    bool active = false;
    std::vector<uint32_t>& tracks = seq_.ActiveTracks;
    // One internal tick at a time where an event falls due; the ticks in between in one step.
    // A timer event reads TicksPerEvent again every step: a tempo event changes it for the rest of
    // the period. A seek advances a fixed count and stops where the last track ends.
    const auto count = [&]() -> uint64_t { return fixedCount ? *fixedCount : seq_.TicksPerEvent; };
    for (uint64_t i = 0; i < count();) {
        if (tracks.empty()) {
            if (!fixedCount) seq_.TickCount += count() - i;
            break;
        }
        active = true;
        uint64_t least = std::numeric_limits<uint64_t>::max();
        for (uint32_t t : tracks) least = std::min(least, seq_.Tracks[t].Countdown);
        if (least > 0) {
            const uint64_t step = std::min<uint64_t>(least, count() - i);
            seq_.TickCount += step;
            for (uint32_t t : tracks) seq_.Tracks[t].Countdown -= step;
            i += step;
            continue;
        }
        seq_.TickCount += 1;
        for (size_t a = 0; a < tracks.size();) {
            TrackRecord& t = seq_.Tracks[tracks[a]];
            while (t.Countdown == 0 && !t.TrackEnded) {
                DispatchEvent(t);
                if (t.TrackEnded) break;
                if (t.ReadPos >= t.DataLength) {
                    t.TrackEnded = 1;
                    break;
                }
                TrackCursor c{t.TrackData.data(), t.DataLength, t.ReadPos, t.RunningStatus, false};
                t.Countdown = uint64_t{ReadVarLen(c)} * static_cast<uint64_t>(seq_.TickScale);
                t.ReadPos = c.Pos;
            }
            if (t.TrackEnded) {
                // The next track has moved to index a, so a stays as it is.
                tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(a));
                continue;
            }
            // The current tick already counts towards the new delta: 5 becomes 4, and the next
            // event plays 5 ticks after this one.
            t.Countdown -= 1;
            ++a;
        }
        ++i;
    }
    return active;
}

void Player::DispatchEvent(TrackRecord& t) {
    TrackCursor c{t.TrackData.data(), t.DataLength, t.ReadPos, t.RunningStatus, false};
    MidiEvent e;
    const bool ok = ReadEvent(c, e);
    t.ReadPos = c.Pos;
    t.RunningStatus = c.RunningStatus;
    if (!ok) {
        t.TrackEnded = 1; // the data ends or is no event: the track ends here
        return;
    }
    const uint8_t status = e.Status;
    if (status == 0xF0 || status == 0xF7) {
        // The lead byte and the count's bytes; an event longer than the buffer is skipped.
        if (e.Length + 1 > kSysExBufferSize) return;
        seq_.SysExBuffer[0] = status;
        if (e.Length) std::memcpy(seq_.SysExBuffer.data() + 1, e.Payload, e.Length);
        seq_.SysExLength = e.Length + 1;
        // Unlike short messages, this goes out during a seek as well: no channel state records it,
        // so RestoreChannels could not send it later.
        SendLongBuffer();
        return;
    }
    if (status == 0xFF) {
        if (e.MetaType == 0x2F) {
            t.TrackEnded = 1;
        } else if (e.MetaType == 0x51 && e.Length >= 3) {
            const uint32_t usPerQuarter =
                (uint32_t{e.Payload[0]} << 16) | (uint32_t{e.Payload[1]} << 8) | e.Payload[2];
            if (usPerQuarter == 0) return;
            // 500000 microseconds per quarter give 120 quarters per minute; a fraction is dropped.
            seq_.Tempo = static_cast<uint16_t>(std::clamp<uint32_t>(60000000u / usPerQuarter, 1, 65535));
            StartTimer();
        }
        return;
    }
    const int ch = status & 0x0F;
    ChannelState& cs = seq_.Channels[ch];
    const uint8_t d1 = e.Data1;
    const uint8_t d2 = e.Data2;
    switch (status & 0xF0) {
    case 0xC0:
        cs.Program = d1;
        Send(ShortMessage(status, d1));
        return;
    case 0xD0: Send(ShortMessage(status, d1)); return;
    case 0xB0:
        switch (d1) {
        case 0: cs.Bank = d2; break;
        case 10: cs.Pan = d2; break;
        case 91: cs.Reverb = d2; break;
        case 93: cs.Chorus = d2; break;
        case 7:
            // The song's own value is stored and only the sent one is scaled, so fades and
            // SetVolume can scale it afresh.
            cs.Volume = d2;
            Send(ShortMessage(status, 7, ScaledVolume(d2, seq_.FadeGain, seq_.MasterVolume)));
            return;
        default: break;
        }
        Send(ShortMessage(status, d1, d2));
        return;
    case 0xE0:
        // 14 bits centred on 0: data 0 and 64 give 0, data 127 and 127 give 8191.
        SetBend(cs, static_cast<int16_t>(d2 * 128 + d1 - 8192));
        Send(ShortMessage(status, d1, d2));
        return;
    case 0x90:
        if (d2 > 0) {
            // The bits hold the note as written, before transposition, so its note-off clears the
            // same bit even if the key changed in between.
            SetNoteBit(cs.Notes, d1);
            SetNoteBit(seq_.NoteHistory[ch].data(), d1);
        } else {
            ClearNoteBit(cs.Notes, d1);
        }
        break;
    case 0x80: ClearNoteBit(cs.Notes, d1); break;
    default: break;
    }
    // Notes and key pressure: transposed, except the drum note on channel 10.
    if (seq_.KeyShift == 0) {
        Send(ShortMessage(status, d1, d2));
        return;
    }
    // 64 bits, since SetKey accepts any shift. Shift 12 turns note 60 into 72; note 120 would
    // become 132 and is dropped.
    const int64_t n = int64_t{d1} + seq_.KeyShift;
    if (n < 1 || n > 127) return;
    Send(ShortMessage(status, ch == 9 ? d1 : static_cast<uint8_t>(n), d2));
}

void Player::StopPlayback() {
    if (!seq_.SongLoaded()) return;
    seq_.Halted.store(1);
    if (const uint32_t id = seq_.TimerId.exchange(0)) timer_.Cancel(id);
    if (out_.IsOpen()) {
        // A negative gain scales every volume to 0. The volumes must go out before Close, after
        // which Send drops them.
        seq_.FadeGain = -127.0f;
        SendVolumes();
        out_.Reset();
        out_.Close();
    }
}

void Player::RestoreChannels() {
    seq_.FadeGain = 100.0f;
    // Values from 128 up are no MIDI data; they mark a setting that has no value to send.
    const auto set = [](uint8_t v) { return v < 128; };
    for (int c = 0; c < kChannelCount; ++c)
        if (set(seq_.Channels[c].Program)) Send(ShortMessage(0xC0 | c, seq_.Channels[c].Program));
    for (int c = 0; c < kChannelCount; ++c) {
        const int v = GetBend(seq_.Channels[c]) + 8192;
        Send(ShortMessage(0xE0 | c, Lo7(v), Lo7(v >> 7)));
    }
    const struct {
        uint8_t Controller;
        uint8_t ChannelState::*Field;
    } controllers[] = {
        {0,  &ChannelState::Bank  },
        {10, &ChannelState::Pan   },
        {91, &ChannelState::Reverb},
        {93, &ChannelState::Chorus},
        {7,  &ChannelState::Volume},
    };
    for (const auto& cc : controllers)
        for (int c = 0; c < kChannelCount; ++c) {
            const uint8_t v = seq_.Channels[c].*cc.Field;
            if (set(v)) Send(ShortMessage(0xB0 | c, cc.Controller, v));
        }
}

void Player::SendVolumes() {
    if (seq_.Seeking) return;
    for (int c = 0; c < kChannelCount; ++c)
        Send(ShortMessage(0xB0 | c, 7,
                          ScaledVolume(seq_.Channels[c].Volume, seq_.FadeGain, seq_.MasterVolume)));
}

void Player::SeekTo(int64_t fileTicks) {
    // Read before it is overwritten below, because the target lies one timer event early: file
    // tick 100 at TickScale 10 with 8 ticks per event gives 1000 - 8 = 992.
    const uint32_t e = seq_.TicksPerEvent;
    // Has to come before Seeking is set, since Send drops messages during a seek.
    Silence();
    Rewind();
    seq_.TicksPerEvent = 1;
    seq_.Seeking = 1;
    OpenOutput();
    // Silently up to the tick before the target, so that the next timer event plays it.
    const uint64_t target = static_cast<uint64_t>(std::max<int64_t>(0, fileTicks * seq_.TickScale - e));
    if (target > seq_.TickCount) {
        const uint64_t ticks = target - seq_.TickCount;
        AdvanceTicks(&ticks);
    }
    // Cleared first: with it set, RestoreChannels would send nothing and StartTimer would start no
    // timer.
    seq_.Seeking = 0;
    // Always resume with a fresh timer for the tempo reached and the channel state reached.
    seq_.Halted.store(0);
    RestoreChannels();
    StartTimer();
}

void Player::Send(uint32_t message) {
    if (!seq_.Seeking && out_.IsOpen()) out_.SendShort(message);
}

void Player::SendLongBuffer() {
    if (out_.IsOpen()) out_.SendLong(seq_.SysExBuffer.data(), seq_.SysExLength);
}

void Player::OpenOutput() {
    if (!out_.IsOpen()) out_.Open();
}

// Notes sounding when a seek jumps away would never get their note-off.
void Player::Silence() {
    if (seq_.Seeking) return;
    for (int c = 0; c < kChannelCount; ++c) Send(ShortMessage(0xB0 | c, 123, 0));
}

} // namespace warble::midi
