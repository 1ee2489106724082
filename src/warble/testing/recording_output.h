// An output for tests: every call with the time the clock gave at that moment.
#pragma once

#include "warble/midi/output.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace warble::midi {

struct RecordedMessage {
    enum Kind : uint8_t { Open, Close, Short, Long, Reset };
    Kind What = Short;
    int64_t Time = 0;
    uint32_t Message = 0;       // Short
    std::vector<uint8_t> Bytes; // Long

    uint8_t Status() const { return static_cast<uint8_t>(Message & 0xFF); }
    uint8_t Data1() const { return static_cast<uint8_t>((Message >> 8) & 0xFF); }
    uint8_t Data2() const { return static_cast<uint8_t>((Message >> 16) & 0xFF); }
};

class RecordingOutput final : public MidiOutput {
  public:
    // Without a clock the time is steady-clock nanoseconds. Space for `reserve` entries is taken
    // up front so that recording inside a tick does not allocate.
    explicit RecordingOutput(std::function<int64_t()> clock = {}, size_t reserve = 1 << 14);

    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    void SendShort(uint32_t message) override;
    int32_t SendLong(const uint8_t* bytes, uint32_t length) override;
    void Reset() override;

    // An output that cannot be opened, as when no device is there.
    void RefuseOpen(bool refuse) { refuseOpen_ = refuse; }
    const std::vector<RecordedMessage>& Log() const { return log_; }
    // Only the short messages.
    std::vector<RecordedMessage> Shorts() const;
    void Clear() { log_.clear(); }

  private:
    void Add(RecordedMessage m);

    std::function<int64_t()> clock_;
    std::vector<RecordedMessage> log_;
    bool open_ = false;
    bool refuseOpen_ = false;
};

} // namespace warble::midi
