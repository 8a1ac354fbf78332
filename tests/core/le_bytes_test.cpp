/*
 * Checks the little-endian helpers against byte sequences written out by hand. Rows of a table go
 * through the reader and the writer separately, so a mistake shared by both cannot cancel out. The
 * unsigned cases are also appended to a vector that already holds a byte.
 */
#include "core/le_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// A value beside its stored form.
struct Case32 {
    std::uint32_t value;
    std::array<std::uint8_t, 4> bytes;   // as the file holds them, lowest first
};
// 0x12345678 and its byte-reversed twin fail if the order is swapped, while 0 and 0xFFFFFFFF
// cannot show that. The rows with a single 0xFF show a byte landing at the wrong end.
const Case32 kCases32[] = {
    {0x00000000u, {0x00, 0x00, 0x00, 0x00}},
    {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}},
    {0x12345678u, {0x78, 0x56, 0x34, 0x12}},
    {0x78563412u, {0x12, 0x34, 0x56, 0x78}},
    {0x80000001u, {0x01, 0x00, 0x00, 0x80}},
    {0x000000FFu, {0xFF, 0x00, 0x00, 0x00}},
    {0xFF000000u, {0x00, 0x00, 0x00, 0xFF}},
};

TEST(LeBytes, ThirtyTwoBitFieldsReadAndWriteLowestByteFirst) {
    for (const Case32& c : kCases32) {
        EXPECT_EQ(core::readLe32(c.bytes.data()), c.value) << std::hex << c.value;
        // Prefilled so that a byte the writer skipped stays 0xAA and shows.
        std::array<std::uint8_t, 4> out{0xAA, 0xAA, 0xAA, 0xAA};
        core::writeLe32(out.data(), c.value);
        EXPECT_EQ(out, c.bytes) << std::hex << c.value;
        // The 0x55 must remain in front: appending adds four bytes and replaces none.
        std::vector<std::uint8_t> appended{0x55};
        core::appendLe32(appended, c.value);
        EXPECT_EQ(appended, (std::vector<std::uint8_t>{0x55, c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]}));
    }
}

TEST(LeBytes, SixteenBitFieldsReadAndWriteLowestByteFirst) {
    const struct { std::uint16_t value; std::array<std::uint8_t, 2> bytes; } cases[] = {
        {0x0000, {0x00, 0x00}}, {0xFFFF, {0xFF, 0xFF}}, {0x1234, {0x34, 0x12}},
        {0x3412, {0x12, 0x34}}, {0x8001, {0x01, 0x80}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::readLe16(c.bytes.data()), c.value) << std::hex << c.value;
        // One byte longer than the field, so a write that runs on changes the last 0xAA.
        std::array<std::uint8_t, 3> out{0xAA, 0xAA, 0xAA};
        core::writeLe16(out.data(), c.value);
        EXPECT_EQ(out[0], c.bytes[0]);
        EXPECT_EQ(out[1], c.bytes[1]);
        EXPECT_EQ(out[2], 0xAA) << "writes two bytes only";
        std::vector<std::uint8_t> appended{0x55};
        core::appendLe16(appended, c.value);
        EXPECT_EQ(appended, (std::vector<std::uint8_t>{0x55, c.bytes[0], c.bytes[1]}));
    }
}

TEST(LeBytes, SignedFieldsAreTwosComplement) {
    // Bitmap heights below zero (top-down rows) and the settings' switches are signed fields.
    const struct { std::int32_t value; std::array<std::uint8_t, 4> bytes; } cases[] = {
        {0, {0x00, 0x00, 0x00, 0x00}},
        {1, {0x01, 0x00, 0x00, 0x00}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {-32, {0xE0, 0xFF, 0xFF, 0xFF}},
        {INT32_MIN, {0x00, 0x00, 0x00, 0x80}},
        {INT32_MAX, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::readLe32Signed(c.bytes.data()), c.value);
        std::array<std::uint8_t, 4> out{};
        core::writeLe32Signed(out.data(), c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
    }
}

}  // namespace
