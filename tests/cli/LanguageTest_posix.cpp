/*
 * Checks that userLanguage takes the language from the first of LC_ALL, LC_MESSAGES and LANG that
 * holds a non-empty value, and falls back to English when none does. For each case, a Locale guard
 * sets the three variables and puts back their earlier values when it is destroyed.
 */
#include "cli/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mervaro {
namespace {

// Sets the three variables while it lives, leaving those given as nothing unset.
class Locale {
public:
    Locale(const char* all, const char* messages, const char* lang) {
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    // Each saved pair holds the value seen before set() changed it, or nothing if the variable was
    // absent. An absent variable is therefore removed again rather than left empty.
    ~Locale() {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    // Copying is refused so that two guards never restore the same saved values.
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

private:
    // The old value is copied into a string before setenv runs, because the pointer getenv
    // returned may not stay valid once the variable changes.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(LanguageTest, TheFirstOfLcAllLcMessagesAndLangThatIsSetDecides) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        Language language;
    };
    for (const Case& c : {
             Case{nullptr, nullptr, nullptr, Language::english},
             Case{nullptr, nullptr, "ru_RU.UTF-8", Language::russian},
             Case{nullptr, nullptr, "ru", Language::russian},
             Case{nullptr, nullptr, "ru_UA@euro", Language::russian},
             Case{nullptr, "ru_RU.KOI8-R", "en_US.UTF-8", Language::russian},
             Case{"C", "ru_RU.UTF-8", "ru_RU.UTF-8", Language::english},
             Case{"", "", "ru_RU.UTF-8", Language::russian},
             Case{"en_GB.UTF-8", nullptr, nullptr, Language::english},
             Case{nullptr, nullptr, "rue_UA", Language::english},
         }) {
        // The guard lives for one pass of the loop, so each case starts from the values the
        // previous guard restored, and the test leaves the environment as it found it.
        const Locale locale(c.all, c.messages, c.lang);
        EXPECT_EQ(userLanguage(), c.language)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

}  // namespace
}  // namespace mervaro
