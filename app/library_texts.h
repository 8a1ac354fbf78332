// Every text the puzzle library shows, Japanese first with its English gloss beside it, in one
// place for the catalogue. The command line prints the English one outside a Japanese locale.
#pragma once
#include "core/puzzle_file.h"

struct LibraryText {
    const char* ja;
    const char* en;
};

// What is wrong with a puzzle file, by error.
const LibraryText& puzzleErrorText(core::PuzzleError error);

constexpr LibraryText LIBRARY_TEXT_LINE = {"%d 行目: ", "line %d: "};
constexpr LibraryText LIBRARY_TEXT_CANNOT_READ = {"ファイルを読めません", "the file cannot be read"};
constexpr LibraryText LIBRARY_TEXT_NO_FILE = {"ファイルがありません", "no such file"};
constexpr LibraryText LIBRARY_TEXT_USAGE_GENERATE = {
    "使い方: moxbel --generate 幅x高さ [--difficulty easy|medium|hard] [--seed 数]",
    "usage: moxbel --generate WxH [--difficulty easy|medium|hard] [--seed N]"};
constexpr LibraryText LIBRARY_TEXT_USAGE_CHECK = {"使い方: moxbel --check ファイル...", "usage: moxbel --check FILE..."};
constexpr LibraryText LIBRARY_TEXT_BAD_SIZE = {"大きさは 5 から 50 までです", "sizes run from 5 to 50"};

// Playing a library puzzle.
constexpr LibraryText LIBRARY_TEXT_CLEARED = {"クリアしました！", "Solved!"};
constexpr LibraryText LIBRARY_TEXT_TITLE = {"題名: ", "Title: "};
constexpr LibraryText LIBRARY_TEXT_AUTHOR = {"作者: ", "Author: "};
constexpr LibraryText LIBRARY_TEXT_LICENSE = {"ライセンス: ", "Licence: "};
constexpr LibraryText LIBRARY_TEXT_NO_SOLUTION = {"このパズルの解が見つかりません。", "No solution of this puzzle was found."};
constexpr LibraryText LIBRARY_TEXT_STAGE_NAME = {"Stage %d", "Stage %d"};
constexpr LibraryText LIBRARY_TEXT_PUZZLE_CAPTION = {"パズル", "Puzzle"};

// The Puzzles dialog.
constexpr LibraryText LIBRARY_TEXT_SOURCE_STAGES = {"ステージ", "Stages"};
constexpr LibraryText LIBRARY_TEXT_SOURCE_FILES = {"パズルファイル", "Puzzle files"};
constexpr LibraryText LIBRARY_TEXT_DIFFICULTIES[] = {{"やさしい", "easy"}, {"ふつう", "medium"}, {"むずかしい", "hard"}};
constexpr LibraryText LIBRARY_TEXT_LOCKED = {"(未クリア)", "(not yet cleared)"};
constexpr LibraryText LIBRARY_TEXT_NOT_CLEARED_YET = {"このステージはまだクリアしていません。", "This stage has not been cleared yet."};
constexpr LibraryText LIBRARY_TEXT_FOLDER = {"パズルフォルダ: ", "Puzzles folder: "};
constexpr LibraryText LIBRARY_TEXT_JUDGING = {"判定中...", "judging..."};
constexpr LibraryText LIBRARY_TEXT_UNIQUE = {"解は一つ", "one solution"};
constexpr LibraryText LIBRARY_TEXT_MANY = {"解が複数", "several solutions"};
constexpr LibraryText LIBRARY_TEXT_NONE = {"解なし", "no solution"};
constexpr LibraryText LIBRARY_TEXT_UNSETTLED = {"解の数は未確定", "uniqueness not settled"};
constexpr LibraryText LIBRARY_TEXT_LINE_SOLVABLE = {"理詰めで解ける", "line logic solves it"};
constexpr LibraryText LIBRARY_TEXT_SEARCH = {"理詰めだけでは解けない", "needs guessing"};
constexpr LibraryText LIBRARY_TEXT_GRADES[] = {{"やさしい", "easy"}, {"ふつう", "medium"}, {"むずかしい", "hard"}, {"-", "-"}};
constexpr LibraryText LIBRARY_TEXT_BEST = {"ベスト ", "best "};
constexpr LibraryText LIBRARY_TEXT_FEWEST_HINTS = {"ヒント最少 ", "fewest hints "};
constexpr LibraryText LIBRARY_TEXT_EVER_CLEARED = {"クリア済み", "cleared"};
constexpr LibraryText LIBRARY_TEXT_MANY_WARNING = {
    "このパズルには解が複数あります。\nすべての行と列が数字に合えばクリアです。",
    "This puzzle has several solutions.\nIt is solved when every row and column matches its clues."};
constexpr LibraryText LIBRARY_TEXT_HAS_NO_SOLUTION = {"このパズルには解がありません。", "This puzzle has no solution."};
constexpr LibraryText LIBRARY_TEXT_BAD_CODE = {"コードが正しくありません。\n例: 10x10-e-1 (大きさは 5 から 50)",
                                       "That code is not right.\nFor example 10x10-e-1 (sizes 5 to 50)."};
constexpr LibraryText LIBRARY_TEXT_CHOOSE_FILE = {"パズルファイルを選ぶ", "Choose a puzzle file"};
constexpr LibraryText LIBRARY_TEXT_SAVE_FAILED = {"セーブに失敗しました。\n前のセーブデータはそのまま残っています。",
                                                 "The save failed.\nThe previous save is still there."};
constexpr LibraryText LIBRARY_TEXT_SAVE_CAPTION = {"セーブ", "Save"};

// The text in the player's language: Japanese unless the locale says otherwise (the command
// line's choice, made before the game has a language).
const char* libraryTextForLocale(const LibraryText& text);
// The text in the game's language, as its boxes and dialogs show it.
bool gameSpeaksJapanese();
const char* shownText(const LibraryText& text);
