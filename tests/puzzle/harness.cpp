/*
 * Puts the process into a known state for board tests and reads back what was drawn. A one-time
 * start builds the window, sound hook, library and sheets and ends in a reset, which tests can
 * repeat before each case. Grids of characters or palette indices are packed into in-memory
 * resources that are then looked up by name. The reading half decodes a Character cell straight
 * from its resources and compares it with the library's surface. Window resizing, resets and
 * screen reads all depend on the window and surface that start creates, so start has to run first.
 */
#include "tests/puzzle/harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "core/le_bytes.h"
#include "platform/media.h"
#include "puzzle/board.h"
#include "puzzle/board_characters.h"
#include "puzzle/picture.h"
#include "puzzle/view.h"
#include "tests/support/application.h"
#include "tests/support/temp_dir.h"

namespace harness {
namespace {

std::string directory;
// Filled by the hook that start installs, emptied by reset and by takePlayedSounds.
std::vector<std::string> soundLog;
// The transparent palette index. The library is initialised with it, the fixture sheets paint it
// and screenShows treats it as see-through, so these uses must agree.
constexpr std::uint8_t KEY = 6;

void put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) { core::writeLe32(v.data() + at, x); }
void put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint16_t x) { core::writeLe16(v.data() + at, x); }

// A packed 8-bit bitmap, bottom-up, as a "Bitmap" resource holds it. pixels is top-down.
std::vector<std::uint8_t> packedBitmap(int width, int height, const std::vector<std::uint8_t>& pixels) {
    // Bitmap rows are padded to a multiple of four bytes: width 10 gives a stride of 12.
    const int stride = (width + 3) / 4 * 4;
    // A 40-byte header, then 256 four-byte colours left at zero, so the pixels begin at 1064. Only
    // palette indices matter here.
    std::vector<std::uint8_t> v(40 + 1024 + std::size_t(stride) * height, 0);
    put32(v, 0, 40);
    put32(v, 4, std::uint32_t(width));
    put32(v, 8, std::uint32_t(height));
    put16(v, 12, 1);
    put16(v, 14, 8);
    put32(v, 20, std::uint32_t(stride * height));
    put32(v, 32, 256);
    for (int y = 0; y < height; ++y)
        std::memcpy(v.data() + 1064 + std::size_t(height - 1 - y) * stride, pixels.data() + std::size_t(y) * width,
                    std::size_t(width));
    return v;
}

// The Character resource is a text line with the cell size, the grid size and the name of its
// Bitmap. pixels must hold the whole sheet, cw * cols by ch * rows, because packedBitmap copies
// that much without checking.
void addSheet(const char* name, const char* bitmapName, int cw, int ch, int cols, int rows,
              const std::vector<std::uint8_t>& pixels) {
    char text[96];
    std::snprintf(text, sizeof text, "%d %d %d %d %s\r\n", cw, ch, cols, rows, bitmapName);
    pf::testAddResource("Character", name, std::vector<std::uint8_t>(text, text + std::strlen(text)));
    pf::testAddResource("Bitmap", bitmapName, packedBitmap(cw * cols, ch * rows, pixels));
}

// Both halves must be there: a Character text with five readable fields and the Bitmap it names.
// If either is absent the caller installs its own pair.
bool hasSheet(const char* name) {
    const pf::Resource r = pf::findResource("Character", name);
    if (!r.data) return false;
    char bitmap[64] = {};
    int a, b, c, d;
    // The resource carries a size, so it is copied into a string to give sscanf a terminated text.
    std::string text(reinterpret_cast<const char*>(r.data), r.size);
    if (std::sscanf(text.c_str(), "%d %d %d %d %63s", &a, &b, &c, &d, bitmap) != 5) return false;
    return pf::findResource("Bitmap", bitmap).data != nullptr;
}

// Stand-ins for the board's sheets while the real art is not in the resources, drawn after the
// same description: panels with a one-pixel margin, raised and sunken edges, key insides.
void addFixtureSheets() {
    if (!hasSheet("BOARD")) {
        std::vector<std::uint8_t> px(64 * 32, 7);
        // Cells are numbered across a sheet four cells wide. Cell 6 is column 2 of the second row,
        // so its pixel (3, 8) lands at (16 + 8) * 64 + 32 + 3 = 1571.
        auto set = [&](int cell, int x, int y, std::uint8_t c) { px[(cell / 4 * 16 + y) * 64 + cell % 4 * 16 + x] = c; };
        for (int cell = 1; cell <= 5; ++cell) {
            const bool raised = cell == 1 || cell == 4;
            const std::uint8_t inside = (cell == 4 || cell == 5) ? KEY : 7;
            for (int y = 1; y <= 14; ++y)
                for (int x = 1; x <= 14; ++x) {
                    std::uint8_t c = inside;
                    // The top and left edges are tested first, so the corners (14, 1) and (1, 14)
                    // take their colour.
                    if (y == 1 || x == 1) c = raised ? 255 : 0;
                    else if (y == 14 || x == 14) c = raised ? 0 : 255;
                    else if (cell == 3 && (x == y || x == 15 - y)) c = 0;
                    set(cell, x, y, c);
                }
        }
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                set(6, x, y, y == 8 ? 252 : KEY);
                set(7, x, y, x == 8 ? 252 : KEY);
            }
        addSheet("BOARD", "CHR_BOARD", 16, 16, 4, 2, px);
    }
    if (!hasSheet("NUMERIC")) {
        std::vector<std::uint8_t> px(80 * 16, KEY);
        // The digits share one shape and differ only in colour, 100 + d, which is what makes a
        // comparison with the wrong digit fail.
        for (int d = 0; d < 10; ++d)
            for (int y = 2; y < 14; ++y)
                for (int x = 1; x < 7; ++x)
                    if (x == 1 || x == 6 || y == 2 || y == 13 || x - 1 == (y - 2) % 6) px[y * 80 + d * 8 + x] = std::uint8_t(100 + d);
        addSheet("NUMERIC", "CHR_NUMERIC", 8, 16, 10, 1, px);
    }
    if (!hasSheet("SELCUR")) {
        std::vector<std::uint8_t> px(16 * 16, KEY);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool edge = x < 2 || x > 13 || y < 2 || y > 13;
                const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
                if (edge && !corner) px[y * 16 + x] = 249;
            }
        addSheet("SELCUR", "CHR_CURSOR", 16, 16, 1, 1, px);
    }
    for (const char* name : {"STAGE", "STAGENUM"})
        if (!hasSheet(name)) addSheet(name, name, 8, 8, 1, 1, std::vector<std::uint8_t>(64, 1));
}

}  // namespace

// moveWindow takes the outer size, so the present difference between frame and client is added to
// the request. With a frame of 520 x 410 around a client of 512 x 384, asking for 640 x 480 moves
// the window to 648 x 506.
void sizeClient(int width, int height) {
    const pf::HWND w = getMainWindow();
    pf::Rect client, frame;
    pf::getClientRect(w, &client);
    pf::getWindowRect(w, &frame);
    pf::moveWindow(w, frame.left, frame.top, frame.right - frame.left + width - client.right,
                   frame.bottom - frame.top + height - client.bottom, false);
}

void start() {
    // The main window doubles as the "already started" flag, so fixtures can call this in each
    // SetUp.
    if (getMainWindow()) return;
    testsupport::startApplicationOnce();
    // Only "play" commands are logged, so tests need not expect the opening or closing of devices.
    // Returning 0 reports success, as MCI does.
    pf::testSetMciHook([](const std::string& command, pf::HWND) -> unsigned {
        if (command.rfind("play ", 0) == 0) soundLog.push_back(command);
        return 0;
    });
    setInstance(pf::moduleHandle());
    pf::HWND w = pf::createWindow(0, WINDOW_CLASS_NAME, GAME_TITLE, MAIN_WINDOW_STYLE, pf::CW_USEDEFAULT,
                                  pf::CW_USEDEFAULT, pf::CW_USEDEFAULT, pf::CW_USEDEFAULT, nullptr, pf::moduleHandle());
    // Must precede sizeClient, which fetches the window through getMainWindow.
    setMainWindow(w);
    sizeClient(512, 384);
    directory = testsupport::makeTempDir("moxbel-puzzle");
    setDataDirectory(directory.c_str());
    gmlInit(pf::moduleHandle(), w, nullptr, KEY);
    const void* handle = nullptr;
    if (const LogPalette* palette = gmlFindResource("DEFAULT", &handle))
        gmlSetColors(palette->palPalEntry, 0, palette->palNumEntries);
    // The order matters: the history tests expect these three as GML_WAVEOUT0, 1 and 2.
    for (const char* f : {"PUT.WAV", "MARK.WAV", "TAKE.WAV"}) gmlAddSound(f);
    // Must precede reset, which loads the Characters by name.
    addFixtureSheets();
    reset();
}

// Picture resources added by earlier tests stay registered; only the loaded puzzle is dropped.
void reset() {
    const pf::HWND w = getMainWindow();
    freePuzzle();
    setGameState(STATE_PLAY);
    setOptions(0, 0, 0);
    setBoardOrigin(0, 0);
    setCursor(-1, -1);
    pf::setWindowLong(w, pf::GWL_STYLE, std::int32_t(MAIN_WINDOW_STYLE));
    // A style change takes effect with the next move: make it now, so that the client area is
    // measured without the bars a previous test may have left on.
    pf::Rect frame;
    pf::getWindowRect(w, &frame);
    pf::moveWindow(w, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, false);
    sizeClient(512, 384);
    gmlResizeScreen(512, 384);
    gmlEndCharacters();
    gmlStartCharacters(KEY);
    for (const char* name : BOARD_CHARACTERS) gmlLoadCharacter(name);
    gmlRedraw(nullptr);
    // Both logs are emptied last, so nothing the steps above may have caused shows up in a test.
    soundLog.clear();
    pf::testTakeMessageBoxLog();
}

const std::string& dataDir() { return directory; }

// Rows are stored top-down here, unlike in packedBitmap. There must be at least one row, and none
// shorter than the first, whose length sets the width.
std::vector<std::uint8_t> makePicture(const std::vector<std::string>& rows, std::uint8_t fillIndex,
                                      const std::vector<Legend>& legend) {
    const int height = int(rows.size()), width = int(rows[0].size());
    const int stride = (width + 3) / 4 * 4;
    // Everything starts as 0xEE, then the first 1078 bytes (14 + 40 + 1024) are zeroed. At width
    // 15 the stride is 16, so one 0xEE byte ends each row and would show up if a reader mistook it
    // for a cell.
    std::vector<std::uint8_t> v(1078 + std::size_t(stride) * height, 0xEE);   // padding never a cell
    std::fill(v.begin(), v.begin() + 1078, 0);
    v[0] = 'P';
    v[1] = 'T';
    v[6] = fillIndex;
    put32(v, 10, 1078);
    put32(v, 14, 40);
    put32(v, 18, std::uint32_t(width));
    put32(v, 22, std::uint32_t(height));
    put16(v, 26, 1);
    put16(v, 28, 8);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const char s = rows[r][c];
            std::uint8_t value = s == '#' ? fillIndex : 255;
            // The legend is applied after the default, so it can recolour '#' too, and the last
            // matching entry wins.
            for (const Legend& l : legend)
                if (l.symbol == s) value = l.color;
            v[1078 + std::size_t(r) * stride + c] = value;
        }
    return v;
}

void addPicture(const char* name, const std::vector<std::string>& rows, std::uint8_t fillIndex,
                const std::vector<Legend>& legend) {
    pf::testAddResource("Picture", name, makePicture(rows, fillIndex, legend));
}

// Tests depend on this shape: row 1 gives the clue 1 1 1, column 0 gives 7 6, and row 7 and column
// 5 are empty. Column 14, filled in rows 0, 8 and 14, is what needs three clue rows.
std::vector<std::string> pict0Rows() {
    return {
        "#####....######",
        "#.#.#..........",
        "#..............",
        "#..............",
        "#.....###......",
        "#..............",
        "#.......##.....",
        "...............",
        "..........#.#.#",
        "#..............",
        "#..............",
        "#..............",
        "#..............",
        "#..............",
        "#.............#",
    };
}

std::vector<std::string> pict19Rows() {
    std::vector<std::string> rows(35, std::string(35, '.'));
    for (int c = 0; c < 25; c += 2) rows[0][c] = '#';          // 13 runs
    for (int r = 1; r < 20; r += 2) rows[r][34] = '#';         // 10 runs in the last column
    return rows;
}

std::vector<std::string> plainRows(int width, int height) {
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (int k = 0; k < 5; k += 2) rows[0][k] = rows[k][0] = '#';
    // One cell per row from row 5 on, along a diagonal. The modulo keeps it inside a grid taller
    // than it is wide: at width 15, row 17 fills column 2.
    for (int r = 5; r < height; ++r) rows[r][r % width] = '#';
    return rows;
}

std::vector<std::string> takePlayedSounds() {
    std::vector<std::string> out;
    out.swap(soundLog);
    return out;
}

// Reads the resources without going through the library's drawing, so it can serve as the expected
// value. A missing or unreadable resource gives empty pixels.
CellPixels characterCell(const char* name, int cell) {
    CellPixels out;
    const pf::Resource r = pf::findResource("Character", name);
    if (!r.data) return out;
    std::string text(reinterpret_cast<const char*>(r.data), r.size);
    int cw = 0, ch = 0, cols = 0, rows = 0;
    char bitmap[64] = {};
    if (std::sscanf(text.c_str(), "%d %d %d %d %63s", &cw, &ch, &cols, &rows, bitmap) != 5) return out;
    const pf::Resource b = pf::findResource("Bitmap", bitmap);
    if (!b.data || b.size < 40) return out;
    auto u32 = [&](std::size_t at) { return core::readLe32(b.data + at); };
    const int width = int(u32(4)), height = int(u32(8));
    std::uint32_t colors = u32(32);
    // In a bitmap header a colour count of 0 means the full 256 at 8 bits.
    if (colors == 0) colors = 256;
    const std::size_t start = u32(0) + 4 * colors;
    const int stride = (width + 3) / 4 * 4;
    out.width = cw;
    out.height = ch;
    out.pixels.resize(std::size_t(cw) * ch);
    const int x0 = cell % cols * cw, y0 = cell / cols * ch;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            // A positive height means the rows are stored bottom-up: in a sheet 32 high, row 16 is
            // stored row 15. A negative height means top-down.
            const int sy = y0 + y, stored = height > 0 ? height - 1 - sy : sy;
            out.pixels[std::size_t(y) * cw + x] = b.data[start + std::size_t(stored) * stride + x0 + x];
        }
    return out;
}

// There is no bounds check, so (x, y) must lie on the surface. The pointer is fetched on each call
// and is not kept across a resize.
std::uint8_t screenPixel(int x, int y) {
    int stride = 0;
    const std::uint8_t* p = gmlScreenPixels(&stride);
    return p[std::size_t(y) * stride + x];
}

void fillSurface(std::uint8_t color) {
    int stride = 0, width = 0, height = 0;
    std::uint8_t* p = gmlScreenPixelsMutable(&stride);
    gmlGetScreenSize(&width, &height);
    std::memset(p, color, std::size_t(stride) * std::size_t(height));
}

bool screenShows(const char* name, int cell, int x, int y, int fill, int fromCol, int toCol) {
    const CellPixels c = characterCell(name, cell);
    // Without this a missing sheet would pass, as there would be no pixel to differ.
    if (c.pixels.empty()) return false;
    for (int j = 0; j < c.height; ++j)
        for (int i = fromCol; i < std::min(toCol, c.width); ++i) {
            int v = c.pixels[std::size_t(j) * c.width + i];
            if (v == KEY) {
                if (fill < 0) continue;
                v = fill;
            }
            if (screenPixel(x + i, y + j) != v) return false;
        }
    return true;
}

}  // namespace harness
