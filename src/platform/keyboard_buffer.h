// The buffered keyboard: key-down and key-up events in arrival order, 64 at most.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct KeyEvent {
    uint8_t Code = 0; // scan code of the key
    bool Down = false;
};

class KeyboardBuffer {
  public:
    static constexpr int Capacity = 64;

    // Adds an event; one arriving while the buffer is full is dropped.
    void Push(KeyEvent e) {
        if (count_ == Capacity) return;
        events_[(head_ + count_) % Capacity] = e;
        ++count_;
    }
    int Read(KeyEvent* out, int max) {
        int n = 0;
        while (n < max && count_ > 0) {
            out[n++] = events_[head_];
            head_ = (head_ + 1) % Capacity;
            --count_;
        }
        return n;
    }
    void Flush() { head_ = count_ = 0; }
    int Count() const { return count_; }

  private:
    std::array<KeyEvent, Capacity> events_{};
    int head_ = 0;
    int count_ = 0;
};

} // namespace platform
