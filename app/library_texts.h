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

// The text in the player's language: Japanese unless the locale says otherwise (the command
// line's choice; the game shows Japanese).
const char* libraryTextForLocale(const LibraryText& text);
