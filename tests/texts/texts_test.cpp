// The text catalogue: the desktop's language by gettext's rule, and the English catalogue
// against the texts the game really uses.
#include <gtest/gtest.h>

#include "platform/texts.h"
#include "tests/texts/catalogue.h"

namespace {

constexpr pf::Language JA = pf::Language::Japanese, EN = pf::Language::English;

TEST(DesktopLanguage, FollowsTheVariablesInGettextsOrder) {
    const struct {
        const char *language, *lcAll, *lcMessages, *lang;
        pf::Language expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, JA},               // no locale at all
        {nullptr, nullptr, nullptr, "C", JA},
        {nullptr, nullptr, nullptr, "POSIX", JA},
        {nullptr, nullptr, nullptr, "C.UTF-8", JA},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", JA},
        {nullptr, nullptr, nullptr, "ja", JA},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", EN},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", EN},          // any other language: English
        {nullptr, nullptr, nullptr, "jam_JM", EN},               // not Japanese, only alike
        {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", JA},    // LC_MESSAGES over LANG
        {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", EN},  // LC_ALL over both
        {nullptr, "", "", "fr_FR.UTF-8", EN},                    // empty counts as unset
        {nullptr, nullptr, "C", "en_US.UTF-8", JA},              // a C LC_MESSAGES wins over LANG
        {"en", nullptr, nullptr, "ja_JP.UTF-8", EN},             // LANGUAGE before the locale
        {"ja", nullptr, nullptr, "en_US.UTF-8", JA},
        {"fr:ja:en", nullptr, nullptr, "de_DE.UTF-8", JA},       // its first language we have
        {"fr:de", nullptr, nullptr, "ja_JP.UTF-8", EN},          // none we have: English
        {"en_GB", nullptr, nullptr, nullptr, JA},                // ignored without a locale
        {"en", "C", nullptr, nullptr, JA},                       // and in the C locale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.lcAll ? c.lcAll : "-") + " " +
                     (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-"));
        EXPECT_EQ(pf::languageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

// The placeholders a text holds (%d, %s, %1 ...), in order.
std::vector<std::string> placeholders(const std::string& s) {
    std::vector<std::string> out;
    const std::regex p("%[0-9]|%[-0-9.]*[a-z]");
    for (std::sregex_iterator it(s.begin(), s.end(), p), end; it != end; ++it) out.push_back(it->str());
    return out;
}

TEST(Catalogue, HoldsEveryTextTheGameShowsAndNothingElse) {
    const auto entries = catalogue::readPo(catalogue::sourceDir() / "resources/texts/en.po");
    const auto used = catalogue::usedTexts();
    ASSERT_GT(entries.size(), 50u);
    // Every Japanese text shown has its English; a Latin one ("OK", "X=000000") may stay as it is.
    for (const std::string& text : used)
        if (catalogue::hasNonAscii(text)) {
            auto it = entries.find(text);
            EXPECT_TRUE(it != entries.end() && !it->second.empty()) << "no English for: " << text;
        }
    for (const auto& [key, english] : entries) {
        EXPECT_TRUE(used.count(key)) << "the game never shows: " << key;
        EXPECT_EQ(placeholders(english), placeholders(key)) << key;
    }
}

TEST(Catalogue, CompiledCatalogueGivesEachEntryInEnglishAndTheKeysInJapanese) {
    const char* binary = std::getenv("MOXBEL_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    pf::testSetCatalogueDirectory(binary);
    const auto entries = catalogue::readPo(catalogue::sourceDir() / "resources/texts/en.po");
    pf::setLanguage(EN);
    for (const auto& [key, english] : entries) EXPECT_STREQ(pf::tr(key.c_str()), english.c_str()) << key;
    const char* unknown = "カタログにない文";
    EXPECT_EQ(pf::tr(unknown), unknown);   // no entry: the key itself
    pf::setLanguage(JA);
    for (const auto& [key, english] : entries) EXPECT_EQ(pf::tr(key.c_str()), key.c_str()) << key;
    EXPECT_EQ(pf::currentLanguage(), JA);
}

}  // namespace
