// The settings file's layout: the seed, then the eleven stored values masked, each checked
// against the range a sound file holds.
#include "game/persistence/masking.h"
#include "game/persistence/settings.h"

#include <array>
#include <cstdint>

namespace md {

namespace {

struct SettingsField {
    int32_t SettingsState::*Field;
    int32_t Low;
    int32_t High;
};

// The stored values in file order, with the range a sound file holds.
// clang-format off
constexpr std::array<SettingsField, 11> SettingsFields = {{
    {&SettingsState::WindowedNextStart, 0, 1},
    {&SettingsState::WindowSizeIndex,   0, 4},
    {&SettingsState::BgmVolume,         0, 5},
    {&SettingsState::SeVolume,          0, 5},
    {&SettingsState::KeyShot1,          1, 255},
    {&SettingsState::KeyShot2,          1, 255},
    {&SettingsState::KeyBomb,           1, 255},
    {&SettingsState::PadShot1,          1, 32},
    {&SettingsState::PadShot2,          1, 32},
    {&SettingsState::PadBomb,           1, 32},
    {&SettingsState::GamesStarted,      0, INT32_MAX},
}};
// clang-format on

} // namespace

std::vector<uint8_t> EncodeSettings(const SettingsState& s, int32_t seed) {
    MaskedWriter out(seed);
    for (const SettingsField& f : SettingsFields) out.Put(s.*f.Field);
    return out.Bytes;
}

std::optional<SettingsState> DecodeSettings(const std::vector<uint8_t>& bytes) {
    MaskedReader in;
    if (!in.Begin(bytes.data(), bytes.size())) return std::nullopt;
    SettingsState s;
    for (const SettingsField& f : SettingsFields) {
        int32_t v = 0;
        if (!in.Get(v) || v < f.Low || v > f.High) return std::nullopt;
        s.*f.Field = v;
    }
    s.Windowed = s.WindowedNextStart;
    return s;
}

} // namespace md
