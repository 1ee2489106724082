// The texts a player reads, in the player's language: gettext catalogs of the text domain
// "moonlite-drift". The texts in the code are the English ones; a catalog gives another language.
#pragma once

namespace platform {

inline constexpr const char* TextDomain = "moonlite-drift";

// Takes the language of messages from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and
// binds the text domain to LocaleDir(), its translations handed out in UTF-8. Call again after a
// change of those variables. Other locale categories stay "C", so numbers print the same in
// every language.
void BindMessageCatalog();

// The text in the bound language; the English text itself when no catalog has it.
const char* Tr(const char* english);

// Marks a text for the catalogs where it is stored to be looked up later with Tr.
constexpr const char* Msg(const char* english) {
    return english;
}

} // namespace platform
