#include "app/records.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "app/settings.h"
#include "platform/win.h"

namespace {

constexpr std::size_t RECORDS_MAX_BYTES = 1 << 20;

struct State {
    bool loaded = false;
    std::map<std::string, PuzzleRecord> records;
};
State state;

bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == ':' || c == '-'))
            return false;
    return true;
}

// "key=cleared,bestMillis,fewestHints" a line; anything else makes the file damaged.
bool parse(const std::string& text, std::map<std::string, PuzzleRecord>& out) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !validKey(line.substr(0, eq))) return false;
        int cleared = 0, hints = 0, used = 0;
        long long millis = 0;
        const std::string value = line.substr(eq + 1);
        if (std::sscanf(value.c_str(), "%d,%lld,%d%n", &cleared, &millis, &hints, &used) != 3 ||
            used != static_cast<int>(value.size()) || cleared < 0 || cleared > 1 || millis < 0 || hints < -1)
            return false;
        out[line.substr(0, eq)] = {cleared == 1, millis, hints};
    }
    return true;
}

bool save() {
    std::string text;
    for (const auto& [key, r] : state.records)
        text += key + "=" + std::to_string(r.cleared ? 1 : 0) + "," + std::to_string(r.bestMillis) + "," +
                std::to_string(r.fewestHints) + "\n";
    return pf::writeFileAtomic(dataFilePath(RECORDS_FILE_NAME).c_str(), text.data(), text.size());
}

void ensureLoaded() {
    if (!state.loaded) loadRecords();
}

}  // namespace

std::string stageRecordKey(int stage) { return "stage." + std::to_string(stage + 1); }

int loadRecords() {
    state.loaded = true;
    state.records.clear();
    std::vector<std::uint8_t> bytes;
    bool whole = false;
    if (pf::readRegularFile(dataFilePath(RECORDS_FILE_NAME).c_str(), RECORDS_MAX_BYTES, bytes, &whole) != pf::FileRead::Ok ||
        !whole)
        return 0;
    std::map<std::string, PuzzleRecord> read;
    if (!parse(std::string(bytes.begin(), bytes.end()), read)) return 0;
    state.records = std::move(read);
    return 1;
}

PuzzleRecord findRecord(const std::string& key) {
    ensureLoaded();
    const auto it = state.records.find(key);
    return it == state.records.end() ? PuzzleRecord{} : it->second;
}

int recordClear(const std::string& key, long long millis, int hints, int* newBestTime) {
    ensureLoaded();
    if (newBestTime) *newBestTime = 0;
    if (!validKey(key)) return 0;
    PuzzleRecord& r = state.records[key];
    r.cleared = true;
    if (millis > 0 && (r.bestMillis == 0 || millis < r.bestMillis)) {
        r.bestMillis = millis;
        if (newBestTime) *newBestTime = 1;
    }
    if (hints >= 0 && (r.fewestHints < 0 || hints < r.fewestHints)) r.fewestHints = hints;
    return save() ? 1 : 0;
}

void resetRecords() { state = State{}; }
