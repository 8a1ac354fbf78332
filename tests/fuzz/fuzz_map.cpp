// A "Map" text, its chip bitmap and its map bitmap, of any bytes (split at the first two zero
// bytes): the load succeeds or fails with a code, and drawing stays inside the chip image.
#include "gml/gml.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::initOnce();
    static bool screen = [] {
        gmlCreateScreen();
        gmlResizeScreen(96, 64);
        return true;
    }();
    (void)screen;
    auto parts = fuzz::split(data, size, 3);
    pf::testAddResource("Map", "FUZZ", parts[0]);
    pf::testAddResource("Bitmap", "FUZZCHP", parts[1]);
    pf::testAddResource("Bitmap", "FUZZMAP", parts[2]);
    if (gmlLoadMap("FUZZ") == GML_OK) {
        gmlDrawMap(nullptr);
        GmlRect r{5, 7, 40, 33};
        gmlDrawMap(&r);
    }
    gmlFreeMap();
    return 0;
}
