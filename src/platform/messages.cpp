#include "platform/messages.h"

#include "platform/files.h"

#include <clocale>
#include <libintl.h>

namespace platform {

void BindMessageCatalog() {
    std::setlocale(LC_MESSAGES, ""); // an unknown locale leaves "C": the English texts
    bindtextdomain(TextDomain, LocaleDir().c_str());
    bind_textdomain_codeset(TextDomain, "UTF-8");
}

const char* Tr(const char* english) {
    return dgettext(TextDomain, english);
}

} // namespace platform
