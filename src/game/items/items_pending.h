// Item steps that are not built yet.
#pragma once

namespace md {

void UpdateItems();

} // namespace md
