// The catalogue of texts: the desktop's language, the player's choice, and the English catalogue,
// a Qt translation file compiled from resources/texts/en.po. Qt's translator reads it whatever
// locales the system has installed, and a change of language is one switch: nothing is reloaded.
#include "platform/texts.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <unordered_map>
#include "platform/win.h"

namespace pf {
namespace {

// The one shared state behind every function here. A null `english` with `englishTried` set means
// the load failed; with it unset, no load has been attempted yet.
struct TextsState {
    bool chosen = false;                  // setLanguage has been called
    Language language = Language::Japanese;
    std::string catalogueDirectory;       // empty: the executable's
    std::unique_ptr<QTranslator> english;
    bool englishTried = false;
    // The map's nodes stay put when it grows, so a `c_str()` handed out by `tr` survives later
    // insertions.
    std::unordered_map<std::string, std::string> shown;   // key -> English text, kept for the run
};

// Built on first use, so a `tr` call made during static initialisation in another source file
// still finds it constructed.
TextsState& state() {
    static TextsState s;
    return s;
}

bool isSet(const char* v) { return v && *v; }

// The language part of a locale name: "ja" of "ja_JP.UTF-8@x".
std::string_view languagePart(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_.@");
    return end == std::string_view::npos ? locale : locale.substr(0, end);
}

bool isCLocale(std::string_view locale) {
    const std::string_view part = languagePart(locale);
    return part == "C" || part == "POSIX";
}

std::string catalogueDirectory() {
    if (!state().catalogueDirectory.empty()) return state().catalogueDirectory;
    const std::string exe = moduleFileName();
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// Loads the catalogue on the first call that needs it; null when it could not be loaded.
QTranslator* englishCatalogue() {
    TextsState& s = state();
    if (!s.englishTried) {
        // Set before the load, so a missing file costs one attempt and not one for each text
        // shown.
        s.englishTried = true;
        auto t = std::make_unique<QTranslator>();
        const QString path = QString::fromStdString(catalogueDirectory() + "/" + CATALOGUE_FILE_EN);
        if (t->load(path)) s.english = std::move(t);
    }
    return s.english.get();
}

}  // namespace

Language languageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                 const char* lang) {
    const char* locale = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : isSet(lang) ? lang : nullptr;
    if (!locale || isCLocale(locale)) return Language::Japanese;
    if (isSet(language)) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // For the last entry `colon` is npos, and `substr` then takes the whole rest. With
            // "fr:en_US:ja", "fr" matches neither language and is dropped, then "en_US" gives
            // English and "ja" is not reached.
            const std::string_view entry = list.substr(0, colon);
            const std::string_view part = languagePart(entry);
            if (part == "ja") return Language::Japanese;
            if (part == "en") return Language::English;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
        return Language::English;
    }
    return languagePart(locale) == "ja" ? Language::Japanese : Language::English;
}

Language desktopLanguage() {
    return languageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                   std::getenv("LANG"));
}

// Leaves the catalogue and the cached texts alone, so switching back to English reuses both.
void setLanguage(Language language) {
    state().chosen = true;
    state().language = language;
}

Language currentLanguage() {
    TextsState& s = state();
    // The environment is read once at most, and not at all when setLanguage came first.
    if (!s.chosen) {
        s.chosen = true;
        s.language = desktopLanguage();
    }
    return s.language;
}

const char* tr(const char* key) {
    // In Japanese this returns before the catalogue is touched, so no file is read. A null key
    // comes back as null.
    if (!key || currentLanguage() == Language::Japanese) return key;
    TextsState& s = state();
    if (auto it = s.shown.find(key); it != s.shown.end()) return it->second.c_str();
    QTranslator* english = englishCatalogue();
    if (!english) return key;
    const QString text = english->translate("", key);
    // A miss is not cached: the catalogue is asked again at the next call.
    if (text.isEmpty()) return key;
    // `text` dies on return, so the pointer must come from the copy held in the map.
    return s.shown.emplace(key, text.toStdString()).first->second.c_str();
}

void testSetCatalogueDirectory(const std::string& directory) { setCatalogueDirectory(directory); }

void setCatalogueDirectory(const std::string& directory) {
    TextsState& s = state();
    s.catalogueDirectory = directory;
    // The translator, the flag and the cached texts go together: with the flag left set, the new
    // directory would not be tried and `tr` would return bare keys.
    s.english.reset();
    s.englishTried = false;
    s.shown.clear();
}

}  // namespace pf
