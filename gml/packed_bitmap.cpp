#include "gml/packed_bitmap.h"
#include <cstring>

namespace {
// No sheet or map comes near this; it keeps a damaged header from asking for gigabytes.
constexpr std::int64_t kMaxSide = 32768;
}  // namespace

GmlError gmlCheckPackedBitmap(const std::uint8_t* data, std::size_t size, PackedBitmap* out) {
    if (!data || size < sizeof(BitmapInfoHeader)) return GML_E_FORMAT;
    BitmapInfoHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.biSize < sizeof(BitmapInfoHeader) || h.biSize > size) return GML_E_FORMAT;
    if (h.biBitCount != 8 || h.biCompression != BI_RGB) return GML_E_FORMAT;
    std::int64_t width = h.biWidth;
    std::int64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return GML_E_FORMAT;
    std::uint64_t colours = h.biClrUsed ? h.biClrUsed : 256;
    if (colours > 256) return GML_E_FORMAT;
    std::uint64_t tableBytes = h.biSize + 4 * colours;
    std::int64_t stride = gmlRowStride(static_cast<int>(width), 8);
    std::uint64_t imageBytes = static_cast<std::uint64_t>(stride * height);
    if (tableBytes + imageBytes > size) return GML_E_FORMAT;
    out->data = data;
    out->header = h;
    out->pixels = data + tableBytes;
    out->tableBytes = tableBytes;
    out->imageBytes = imageBytes;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->stride = static_cast<int>(stride);
    return GML_OK;
}

GmlError gmlFindBitmap(const char* name, PackedBitmap* out) {
    pf::Resource r = pf::findResource("Bitmap", name);
    if (!r.data) return GML_E_RESOURCE;
    return gmlCheckPackedBitmap(r.data, r.size, out);
}

std::string gmlResourceText(const pf::Resource& r) {
    if (!r.data) return {};
    const char* text = reinterpret_cast<const char*>(r.data);
    // Stop at a zero byte if the file has one; sscanf must never run past the copy's end anyway.
    return std::string(text, strnlen(text, r.size));
}
