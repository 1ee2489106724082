// Where the sequencer's MIDI messages go. One output is open while a song plays; messages are
// short (status in the low byte, then data 1 and data 2) or long (system exclusive).
#pragma once

#include <cstdint>

namespace warble::midi {

inline constexpr int32_t kLongSent = 0;
inline constexpr int32_t kLongFailed = 1;

class MidiOutput {
  public:
    virtual ~MidiOutput() = default;
    // False when the output cannot be opened.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void SendShort(uint32_t message) = 0;
    // kLongSent, or kLongFailed when the message could not be sent.
    virtual int32_t SendLong(const uint8_t* bytes, uint32_t length) = 0;
    // All notes off and all controllers reset on every channel.
    virtual void Reset() = 0;
};

inline uint32_t ShortMessage(uint8_t status, uint8_t data1, uint8_t data2 = 0) {
    return uint32_t{status} | (uint32_t{data1} << 8) | (uint32_t{data2} << 16);
}

// Keeps time with no sound: accepts every message and drops it.
class SilentOutput final : public MidiOutput {
  public:
    bool Open() override {
        open_ = true;
        return true;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void SendShort(uint32_t) override { ++shortCount_; }
    int32_t SendLong(const uint8_t*, uint32_t) override {
        ++longCount_;
        return kLongSent;
    }
    void Reset() override {}
    uint64_t ShortCount() const { return shortCount_; }
    uint64_t LongCount() const { return longCount_; }

  private:
    bool open_ = false;
    uint64_t shortCount_ = 0;
    uint64_t longCount_ = 0;
};

} // namespace warble::midi
