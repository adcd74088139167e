/*
 * Reads the locale variables in order and lets the first non-empty one decide alone, so a later
 * variable is never looked at once an earlier one is set.
 */
#include "cli/Language.h"

#include <cstdlib>
#include <string_view>

namespace mervaro {

namespace {

// "ru", "ru_RU.UTF-8", "ru_UA@euro" and the like.
bool namesRussian(std::string_view locale) {
    // The third character must separate the language from a territory, codeset or modifier, so
    // "rus" does not count as Russian.
    return locale.starts_with("ru") &&
           (locale.size() == 2 ||
            std::string_view("_.@").find(locale[2]) != std::string_view::npos);
}

}  // namespace

Language userLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A set but empty variable is skipped, so the next one decides.
        if (value != nullptr && *value != '\0')
            return namesRussian(value) ? Language::russian : Language::english;
    }
    return Language::english;
}

}  // namespace mervaro
