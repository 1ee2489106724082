/*
 * Range-checks table ids and reports faults, stopping the program only in checked builds; in other
 * builds the caller learns of a bad id solely from the false result.
 */
#include "game/objects/checks.h"

#include "platform/platform.h"

#include <string>

namespace md {

void GameFault(const char* what) {
    if (CheckedBuild) platform::Fatal(std::string("fault in the game: ") + what);
}

bool IdInTable(int32_t id, int32_t count, const char* what) {
    if (id >= 0 && id < count) return true;
    if (CheckedBuild)
        GameFault((std::string(what) + " " + std::to_string(id) + " outside 0.." + std::to_string(count - 1))
                      .c_str());
    return false;
}

} // namespace md
