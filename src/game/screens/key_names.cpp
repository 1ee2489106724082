/*
 * Both functions rest on one linear search, so a table row with an empty name would not be
 * assignable.
 */
#include "game/screens/key_names.h"

namespace md {

const char* KeyName(int32_t code) {
    for (const KeyNameRow& row : KeyNameTable)
        if (row.Code == code) return row.Name;
    return "";
}

bool IsAssignableKey(int32_t code) {
    return *KeyName(code) != '\0';
}

} // namespace md
