/*
 * One process-wide catalogue, replaced by speak and searched by translated, which falls back to
 * the English text itself.
 */
#include "cli/Translation.h"

#include "cli/MessageCatalogue.h"
#include "cli/RussianCatalogue.h"

namespace mervaro {

namespace {

MessageCatalogue& catalogue() {
    static MessageCatalogue chosen;
    return chosen;
}

}  // namespace

void speak(Language language) {
    catalogue() = language == Language::russian
                      ? MessageCatalogue({reinterpret_cast<const char*>(kRussianCatalogue),
                                          kRussianCatalogueSize})
                      : MessageCatalogue();
}

const char* translated(const char* english) {
    const char* translation = catalogue().find(english);
    return translation != nullptr ? translation : english;
}

std::string filled(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A zero-based index from the digit after the current character: "%2" gives 1, the second
        // value; with two values "%3" gives 2, fails the bound and stays as written, as does a '%'
        // at the end.
        const std::size_t index = at + 1 < text.size() ? std::size_t(text[at + 1] - '1') : 0;
        if (text[at] == '%' && at + 1 < text.size() && index < values.size()) {
            result += values.begin()[index];
            ++at;
        } else {
            result += text[at];
        }
    }
    return result;
}

}  // namespace mervaro
