// A timer that tests, benchmarks and the fuzzer fire by hand.
#pragma once

#include "warble/midi/timer.h"

#include <cstdint>

namespace warble::midi {

// Fired by hand: Fire() calls the callback of the running timer once.
class ManualTimer final : public TickTimer {
  public:
    uint32_t Start(uint32_t periodMs, TimerCallback callback, void* context) override {
        id_ = ++lastId_;
        period_ = periodMs;
        callback_ = callback;
        context_ = context;
        ++starts_;
        return id_;
    }
    void Cancel(uint32_t timerId) override {
        if (timerId == id_) id_ = 0;
    }
    // False when no timer runs.
    bool Fire() {
        if (!id_) return false;
        elapsedMs_ += period_;
        callback_(context_, id_);
        return true;
    }
    // An event from a timer that is no longer the running one.
    void FireStale(uint32_t timerId) {
        if (callback_) callback_(context_, timerId);
    }
    uint32_t RunningId() const { return id_; }
    uint32_t PeriodMs() const { return period_; }
    uint64_t ElapsedMs() const { return elapsedMs_; }
    int Starts() const { return starts_; }

  private:
    uint32_t id_ = 0;
    uint32_t lastId_ = 0;
    uint32_t period_ = 0;
    TimerCallback callback_ = nullptr;
    void* context_ = nullptr;
    uint64_t elapsedMs_ = 0;
    int starts_ = 0;
};

} // namespace warble::midi
