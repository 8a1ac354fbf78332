/*
 * Reads and writes puzzles as lines of text, each a key with its value or a key followed by a
 * block of clues. Reading first checks the text and splits it into trimmed, numbered lines; one
 * loop then goes by each line's key, and the clue and goal readers move the same cursor past the
 * lines they use. A failure fills the caller's error and leaves the output puzzle untouched. The
 * writer puts the size before the clues, as the reader requires.
 */
#include "core/non_format.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace core {

namespace {

constexpr size_t DETAIL_MAX_BYTES = 40;

bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many continuation bytes follow: 0xc3 >> 5 is 6, so
        // one. A continuation byte in lead position matches no case and gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Lead bytes 0xc0 and 0xc1 could only spell ASCII in two bytes, so they are refused. The
        // bounds test catches a character cut off by the end: a two-byte lead at the last index
        // has i + 1 == size.
        if (extra < 0 || (extra == 1 && c < 0xc2) || i + extra >= s.size() + (extra == 0 ? 1 : 0)) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// At most DETAIL_MAX_BYTES of a line, cut on a character boundary.
std::string shortDetail(std::string_view s) {
    if (s.size() <= DETAIL_MAX_BYTES) return std::string(s);
    // s[end] is the first byte dropped. If it is a continuation byte, the cut falls inside a
    // character, so it moves back to that character's lead byte: a two-byte character at 39 and 40
    // is left out whole.
    size_t end = DETAIL_MAX_BYTES;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xc0) == 0x80) --end;
    return std::string(s.substr(0, end)) + "...";
}

// The carriage return of a CRLF line counts as space and goes too. The casts matter because
// isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Expects a valid code point, which decodeEntities checks first. For example 0xa9 takes two bytes:
// 0xc0 | 2 and 0x80 | 0x29, giving c2 a9.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// The HTML entities property strings use; an unknown one stays as written.
std::string decodeEntities(std::string_view s) {
    struct Named { const char* name; unsigned long cp; };
    static constexpr Named NAMED[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'},
                                      {"apos", '\''}, {"copy", 0xa9}, {"nbsp", 0xa0}, {"reg", 0xae}};
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t semi = s[i] == '&' ? s.find(';', i) : std::string_view::npos;
        // A semicolon more than 10 bytes away is taken as ordinary text, so a bare ampersand in a
        // sentence stays as it is.
        if (semi == std::string_view::npos || semi - i > 10) {
            out += s[i];
            continue;
        }
        const std::string_view name = s.substr(i + 1, semi - i - 1);
        unsigned long cp = 0;
        bool known = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // All the digits must be used, and 0, surrogates and values past 0x10ffff are refused
            // because they have no place in UTF-8 text here.
            known = ec == std::errc{} && end == digits.data() + digits.size() && cp > 0 && cp <= 0x10ffff &&
                    !(cp >= 0xd800 && cp <= 0xdfff);
        } else {
            for (const Named& n : NAMED)
                if (name == n.name) cp = n.cp, known = true;
        }
        if (!known) {
            // Just the ampersand is copied and the scan goes on right after it, so an entity that
            // follows closely is still decoded: "&&amp;" gives "&&".
            out += s[i];
            continue;
        }
        appendUtf8(out, cp);
        // Continues after the semicolon, so decoded text is not decoded again: "&amp;lt;" becomes
        // "&lt;", not "<".
        i = semi;
    }
    return out;
}

// A property's value: a quoted string (entities decoded) or the bare rest of the line.
std::string propertyValue(std::string_view rest) {
    rest = trim(rest);
    if (rest.size() >= 2 && rest.front() == '"') {
        // The last quote on the line closes the value, so quotes inside it need no escape;
        // anything after that quote is dropped. When the opening quote is the last one, it is
        // removed and the rest is kept.
        const size_t close = rest.rfind('"');
        if (close > 0) rest = rest.substr(1, close - 1);
        else rest.remove_prefix(1);
    }
    return decodeEntities(rest);
}

struct Line {
    int number;
    std::string_view text;  // trimmed
};

// Six characters at most keep the value well inside an int. The whole text must be a number; on
// failure value may already have been changed, as with "12x".
bool parseNumber(std::string_view s, int& value) {
    if (s.empty() || s.size() > 6) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size();
}

enum class ClueParse { Ok, Bad, Colour };

// "3,1,2" (spaces allowed too); "0" alone is an empty line; a digit followed by a letter is a
// colour entry.
ClueParse parseClue(std::string_view text, ClueLine& clue) {
    clue.clear();
    size_t i = 0;
    bool any = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return ClueParse::Bad;
        size_t j = i;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) return ClueParse::Colour;
        int run = 0;
        if (!parseNumber(text.substr(i, j - i), run)) return ClueParse::Bad;
        // Zeros add no run but do count as an entry, so "0" is a valid empty clue, while a line of
        // commas alone is bad.
        if (run > 0) clue.push_back(run);
        any = true;
        i = j;
    }
    return any ? ClueParse::Ok : ClueParse::Bad;
}

// Looks at the first character alone, so a faulty line such as "3,?" still belongs to its block
// and is reported there as a bad clue.
bool looksLikeClue(std::string_view t) {
    return !t.empty() && std::isdigit(static_cast<unsigned char>(t.front()));
}

// The cursor and error shared by the main loop and the block readers. The lines are views into the
// text given to readNonText, which must outlive them.
struct Reader {
    std::vector<Line> lines;
    size_t next = 0;
    PuzzleReadError& error;

    bool fail(PuzzleError e, int line, std::string_view detail = {}) {
        error = {e, line, shortDetail(detail)};
        return false;
    }

    // The clue block after a bare `rows` or `columns` key (at line keyLine): `count` clue lines.
    bool readBlock(int keyLine, int count, int length, std::vector<ClueLine>& out) {
        std::vector<Line> block;
        // Blank lines are taken too, since they may be empty clues. Any line that starts with
        // something other than a digit ends the block, a comment line included.
        while (next < lines.size() && (lines[next].text.empty() || looksLikeClue(lines[next].text)))
            block.push_back(lines[next++]);
        int nonBlank = 0;
        for (const Line& l : block) nonBlank += !l.text.empty();
        std::vector<const Line*> chosen;
        int firstBlank = 0, firstExtra = 0, seen = 0;
        for (const Line& l : block) {
            if (l.text.empty() && !firstBlank) firstBlank = l.number;
            // The test for text comes first, so blank lines do not raise seen. firstExtra becomes
            // the line of clue number count + 1.
            if (!l.text.empty() && ++seen > count && !firstExtra) firstExtra = l.number;
        }
        // True when the block has at least count lines and those beyond the first count are all
        // blank.
        bool onlyBlanksAfter = static_cast<int>(block.size()) >= count;
        for (size_t i = count; onlyBlanksAfter && i < block.size(); ++i) onlyBlanksAfter = block[i].text.empty();
        // Enough written clues: blank lines are mere spacing, wherever they stand.
        if (nonBlank == count) {
            for (const Line& l : block)
                if (!l.text.empty()) chosen.push_back(&l);
        } else if (nonBlank < count && onlyBlanksAfter) {
            // Blank lines read as empty clues: the count of lines settles it.
            for (int i = 0; i < count; ++i) chosen.push_back(&block[i]);
        } else if (nonBlank < count && firstBlank) {
            // With count 3, the lines "2", blank, "1" read as three clues, the middle one empty.
            // The lines "2", blank, blank, "1" do not show which blank is the empty clue, so the
            // first blank is reported rather than a choice made.
            return fail(PuzzleError::AmbiguousBlank, firstBlank);
        } else {
            // Too many clues point at the first one too many; too few, with no blank line to
            // explain it, point at the key.
            return fail(PuzzleError::ClueCount, firstExtra ? firstExtra : keyLine,
                        std::to_string(nonBlank) + " / " + std::to_string(count));
        }
        out.clear();
        for (const Line* l : chosen) {
            ClueLine clue;
            if (!l->text.empty()) {
                switch (parseClue(l->text, clue)) {
                case ClueParse::Bad: return fail(PuzzleError::BadClue, l->number, l->text);
                case ClueParse::Colour: return fail(PuzzleError::Colour, l->number, l->text);
                case ClueParse::Ok: break;
                }
            }
            // The length is that of the line the clue describes: the width for a row, the height
            // for a column.
            if (!clueFits(clue, length)) return fail(PuzzleError::ClueTooLong, l->number, l->text);
            out.push_back(std::move(clue));
        }
        return true;
    }

    // The goal's cells: 0 and 1 from the rest of its line and, until there are enough, from the
    // lines after it that carry no key.
    bool readGoal(const Line& keyLine, std::string_view rest, int cells, std::vector<std::uint8_t>& goal) {
        goal.clear();
        auto take = [&](std::string_view s) {
            for (char c : s) {
                // Digits beyond the last cell are ignored, and so are quotes, spaces and other
                // characters between the cells.
                if (static_cast<int>(goal.size()) == cells) break;
                if (c == '0' || c == '1') goal.push_back(c == '1');
            }
        };
        take(rest);
        while (static_cast<int>(goal.size()) < cells && next < lines.size() &&
               (lines[next].text.empty() || !std::isalpha(static_cast<unsigned char>(lines[next].text.front()))))
            take(lines[next++].text);
        if (static_cast<int>(goal.size()) != cells)
            return fail(PuzzleError::BadGoal, keyLine.number,
                        std::to_string(goal.size()) + " / " + std::to_string(cells));
        return true;
    }
};

}  // namespace

bool readNonText(std::string_view text, PuzzleFile& out, PuzzleReadError& error) {
    if (text.size() > PUZZLE_MAX_FILE_BYTES) {
        error = {PuzzleError::TooLarge, 0, std::to_string(text.size())};
        return false;
    }
    // A UTF-8 byte order mark would otherwise become part of the first key.
    if (text.substr(0, 3) == "\xef\xbb\xbf") text.remove_prefix(3);
    Reader reader{{}, 0, error};
    int number = 0;
    // The bound includes text.size(), so text after the last newline counts as a line even when
    // empty: "a\n" gives two lines. Without a newline, end is the size and start moves past it,
    // which ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        ++number;
        // Every line is checked before the first key is read, so later steps work on valid text
        // without NUL bytes.
        if (raw.find('\0') != std::string_view::npos || !isValidUtf8(raw))
            return reader.fail(PuzzleError::NotText, number);
        reader.lines.push_back({number, trim(raw)});
        start = end + 1;
    }

    PuzzleFile p;
    bool haveRows = false, haveCols = false, haveGoal = false;
    int rowsLine = 0, colsLine = 0;
    // The cursor also moves inside readBlock and readGoal, so this loop goes on after the lines
    // they took. A key that matches no branch below is skipped.
    while (reader.next < reader.lines.size()) {
        const Line line = reader.lines[reader.next++];
        if (line.text.empty() || line.text.front() == '#') continue;
        size_t keyEnd = 0;
        while (keyEnd < line.text.size() && !std::isspace(static_cast<unsigned char>(line.text[keyEnd]))) ++keyEnd;
        std::string key(line.text.substr(0, keyEnd));
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string_view rest = trim(line.text.substr(keyEnd));

        // The same word has two uses: "rows 10" gives the height, while a bare "rows" opens the
        // row clues.
        const bool sizeKey = key == "width" || key == "height" || ((key == "rows" || key == "columns") && !rest.empty());
        if (sizeKey) {
            // Clues and goal were read and checked against the size known then, so it may not
            // change after them.
            if (haveRows || haveCols || haveGoal) return reader.fail(PuzzleError::SizeAfterClues, line.number, line.text);
            int value = 0;
            if (!parseNumber(rest, value) || value < PUZZLE_MIN_SIDE || value > PUZZLE_MAX_SIDE)
                return reader.fail(PuzzleError::BadSize, line.number, line.text);
            (key == "width" || key == "columns" ? p.width : p.height) = value;
        } else if (key == "rows" || key == "columns" || key == "goal") {
            // A side still at 0 has not been given, and without both the number and length of the
            // clue lines are unknown.
            if (p.width == 0 || p.height == 0) return reader.fail(PuzzleError::BadSize, line.number, line.text);
            if (key == "rows") {
                if (!reader.readBlock(line.number, p.height, p.width, p.rowClues)) return false;
                haveRows = true;
                rowsLine = line.number;
            } else if (key == "columns") {
                if (!reader.readBlock(line.number, p.width, p.height, p.colClues)) return false;
                haveCols = true;
                colsLine = line.number;
            } else {
                if (!reader.readGoal(line, rest, p.width * p.height, p.goal)) return false;
                haveGoal = true;
            }
        } else if (key == "title") {
            p.title = propertyValue(rest);
        } else if (key == "by") {
            p.author = propertyValue(rest);
        } else if (key == "copyright") {
            p.copyright = propertyValue(rest);
        } else if (key == "license") {
            p.license = propertyValue(rest);
        } else if (key == "color") {
            // A colour table alone is harmless; colour letters in the clues are refused there.
        }
    }
    if (p.width == 0 || p.height == 0) return reader.fail(PuzzleError::BadSize, 0);
    // A goal is enough by itself, since the clues follow from it; without one, both clue blocks
    // are needed.
    if (!haveGoal && (!haveRows || !haveCols))
        return reader.fail(PuzzleError::MissingClues, haveRows ? rowsLine : haveCols ? colsLine : 0);
    if (haveGoal) {
        // The clues are worked out on a copy, so those read from the text remain to be compared.
        // Afterwards the goal's clues fill in whichever block the text left out.
        PuzzleFile fromGoal = p;
        cluesFromGoal(fromGoal);
        if ((haveRows && fromGoal.rowClues != p.rowClues) || (haveCols && fromGoal.colClues != p.colClues))
            return reader.fail(PuzzleError::GoalMismatch, 0);
        p.rowClues = std::move(fromGoal.rowClues);
        p.colClues = std::move(fromGoal.colClues);
    }
    out = std::move(p);
    return true;
}

namespace {

// Escapes what the reader would change: an ampersand could start an entity. Line breaks become
// spaces because a property has one line, so they do not come back.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else if (c == '\n' || c == '\r') out += ' ';
        else out += c;
    }
    return out + "\"";
}

void writeClues(std::string& out, const std::vector<ClueLine>& lines) {
    for (const ClueLine& line : lines) {
        // An empty clue is written as 0, not as a blank line, so readBlock finds exactly as many
        // written clues as it expects.
        if (line.empty()) out += "0";
        for (size_t i = 0; i < line.size(); ++i) out += (i ? "," : "") + std::to_string(line[i]);
        out += "\n";
    }
}

}  // namespace

std::string writeNonText(const PuzzleFile& p) {
    std::string out;
    if (!p.title.empty()) out += "title " + quoted(p.title) + "\n";
    if (!p.author.empty()) out += "by " + quoted(p.author) + "\n";
    if (!p.copyright.empty()) out += "copyright " + quoted(p.copyright) + "\n";
    if (!p.license.empty()) out += "license " + quoted(p.license) + "\n";
    out += "width " + std::to_string(p.width) + "\nheight " + std::to_string(p.height) + "\n\nrows\n";
    writeClues(out, p.rowClues);
    out += "\ncolumns\n";
    writeClues(out, p.colClues);
    // A missing goal, or one that does not match the size, is left out; the clues still describe
    // the puzzle.
    if (p.goal.size() == static_cast<size_t>(p.width) * p.height && !p.goal.empty()) {
        out += "\ngoal \"";
        for (std::uint8_t cell : p.goal) out += cell ? '1' : '0';
        out += "\"\n";
    }
    return out;
}

}  // namespace core
