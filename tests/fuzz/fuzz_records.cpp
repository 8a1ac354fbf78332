// records.ini of any content: read without a crash, and a clear written over it always reads back
// whole, with the clear's own record.
#include <cstdlib>

#include "app/records.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::initOnce();
    setDataDirectory(fuzz::dataDir().c_str());
    fuzz::writeDataFile(RECORDS_FILE_NAME, data, size);
    resetRecords();
    const int read = loadRecords();
    const PuzzleRecord before = findRecord("stage.1");
    if (!read && (before.cleared || before.bestMillis != 0 || before.fewestHints != -1)) std::abort();
    if (before.bestMillis < 0 || before.fewestHints < -1) std::abort();
    int newBest = 0;
    if (!recordClear("fuzz.key", 1234, 3, &newBest)) return 0;
    resetRecords();
    if (loadRecords() != 1) std::abort();
    const PuzzleRecord r = findRecord("fuzz.key");
    if (!r.cleared || r.bestMillis <= 0 || r.bestMillis > 1234 || r.fewestHints < 0 || r.fewestHints > 3) std::abort();
    const PuzzleRecord after = findRecord("stage.1");
    if (after.cleared != before.cleared || after.bestMillis != before.bestMillis ||
        after.fewestHints != before.fewestHints)
        std::abort();
    return 0;
}
