// The short code that names a generated puzzle: its size, difficulty and seed, "20x15-m-4821".
// Typing the code back gives the same puzzle.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/verdict.h"

namespace core {

constexpr int GENERATED_MIN_SIDE = 5;
constexpr int GENERATED_MAX_SIDE = 50;

struct PuzzleCode {
    int width = 0, height = 0;
    Grade difficulty = Grade::Easy;  // Easy, Medium or Hard
    std::uint32_t seed = 0;
};

std::string formatPuzzleCode(const PuzzleCode& code);
// Case and surrounding spaces do not matter; false for anything else, or a size outside 5..50.
bool parsePuzzleCode(std::string_view text, PuzzleCode& code);
// "easy", "medium", "hard" (what --difficulty takes) into a difficulty.
bool parseDifficulty(std::string_view word, Grade& difficulty);

}  // namespace core
