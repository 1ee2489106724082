// The language of the game's texts for one test: the locale variables are set here (the machine's
// own are cleared first, so a test never depends on them) and the catalog bound again; when the
// scope ends the variables are put back and the messages are in English ("C") again, as in a
// test that never bound a catalog.
#pragma once

#include "platform/messages.h"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testfix {

class MessageLocale {
  public:
    using Vars = std::vector<std::pair<std::string, std::string>>;

    // Japanese through LANGUAGE on the C.UTF-8 base every glibc system has: no generated locale
    // needed. The golden images use it.
    static Vars Japanese() {
        return {
            {"LC_ALL",   "C.UTF-8"},
            {"LANGUAGE", "ja"     }
        };
    }

    explicit MessageLocale(const Vars& vars) {
        for (const char* name : Names) {
            const char* old = std::getenv(name);
            saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(name);
        }
        for (const auto& [name, value] : vars) ::setenv(name.c_str(), value.c_str(), 1);
        platform::BindMessageCatalog();
    }
    ~MessageLocale() {
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::setlocale(LC_MESSAGES, "C");
    }
    MessageLocale(const MessageLocale&) = delete;
    MessageLocale& operator=(const MessageLocale&) = delete;

  private:
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

} // namespace testfix
