/*
 * Keeps the instance and window handles given at start in file-level variables, null until set,
 * for other code to fetch.
 */
#include "gml/gml.h"
#include "gml/library_state.h"

namespace {
pf::HINSTANCE libraryInstance = nullptr;
pf::HWND libraryWindow = nullptr;
}  // namespace

void gmlSetLibraryHandles(pf::HINSTANCE instance, pf::HWND window) {
    libraryInstance = instance;
    libraryWindow = window;
}

pf::HWND gmlWindow() { return libraryWindow; }
pf::HINSTANCE gmlInstance() { return libraryInstance; }
