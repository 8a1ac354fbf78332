/*
 * Chooses the words for puzzle errors and command line messages. An error is looked up in a
 * constant table that gives a Japanese and English pair, and the environment's locale then narrows
 * a pair to one string. The game's own language is asked for separately and does not affect that
 * choice.
 */
#include "app/library_texts.h"

#include <cstdlib>
#include <cstring>

#include "platform/texts.h"

namespace {

struct ErrorText {
    core::PuzzleError error;
    LibraryText text;
};

// Searched by error value, so the order is free except for the first row, which is also the
// fallback.
constexpr ErrorText ERROR_TEXTS[] = {
    {core::PuzzleError::None, {"", ""}},
    {core::PuzzleError::TooLarge, {"ファイルが大きすぎます (1 MiB まで)", "the file is too large (1 MiB at most)"}},
    {core::PuzzleError::NotText, {"テキストファイルではありません (UTF-8 ではない文字)", "not a text file (not UTF-8)"}},
    {core::PuzzleError::BadSize, {"幅と高さ (1 から 99) がありません", "width and height (1 to 99) missing or wrong"}},
    {core::PuzzleError::SizeAfterClues, {"幅と高さはヒントより前に書きます", "width and height must come before the clues"}},
    {core::PuzzleError::MissingClues, {"行か列のヒントがありません", "the row or column clues are missing"}},
    {core::PuzzleError::BadClue, {"ヒントが数字ではありません", "a clue that is not numbers"}},
    {core::PuzzleError::ClueTooLong, {"ヒントが列に収まりません", "the clue does not fit its line"}},
    {core::PuzzleError::ClueCount, {"ヒントの行数が盤と合いません", "the number of clue lines does not match the board"}},
    {core::PuzzleError::AmbiguousBlank, {"ヒントの中の空行が空の列か分かりません", "a blank line among the clues is ambiguous"}},
    {core::PuzzleError::BadGoal, {"解答 (goal) の長さが盤と合いません", "the goal does not fill the board"}},
    {core::PuzzleError::GoalMismatch, {"解答 (goal) がヒントと合いません", "the goal does not match the clues"}},
    {core::PuzzleError::Colour, {"カラーのパズルは遊べません (白黒のみ)", "a multicolour puzzle: only black and white can be played"}},
    {core::PuzzleError::NotXml, {"XML として読めません", "not well-formed XML"}},
    {core::PuzzleError::NotPuzzleSet, {"パズル (<puzzle>) がありません", "no <puzzle> in the file"}},
    {core::PuzzleError::NotGrid, {"格子のパズルではありません", "not a grid puzzle"}},
    {core::PuzzleError::BadImage, {"解答の絵が読めません", "the solution image cannot be read"}},
};

}  // namespace

const LibraryText& puzzleErrorText(core::PuzzleError error) {
    for (const ErrorText& e : ERROR_TEXTS)
        if (e.error == error) return e.text;
    // An error with no row of its own gets the pair of None, so a new PuzzleError needs a row
    // here.
    return ERROR_TEXTS[0].text;
}

const char* libraryTextForLocale(const LibraryText& text) {
    // The first variable that is set and not empty decides, even against a later one: LC_ALL=C
    // with LANG=ja_JP.UTF-8 gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // Two letters are compared, so "ja" and "ja_JP.UTF-8" both match.
        if (value && *value) return std::strncmp(value, "ja", 2) == 0 ? text.ja : text.en;
    }
    return text.en;
}

// Reads the platform layer's language, not the environment, so it can differ from
// libraryTextForLocale's choice.
bool gameSpeaksJapanese() { return pf::currentLanguage() == pf::Language::Japanese; }
