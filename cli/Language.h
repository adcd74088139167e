#pragma once

namespace mervaro {

// The languages the command line speaks.
enum class Language { english, russian };

// The language the user's settings ask messages in: on POSIX systems the first of LC_ALL,
// LC_MESSAGES and LANG that is set, on Windows the user's interface language. English
// wherever they ask for neither.
Language userLanguage();

}  // namespace mervaro
