/*
 * Calls a callback at a fixed period from one dedicated thread. Start and Cancel reach that thread
 * through a packed 64-bit request and a wake-up; Run compares the request with the one it is
 * serving and restarts its schedule when they differ. WaitIdle spins until no callback is in
 * flight.
 */
#include "warble/midi/timer.h"

#include <pthread.h>
#include <time.h>

namespace warble::midi {

namespace {
constexpr uint64_t Pack(uint32_t id, uint32_t period) {
    return (uint64_t{id} << 32) | period;
}
constexpr uint32_t IdOf(uint64_t r) {
    return static_cast<uint32_t>(r >> 32);
}
constexpr uint32_t PeriodOf(uint64_t r) {
    return static_cast<uint32_t>(r & 0xFFFFFFFFu);
}
} // namespace

ThreadTimer::ThreadTimer() : thread_([this] { Run(); }) {}

ThreadTimer::~ThreadTimer() {
    quit_.store(true);
    Wake();
    thread_.join();
}

// Passing through the mutex between the caller's store and the notify keeps the wake-up from being
// lost: the loop is then either asleep or will still test the new value.
void ThreadTimer::Wake() {
    if (std::this_thread::get_id() == thread_.get_id()) return; // the loop looks again after the callback
    { std::lock_guard<std::mutex> lock(mutex_); }
    wake_.notify_one();
}

uint32_t ThreadTimer::Start(uint32_t periodMs, TimerCallback callback, void* context) {
    if (periodMs == 0 || !callback) return 0;
    uint32_t id = nextId_.fetch_add(1) + 1;
    // When the counter wraps, the id comes out as 0, which means no timer, so another is taken.
    if (id == 0) id = nextId_.fetch_add(1) + 1;
    // Both are stored before the request, so a loop that sees the new id finds them set.
    callback_.store(callback);
    context_.store(context);
    request_.store(Pack(id, periodMs));
    Wake();
    return id;
}

void ThreadTimer::Cancel(uint32_t timerId) {
    // A failed exchange reloads r, so a request that Start has replaced meanwhile ends the loop
    // and stays untouched.
    uint64_t r = request_.load();
    while (IdOf(r) == timerId && timerId != 0)
        if (request_.compare_exchange_weak(r, 0)) break;
    Wake();
}

void ThreadTimer::WaitIdle() {
    while (inFlight_.load()) std::this_thread::yield();
}

void ThreadTimer::KeepLog(size_t capacity) {
    log_.assign(capacity, Fired{});
    logCount_.store(0);
}

std::vector<ThreadTimer::Fired> ThreadTimer::Log() const {
    const size_t n = std::min(logCount_.load(), log_.size());
    return std::vector<Fired>(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(n));
}

std::chrono::nanoseconds ThreadTimer::ThreadCpuTime() const {
    clockid_t cid;
    timespec ts{};
    if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &cid) != 0) return {};
    if (clock_gettime(cid, &ts) != 0) return {};
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

void ThreadTimer::Run() {
    uint64_t running = 0; // the request being served
    Clock::time_point base;
    uint64_t n = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_.load()) {
        const uint64_t r = request_.load();
        if (r != running) {
            running = r;
            base = Clock::now();
            n = 1;
        }
        if (IdOf(running) == 0) {
            wake_.wait(lock, [&] { return quit_.load() || request_.load() != running; });
            continue;
        }
        const auto period = std::chrono::milliseconds(PeriodOf(running));
        const Clock::time_point deadline = base + period * n;
        if (wake_.wait_until(lock, deadline, [&] { return quit_.load() || request_.load() != running; }))
            continue;
        const Clock::time_point began = Clock::now();
        if (began >= deadline + period) { // a whole period late: skip to the event due now
            // With a 10 ms period and n = 3, waking at 57 ms gives due = 5: two events are skipped
            // and event 5, 7 ms late, fires at once.
            const uint64_t due = static_cast<uint64_t>((began - base) / period);
            skipped_.fetch_add(due - n);
            n = due;
            continue;
        }
        lock.unlock();
        // Raised before the request is tested again: once Cancel has cleared it, a WaitIdle that
        // reads 0 knows this callback will not start.
        inFlight_.store(1);
        if (request_.load() != running) { // cancelled or replaced while waking
            inFlight_.store(0);
            lock.lock();
            continue;
        }
        const size_t slot = logCount_.load();
        if (slot < log_.size()) {
            log_[slot] = Fired{IdOf(running), n, deadline, began};
            logCount_.store(slot + 1);
        }
        callback_.load()(context_.load(), IdOf(running));
        inFlight_.store(0);
        ++n;
        lock.lock();
    }
}

} // namespace warble::midi
