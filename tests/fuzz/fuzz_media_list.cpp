// A "Wave" list resource of any bytes: every line becomes one open command, none longer than the
// line, and nothing reads past the resource.
#include "gml/gml.h"
#include "gml/sound_state.h"
#include "platform/media.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::initOnce();
    static bool hooked = [] {
        pf::testSetMciHook([](const std::string&, pf::HWND) { return 0u; });
        return true;
    }();
    (void)hooked;
    gmlSoundTestReset();
    gmlStartSound(nullptr);
    pf::testAddResource("Wave", "FUZZ", std::vector<std::uint8_t>(data, data + size));
    gmlLoadSounds("FUZZ");
    gmlPlaySound(0, 2);
    gmlEndSound();
    return 0;
}
