// A soundfont's preset data of any bytes: the cut is refused or gives a table that cuts again to
// itself, without reading past the end.
#include "platform/soundfont_trim.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<pf::PresetId> keep = {{0, 0}, {0, 5}, {0, 48}, {128, 0}};
    std::vector<std::uint8_t> cut, again;
    if (!pf::trimPresetData(data, size, keep, &cut)) return 0;
    if (!pf::trimPresetData(cut.data(), cut.size(), keep, &again) || again != cut) std::abort();
    return 0;
}
