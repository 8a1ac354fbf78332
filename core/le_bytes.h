#pragma once
// Little-endian fields of the files the game reads and writes (option.dat, joystick.dat, user.dat,
// bitmaps, palettes, waves, soundfonts): one reader and writer for all of them, so no caller
// writes its own shifts. Header-only, standard C++ alone: every layer and tool uses it.
#include <cstdint>
#include <vector>

namespace core {

inline std::uint16_t readLe16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t readLe32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
// Two's complement, as the files store signed fields (bitmap sizes, the settings' switches).
inline std::int32_t readLe32Signed(const std::uint8_t* p) { return static_cast<std::int32_t>(readLe32(p)); }

inline void writeLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void writeLe32(std::uint8_t* p, std::uint32_t v) {
    writeLe16(p, static_cast<std::uint16_t>(v));
    writeLe16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
inline void writeLe32Signed(std::uint8_t* p, std::int32_t v) { writeLe32(p, static_cast<std::uint32_t>(v)); }

// For files built front to back.
inline void appendLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    std::uint8_t b[2];
    writeLe16(b, v);
    out.insert(out.end(), b, b + 2);
}
inline void appendLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t b[4];
    writeLe32(b, v);
    out.insert(out.end(), b, b + 4);
}

}  // namespace core
