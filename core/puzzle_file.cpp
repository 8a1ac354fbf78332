/*
 * Derives clues from cells, checks clues against line lengths and cells, and gives a puzzle a key
 * made from its size and clues alone. runsOfCells is the shared base: cluesFromGoal stores its
 * results and cellsMatchClues compares them with the stored clues. A blank line is an empty
 * ClueLine there, so a clue stored as a single 0 would never match.
 */
#include "core/puzzle_file.h"

#include <cstdio>

namespace core {

ClueLine runsOfCells(const std::uint8_t* cells, int count, int stride) {
    ClueLine runs;
    int run = 0;
    for (int i = 0; i < count; ++i) {
        // Any nonzero cell counts as filled; 1 1 0 1 gives 2,1. The callers pass stride 1 along a
        // row and the board's width down a column.
        if (cells[i * stride]) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run) runs.push_back(run);
    return runs;
}

void cluesFromGoal(PuzzleFile& p) {
    p.rowClues.clear();
    p.colClues.clear();
    for (int r = 0; r < p.height; ++r) p.rowClues.push_back(runsOfCells(&p.goal[r * p.width], p.width, 1));
    for (int c = 0; c < p.width; ++c) p.colClues.push_back(runsOfCells(&p.goal[c], p.height, p.width));
}

bool clueFits(const ClueLine& clue, int length) {
    // One gap between neighbouring runs: 3,1 uses 1 + 4 = 5 cells and fits a line of 5, while 3,2
    // needs 6.
    long used = clue.empty() ? 0 : static_cast<long>(clue.size()) - 1;
    for (int run : clue) {
        if (run < 1 || run > length) return false;
        used += run;
    }
    return used <= length;
}

std::string canonicalClueText(const PuzzleFile& p) {
    std::string text = std::to_string(p.width) + "x" + std::to_string(p.height) + "\n";
    auto addLines = [&text](const std::vector<ClueLine>& lines) {
        for (const ClueLine& line : lines) {
            for (size_t i = 0; i < line.size(); ++i) text += (i ? "," : "") + std::to_string(line[i]);
            if (line.empty()) text += "0";
            text += "\n";
        }
    };
    addLines(p.rowClues);
    text += "-\n";
    addLines(p.colClues);
    return text;
}

std::string clueRecordKey(const PuzzleFile& p) {
    // FNV-1a, 64 bits: stable across builds and machines, which a record key must be.
    std::uint64_t h = 14695981039346656037ull;
    // The key follows every byte of the canonical text, so a change to that format changes the
    // keys.
    for (unsigned char ch : canonicalClueText(p)) h = (h ^ ch) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string("clues.") + hex;
}

bool cellsMatchClues(const PuzzleFile& p, const std::vector<std::uint8_t>& cells) {
    if (cells.size() != static_cast<size_t>(p.width) * p.height) return false;
    if (p.rowClues.size() != static_cast<size_t>(p.height) || p.colClues.size() != static_cast<size_t>(p.width))
        return false;
    for (int r = 0; r < p.height; ++r)
        if (runsOfCells(&cells[r * p.width], p.width, 1) != p.rowClues[r]) return false;
    for (int c = 0; c < p.width; ++c)
        if (runsOfCells(&cells[c], p.height, p.width) != p.colClues[c]) return false;
    return true;
}

}  // namespace core
