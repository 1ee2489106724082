// The WB exports as a program sees them: looked up by name in libwarble.so.
#include "mixer/wave_test_files.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <thread>

namespace {

using namespace soundtest;

const char* const kExports[] = {
    "WBInit",   "WBEnd",    "WBReadFile",  "WBReadBytes",   "WBPlay",        "WBPlayEx",
    "WBLoop",   "WBStop",   "WBPitch",     "WBSetPitch",    "WBGetPitch",    "WBPan",
    "WBSetPan", "WBVolume", "WBSetVolume", "WBGetPosition", "WBSetPosition", "WBGetBufferSize"};

class WaveExports : public testing::Test {
  protected:
    void SetUp() override {
        lib_ = dlopen(WARBLE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib_, nullptr) << dlerror();
    }
    void TearDown() override {
        if (lib_) Fn<int32_t()>("WBEnd")();
    }
    template <typename Sig> Sig* Fn(const char* name) { return reinterpret_cast<Sig*>(dlsym(lib_, name)); }
    void* lib_ = nullptr;
};

TEST_F(WaveExports, EveryExportIsThereByName) {
    for (const char* name : kExports) EXPECT_NE(dlsym(lib_, name), nullptr) << name;
    // The mixer inside stays private to the library.
    EXPECT_EQ(dlsym(lib_, "_ZN8platform5Mixer6RenderEPsi"), nullptr);
}

TEST_F(WaveExports, InitOpensTheDummyDriverAndRefusesWithoutDevice) {
    auto init = Fn<int32_t(void*, int32_t)>("WBInit");
    auto end = Fn<int32_t()>("WBEnd");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(init(nullptr, 0), 0);
    EXPECT_EQ(end(), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(init(nullptr, 0), 1);
    EXPECT_EQ(end(), 1);
}

TEST_F(WaveExports, LoadsAndPlaysThroughTheExports) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Fn<int32_t(void*, int32_t)>("WBInit")(nullptr, 0), 1);
    WavSpec spec;
    spec.Data = ConstantFrames(22050, 500, 500);
    const std::vector<uint8_t> image = MakeWav(spec);
    auto readBytes = Fn<int32_t(int32_t, const void*, int32_t)>("WBReadBytes");
    EXPECT_EQ(readBytes(45, image.data(), 2), 1); // slot 30, loaded for the first time
    EXPECT_EQ(readBytes(30, image.data(), 2), 0);
    EXPECT_EQ(Fn<int32_t(int32_t)>("WBGetBufferSize")(30), 22050 * 4);
    EXPECT_EQ(Fn<int32_t(int32_t)>("WBPlay")(30), 1);
    EXPECT_EQ(Fn<int32_t(int32_t, int32_t)>("WBSetPitch")(30, 50), 2);
    EXPECT_EQ(Fn<int32_t(int32_t)>("WBGetPitch")(30), 100);
    EXPECT_EQ(Fn<int32_t(int32_t, int32_t)>("WBSetVolume")(30, 150), 2);
    EXPECT_EQ(Fn<int32_t(int32_t, int32_t)>("WBStop")(30, 0), 1);
    EXPECT_EQ(Fn<int32_t(int32_t)>("WBGetPosition")(30), 0);
    EXPECT_EQ(Fn<int32_t(int32_t, const char*, int32_t)>("WBReadFile")(29, "/no/such.wav", 1), 1);
    EXPECT_EQ(Fn<int32_t(int32_t)>("WBGetPosition")(29), 0);
}

// A caller that errs and uses the exports from two threads at once: loads, starts, settings and
// restarts of the device in any interleaving leave the library whole (the sanitizer build reports
// any use of freed memory), and its slots as the last calls left them.
TEST_F(WaveExports, TwoThreadsCallingAtOnceLeaveTheLibraryWhole) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto init = Fn<int32_t(void*, int32_t)>("WBInit");
    auto end = Fn<int32_t()>("WBEnd");
    auto readBytes = Fn<int32_t(int32_t, const void*, int32_t)>("WBReadBytes");
    auto play = Fn<int32_t(int32_t)>("WBPlay");
    auto playEx = Fn<int32_t(int32_t, int32_t, int32_t, int32_t)>("WBPlayEx");
    auto stop = Fn<int32_t(int32_t, int32_t)>("WBStop");
    auto setPitch = Fn<int32_t(int32_t, int32_t)>("WBSetPitch");
    auto setPosition = Fn<int32_t(int32_t, int32_t)>("WBSetPosition");
    auto getPosition = Fn<int32_t(int32_t)>("WBGetPosition");
    auto bufferSize = Fn<int32_t(int32_t)>("WBGetBufferSize");
    ASSERT_EQ(init(nullptr, 0), 1);
    WavSpec spec;
    spec.Data = ConstantFrames(2000, 300, -300);
    const std::vector<uint8_t> image = MakeWav(spec);

    // Every other call is a load, so that the two threads often reload one slot at once.
    const auto hammer = [&](int seed) {
        for (int i = 0; i < 20000; ++i) {
            const int32_t slot = (i / 16) % 3;
            if (i % 2 == 0) {
                readBytes(slot, image.data(), 1 + i % 3);
                continue;
            }
            switch ((i / 2 + seed) % 6) {
            case 0: play(slot); break;
            case 1: playEx(slot, i % 200 - 100, i % 100, 3); break;
            case 2: stop(slot, i % 2); break;
            case 3: setPitch(slot, 8000 + i); break;
            case 4: setPosition(slot, i * 4), getPosition(slot); break;
            case 5:
                if (seed == 1 && i % 2000 == 7) end(), init(nullptr, 0); // the device restarts
                break;
            }
        }
    };
    std::thread other(hammer, 1);
    hammer(0);
    other.join();

    for (int32_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(readBytes(slot, image.data(), 2), 0) << slot; // loaded before
        EXPECT_EQ(bufferSize(slot), 2000 * 4) << slot;
        EXPECT_EQ(play(slot), 1) << slot;
    }
}

} // namespace
