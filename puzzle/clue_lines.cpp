// Runs of filled cells compared with the clue numbers, one line at a time.
#include "puzzle/clue_lines.h"

#include "puzzle/picture.h"

namespace {

// Walks `count` cells `step` apart from `first` and the clue's `slots` numbers `clueStep` apart;
// the zeros of a clue are padding and hold no run.
bool lineMatches(const std::uint8_t* cells, int first, int step, int count, const std::uint8_t* clue,
                 int clueStep, int slots, std::uint8_t fill) {
    int slot = 0;
    auto nextClue = [&]() {
        while (slot < slots && clue[slot * clueStep] == 0) ++slot;
        return slot < slots ? int(clue[slot++ * clueStep]) : 0;
    };
    int run = 0;
    for (int k = 0; k <= count; ++k) {
        const bool filled = k < count && cells[first + k * step] == fill;
        if (filled) {
            ++run;
        } else if (run > 0) {
            if (nextClue() != run) return false;
            run = 0;
        }
    }
    return nextClue() == 0;
}

}  // namespace

int isRowSatisfied(int row) {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    const Clues& clues = currentClues();
    if (row < 0 || row >= pic.height) return 0;
    return lineMatches(currentBoard().cells, row * pic.width, 1, pic.width, clues.rowClues + row * clues.maxRowRuns,
                       1, clues.maxRowRuns, pic.fillIndex) ? 1 : 0;
}

int isColSatisfied(int col) {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    const Clues& clues = currentClues();
    if (col < 0 || col >= pic.width) return 0;
    return lineMatches(currentBoard().cells, col, pic.width, pic.height, clues.colClues + col, pic.width,
                       clues.maxColRuns, pic.fillIndex) ? 1 : 0;
}
