// The player's records, one file for the whole game ("records.ini" in the data directory): for
// each stage and each library puzzle whether it was ever cleared, the best time and the fewest
// hints. A damaged file counts as no records; every write is atomic.
#pragma once
#include <string>

constexpr const char* RECORDS_FILE_NAME = "records.ini";

struct PuzzleRecord {
    bool cleared = false;
    long long bestMillis = 0;  // 0 = none
    int fewestHints = -1;      // -1 = none
};

std::string stageRecordKey(int stage);  // stage 0..19 -> "stage.1" .. "stage.20"
int loadRecords();                      // 1 when read; missing or damaged: no records, 0
PuzzleRecord findRecord(const std::string& key);
// A clear: marks it cleared, keeps the better time and the fewer hints, writes the file at once.
// *newBestTime (may be null) is set to 1 when millis beat the old best or there was none. 1 when saved.
int recordClear(const std::string& key, long long millis, int hints, int* newBestTime);
void resetRecords();
