// records.ini: the best time and fewest hints of every cleared puzzle, read whole and written whole.
#include "app/records.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "core/text_line.h"
#include "platform/win.h"

namespace {

// Thousands of library puzzles fit many times over; a bigger file is not ours.
constexpr std::size_t MAX_RECORDS_BYTES = 4 * 1024 * 1024;
constexpr const char* FIELD_CLEARED = "cleared";
constexpr const char* FIELD_BEST = "bestMillis";
constexpr const char* FIELD_HINTS = "fewestHints";
constexpr long long MAX_HINTS = 65535;   // the game's hint count is 16 bits

struct Entry {
    PuzzleRecord record;
    std::vector<std::pair<std::string, std::string>> otherFields;   // kept as they were read
};

struct RecordsState {
    bool loaded = false;
    // Sorted by key as text, which is also the order of sections in the file: stage.10 comes
    // before stage.2.
    std::map<std::string, Entry> entries;
};
RecordsState state;

// Asked for on each use, so a directory changed by setDataDirectory takes effect at the next read
// or write.
std::string recordsPath() { return dataFilePath(RECORDS_FILE_NAME); }

bool isFieldName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
            return false;
    return true;
}

bool parseNumber(const std::string& text, long long minValue, long long maxValue, long long* out) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno and never clears it, so an old error would reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < minValue || v > maxValue) return false;
    *out = v;
    return true;
}

// One field of a section into its entry; false when a known field holds a bad value.
bool applyField(Entry& entry, const std::string& name, const std::string& value) {
    long long v = 0;
    if (name == FIELD_CLEARED) {
        if (!parseNumber(value, 0, 1, &v)) return false;
        entry.record.cleared = v == 1;
    } else if (name == FIELD_BEST) {
        if (!parseNumber(value, 0, INT64_MAX, &v)) return false;
        entry.record.bestMillis = v;
    } else if (name == FIELD_HINTS) {
        // -1 has to be accepted: serialise writes it for a puzzle cleared without a hint count.
        if (!parseNumber(value, -1, MAX_HINTS, &v)) return false;
        entry.record.fewestHints = static_cast<int>(v);
    } else {
        entry.otherFields.emplace_back(name, value);
    }
    return true;
}

// The whole text, or nothing: any line that is not blank, a comment, a section or a field of a
// section makes the file damaged.
bool parse(const std::string& text, std::map<std::string, Entry>& out) {
    // Points into the map; adding further sections does not move the entries of a std::map.
    Entry* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = core::trimBlanks(text.substr(start, end - start));
        // After a last line without a newline this passes the end of the text, which ends the
        // loop.
        start = end + 1;
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            // A lone "[" fails here too, so the line has at least two characters when the key is
            // cut out.
            if (line.back() != ']') return false;
            const std::string key = line.substr(1, line.size() - 2);
            // A key seen twice makes the file damaged; the sections are not merged.
            if (!isValidRecordKey(key) || out.count(key)) return false;
            current = &out[key];
            continue;
        }
        const auto eq = line.find('=');
        if (!current || eq == std::string::npos) return false;
        // Split at the first '=', so a value may hold further ones: "a=b=c" gives "a" and "b=c".
        const std::string name = core::trimBlanks(line.substr(0, eq)), value = core::trimBlanks(line.substr(eq + 1));
        if (!isFieldName(name) || !applyField(*current, name, value)) return false;
    }
    return true;
}

// Whatever is written here must pass parse again, as one bad line loses every record on the next
// load. Comments from the old file are not carried over.
std::string serialise() {
    std::string text = "# Moxbel records: best time (milliseconds) and fewest hints of each cleared puzzle\n";
    for (const auto& [key, entry] : state.entries) {
        const PuzzleRecord& r = entry.record;
        text += "\n[" + key + "]\n";
        text += std::string(FIELD_CLEARED) + "=" + (r.cleared ? "1" : "0") + "\n";
        text += std::string(FIELD_BEST) + "=" + std::to_string(r.bestMillis) + "\n";
        text += std::string(FIELD_HINTS) + "=" + std::to_string(r.fewestHints) + "\n";
        for (const auto& [name, value] : entry.otherFields) text += name + "=" + value + "\n";
    }
    return text;
}

void ensureLoaded() {
    if (!state.loaded) loadRecords();
}

}  // namespace

std::string stageRecordKey(int stage) { return "stage." + std::to_string(stage + 1); }

// The allowed characters leave out ']' and line breaks, so a key cannot break its section header.
bool isValidRecordKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == ':' || c == '-';
        if (!ok) return false;
    }
    return true;
}

int loadRecords() {
    state.entries.clear();
    // Set before reading, so a missing or damaged file counts as loaded and is not read again at
    // each lookup.
    state.loaded = true;
    std::vector<std::uint8_t> bytes;
    bool whole = false;
    if (pf::readRegularFile(recordsPath().c_str(), MAX_RECORDS_BYTES, bytes, &whole) != pf::FileRead::Ok) return 0;
    // A cut text might still parse with a wrong last value, such as 247 from "bestMillis=247000".
    if (!whole) return 0;
    // Parsed apart from the state, so a bad line halfway leaves no half-read records behind.
    std::map<std::string, Entry> read;
    if (!parse(std::string(bytes.begin(), bytes.end()), read)) return 0;
    state.entries = std::move(read);
    return 1;
}

PuzzleRecord findRecord(const std::string& key) {
    ensureLoaded();
    // find rather than [], which would add an empty section for every puzzle merely looked up.
    const auto it = state.entries.find(key);
    return it == state.entries.end() ? PuzzleRecord{} : it->second.record;
}

int recordClear(const std::string& key, long long millis, int hints, int* newBestTime) {
    if (newBestTime) *newBestTime = 0;
    if (!isValidRecordKey(key)) return 0;
    ensureLoaded();
    // A new key starts with best time 0 and hints -1, which the tests below take as none.
    PuzzleRecord& r = state.entries[key].record;
    r.cleared = true;
    // With a best of 247000, 240000 replaces it and sets the flag; 247000 again or 0 changes
    // nothing.
    if (millis > 0 && (r.bestMillis <= 0 || millis < r.bestMillis)) {
        r.bestMillis = millis;
        if (newBestTime) *newBestTime = 1;
    }
    // The upper bound matches the one in applyField; a larger count would be written but make the
    // file unreadable. From -1, clears with 2, 0 and 3 hints leave 2, 0 and 0.
    if (hints >= 0 && hints <= MAX_HINTS && (r.fewestHints < 0 || hints < r.fewestHints)) r.fewestHints = hints;
    const std::string text = serialise();
    // When the write fails the new record stays in memory, and the next clear that saves writes it
    // too.
    return pf::writeFileAtomic(recordsPath().c_str(), text.data(), text.size()) ? 1 : 0;
}

// Also clears the loaded flag, so the next lookup or clear reads the file again.
void resetRecords() { state = RecordsState{}; }
