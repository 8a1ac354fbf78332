// option.dat and joystick.dat of any length and content: read without a crash, and the settings
// come out as plain flags.
#include "gml/gml.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::initOnce();
    setDataDirectory(fuzz::dataDir().c_str());
    fuzz::writeDataFile("option.dat", data, size);
    fuzz::writeDataFile("joystick.dat", data, size);
    loadOptions();
    loadJoystickSettings();
    isMusicOn();
    isSoundOn();
    isAutoResizeOn();
    isJoystickUsed();
    return 0;
}
