// The module and window the library was started with; kept apart from start and stop so that
// the drawing code does not pull in the sound and music starts.
#pragma once
#include "platform/win.h"

void gmlSetLibraryHandles(pf::HINSTANCE instance, pf::HWND window);
