// The extras and extras.ini: one "key=value" line per extra, read leniently. A save rewrites only
// the lines of the keys below: the player's comments and keys this version does not know (a newer
// one's, say) stay as they were.
#include "app/extras.h"

#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>


#include "app/language.h"
#include "app/settings.h"
#include "app/zoom.h"
#include "core/text_line.h"
#include "gml/gml.h"
#include "platform/win.h"

namespace {

struct ExtrasState {
    int dimSatisfiedClues = 0;
    int oneStateDrags = 0;
    int zoom = ZOOM_AUTO;   // the zoom module's choice, as the file holds it
    int language = LANGUAGE_AUTO;
    int showClock = 0;
    int tickRepeat = 0;
    int darkFills = 0;
};

ExtrasState extras;

// One row per key: its name, where it lives, the values it may take and its default. A new
// extra is a field above and a row here; the reader and the writer need nothing else.
struct Key {
    const char* name;
    int ExtrasState::*field;
    int minValue, maxValue, defaultValue;
    const char* zeroWord;   // a word that stands for 0 (outside the range), or null
    const char* const* words = nullptr;   // a word-valued key: its words for minValue, minValue + 1 ...
};
constexpr Key KEYS[] = {
    {"dimSatisfiedClues", &ExtrasState::dimSatisfiedClues, 0, 1, 0, nullptr},
    {"oneStateDrags", &ExtrasState::oneStateDrags, 0, 1, 0, nullptr},
    {"zoom", &ExtrasState::zoom, 1, pf::MAX_ZOOM, ZOOM_AUTO, "auto"},
    {"language", &ExtrasState::language, LANGUAGE_AUTO, LANGUAGE_ENGLISH, LANGUAGE_AUTO, nullptr, LANGUAGE_WORDS},
    {"showClock", &ExtrasState::showClock, 0, 1, 0, nullptr},
    {"tickRepeat", &ExtrasState::tickRepeat, 0, 1, 0, nullptr},
    {"darkFills", &ExtrasState::darkFills, 0, 1, 0, nullptr},
};

// A real extras.ini is a few dozen bytes; more than this is not ours and is not read further.
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

constexpr const char* FILE_HEADER = "# Moxbel extras, one key=value a line (the help lists them)";

std::string extrasPath() { return dataFilePath(EXTRAS_FILE_NAME); }

// A whole decimal number within the key's range (or one of its words), or nothing.
bool parseValue(const std::string& text, const Key& key, int* out) {
    if (text.empty()) return false;
    if (key.words) {
        for (int v = key.minValue; v <= key.maxValue; ++v)
            if (text == key.words[v - key.minValue]) {
                *out = v;
                return true;
            }
        return false;
    }
    if (key.zeroWord && text == key.zeroWord) {
        *out = 0;
        return true;
    }
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < key.minValue || v > key.maxValue) return false;
    *out = static_cast<int>(v);
    return true;
}

// The row of the key a line sets, or null for a comment, a blank line or a key not in the table.
const Key* keyOfLine(const std::string& raw, std::string* value) {
    const std::string line = core::trimBlanks(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') return nullptr;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return nullptr;
    const std::string name = core::trimBlanks(line.substr(0, eq));
    for (const Key& key : KEYS) {
        if (name != key.name) continue;
        if (value) *value = core::trimBlanks(line.substr(eq + 1));
        return &key;
    }
    return nullptr;
}

void applyLine(const std::string& raw) {
    std::string value;
    const Key* key = keyOfLine(raw, &value);
    int v = 0;
    if (key && parseValue(value, *key, &v)) extras.*key->field = v;
}

std::string keyLine(const Key& key) {
    const int v = extras.*key.field;
    const std::string value = key.words ? key.words[v - key.minValue]
                              : v == 0 && key.zeroWord ? key.zeroWord
                                                       : std::to_string(v);
    return std::string(key.name) + "=" + value;
}

void setDefaults() {
    for (const Key& key : KEYS) extras.*key.field = key.defaultValue;
}

// The keyboard follows the desktop's repeat unless the player asked for a step every tick.
void applyKeyRepeat() { gmlSetDesktopRepeat(extras.tickRepeat ? 0 : 1); }

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The file's lines with each of our keys set: where the file has it (every line of it, so no older
// value wins at the next read), at the end where it has not; a line's own '\r' (a file from
// Windows) stays.
std::string withKeys(std::vector<std::string> lines) {
    if (lines.empty()) lines.push_back(FILE_HEADER);
    for (const Key& key : KEYS) {
        bool found = false;
        for (std::string& line : lines) {
            if (keyOfLine(line, nullptr) != &key) continue;
            const bool crlf = !line.empty() && line.back() == '\r';
            line = keyLine(key) + (crlf ? "\r" : "");
            found = true;
        }
        if (!found) lines.push_back(keyLine(key));
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

int isDimSatisfiedCluesOn() { return extras.dimSatisfiedClues; }
void setDimSatisfiedClues(int on) { extras.dimSatisfiedClues = on ? 1 : 0; }
int extrasLanguage() { return extras.language; }
void setExtrasLanguage(int choice) { extras.language = choice; }
int isOneStateDragsOn() { return extras.oneStateDrags; }
void setOneStateDrags(int on) { extras.oneStateDrags = on ? 1 : 0; }
int isShowClockOn() { return extras.showClock; }
void setShowClock(int on) { extras.showClock = on ? 1 : 0; }

int isTickRepeatOn() { return extras.tickRepeat; }
void setTickRepeat(int on) {
    extras.tickRepeat = on ? 1 : 0;
    applyKeyRepeat();
}
int isDarkFillsOn() { return extras.darkFills; }
void setDarkFills(int on) { extras.darkFills = on ? 1 : 0; }

int loadExtras() {
    setDefaults();
    setZoomChoice(extras.zoom);
    setLanguageChoice(extras.language);
    applyKeyRepeat();
    // Like every game file: only a regular file is read, and never further than an extras.ini can be.
    std::vector<std::uint8_t> bytes;
    if (pf::readRegularFile(extrasPath().c_str(), MAX_FILE_BYTES, bytes) != pf::FileRead::Ok) return 0;
    for (const std::string& line : splitLines(std::string(bytes.begin(), bytes.end()))) applyLine(line);
    setZoomChoice(extras.zoom);
    setLanguageChoice(extras.language);
    applyKeyRepeat();
    return 1;
}

int saveExtras() {
    extras.zoom = zoomChoice();
    // The file as it is now, so that what the player wrote in it meanwhile stays too. A file past
    // the cap is not ours to keep: it is written anew.
    std::vector<std::uint8_t> bytes;
    bool whole = false;
    std::vector<std::string> lines;
    if (pf::readRegularFile(extrasPath().c_str(), MAX_FILE_BYTES, bytes, &whole) == pf::FileRead::Ok && whole)
        lines = splitLines(std::string(bytes.begin(), bytes.end()));
    std::string text = withKeys(lines);
    // Kept lines that would push our keys past what a load reads give way to a file of our own.
    if (text.size() > MAX_FILE_BYTES) text = withKeys({});
    return pf::writeFileAtomic(extrasPath().c_str(), text.data(), text.size()) ? 1 : 0;
}

void resetExtras() {
    setDefaults();
    applyKeyRepeat();
    setZoomChoice(ZOOM_AUTO);
    setLanguageChoice(LANGUAGE_AUTO);
}
