// The real timer thread and one short real-time playback. Lateness is measured by the benchmark;
// these tests check what does not depend on the machine's load: deadlines that are multiples of
// the period from one base, callbacks never early, and each message on the event the rules say.
#include "song_builder.h"
#include "warble/midi/engine.h"
#include "warble/testing/manual_timer.h"
#include "warble/testing/recording_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace warble::midi;
using namespace std::chrono_literals;

namespace {

// Polls until done() or a generous limit; the limit only keeps a broken timer from hanging.
template <class F> bool WaitFor(F done) {
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void ExpectAbsoluteDeadlines(const std::vector<ThreadTimer::Fired>& log, std::chrono::milliseconds period) {
    ASSERT_GE(log.size(), 2u);
    for (size_t i = 1; i < log.size(); ++i) {
        if (log[i].TimerId != log[0].TimerId) break;
        EXPECT_GT(log[i].Index, log[i - 1].Index);
        // Deadline n is base + n x period exactly: lateness of one event never moves the next.
        EXPECT_EQ(log[i].Deadline - log[0].Deadline, period * (log[i].Index - log[0].Index)) << i;
    }
    for (const ThreadTimer::Fired& f : log) EXPECT_GE(f.Began, f.Deadline);
}

struct Counter {
    ThreadTimer* Timer = nullptr;
    std::atomic<int> Calls{0};
    std::atomic<uint32_t> LastId{0};
};

TEST(ThreadTimer, FiresOnDeadlinesAndTakesStartAndCancelFromItsOwnCallback) {
    ThreadTimer timer;
    timer.KeepLog(64);
    Counter c;
    c.Timer = &timer;
    // First: a plain 10 ms timer for ten events.
    const TimerCallback count = [](void* ctx, uint32_t id) {
        auto& k = *static_cast<Counter*>(ctx);
        k.LastId = id;
        ++k.Calls;
    };
    const uint32_t id = timer.Start(10, count, &c);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(WaitFor([&] { return c.Calls >= 10; }));
    timer.Cancel(id);
    timer.WaitIdle();
    const int afterCancel = c.Calls;
    EXPECT_EQ(c.LastId, id);
    ExpectAbsoluteDeadlines(timer.Log(), 10ms);

    // Then: a callback that replaces its own timer, and a replacement that cancels itself.
    static std::atomic<int> replacementCalls{0};
    static std::atomic<uint32_t> replacementId{0};
    const TimerCallback replaced = [](void* ctx, uint32_t) {
        auto& k = *static_cast<Counter*>(ctx);
        if (++k.Calls == 3)
            replacementId = k.Timer->Start(
                7,
                [](void* ctx2, uint32_t self) {
                    if (++replacementCalls == 4) static_cast<Counter*>(ctx2)->Timer->Cancel(self);
                },
                ctx);
    };
    c.Calls = 0;
    const uint32_t second = timer.Start(10, replaced, &c);
    ASSERT_TRUE(WaitFor([&] { return replacementCalls >= 4; }));
    std::this_thread::sleep_for(30ms); // room for events that must not come
    EXPECT_EQ(c.Calls, 3);             // the replaced timer fired no more
    EXPECT_EQ(replacementCalls, 4);    // the cancelled one neither
    EXPECT_NE(replacementId.load(), second);
    EXPECT_GT(afterCancel, 0);
}

TEST(RealTimePlayback, MessagesGoOutOnTheirTimerEventsAtAbsoluteDeadlines) {
    ThreadTimer timer;
    timer.KeepLog(256);
    Player* stamp = nullptr;
    RecordingOutput out([&stamp] { return static_cast<int64_t>(stamp ? stamp->TimerEvents() : 0); });
    Player player(out, timer);
    stamp = &player;

    // 12 notes a 32nd apart at division 480: 240 internal ticks apart, 58 ticks per 10 ms event
    // at the rewind tempo of 180: about half a second.
    const auto image = warble::testing::NoteRun(12, 60).Image();
    player.ReadBytes(image.data(), image.size());
    player.SetLoop(0);
    ASSERT_EQ(player.Play(), 1);
    ASSERT_TRUE(WaitFor([&] { return player.IsPlay() == 0; }));
    timer.WaitIdle();

    std::vector<RecordedMessage> ons, offs;
    for (const RecordedMessage& m : out.Shorts()) {
        if ((m.Status() & 0xF0) == 0x90) ons.push_back(m);
        if ((m.Status() & 0xF0) == 0x80) offs.push_back(m);
    }
    ASSERT_EQ(ons.size(), 12u);
    ASSERT_EQ(offs.size(), 12u);
    for (int j = 0; j < 12; ++j) {
        const int64_t onTick = 1 + 240 * j;
        EXPECT_EQ(ons[j].Time, (onTick + 57) / 58) << "note " << j;
        EXPECT_EQ(offs[j].Time, (onTick + 120 + 57) / 58) << "note " << j;
    }
    ExpectAbsoluteDeadlines(timer.Log(), 10ms);
}

TEST(ThreadTimer, AnEventMissedByAWholePeriodIsSkippedNotQueued) {
    ThreadTimer timer;
    timer.KeepLog(64);
    static std::atomic<int> calls{0};
    calls = 0;
    const uint32_t id = timer.Start(
        10,
        [](void*, uint32_t) {
            if (++calls == 3) std::this_thread::sleep_for(35ms);
        },
        nullptr);
    ASSERT_TRUE(WaitFor([] { return calls >= 6; }));
    timer.Cancel(id);
    timer.WaitIdle();
    const auto log = timer.Log();
    ASSERT_GE(log.size(), 4u);
    // Event 3 overran its next three deadlines: the next event is the one due when it returned,
    // with no burst of the missed ones.
    EXPECT_GE(log[3].Index - log[2].Index, 3u);
    EXPECT_GE(timer.SkippedEvents(), 2u);
    ExpectAbsoluteDeadlines(log, 10ms);
}

// An output that notices two senders inside it at once.
class OverlapProbe final : public MidiOutput {
  public:
    bool Open() override { return Enter(), open_ = true, Leave(), true; }
    void Close() override { Enter(), open_ = false, Leave(); }
    bool IsOpen() const override { return open_; }
    void SendShort(uint32_t) override { Enter(), Leave(); }
    int32_t SendLong(const uint8_t*, uint32_t) override { return Enter(), Leave(), kLongSent; }
    void Reset() override { Enter(), Leave(); }
    std::atomic<int> Overlaps{0};

  private:
    void Enter() {
        if (inside_.fetch_add(1) != 0) ++Overlaps;
        std::this_thread::yield(); // widen the window
    }
    void Leave() { inside_.fetch_sub(1); }
    std::atomic<int> inside_{0};
    bool open_ = false;
};

// An output that fires the manual timer from inside whatever is sending, once per arming: the
// moment a timer thread's event would meet that sender.
class FiringOutput final : public MidiOutput {
  public:
    explicit FiringOutput(ManualTimer& timer) : timer_(timer) {}
    bool Open() override { return open_ = true; }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void SendShort(uint32_t) override { FireIfArmed(); }
    int32_t SendLong(const uint8_t*, uint32_t) override { return FireIfArmed(), kLongSent; }
    void Reset() override { FireIfArmed(); }
    bool Armed = false;
    int NestedFires = 0;

  private:
    void FireIfArmed() {
        if (!Armed) return;
        Armed = false;
        if (timer_.Fire()) ++NestedFires;
    }
    ManualTimer& timer_;
    bool open_ = false;
};

// The skip rule on the manual timer: an event that meets a working export, or a tick still
// running, does nothing and is not made up for later; every other event advances the song.
TEST(TickSkipRule, AnEventDuringAnExportOrATickIsSkippedAndNotQueued) {
    ManualTimer timer;
    FiringOutput out(timer);
    Player player(out, timer);
    const auto image = warble::testing::NoteRun(40, 30).Image();
    player.ReadBytes(image.data(), image.size());
    player.SetLoop(1);
    ASSERT_EQ(player.Play(), 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(timer.Fire());
    ASSERT_EQ(player.TimerEvents(), 3u);

    struct Export {
        const char* Name;
        void (*Call)(Player&);
    };
    const Export exports[] = {
        {"SetVolume",    [](Player& p) { p.SetVolume(60); }                         },
        {"SetKey",       [](Player& p) { p.SetKey(2); }                             },
        {"SendShortMsg", [](Player& p) { p.SendShortMsg(ShortMessage(0xB0, 1, 5)); }},
        {"SetPlayCount", [](Player& p) { p.SetPlayCount(200); }                     },
    };
    uint64_t expected = 3;
    for (const Export& e : exports) {
        SCOPED_TRACE(e.Name);
        const int nested = out.NestedFires;
        out.Armed = true;
        e.Call(player);
        ASSERT_EQ(out.NestedFires, nested + 1) << "the export sent nothing to meet";
        EXPECT_EQ(player.TimerEvents(), expected) << "an event inside the export advanced the song";
        ASSERT_TRUE(timer.Fire());
        EXPECT_EQ(player.TimerEvents(), ++expected) << "the next event after the export";
    }

    // An event that arrives while a tick is sending (a note falls due every two or three events).
    for (int i = 0; i < 6; ++i) {
        out.Armed = true;
        ASSERT_TRUE(timer.Fire());
        out.Armed = false;
        EXPECT_EQ(player.TimerEvents(), ++expected);
    }
    EXPECT_GE(out.NestedFires, static_cast<int>(std::size(exports)) + 2);
}

// The real timer thread beside exports from another thread: bursts of exports with gaps between
// them. Within a burst no tick may run beside an export; in each gap a tick must get through,
// however late the timer thread is scheduled.
TEST(RealTimePlayback, ExportsNeverRunBesideATick) {
    ThreadTimer timer;
    OverlapProbe out;
    Player player(out, timer);
    const auto image = warble::testing::NoteRun(40, 30).Image();
    player.ReadBytes(image.data(), image.size());
    player.SetLoop(1);
    ASSERT_EQ(player.Play(), 1);
    uint8_t info[24];
    for (int burst = 0; burst < 40; ++burst) {
        for (int i = 0; i < 50; ++i) {
            player.SetVolume(50 + i);
            player.GetPlayInfo(16 + i % 16, info);
        }
        if (burst % 10 == 9) player.SetPlayCount(burst * 10); // restarts the timer
        if (burst % 13 == 12) player.Stop(), player.Cont();
        const uint64_t before = player.TimerEvents();
        ASSERT_TRUE(WaitFor([&] { return player.TimerEvents() > before; })) << "no tick in gap " << burst;
    }
    player.Stop();
    EXPECT_EQ(out.Overlaps.load(), 0);
}

} // namespace
