// The stage on the board, all of it in one struct: the picture and its clues (core values), the
// player's cells, the clue tables the view draws, the cursor, the hint's flash over the cells, and
// the undo history. picture.cpp owns it; the board, the history and the save slot work on it.
#pragma once
#include <cstdint>
#include <vector>

#include "core/clues.h"
#include "core/moves.h"
#include "core/picture.h"
#include "puzzle/picture.h"

struct StageState {
    core::Picture solution;                   // the loaded picture; no cells when none is loaded
    core::Puzzle clues;
    std::vector<std::uint8_t> cells;          // the board: the player's cells, or what a scene shows
    // Clue numbers as the view draws them: rows right-aligned in maxRowRuns slots each, columns
    // bottom-aligned in maxColRuns rows of `width` slots.
    std::vector<std::uint8_t> rowClueTable, colClueTable;
    // The game's views into the buffers above (null while nothing is loaded).
    Picture picture{0, 0, 0, nullptr};
    Clues clueView{0, 0, nullptr, nullptr};
    Board board{nullptr};

    int cursorCol = -1, cursorRow = -1;       // board cell of the cursor; -1, -1 when there is none

    // The hint's flash draws by writing the cell; the player's value is kept aside meanwhile, for
    // the save slot, which holds only what the player played. (A save during the clear holds the
    // next stage instead: progress.cpp.)
    int flashIndex = -1;                      // the cell the flash shows in its other state, or -1
    std::uint8_t flashSaved = core::CELL_BLANK;   // ...its own value

    bool solvedByLines = false;               // see setSolvedByLines

    core::History history;                    // undo belongs to the stage on the board; never saved
};

StageState& stageState();

// The cells as the player played them: the board without the hint's flash over it.
std::vector<std::uint8_t> playedCells();
