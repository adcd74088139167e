#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/Language.h"

namespace mervaro {

// The command line's words in one language per run: English as the sources write them, or
// their translation from the catalogue built into the program (po/ru.po, compiled by
// msgfmt). A text the catalogue lacks stays English.
void speak(Language language);

// The text in the language chosen; English until one is.
const char* translated(const char* english);

// The text with %1, %2, … replaced by the values, as each language orders them.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace mervaro
