// The library's save slot on disk: "library.sav" in the data directory, written atomically.
#pragma once
#include "core/library_slot.h"

constexpr const char* LIBRARY_SLOT_FILE_NAME = "library.sav";

int saveLibrarySlot(const core::LibrarySlot& slot);  // 1 when written
int loadLibrarySlot(core::LibrarySlot& slot);        // 1 when read whole; missing or damaged: 0
