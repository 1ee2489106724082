// Opening the display with its surfaces and sheets, and releasing it.
#pragma once

namespace md {

void SetUpDisplay();
void ReleaseDisplay();

} // namespace md
