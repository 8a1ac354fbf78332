// extras.ini of any content: read without a crash, every extra a plain flag, a zoom or a language
// choice, and what a save writes reads back the same.
#include <cstdlib>

#include "app/extras.h"
#include "app/language.h"
#include "app/zoom.h"
#include "platform/win.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::initOnce();
    setDataDirectory(fuzz::dataDir().c_str());
    fuzz::writeDataFile(EXTRAS_FILE_NAME, data, size);
    loadExtras();
    const int dim = isDimSatisfiedCluesOn(), drags = isOneStateDragsOn(), zoom = zoomChoice();
    const int language = languageChoice();
    if (language != LANGUAGE_AUTO && language != LANGUAGE_JAPANESE && language != LANGUAGE_ENGLISH) std::abort();
    if ((dim != 0 && dim != 1) || (drags != 0 && drags != 1)) std::abort();
    if (zoom != ZOOM_AUTO && (zoom < 1 || zoom > pf::MAX_ZOOM)) std::abort();
    if (!saveExtras()) return 0;
    resetExtras();
    loadExtras();
    if (isDimSatisfiedCluesOn() != dim || isOneStateDragsOn() != drags || zoomChoice() != zoom) std::abort();
    if (languageChoice() != language) std::abort();
    return 0;
}
