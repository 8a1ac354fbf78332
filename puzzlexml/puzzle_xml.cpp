/*
 * Turns a paint-by-number XML text into a core::PuzzleFile, or into an error with a code, a line
 * and a detail. readPuzzleXml parses the text, takes the first puzzle, settles its two colours,
 * then reads the goal image and the clues. When both are present they must agree; an image alone
 * yields its own clues. The helpers share a Context holding the source text and the caller's
 * error, so a failing step reports and returns false in one statement. The result is built in a
 * local and moved out last, so a refused file leaves the caller's puzzle untouched.
 */
#include "puzzlexml/puzzle_xml.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <string>

namespace puzzlexml {

namespace {

using core::PuzzleError;

struct Colour {
    std::uint32_t rgb = 0;
    // The character for this colour in an image. 0 means none is known, and then no cell matches
    // it, because the image text is read as a C string and holds no zero character.
    char symbol = 0;
};

int lineOfOffset(std::string_view text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    int line = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i) line += text[i] == '\n';
    return line;
}

// Takes three or six hex digits, with an optional '#' and blanks around them; rgb is written only
// on success.
bool parseRgb(std::string_view s, std::uint32_t& rgb) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    if (s.size() != 3 && s.size() != 6) return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // without the end check "12g" would pass as 0x12.
    if (ec != std::errc{} || end != s.data() + s.size()) return false;
    // Each short digit is doubled within its own byte: f80 becomes 0xff0000 + 0x8800 + 0x00 =
    // 0xff8800.
    if (s.size() == 3)
        value = ((value >> 8) & 0xf) * 0x110000 + ((value >> 4) & 0xf) * 0x1100 + (value & 0xf) * 0x11;
    rgb = value;
    return true;
}

std::string textOf(const pugi::xml_node& parent, const char* name) {
    std::string s = parent.child(name).text().get();
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    return s.substr(start);
}

struct Context {
    std::string_view text;
    core::PuzzleReadError& error;
    bool fail(PuzzleError e, const pugi::xml_node& node, std::string detail = {}) {
        error = {e, node ? lineOfOffset(text, node.offset_debug()) : 0, std::move(detail)};
        return false;
    }
};

// One <clues> element into lines of runs; a count with a colour other than the default makes
// the puzzle a multicolour one.
bool readClues(Context& ctx, const pugi::xml_node& clues, const std::string& defaultColour, int length,
               std::vector<core::ClueLine>& out) {
    for (pugi::xml_node line = clues.child("line"); line; line = line.next_sibling("line")) {
        core::ClueLine clue;
        for (pugi::xml_node count = line.child("count"); count; count = count.next_sibling("count")) {
            const pugi::xml_attribute colour = count.attribute("color");
            // Names are compared, not RGB values, so a second name for the default colour is
            // refused too. A count without the attribute takes the default colour.
            if (colour && defaultColour != colour.value()) return ctx.fail(PuzzleError::Colour, count, colour.value());
            const std::string digits = count.text().get();
            int run = 0;
            size_t a = digits.find_first_not_of(" \t\r\n"), b = digits.find_last_not_of(" \t\r\n");
            const std::string_view d = a == std::string::npos ? std::string_view{} : std::string_view(digits).substr(a, b - a + 1);
            auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), run);
            // Six digits keep the value at 999999 or less, well within an int. A minus sign
            // parses, so negative runs need their own test; trailing text such as "3x" fails on
            // the end pointer.
            if (d.empty() || d.size() > 6 || ec != std::errc{} || end != d.data() + d.size() || run < 0)
                return ctx.fail(PuzzleError::BadClue, count, std::string(d.substr(0, 20)));
            // A zero is dropped, so a line holding only a 0 count equals a line with no counts:
            // both are an empty clue.
            if (run > 0) clue.push_back(run);
        }
        if (!core::clueFits(clue, length)) return ctx.fail(PuzzleError::ClueTooLong, line);
        out.push_back(std::move(clue));
        if (out.size() > static_cast<size_t>(core::PUZZLE_MAX_SIDE)) return ctx.fail(PuzzleError::BadSize, line);
    }
    return true;
}

// The goal image: rows written |..XX.|, one cell a character (blank, filled, nothing else).
bool readImage(Context& ctx, const pugi::xml_node& image, char filled, char blank, core::PuzzleFile& p) {
    const std::string text = image.text().get();
    std::vector<std::vector<std::uint8_t>> rows;
    size_t i = 0;
    // Bars are taken in pairs, one pair a row, so whatever stands between a closing bar and the
    // next opening one, such as a newline, is skipped unread. A last bar without a partner ends
    // the loop.
    while ((i = text.find('|', i)) != std::string::npos) {
        const size_t close = text.find('|', i + 1);
        if (close == std::string::npos) break;
        std::vector<std::uint8_t> row;
        for (size_t k = i + 1; k < close; ++k) {
            const char c = text[k];
            if (std::isspace(static_cast<unsigned char>(c))) continue;
            if (c == filled) row.push_back(1);
            else if (c == blank) row.push_back(0);
            else return ctx.fail(PuzzleError::BadImage, image, std::string(1, c));
        }
        rows.push_back(std::move(row));
        if (rows.size() > static_cast<size_t>(core::PUZZLE_MAX_SIDE)) return ctx.fail(PuzzleError::BadSize, image);
        i = close + 1;
    }
    if (rows.empty() || rows[0].empty()) return ctx.fail(PuzzleError::BadImage, image);
    const size_t width = rows[0].size();
    if (width > static_cast<size_t>(core::PUZZLE_MAX_SIDE)) return ctx.fail(PuzzleError::BadSize, image);
    p.goal.clear();
    for (const auto& row : rows) {
        // The first row sets the width and the others must match it, which keeps goal a full
        // rectangle stored row by row, with cell (col, row) at row * width + col.
        if (row.size() != width) return ctx.fail(PuzzleError::BadImage, image);
        p.goal.insert(p.goal.end(), row.begin(), row.end());
    }
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(rows.size());
    return true;
}

}  // namespace

bool looksLikeXml(std::string_view text) {
    // A UTF-8 byte order mark is no blank, so left in place it would be taken for the first
    // character and the answer would be false.
    if (text.substr(0, 3) == "\xef\xbb\xbf") text.remove_prefix(3);
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        return c == '<';
    }
    return false;
}

bool readPuzzleXml(std::string_view text, core::PuzzleFile& out, core::PuzzleReadError& error) {
    // Tested before parsing, so the parser never works on a text over the limit.
    if (text.size() > core::PUZZLE_MAX_FILE_BYTES) {
        error = {PuzzleError::TooLarge, 0, std::to_string(text.size())};
        return false;
    }
    Context ctx{text, error};
    pugi::xml_document doc;
    // The default parse: the doctype is skipped, never loaded; entities beyond the built-in five
    // stay as written, so nothing expands.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        error = {PuzzleError::NotXml, lineOfOffset(text, parsed.offset), parsed.description()};
        return false;
    }
    const pugi::xml_node set = doc.child("puzzleset");
    // A <puzzle> at the root is accepted only when there is no <puzzleset>; set is then null, and
    // the code below tests for that.
    const pugi::xml_node puzzle = set ? set.child("puzzle") : doc.child("puzzle");
    if (!puzzle) return ctx.fail(PuzzleError::NotPuzzleSet, doc.first_child());
    const std::string type = puzzle.attribute("type").as_string("grid");
    if (type != "grid") return ctx.fail(PuzzleError::NotGrid, puzzle, type);

    // Colours: those of the set, then the puzzle's own; black and white when none are given.
    std::map<std::string, Colour> colours = {{"black", {0x000000, 'X'}}, {"white", {0xffffff, '.'}}};
    bool coloursGiven = false;
    std::vector<std::string> named;
    // The set comes first so that a puzzle's own entry of the same name replaces the set's.
    for (const pugi::xml_node& holder : {set, puzzle}) {
        if (!holder) continue;
        for (pugi::xml_node c = holder.child("color"); c; c = c.next_sibling("color")) {
            Colour colour;
            const std::string name = c.attribute("name").as_string();
            if (name.empty() || !parseRgb(c.text().get(), colour.rgb)) return ctx.fail(PuzzleError::Colour, c, name);
            const char* symbol = c.attribute("char").as_string();
            // Without a one-character "char" the symbol known for that name is kept: a puzzle
            // redefining black with only a new RGB value still draws it with 'X'. A new name gets
            // 0.
            colour.symbol = std::strlen(symbol) == 1 ? symbol[0] : (colours.count(name) ? colours[name].symbol : 0);
            colours[name] = colour;
            coloursGiven = true;
            if (holder == puzzle) named.push_back(name);
        }
    }
    const std::string defaultColour = puzzle.attribute("defaultcolor").as_string("black");
    const std::string backgroundColour = puzzle.attribute("backgroundcolor").as_string("white");
    // Only the puzzle's own colours are held to the two in use; a set may list more.
    for (const std::string& name : named)
        if (name != defaultColour && name != backgroundColour) return ctx.fail(PuzzleError::Colour, puzzle, name);
    if (!colours.count(defaultColour) || !colours.count(backgroundColour) || defaultColour == backgroundColour)
        return ctx.fail(PuzzleError::Colour, puzzle, defaultColour);

    core::PuzzleFile p;
    p.title = textOf(puzzle, "title");
    if (p.title.empty() && set) p.title = textOf(set, "title");
    p.author = textOf(puzzle, "author");
    if (p.author.empty() && set) p.author = textOf(set, "author");
    p.copyright = textOf(puzzle, "copyright");
    if (p.copyright.empty() && set) p.copyright = textOf(set, "copyright");
    p.hasColours = coloursGiven;
    // Both names were found in the map above, so operator[] reads an entry here and never adds
    // one.
    p.filledRgb = colours[defaultColour].rgb;
    p.blankRgb = colours[backgroundColour].rgb;

    pugi::xml_node rowsNode, colsNode, image;
    // If a kind appears more than once, the last element wins.
    for (pugi::xml_node c = puzzle.child("clues"); c; c = c.next_sibling("clues")) {
        const std::string kind = c.attribute("type").as_string();
        if (kind == "rows") rowsNode = c;
        else if (kind == "columns") colsNode = c;
    }
    // A solution without a type counts as the goal, and the search goes on past goals that have no
    // image.
    for (pugi::xml_node s = puzzle.child("solution"); s && !image; s = s.next_sibling("solution"))
        if (std::string(s.attribute("type").as_string("goal")) == "goal") image = s.child("image");

    if (image && !readImage(ctx, image, colours[defaultColour].symbol, colours[backgroundColour].symbol, p))
        return false;
    // Both clue elements are needed. With only one of them the clues are ignored and the image
    // alone decides, or the puzzle is refused when there is none.
    if (rowsNode && colsNode) {
        std::vector<core::ClueLine> rows, cols;
        // The line count gives the size; a run's fit is checked against the other count.
        const int height = static_cast<int>(std::distance(rowsNode.children("line").begin(), rowsNode.children("line").end()));
        const int width = static_cast<int>(std::distance(colsNode.children("line").begin(), colsNode.children("line").end()));
        if (width < core::PUZZLE_MIN_SIDE || width > core::PUZZLE_MAX_SIDE) return ctx.fail(PuzzleError::BadSize, colsNode, std::to_string(width));
        if (height < core::PUZZLE_MIN_SIDE || height > core::PUZZLE_MAX_SIDE) return ctx.fail(PuzzleError::BadSize, rowsNode, std::to_string(height));
        // Rows are checked against the width and columns against the height: with 10 columns and 5
        // rows, a row's runs must fit 10 cells and a column's 5.
        if (!readClues(ctx, rowsNode, defaultColour, width, rows) || !readClues(ctx, colsNode, defaultColour, height, cols))
            return false;
        if (image) {
            // The clues are derived in a copy, so p keeps its own fields while the two are
            // compared.
            core::PuzzleFile fromImage = p;
            core::cluesFromGoal(fromImage);
            if (p.width != width || p.height != height || fromImage.rowClues != rows || fromImage.colClues != cols)
                return ctx.fail(PuzzleError::GoalMismatch, image);
        }
        p.width = width;
        p.height = height;
        p.rowClues = std::move(rows);
        p.colClues = std::move(cols);
    } else if (image) {
        core::cluesFromGoal(p);
    } else {
        return ctx.fail(PuzzleError::MissingClues, puzzle);
    }
    out = std::move(p);
    return true;
}

}  // namespace puzzlexml
