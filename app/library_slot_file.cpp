/*
 * Keeps one library puzzle on disk as text: core converts the slot both ways, while the code here
 * chooses the path and does the file work. Both directions share one file name, so each successful
 * save replaces the slot before it.
 */
#include "app/library_slot_file.h"

#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/win.h"

namespace {
// The puzzle's .non text at most, and a cell a byte for its largest board.
constexpr std::size_t LIBRARY_SLOT_MAX_BYTES = core::PUZZLE_MAX_FILE_BYTES + 2 * 100 * 100;
}  // namespace

int saveLibrarySlot(const core::LibrarySlot& slot) {
    const std::string text = core::writeLibrarySlot(slot);
    return pf::writeFileAtomic(dataFilePath(LIBRARY_SLOT_FILE_NAME).c_str(), text.data(), text.size()) ? 1 : 0;
}

int loadLibrarySlot(core::LibrarySlot& slot) {
    std::vector<std::uint8_t> bytes;
    bool whole = false;
    // Ok alone is not enough: the text is parsed only if the read also reports it whole.
    if (pf::readRegularFile(dataFilePath(LIBRARY_SLOT_FILE_NAME).c_str(), LIBRARY_SLOT_MAX_BYTES, bytes, &whole) !=
            pf::FileRead::Ok ||
        !whole)
        return 0;
    return core::readLibrarySlot(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), slot) ? 1 : 0;
}
