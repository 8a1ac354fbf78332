// The texts the game shows, in the player's language: Japanese, the language the game was written
// in, or English. A text is looked up by its Japanese text, which is its key; in Japanese the
// key itself is shown, byte for byte. The English texts come from the catalogue
// resources/texts/en.po, compiled at build time and read from beside the executable.
#pragma once
#include <string>

namespace pf {

enum class Language { Japanese, English };

// The desktop's language by gettext's rule, from the values of LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG (null or empty: unset): the locale is the first set of the last three; with none, or "C" or
// "POSIX" (any codeset), the game speaks Japanese and LANGUAGE is ignored. Otherwise LANGUAGE, a
// list of languages separated by colons, is tried first: its first Japanese or English entry wins,
// a list of only other languages gives English. Without it the locale decides: Japanese for "ja",
// English for every other.
Language languageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                 const char* lang);
Language desktopLanguage();   // the same rule over this process's environment

// The language of what is shown next; at start the desktop's.
void setLanguage(Language language);
Language currentLanguage();

// The text shown for `key` in the current language: the key itself in Japanese, and wherever the
// catalogue has no entry. The pointer stays valid for the whole run.
const char* tr(const char* key);
// Marks a key that is looked up later, where it is shown (a system-menu item is translated each
// time the menu opens), so that the catalogue's check finds it in the code.
constexpr const char* textKey(const char* key) { return key; }

// The compiled English catalogue, with the media (beside the executable in a build tree).
constexpr const char* CATALOGUE_FILE_EN = "moxbel_en.qm";
// Where the catalogue is looked for: the start-up names the media directory; tests name their own
// (their programs do not lie beside it). Until then, the executable's directory.
void setCatalogueDirectory(const std::string& directory);
void testSetCatalogueDirectory(const std::string& directory);

}  // namespace pf
