/*
 * Asks Windows for the user's interface language and compares only its primary language, so any
 * Russian sublanguage counts.
 */
#include "cli/Language.h"

#include <windows.h>

namespace mervaro {

Language userLanguage() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_RUSSIAN ? Language::russian
                                                                       : Language::english;
}

}  // namespace mervaro
