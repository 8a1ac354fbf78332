/*
 * Converts pictures between readable text and memory, and measures them against fixed targets. The
 * parser reads header lines until "grid" and cells after it, and the formatter writes the same
 * order back, so its output can be parsed again. Measuring goes through the row and column clues
 * that the core code derives from a picture. Parsing and palette reading report failure by
 * returning false with a message in error, whereas the raw byte helpers return only the flag.
 */
#include "tools/nonogram/picture.h"
#include "core/clues.h"
#include "core/le_bytes.h"
#include "core/text_line.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace nonogram {

// The index is the stage number, and values are matched to Figures by position, so a change in the
// member order there must be repeated in every row. Stage 2, for instance, is 20x20 with fill
// index 2, at most 6 runs in a row and 4 in a column, 214 filled cells, 6 colours and 2 empty
// columns.
const Figures kStageFigures[20] = {
    // w, h, fill, maxRowRuns, maxColRuns, filled, colours, empty rows, empty columns
    {15, 15, 0, 3, 3, 139, 5, 0, 0},     {20, 15, 248, 4, 3, 169, 6, 0, 0},
    {20, 20, 2, 6, 4, 214, 6, 0, 2},     {15, 20, 0, 8, 9, 166, 5, 0, 0},
    {15, 15, 0, 5, 5, 80, 6, 3, 0},      {25, 20, 251, 5, 6, 231, 5, 2, 0},
    {20, 20, 0, 6, 7, 213, 9, 0, 1},     {20, 20, 0, 6, 6, 235, 3, 0, 0},
    {25, 20, 0, 7, 6, 286, 5, 0, 0},     {20, 20, 0, 8, 8, 217, 5, 0, 0},
    {25, 25, 251, 5, 7, 346, 2, 0, 1},   {25, 20, 0, 8, 7, 231, 5, 0, 0},
    {25, 25, 0, 7, 8, 391, 9, 0, 0},     {20, 25, 0, 5, 8, 239, 7, 0, 0},
    {25, 30, 0, 7, 11, 445, 6, 0, 0},    {30, 35, 0, 10, 10, 596, 5, 0, 0},
    {35, 35, 0, 10, 8, 699, 13, 0, 0},   {30, 35, 0, 7, 8, 646, 8, 0, 0},
    {25, 20, 0, 5, 6, 281, 3, 0, 0},     {35, 35, 0, 13, 10, 552, 9, 0, 0},
};

// Works in two modes: keyword lines first, then, once "grid" is seen, nothing but rows. No keyword
// is recognised after that point, so size and legend have to come earlier. out is cleared at the
// start and filled as lines are read, so after a false return it may hold a partial source.
bool parseSource(const std::string& text, Source& out, std::string& error) {
    out = Source{};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool inGrid = false;
    // Starting at -1 lets the final check tell a missing "fill" line from a valid index 0.
    int gridRow = 0, fill = -1;
    char map[256];
    for (int i = 0; i < 256; ++i) map[i] = 0;
    // Entries stay unset until a legend line writes them; map[ch] must be tested before
    // colourOf[ch] is read.
    int colourOf[256];
    auto fail = [&](const std::string& msg) {
        error = "line " + std::to_string(lineNo) + ": " + msg;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (inGrid) {
            std::string row = core::trimBlanks(line);
            // Blank lines are skipped without counting as rows. A '#' here is an ordinary cell
            // character, because comments are recognised only before the grid.
            if (row.empty()) continue;
            if (gridRow >= out.picture.height) return fail("more grid rows than the height");
            if (static_cast<int>(row.size()) != out.picture.width)
                return fail("grid row is " + std::to_string(row.size()) + " wide, not " +
                            std::to_string(out.picture.width));
            for (int c = 0; c < out.picture.width; ++c) {
                // The unsigned type keeps bytes above 127 from becoming negative array indexes.
                unsigned char ch = row[c];
                if (!map[ch]) return fail(std::string("character '") + row[c] + "' not in the legend");
                out.picture.cells[gridRow * out.picture.width + c] = colourOf[ch];
            }
            ++gridRow;
            continue;
        }
        std::string t = core::trimBlanks(line);
        if (t.empty() || t[0] == '#') continue;
        std::istringstream ls(t);
        std::string key;
        ls >> key;
        if (key == "name") {
            ls >> out.name;
        } else if (key == "subject") {
            std::getline(ls, out.subject);
            out.subject = core::trimBlanks(out.subject);
        } else if (key == "size") {
            ls >> out.picture.width >> out.picture.height;
            // A size that passes has at least one cell, which is why an empty cells vector can
            // later stand for "no size yet".
            if (!ls || out.picture.width < 1 || out.picture.width > 64 || out.picture.height < 1 ||
                out.picture.height > 64)
                return fail("bad size");
            out.picture.cells.assign(out.picture.width * out.picture.height, 0);
        } else if (key == "fill") {
            ls >> fill;
            if (!ls || fill < 0 || fill > 255) return fail("bad fill index");
            out.picture.fillIndex = static_cast<uint8_t>(fill);
        } else if (key == "legend") {
            std::string ch;
            int idx;
            ls >> ch >> idx;
            if (!ls || ch.size() != 1 || idx < 0 || idx > 255) return fail("bad legend entry");
            std::string note;
            std::getline(ls, note);
            unsigned char c = ch[0];
            if (map[c]) return fail("legend character used twice");
            map[c] = 1;
            colourOf[c] = idx;
            // legend and legendNotes grow together, an empty note included, because formatSource
            // pairs them by index.
            out.legend.push_back({ch[0], idx});
            out.legendNotes.push_back(core::trimBlanks(note));
        } else if (key == "lock") {
            std::string what;
            int n;
            ls >> what >> n;
            if (!ls || (what != "row" && what != "col")) return fail("bad lock");
            (what == "row" ? out.lockedRows : out.lockedCols).push_back(n);
        } else if (key == "grid") {
            if (out.picture.cells.empty()) return fail("grid before size");
            inGrid = true;
        } else {
            return fail("unknown keyword " + key);
        }
    }
    if (!inGrid) return fail("no grid");
    // Surplus rows were refused inside the loop, so this can only catch a shortage. Together the
    // two checks ensure that every cell was written from the legend and none keeps its initial 0.
    if (gridRow != out.picture.height) return fail("fewer grid rows than the height");
    if (fill < 0) return fail("no fill index");
    return true;
}

bool readSourceFile(const std::string& path, Source& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parseSource(ss.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The legend must be written before the grid, since the parser looks up each character as it reads
// a row. The leading '#' lines are ignored when the text is read back.
std::string formatSource(const Source& src) {
    std::ostringstream o;
    o << "# Puzzle picture " << src.name << ": " << src.subject << ".\n";
    o << "# Cells whose colour is the fill index are the ones the player fills.\n";
    o << "name " << src.name << "\n";
    o << "subject " << src.subject << "\n";
    o << "size " << src.picture.width << " " << src.picture.height << "\n";
    o << "fill " << int(src.picture.fillIndex) << "\n";
    for (size_t i = 0; i < src.legend.size(); ++i) {
        o << "legend " << src.legend[i].first << " " << src.legend[i].second;
        if (!src.legendNotes[i].empty()) o << " " << src.legendNotes[i];
        o << "\n";
    }
    for (int r : src.lockedRows) o << "lock row " << r << "\n";
    for (int c : src.lockedCols) o << "lock col " << c << "\n";
    o << "grid\n";
    char charOf[256] = {};
    // Several characters may share one colour index; the first listed wins. Such a grid can come
    // back with different characters but the same colours. A colour that has no legend entry is
    // written as '?'.
    for (auto& [ch, idx] : src.legend)
        if (!charOf[idx]) charOf[idx] = ch;
    for (int r = 0; r < src.picture.height; ++r) {
        for (int c = 0; c < src.picture.width; ++c) {
            char ch = charOf[src.picture.cells[r * src.picture.width + c]];
            o << (ch ? ch : '?');
        }
        o << "\n";
    }
    return o.str();
}

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A file that could not be opened leaves the stream in a failed state, so this result covers
    // the opening as well as the write.
    return static_cast<bool>(out);
}

bool readPalette(const std::string& path, uint8_t (&colours)[256][3], std::string& error) {
    std::vector<uint8_t> b;
    // The comma expression stores the message and then yields false as the return value.
    if (!readFile(path, b)) return error = "cannot read " + path, false;
    // The length test has to come first, because the tests after it read fixed offsets up to byte
    // 23. The 1024 bytes are 256 entries of 4, starting at offset 24: colour 2 takes bytes 32 to
    // 34, and the flag byte at 35 is skipped.
    if (b.size() < 24 + 1024 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "PAL " ||
        std::string(b.begin() + 12, b.begin() + 16) != "data" || core::readLe16(b.data() + 22) != 256)
        return error = path + " is not a 256-colour RIFF palette", false;
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k) colours[i][k] = b[24 + 4 * i + k];
    return true;
}

// The colour count includes the fill colour if any cell has it. Filled cells are summed over the
// row runs alone, as the column runs describe the same cells again. Rows with runs {3, 2} and {}
// give 5 filled cells and 1 empty row.
Figures measure(const Picture& pic) {
    Figures f{pic.width, pic.height, pic.fillIndex, 0, 0, 0, 0, 0, 0};
    std::set<uint8_t> colours(pic.cells.begin(), pic.cells.end());
    f.colours = static_cast<int>(colours.size());
    const core::Puzzle clues = core::cluesOf(pic);
    f.maxRowRuns = core::mostRuns(clues.rowRuns);
    f.maxColRuns = core::mostRuns(clues.colRuns);
    for (const core::Runs& runs : clues.rowRuns) {
        f.emptyRows += runs.empty();
        for (uint8_t run : runs) f.filled += run;
    }
    for (const core::Runs& runs : clues.colRuns) f.emptyCols += runs.empty();
    return f;
}

bool pict0LinesHold(const Picture& pic) {
    // The size test must precede the lambda, which assumes a row stride of 15.
    if (pic.width != 15 || pic.height != 15) return false;
    auto on = [&](int r, int c) { return pic.cells[r * 15 + c] == pic.fillIndex; };
    // Row 0 must be filled at columns 0 to 4 and 9 to 14, which makes runs of 5 and 6; row 6 at
    // columns 0, 8 and 9, runs of 1 and 2. Column 0, tested below, needs rows 0 to 6 and 9 to 14.
    // The rules agree where the lines cross, at (0,0) and (6,0).
    for (int c = 0; c < 15; ++c) {
        if (on(0, c) != (c <= 4 || c >= 9)) return false;
        if (on(6, c) != (c == 0 || c == 8 || c == 9)) return false;
    }
    for (int r = 0; r < 15; ++r)
        if (on(r, 0) != (r <= 6 || r >= 9)) return false;
    return true;
}

std::string describe(const Figures& f) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "%dx%d fill %d runs %d/%d filled %d colours %d empty rows/cols %d/%d", f.width,
                  f.height, f.fillIndex, f.maxRowRuns, f.maxColRuns, f.filled, f.colours,
                  f.emptyRows, f.emptyCols);
    return buf;
}

}  // namespace nonogram
