// extras.ini of any content: read without a crash, every extra a plain flag, and what a save
// writes reads back the same.
#include <cstdlib>

#include "app/extras.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::initOnce();
    setDataDirectory(fuzz::dataDir().c_str());
    fuzz::writeDataFile(EXTRAS_FILE_NAME, data, size);
    loadExtras();
    const int dim = isDimSatisfiedCluesOn(), drags = isOneStateDragsOn();
    if ((dim != 0 && dim != 1) || (drags != 0 && drags != 1)) std::abort();
    if (!saveExtras()) return 0;
    resetExtras();
    loadExtras();
    if (isDimSatisfiedCluesOn() != dim || isOneStateDragsOn() != drags) std::abort();
    return 0;
}
