/*
 * Records opens, closes, messages and resets as timestamped entries in call order instead of
 * playing them. Entry makes each one with its kind, and Add stamps the time and appends it to
 * log_.
 */
#include "warble/testing/recording_output.h"

#include <chrono>

namespace warble::midi {

RecordingOutput::RecordingOutput(std::function<int64_t()> clock, size_t reserve) : clock_(std::move(clock)) {
    log_.reserve(reserve);
}

namespace {
RecordedMessage Entry(RecordedMessage::Kind what) {
    RecordedMessage m;
    m.What = what;
    return m;
}
} // namespace

// The time comes from the caller's clock when one was given, otherwise from the steady clock in
// nanoseconds, whose values are only useful as differences.
void RecordingOutput::Add(RecordedMessage m) {
    m.Time = clock_ ? clock_()
                    : std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
    log_.push_back(std::move(m));
}

bool RecordingOutput::Open() {
    // A refused open leaves no entry and does not change open_.
    if (refuseOpen_) return false;
    open_ = true;
    Add(Entry(RecordedMessage::Open));
    return true;
}

void RecordingOutput::Close() {
    open_ = false;
    Add(Entry(RecordedMessage::Close));
}

void RecordingOutput::SendShort(uint32_t message) {
    RecordedMessage m = Entry(RecordedMessage::Short);
    m.Message = message;
    Add(std::move(m));
}

int32_t RecordingOutput::SendLong(const uint8_t* bytes, uint32_t length) {
    RecordedMessage m = Entry(RecordedMessage::Long);
    // The bytes are copied, so the caller may reuse its buffer after the call.
    m.Bytes.assign(bytes, bytes + length);
    Add(std::move(m));
    return kLongSent;
}

void RecordingOutput::Reset() {
    Add(Entry(RecordedMessage::Reset));
}

std::vector<RecordedMessage> RecordingOutput::Shorts() const {
    std::vector<RecordedMessage> out;
    for (const RecordedMessage& m : log_)
        if (m.What == RecordedMessage::Short) out.push_back(m);
    return out;
}

} // namespace warble::midi
