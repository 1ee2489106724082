// The WB exports as a program sees them: looked up by name in libwarble.so.
#include "mixer/wave_test_files.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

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

} // namespace
