// The option screen: the screen mode of the next start, music and effect volume, the pad button
// and key of each game button, DEFAULT and EXIT. Changes act in memory at once.
#pragma once

#include <string>

namespace md {

// Runs the screen until OptionEnd is set.
void OptionLoop();

// The settings line shown on a row (the row's label and its value), for the rows 0..5.
std::string OptionSettingLine(int32_t cursor);

} // namespace md
