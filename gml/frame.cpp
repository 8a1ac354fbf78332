// Start and stop of the whole library, in the fixed orders the game relies on.
#include "gml/gml.h"
#include "gml/library_state.h"

namespace {
int ready = 0;
}  // namespace

GmlError gmlInit(pf::HINSTANCE instance, pf::HWND window, const char* mediaDir, std::uint8_t colorKey) {
    gmlSetLibraryHandles(instance, window);
    GmlError result = gmlCreateScreen();
    if (result != GML_OK) return result;
    result = gmlStartCharacters(colorKey);
    if (result != GML_OK) {
        gmlDestroyScreen();
        return result;
    }
    // A missing sound or music device, or no joystick, only switches that feature off.
    gmlStartSound(mediaDir);
    gmlStartMusic(mediaDir);
    gmlSetKeyTable(nullptr);
    gmlStartJoystick();
    gmlRandomize(0);
    ready = 1;
    return GML_OK;
}

void gmlTerm() {
    if (!ready) return;
    gmlEndJoystick();
    gmlEndMusic();
    gmlEndSound();
    gmlFreeMap();
    gmlEndCharacters();
    gmlDestroyScreen();
    ready = 0;
}

int gmlIsReady() { return ready; }
