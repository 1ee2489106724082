// Menu screens on the headless platform: a fresh game state, a script of keys and pad changes by
// frame, and the clicks of the select sound counted on a manual mixer.
#pragma once

#include "game_fixture.h"
#include "message_locale.h"

#include "game/audio/sound_effects.h"
#include "game/input/devices.h"
#include "game/input/scan_codes.h"
#include "game/persistence/ranking.h"
#include "game/render/cursor.h"
#include "game/render/gdi_text.h"
#include "game/render/images.h"
#include "game/screens/screen_state.h"
#include "platform/mixer/mixer.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace screentest {

class ScreenTest : public gametest::GameTest {
  protected:
    // What happens at the start of a frame (before its events are read), by frame number from 0.
    std::map<int, std::function<void()>> script;
    int frame = -1;
    // A frame past this one fails the test and ends every loop.
    int lastFrame = 3000;

    void SetUp() override {
        GameTest::SetUp();
        script.clear();
        frame = -1;
        md::Screens = md::ScreenState{};
        md::Cursor = md::CursorState{};
        md::PrepareMenuCursor();
        platform::Mixer& mixer = md::EffectsMixer();
        mixer.OpenManual(22050);
        platform::Sound click;
        auto data = std::make_shared<platform::SampleData>();
        data->Samples.assign(200, 0);
        click.Data = data;
        click.Rate = 22050;
        click.BlockAlign = 4;
        click.DataBytes = 400;
        md::SoundEffects = md::SoundEffectsState{};
        md::SoundEffects.SoundBuffers[0] = mixer.CreateBuffer(click);
        mixer.SetCallLog(true);
        plat.OnPump = [this](platform::HeadlessPlatform&, int) {
            ++frame;
            if (frame > lastFrame) { // a loop that does not end: fail, and end every loop
                if (frame == lastFrame + 1) ADD_FAILURE() << "the screen did not end";
                md::RequestQuitAll();
                return;
            }
            const auto it = script.find(frame);
            if (it != script.end()) it->second();
        };
    }
    void TearDown() override {
        platform::Mixer& mixer = md::EffectsMixer();
        mixer.SetCallLog(false);
        mixer.Close();
        md::SoundEffects = md::SoundEffectsState{};
        GameTest::TearDown();
    }

    // A key pressed at a frame and let go at the next (the key-down and key-up events both
    // arrive); Hold keeps it down.
    void Tap(int at, uint8_t code) {
        Then(at, [this, code] { plat.PressKey(code); });
        Then(at + 1, [this, code] { plat.ReleaseKey(code); });
    }
    void Then(int at, std::function<void()> step) {
        auto& slot = script[at];
        if (!slot) {
            slot = std::move(step);
            return;
        }
        slot = [first = std::move(slot), second = std::move(step)] {
            first();
            second();
        };
    }
    void UseJoystick(int buttons) {
        plat.PadAttached = true;
        plat.PadButtons = buttons;
        md::SetUpInput();
    }

    // The select clicks played since the last call, with the volume each was played at.
    std::vector<int32_t> Clicks() {
        std::vector<int32_t> volumes;
        const std::string b = std::to_string(md::SoundEffects.SoundBuffers[0]);
        for (const std::string& line : md::EffectsMixer().TakeCallLog()) {
            if (line.rfind("volume " + b + " ", 0) == 0)
                volumes.push_back(std::stoi(line.substr(8 + b.size())));
        }
        return volumes;
    }
};

// The screens as the player sees them: the generated font and sprite sheets and the system fonts,
// from a copy of the generated Data folder that is also the program's folder (its saves land
// there), and the help lines in Japanese from the catalog beside it, whatever the machine's
// locale.
class DrawnScreenTest : public ScreenTest {
  protected:
    std::filesystem::path data;
    std::optional<testfix::MessageLocale> japanese;

    void SetUp() override {
        ScreenTest::SetUp();
        data = gametest::CopyOfDistData();
        platform::SetProgramDirForTests(data);
        japanese.emplace(testfix::MessageLocale::Japanese());
        md::ForgetSaveRootForTests();
        md::LoadImageSurface(md::Display.FontSurface, "Font.bmp", 256, 272, 0);
        md::LoadSpriteSheets();
        md::PrepareMenuCursor();
        md::CreateGameFonts();
        md::LoadRanking();
    }
    void TearDown() override {
        md::ReleaseGameFonts();
        japanese.reset();
        platform::SetProgramDirForTests({});
        md::ForgetSaveRootForTests();
        std::filesystem::remove_all(data);
        ScreenTest::TearDown();
    }
};

} // namespace screentest
