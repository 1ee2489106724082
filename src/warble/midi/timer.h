// Periodic timers for the sequencer: the interface and the real one on the library's own thread.
// (The manual timer for tests is in warble/testing/manual_timer.h.)
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace warble::midi {

using TimerCallback = void (*)(void* context, uint32_t timerId);

class TickTimer {
  public:
    virtual ~TickTimer() = default;
    // Starts a periodic timer and returns its identifier (never 0), or 0 when refused. A new
    // timer replaces the running one. Callable from inside a callback.
    virtual uint32_t Start(uint32_t periodMs, TimerCallback callback, void* context) = 0;
    // Cancels the timer if it is the running one. Callable from inside a callback.
    virtual void Cancel(uint32_t timerId) = 0;
    // Returns once no callback of a cancelled timer is running or about to run. Not from a callback.
    virtual void WaitIdle() {}
};

// One thread that sleeps to absolute deadlines on the steady clock: event n of a timer falls at
// base + n x period, where base is the moment the thread took the timer up, so lateness never
// adds up. An event that is more than a whole period late is skipped, not queued.
class ThreadTimer final : public TickTimer {
  public:
    using Clock = std::chrono::steady_clock;

    // Every event fired, for measurements: scheduled deadline and the moment the callback began.
    struct Fired {
        uint32_t TimerId;
        uint64_t Index; // n of the deadline base + n x period
        Clock::time_point Deadline;
        Clock::time_point Began;
    };

    ThreadTimer();
    ~ThreadTimer() override;
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;

    uint32_t Start(uint32_t periodMs, TimerCallback callback, void* context) override;
    void Cancel(uint32_t timerId) override;
    void WaitIdle() override;

    // Keeps the first `capacity` events in a log allocated now (0 turns logging off).
    void KeepLog(size_t capacity);
    // Stop the timer before reading the log.
    std::vector<Fired> Log() const;
    uint64_t SkippedEvents() const { return skipped_.load(); }
    // CPU time the timer thread has used.
    std::chrono::nanoseconds ThreadCpuTime() const;

  private:
    void Run();
    void Wake();

    // The request: timer id in the high half, period in the low half; id 0 = no timer.
    std::atomic<uint64_t> request_{0};
    std::atomic<uint32_t> nextId_{0};
    std::atomic<TimerCallback> callback_{nullptr};
    std::atomic<void*> context_{nullptr};
    std::atomic<bool> quit_{false};
    std::atomic<uint64_t> skipped_{0};
    std::atomic<int> inFlight_{0}; // a callback is running or about to run

    std::mutex mutex_; // only for sleeping and waking; never held by a callback
    std::condition_variable wake_;
    std::vector<Fired> log_;
    std::atomic<size_t> logCount_{0};
    std::thread thread_;
};

} // namespace warble::midi
