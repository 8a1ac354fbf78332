// A "Character" text and its bitmap, both of any bytes (split at the first zero byte): the load
// succeeds or fails with a code, and drawing every cell stays inside the sheet and the screen.
#include "gml/gml.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::initOnce();
    static bool screen = [] {
        gmlCreateScreen();
        gmlResizeScreen(64, 48);
        return true;
    }();
    (void)screen;
    auto parts = fuzz::split(data, size, 2);
    pf::testAddResource("Character", "FUZZ", parts[0]);
    pf::testAddResource("Bitmap", "FUZZBMP", parts[1]);
    gmlStartCharacters(6);
    gmlLoadCharacter("FUZZ");
    for (int i = 0; i < gmlCharacterCount(); ++i) {
        for (int cell = 0; cell < 4; ++cell) {
            gmlPutCharacter(i, cell, -3, 5);
            gmlPutCharacterFill(i, cell, 40, 30, 6, 9);
        }
        gmlEraseCharacter(i, 10, 10);
    }
    gmlEndCharacters();
    return 0;
}
