// The sequencer engine: one song, played from a periodic timer onto one output. Every public
// operation is one MT export; the timer calls OnTimer on its own thread.
#pragma once

#include "warble/midi/output.h"
#include "warble/midi/song.h"
#include "warble/midi/timer.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace warble::midi {

class Player {
  public:
    Player(MidiOutput& output, TickTimer& timer);
    ~Player(); // stops playback and waits for a running tick
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    int32_t ReadFile(const char* path);
    int32_t ReadBytes(const uint8_t* image, size_t size);
    int32_t Play();
    int32_t Cont();
    int32_t Stop();
    int32_t FadeIn(int32_t ms);
    int32_t FadeOut(int32_t ms);
    void SetLoop(int32_t flag);
    void SetLoopTop(int32_t fileTicks);
    void SetLoopLast(int32_t fileTicks);
    void SetTempo(int32_t percent);
    void SetKey(int32_t semitones);
    void SetVolume(int32_t percent);
    void SetPlayCount(int32_t fileTicks);
    int32_t GetPlayCount();
    int32_t GetLength();
    int32_t GetTempo();
    // Fills 24 bytes: a channel's state (0..15) or a channel's note history and state (16..31).
    void GetPlayInfo(int32_t channel, uint8_t* buffer);
    // Title length; the title bytes (not terminated) go to buffer when it is given.
    int32_t GetTitle(uint8_t* buffer);
    // The header record: length, format, track count, division, little-endian (10 bytes).
    void GetHeader(uint8_t* buffer);
    int32_t IsPlay() const;
    int32_t SendShortMsg(uint32_t message);
    int32_t SendLongMsg(const uint8_t* bytes, int32_t length);

    // The timer's entry point.
    static void TimerEntry(void* self, uint32_t timerId);
    void OnTimer(uint32_t timerId);

    // For tests and measurements; read it only while no tick can run.
    const Sequencer& State() const { return seq_; }
    // Timer events that advanced the song since the last load.
    uint64_t TimerEvents() const { return timerEvents_.load(); }

  private:
    // Exports run one at a time, and never beside a tick: a tick that meets a working export is
    // skipped (it does not wait), the export waits for a running tick to finish.
    class Gate {
      public:
        explicit Gate(Player& p);
        ~Gate();

      private:
        Player& p_;
    };

    void LoadReset();
    void Load(const uint8_t* image, size_t size);
    void Rewind();
    void StartTimer();
    bool AdvanceEvent();
    bool AdvanceTicks(const uint64_t* fixedCount);
    void DispatchEvent(TrackRecord& track);
    void StopPlayback();
    void RestoreChannels();
    void SendVolumes();
    void SeekTo(int64_t fileTicks);
    void Send(uint32_t message);
    void SendLongBuffer();
    void OpenOutput();
    void Silence();

    MidiOutput& out_;
    TickTimer& timer_;
    Sequencer seq_;
    std::mutex callers_;
    std::atomic<uint64_t> timerEvents_{0};
};

} // namespace warble::midi
