// Every value this layer keeps between frames back to its start value.
#pragma once

namespace md {

// The menus' cursors and the title's animation, the ranking screen.
void ResetScreenValues();

} // namespace md
