// The one "PT" reader: what it accepts, what it refuses, and that it reads back what the writer wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/le_bytes.h"
#include "core/picture.h"

namespace {

core::Picture sample(int w, int h, std::uint8_t fill) {
    core::Picture p;
    p.width = w;
    p.height = h;
    p.fillIndex = fill;
    for (int i = 0; i < w * h; ++i) p.cells.push_back(static_cast<std::uint8_t>((i * 37 + 5) % 251));
    return p;
}

std::vector<std::uint8_t> encoded(const core::Picture& p) {
    std::uint8_t colours[256][3] = {};
    return core::encodePt(p, colours);
}

TEST(PtFile, WhatIsWrittenReadsBack) {
    // Widths that need no row padding, some, and the most.
    for (auto [w, h] : {std::pair{1, 1}, {4, 3}, {5, 2}, {7, 7}, {35, 35}, {99, 99}}) {
        const core::Picture p = sample(w, h, 248);
        core::Picture back;
        ASSERT_TRUE(core::decodePt(encoded(p).data(), encoded(p).size(), back)) << w << "x" << h;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.fillIndex, 248);
        EXPECT_EQ(back.cells, p.cells) << w << "x" << h;
    }
}

// A header field changed in a good file, and whether the file still reads.
struct HeaderCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    bool reads;
};

TEST(PtFile, DamagedHeadersAreRefusedAndNothingIsRead) {
    const HeaderCase cases[] = {
        {"intact", [](auto&) {}, true},
        {"signature BM", [](auto& b) { b[0] = 'B'; b[1] = 'M'; }, false},
        {"only the signature", [](auto& b) { b.resize(2); }, false},
        {"cut inside the headers", [](auto& b) { b.resize(53); }, false},
        {"one byte short of its rows", [](auto& b) { b.resize(b.size() - 1); }, false},
        {"zero width", [](auto& b) { core::writeLe32(b.data() + 18, 0); }, false},
        {"negative height", [](auto& b) { core::writeLe32Signed(b.data() + 22, -3); }, false},
        {"width past the largest side", [](auto& b) { core::writeLe32(b.data() + 18, core::PT_MAX_SIDE + 1); }, false},
        {"huge information header", [](auto& b) { core::writeLe32(b.data() + 14, 0xFFFFFFF0u); }, false},
        {"colour table far too long", [](auto& b) { core::writeLe32(b.data() + 46, 0x40000000u); }, false},
        // A stated 4-bit depth halves the stride, so the rows fit in what the file holds.
        {"four bits per cell", [](auto& b) { core::writeLe16(b.data() + 28, 4); }, true},
    };
    const core::Picture p = sample(6, 5, 3);
    for (const HeaderCase& c : cases) {
        std::vector<std::uint8_t> bytes = encoded(p);
        c.damage(bytes);
        core::Picture out;
        out.width = -7;
        std::string error;
        EXPECT_EQ(core::decodePt(bytes.data(), bytes.size(), out, &error), c.reads) << c.name;
        if (!c.reads) {
            EXPECT_EQ(out.width, -7) << c.name << ": a refused file leaves the picture alone";
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

TEST(PtFile, RowsStartAfterTheColourTableTheHeaderStates) {
    // Sixteen colours used: the rows follow 64 bytes of table, not 1024.
    core::Picture p = sample(4, 2, 1);
    std::vector<std::uint8_t> bytes = encoded(p);
    core::writeLe32(bytes.data() + 46, 16);
    bytes.erase(bytes.begin() + 54 + 64, bytes.begin() + 54 + 1024);
    core::Picture out;
    ASSERT_TRUE(core::decodePt(bytes.data(), bytes.size(), out));
    EXPECT_EQ(out.cells, p.cells);
}

}  // namespace
