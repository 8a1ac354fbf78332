/*
 * Writes and reads the code text that names a generated puzzle, and turns a difficulty word into a
 * Grade. Parsing eats the text from the front: readInt takes each number off the view, and the
 * separators are checked and dropped in between. The caller's variable changes only once the whole
 * text is accepted.
 */
#include "core/puzzle_code.h"

#include <cctype>
#include <charconv>

namespace core {

namespace {

// Indexed by the numeric value of Grade, both when writing and when reading, so the order must
// follow that enum.
constexpr char DIFFICULTY_LETTERS[] = {'e', 'm', 'h'};

bool readInt(std::string_view& s, std::uint64_t max, std::uint64_t& value) {
    size_t n = 0;
    while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
    // Ten digits hold the largest 32-bit seed, 4294967295, and cannot overflow the 64-bit value.
    if (n == 0 || n > 10) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + n, value);
    if (ec != std::errc{} || value > max) return false;
    s.remove_prefix(n);
    return true;
}

}  // namespace

std::string formatPuzzleCode(const PuzzleCode& c) {
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "-" +
           DIFFICULTY_LETTERS[static_cast<int>(c.difficulty)] + "-" + std::to_string(c.seed);
}

bool parsePuzzleCode(std::string_view s, PuzzleCode& code) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    std::uint64_t w = 0, h = 0, seed = 0;
    if (!readInt(s, GENERATED_MAX_SIDE, w) || s.empty() || std::tolower(static_cast<unsigned char>(s[0])) != 'x')
        return false;
    s.remove_prefix(1);
    // Once h is read, 20x15-m-4821 is down to -m-4821; the length test guards the reads of s[0] to
    // s[2].
    if (!readInt(s, GENERATED_MAX_SIDE, h) || s.size() < 3 || s[0] != '-' || s[2] != '-') return false;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[1])));
    int difficulty = -1;
    for (int i = 0; i < 3; ++i)
        if (DIFFICULTY_LETTERS[i] == letter) difficulty = i;
    s.remove_prefix(3);
    if (difficulty < 0 || !readInt(s, UINT32_MAX, seed) || !s.empty()) return false;
    if (w < GENERATED_MIN_SIDE || h < GENERATED_MIN_SIDE) return false;
    code = {static_cast<int>(w), static_cast<int>(h), static_cast<Grade>(difficulty), static_cast<std::uint32_t>(seed)};
    return true;
}

bool parseDifficulty(std::string_view word, Grade& difficulty) {
    static constexpr const char* WORDS[] = {"easy", "medium", "hard"};
    for (int i = 0; i < 3; ++i)
        if (word == WORDS[i]) {
            difficulty = static_cast<Grade>(i);
            return true;
        }
    return false;
}

}  // namespace core
