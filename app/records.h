// The player's records: for each puzzle ever cleared, the best time and the fewest hints. One file,
// records.ini, holds them for the twenty stages and for every library puzzle, one section a puzzle:
//
//     [stage.3]
//     cleared=1
//     bestMillis=247000
//     fewestHints=0
//
// Keys name puzzles with the characters A-Z a-z 0-9 . _ : - ("stage.1" .. "stage.20" for the
// stages). Fields this module does not know are kept, in their order, whenever the file is
// rewritten. A damaged file reads as no records at all.
#pragma once
#include <string>

constexpr const char* RECORDS_FILE_NAME = "records.ini";

struct PuzzleRecord {
    bool cleared = false;
    long long bestMillis = 0;   // 0 = none
    int fewestHints = -1;       // -1 = none
};

std::string stageRecordKey(int stage);   // stage 0..19 -> "stage.1" .. "stage.20"
bool isValidRecordKey(const std::string& key);
// Reads the file into memory: 1 when read; missing or damaged: no records, 0.
int loadRecords();
// The record of a puzzle; an unknown key gives an empty record. Reads the file first if no load
// was made yet.
PuzzleRecord findRecord(const std::string& key);
// A clear: marks it cleared, keeps the better time and the fewer hints, writes the file at once.
// *newBestTime (may be null) is set to 1 when millis beat the old best or there was none. 1 when
// saved. millis 0 means "no time measured": it marks the clear and the hints but never replaces a
// best time; hints below 0 mean "not counted".
int recordClear(const std::string& key, long long millis, int hints, int* newBestTime);
void resetRecords();   // forgets what was read (tests; the file stays)
