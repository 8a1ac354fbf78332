// The cells of a board and what one edit does to them, the solved test and the hint's flash, as
// plain functions of the values alone.
#pragma once
#include <cstdint>

namespace core {

// A cell the player has not touched. A filled cell holds the picture's fill index; a marked one
// the index after it.
constexpr std::uint8_t CELL_BLANK = 7;
constexpr std::uint8_t markedValue(std::uint8_t fill) { return static_cast<std::uint8_t>(fill + 1); }

// An edit's mode: EDIT_FILL fills, anything else marks.
constexpr int EDIT_FILL = 0;
// An edit with no drag's target: it acts whatever it makes of the cell.
constexpr int EDIT_ANY_RESULT = -1;

// Every edit toggles: a blank cell becomes filled or marked by the mode, anything else blank.
std::uint8_t editedCellValue(std::uint8_t value, std::uint8_t fill, int mode);
// Whether an edit acts on a cell: always without a target; with one (a one-state drag, whose
// target is what its first cell became) only when it would leave the cell at the target.
bool editActs(std::uint8_t value, std::uint8_t fill, int mode, int target);

// What an edit that leaves a cell at `value` did: put a fill, put a mark, or took one away.
enum class EditKind { Put, Mark, Take };
EditKind editKindOf(std::uint8_t value, std::uint8_t fill);

// The first cell, row-major, that is filled where the solution is not or the other way round;
// `count` when there is none, which is the solved test. Marks count as not filled.
int firstWrongCell(const std::uint8_t* solution, const std::uint8_t* cells, int count, std::uint8_t fill);
// The hint's flash shows the cell's other state: filled shows marked, anything else filled.
std::uint8_t flashedCellValue(std::uint8_t value, std::uint8_t fill);
// The cell the stage clear shows first for a solution cell: filled where the picture is, else blank.
std::uint8_t solvedCellValue(std::uint8_t solution, std::uint8_t fill);

}  // namespace core
