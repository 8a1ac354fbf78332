// The twenty committed stage pictures: they are what their text sources generate, they have
// every figure of their stage, and each has exactly one solution that line logic reaches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/nonogram/check.h"
#include "core/le_bytes.h"
#include "tools/nonogram/picture.h"
#include "core/solver.h"
#include "tests/support/temp_dir.h"

using namespace nonogram;
using namespace core;

namespace {

// Reads the twenty stage files from disk and holds them against separate witnesses: a fresh run of
// the picture tool, the byte layout, the kStageFigures table and the solver. Paths start from
// MOXBEL_SOURCE_DIR, or from the current directory when it is not set. Most tests go through
// loadCommitted, which decodes a file into a Picture; the layout and damage tests work on the raw
// bytes. A cell counts as filled when it equals the picture's fill index, and every other colour
// is empty.
std::string sourceDir() {
    const char* d = std::getenv("MOXBEL_SOURCE_DIR");
    return d ? d : ".";
}

// Stages count from 0 here, so stage one is PICT0. The extension is passed with its dot.
std::string picturePath(int stage, const char* ext) {
    return sourceDir() + "/resources/pictures/PICT" + std::to_string(stage) + ext;
}

// Uses EXPECT because GoogleTest's ASSERT can only return from a void function. After a failure
// the caller still gets a Picture, perhaps an empty one, and goes on with it.
Picture loadCommitted(int stage) {
    std::vector<uint8_t> bytes;
    Picture pic;
    std::string err;
    EXPECT_TRUE(readFile(picturePath(stage, ".pt"), bytes)) << "PICT" << stage;
    EXPECT_TRUE(decodePt(bytes, pic, err)) << "PICT" << stage << ": " << err;
    return pic;
}

// Does not check bounds: four bytes must exist from the given offset. The layout test asserts the
// file's size before its first call.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return core::readLe32(b.data() + at);
}

TEST(Pictures, GeneratorReproducesTheCommittedFiles) {
    const testsupport::TempDir tmp("moxbel-pictures");
    ASSERT_TRUE(tmp.made());
    const std::string& dir = tmp.path();
    const char* gen = std::getenv("NONOGRAM_GEN");
    // Without NONOGRAM_GEN the test fails rather than being skipped, and it has to stop here
    // because the string below cannot be built from a null pointer.
    ASSERT_NE(gen, nullptr);
    // The palette comes first, then the output directory, then the twenty text sources, so a
    // single run makes all the pictures compared below.
    std::string cmd = std::string(gen) + " " + sourceDir() + "/resources/palette/DEFAULT.pal " + dir;
    for (int s = 0; s < 20; ++s) cmd += " " + picturePath(s, ".txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (int s = 0; s < 20; ++s) {
        std::vector<uint8_t> made, committed;
        ASSERT_TRUE(readFile(dir + "/PICT" + std::to_string(s) + ".pt", made));
        ASSERT_TRUE(readFile(picturePath(s, ".pt"), committed));
        EXPECT_EQ(made, committed) << "PICT" << s << " differs from its source";
    }
}

TEST(Pictures, FileLayout) {
    std::vector<uint8_t> pal;
    ASSERT_TRUE(readFile(sourceDir() + "/resources/palette/DEFAULT.pal", pal));
    // 24 bytes come before the colours, then 256 entries of 4 bytes: 24 + 1024 = 1048.
    ASSERT_EQ(pal.size(), 1048u);
    for (int s = 0; s < 20; ++s) {
        std::vector<uint8_t> b;
        ASSERT_TRUE(readFile(picturePath(s, ".pt"), b));
        const Figures& t = kStageFigures[s];
        // Rows are padded to a multiple of 4 bytes: a width of 15 gives (15 + 3) / 4 * 4 = 16, one
        // byte of padding.
        const size_t stride = (t.width + 3) / 4 * 4;
        // The pixels start at 1078, after 14 + 40 bytes of headers and 1024 of colour table. This
        // must be an ASSERT, as the checks below index into the file without looking at its
        // length.
        ASSERT_EQ(b.size(), 1078 + stride * t.height) << s;
        EXPECT_EQ(b[0], 'P');
        EXPECT_EQ(b[1], 'T');
        EXPECT_EQ(le32(b, 2), 0u);
        // The layout is that of an 8-bit Windows bitmap, except for the letters PT and this byte,
        // which is reserved there and holds the fill index here.
        EXPECT_EQ(b[6], t.fillIndex);
        EXPECT_EQ(b[7], 0);
        EXPECT_EQ(b[8] | b[9], 0);
        EXPECT_EQ(le32(b, 10), 1078u);
        EXPECT_EQ(le32(b, 14), 40u);
        EXPECT_EQ(le32(b, 18), uint32_t(t.width));
        EXPECT_EQ(le32(b, 22), uint32_t(t.height));
        EXPECT_EQ(core::readLe16(b.data() + 26), 1);
        EXPECT_EQ(core::readLe16(b.data() + 28), 8);
        EXPECT_EQ(le32(b, 30), 0u);
        EXPECT_EQ(le32(b, 46), 0u);
        for (int i = 0; i < 256; ++i) {
            // The colour table is the palette's, as blue, green, red, 0.
            EXPECT_EQ(b[54 + 4 * i], pal[24 + 4 * i + 2]);
            EXPECT_EQ(b[54 + 4 * i + 1], pal[24 + 4 * i + 1]);
            EXPECT_EQ(b[54 + 4 * i + 2], pal[24 + 4 * i]);
            EXPECT_EQ(b[54 + 4 * i + 3], 0);
        }
        // Only the padding is visited, from the width up to the stride, and it has to be zero.
        for (int r = 0; r < t.height; ++r)
            for (size_t c = t.width; c < stride; ++c) EXPECT_EQ(b[1078 + r * stride + c], 0);
    }
}

TEST(Pictures, EveryFigureOfEveryStage) {
    for (int s = 0; s < 20; ++s) {
        const Picture pic = loadCommitted(s);
        const Figures f = measure(pic);
        const Figures& t = kStageFigures[s];
        SCOPED_TRACE("PICT" + std::to_string(s));
        EXPECT_EQ(f.width, t.width);
        EXPECT_EQ(f.height, t.height);
        EXPECT_EQ(f.fillIndex, t.fillIndex);
        EXPECT_EQ(f.maxRowRuns, t.maxRowRuns);
        EXPECT_EQ(f.maxColRuns, t.maxColRuns);
        EXPECT_EQ(f.filled, t.filled);
        EXPECT_EQ(f.colours, t.colours);
        EXPECT_EQ(f.emptyRows, t.emptyRows);
        EXPECT_EQ(f.emptyCols, t.emptyCols);
        EXPECT_NE(pic.fillIndex, 6);
        // Light grey, index 7, is used as an empty colour, so a picture filled with it could not
        // tell filled cells from empty ones.
        EXPECT_NE(pic.fillIndex, 7);
        EXPECT_NE(pic.fillIndex, 255);
    }
}

TEST(Pictures, StageOneFixedLines) {
    const Picture p = loadCommitted(0);
    ASSERT_EQ(p.width, 15);
    // The cells lie row by row, and the width asserted above is what makes 15 the right step from
    // one row to the next.
    auto on = [&](int r, int c) { return p.cells[r * 15 + c] == p.fillIndex; };
    std::string row0, row6, col0;
    for (int i = 0; i < 15; ++i) {
        row0 += on(0, i) ? '#' : '.';
        row6 += on(6, i) ? '#' : '.';
        col0 += on(i, 0) ? '#' : '.';
    }
    EXPECT_EQ(row0, "#####....######");
    EXPECT_EQ(row6, "#.......##.....");
    EXPECT_EQ(col0, "#######..######");
}

TEST(Pictures, SomeUseLightGreyAsAnEmptyColour) {
    int withGrey = 0;
    for (int s = 0; s < 20; ++s) {
        const Picture p = loadCommitted(s);
        for (uint8_t v : p.cells)
            if (v == 7) {
                ++withGrey;
                // Leaves only the loop over the cells, so a picture with many grey cells counts
                // once.
                break;
            }
    }
    EXPECT_GE(withGrey, 2);
}

TEST(Pictures, EachIsUniqueAndLineSolvable) {
    for (int s = 0; s < 20; ++s) {
        const Picture pic = loadCommitted(s);
        const Puzzle p = puzzleFromGrid(filledMask(pic), pic.width, pic.height);
        // Receives the board as line logic leaves it: bit c of filled[r] is the cell in column c
        // of row r.
        GridState st;
        EXPECT_EQ(undecidedAfterLineLogic(p, nullptr, &st), 0) << "PICT" << s;
        // The cells line logic decided are the picture's own.
        for (int r = 0; r < pic.height; ++r)
            for (int c = 0; c < pic.width; ++c)
                EXPECT_EQ(((st.filled[r] >> c) & 1) != 0, pic.cells[r * pic.width + c] == pic.fillIndex)
                    << "PICT" << s << " cell " << c << "," << r;
        // Line logic has decided the whole board by now; this full search with a limit of 2
        // confirms on its own that no second solution exists.
        EXPECT_EQ(countSolutions(p, 2, nullptr), 1) << "PICT" << s;
        EXPECT_GT(difficultyOf(p, nullptr), 0) << "PICT" << s << ": line-solvable, so it has a figure";
        EXPECT_TRUE(checkPicture(s, pic).good()) << formatVerdict(s, checkPicture(s, pic));
    }
}

TEST(Pictures, DamagedFilesAreRefused) {
    std::vector<uint8_t> b;
    ASSERT_TRUE(readFile(picturePath(0, ".pt"), b));
    Picture pic;
    std::string err;
    // One missing byte is enough, as the size must match the header exactly.
    std::vector<uint8_t> shortened(b.begin(), b.end() - 1);
    EXPECT_FALSE(decodePt(shortened, pic, err));
    std::vector<uint8_t> bm = b;
    // With these letters the file would be marked as an ordinary bitmap, which the decoder must
    // not accept as a picture.
    bm[0] = 'B', bm[1] = 'M';
    EXPECT_FALSE(decodePt(bm, pic, err));
    // Twenty bytes end inside the 54 bytes of headers, so the decoder has to check the length
    // before it reads the fields.
    EXPECT_FALSE(decodePt(std::vector<uint8_t>(b.begin(), b.begin() + 20), pic, err));
}

}  // namespace
