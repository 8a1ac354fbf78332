/*
 * Maps cell values to cell values without keeping any state; editActs relies on editedCellValue,
 * so a drag's test and the edit itself agree.
 */
#include "core/rules.h"

namespace core {

std::uint8_t editedCellValue(std::uint8_t value, std::uint8_t fill, int mode) {
    if (value != CELL_BLANK) return CELL_BLANK;
    return mode == EDIT_FILL ? fill : markedValue(fill);
}

bool editActs(std::uint8_t value, std::uint8_t fill, int mode, int target) {
    // With the target at fill, a blank cell in fill mode acts, while an already filled one would
    // turn blank and is left alone.
    return target < 0 || editedCellValue(value, fill, mode) == target;
}

EditKind editKindOf(std::uint8_t value, std::uint8_t fill) {
    if (value == fill) return EditKind::Put;
    if (value == markedValue(fill)) return EditKind::Mark;
    return EditKind::Take;
}

int firstWrongCell(const std::uint8_t* solution, const std::uint8_t* cells, int count, std::uint8_t fill) {
    int k = 0;
    while (k < count && (solution[k] == fill) == (cells[k] == fill)) ++k;
    return k;
}

std::uint8_t flashedCellValue(std::uint8_t value, std::uint8_t fill) {
    return value == fill ? markedValue(fill) : fill;
}

std::uint8_t solvedCellValue(std::uint8_t solution, std::uint8_t fill) {
    return solution == fill ? fill : CELL_BLANK;
}

}  // namespace core
