#include "platform/sdl/precise_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <grp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Lateness depends on the machine's load and is measured by the pacing benchmark; an early end is a
// fault at any load.
TEST(PreciseClock, WaitNeverEndsBeforeItsDeadline) {
    for (uint32_t ahead : {0u, 1u, 2u, 3u}) {
        for (int round = 0; round < 10; ++round) {
            const uint32_t deadline = platform::MonotonicMs() + ahead;
            platform::WaitUntilMs(deadline);
            EXPECT_GE(static_cast<int32_t>(platform::MonotonicMs() - deadline), 0) << ahead << " ms ahead";
        }
    }
}

// What the scheduler holds for the calling thread.
struct Own {
    int Kind = -1; // with SCHED_RESET_ON_FORK
    int Priority = -1;
    int Nice = 99;
    int Slack = -1;
    bool operator==(const Own&) const = default;
};

Own ReadOwn() {
    Own o;
    sched_param p{};
    o.Kind = sched_getscheduler(0);
    if (sched_getparam(0, &p) == 0) o.Priority = p.sched_priority;
    o.Nice = getpriority(PRIO_PROCESS, 0);
    o.Slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    return o;
}

bool IsNormal(int kind) {
    kind &= ~SCHED_RESET_ON_FORK;
    return kind == SCHED_OTHER || kind == SCHED_BATCH;
}

// How a case's child process is limited after its first wait.
enum class Rights {
    AsGiven,           // as the test runs (realtime permitted, or the test is skipped)
    Refused,           // RLIMIT_RTPRIO 0 and, for root, the user nobody: the switch is refused
    UnprivilegedRtprio // the user nobody (or the test's own user) with RLIMIT_RTPRIO 1
};

constexpr int Passed = 0, Failed = 1, NotRun = 77;

// Whether a normal thread of this process may become realtime, asked in a child of its own.
bool CanSwitch() {
    const pid_t pid = fork();
    if (pid == 0) {
        const sched_param normal{};
        sched_param fifo{};
        fifo.sched_priority = 1;
        _exit(sched_setscheduler(0, SCHED_OTHER, &normal) == 0 &&
                      sched_setscheduler(0, SCHED_FIFO, &fifo) == 0
                  ? 0
                  : 1);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool BecomeNobody() {
    return setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
           setresuid(65534, 65534, 65534) == 0;
}

bool Limit(Rights rights) {
    switch (rights) {
    case Rights::AsGiven: return CanSwitch();
    case Rights::Refused: {
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_RTPRIO, &none) != 0) return false;
        if (geteuid() == 0 && !BecomeNobody()) return false;
        return !CanSwitch();
    }
    case Rights::UnprivilegedRtprio: {
        rlimit one{1, 1};
        if (geteuid() != 0) {
            getrlimit(RLIMIT_RTPRIO, &one);
            if (one.rlim_max < 1) return false;
            one.rlim_cur = 1;
        }
        if (setrlimit(RLIMIT_RTPRIO, &one) != 0) return false;
        if (geteuid() == 0 && !BecomeNobody()) return false;
        return CanSwitch();
    }
    }
    return false;
}

struct Start {
    const char* Name;
    int Kind;
    int Priority;
    int Nice;
    int SlackNs; // 0: the default
};

// In a child process: takes on the start policy, waits once with the test's rights, limits the
// rights, then waits again and checks that the waits gave the thread its own policy back.
int CheckWaits(const Start& start, Rights rights) {
    if (setpriority(PRIO_PROCESS, 0, start.Nice) != 0) return NotRun;
    if (start.SlackNs > 0 && prctl(PR_SET_TIMERSLACK, start.SlackNs, 0, 0, 0) != 0) return NotRun;
    sched_param p{};
    p.sched_priority = start.Priority;
    if (sched_setscheduler(0, start.Kind, &p) != 0) return NotRun;
    const Own before = ReadOwn();
    auto same = [&](const char* when) {
        const Own now = ReadOwn();
        if (now == before) return true;
        std::fprintf(stderr, "%s: policy %d priority %d nice %d slack %d before, %d %d %d %d %s\n",
                     start.Name, before.Kind, before.Priority, before.Nice, before.Slack, now.Kind,
                     now.Priority, now.Nice, now.Slack, when);
        return false;
    };
    platform::WaitUntilMs(platform::MonotonicMs() + 1); // so that a refusal can follow a switch
    if (!same("after a wait")) return Failed;
    if (!Limit(rights)) return NotRun;
    for (uint32_t ahead : {0u, 1u, 2u}) {
        const uint32_t deadline = platform::MonotonicMs() + ahead;
        platform::WaitUntilMs(deadline);
        if (static_cast<int32_t>(platform::MonotonicMs() - deadline) < 0) {
            std::fprintf(stderr, "%s: the wait ended before its deadline\n", start.Name);
            return Failed;
        }
    }
    if (!same("after the waits with limited rights")) return Failed;
    if (IsNormal(start.Kind)) {
        const platform::WaitPriority want =
            rights == Rights::Refused ? platform::WaitPriority::Refused : platform::WaitPriority::Realtime;
        if (platform::CurrentWaitPriority() != want) {
            std::fprintf(stderr, "%s: the wait %s realtime\n", start.Name,
                         want == platform::WaitPriority::Realtime ? "did not go" : "went");
            return Failed;
        }
    }
    return Passed;
}

int InChild(const Start& start, Rights rights) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(CheckWaits(start, rights));
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return Failed;
    return WEXITSTATUS(status);
}

constexpr Start Starts[] = {
    {"normal",                         SCHED_OTHER,                       0, 0, 0     },
    {"normal at nice 5",               SCHED_OTHER,                       0, 5, 0     },
    {"normal with 200 us timer slack", SCHED_OTHER,                       0, 0, 200000},
    {"normal, reset on fork",          SCHED_OTHER | SCHED_RESET_ON_FORK, 0, 0, 0     },
    {"batch at nice 3",                SCHED_BATCH,                       0, 3, 0     },
    {"idle",                           SCHED_IDLE,                        0, 0, 0     },
    {"fifo 3",                         SCHED_FIFO,                        3, 0, 0     },
    {"round robin 2",                  SCHED_RR,                          2, 0, 0     },
};

void CheckEveryStart(Rights rights) {
    int ran = 0;
    for (const Start& start : Starts) {
        const int result = InChild(start, rights);
        EXPECT_NE(result, Failed) << start.Name;
        if (result != NotRun) ++ran;
    }
    if (ran == 0) GTEST_SKIP() << "these rights cannot be set up here";
}

// The thread is realtime only inside the wait: whatever it ran before, it runs after, whether the
// switch was permitted, refused after earlier waits switched, or permitted by RLIMIT_RTPRIO alone.
TEST(PreciseClock, WaitGivesBackThePolicyWhenTheSwitchIsPermitted) {
    CheckEveryStart(Rights::AsGiven);
}
TEST(PreciseClock, WaitGivesBackThePolicyWhenTheSwitchIsRefused) {
    CheckEveryStart(Rights::Refused);
}
TEST(PreciseClock, WaitGivesBackThePolicyOfAnUnprivilegedUser) {
    CheckEveryStart(Rights::UnprivilegedRtprio);
}

} // namespace
