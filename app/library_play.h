// Playing a puzzle of the library (a stage again, a puzzle file, a generated puzzle) on the same
// board, rules and keys as a stage, apart from the main game: user.dat and the stage counter are
// never touched; F4 and F5 use the library's own slot; the clear goes back to the title menu.
#pragma once
#include <string>

#include "core/puzzle_file.h"

// Palette indexes of the DEFAULT palette a puzzle without colours is drawn in: dark on light.
constexpr int LIBRARY_DARK_INDEX = 0;     // black
constexpr int LIBRARY_LIGHT_INDEX = 255;  // white

// What is played: where it came from ("stage:N", "file:PATH", "gen:CODE", as the slot keeps it),
// the puzzle, and the name the caption shows.
struct LibraryChoice {
    std::string source;
    core::PuzzleFile puzzle;
    std::string name;
};

bool isLibraryPlay();
// The choice on the board and in play (the caller has made any save offer); 0 with a box when it
// cannot be played (no solution found), and then nothing has changed.
int playLibraryChoice(const LibraryChoice& choice);
// Stage n (0-based) as a library puzzle, in its own colours.
LibraryChoice stageChoice(int stage);
// A puzzle file as a library puzzle; its name is its title, else the file's name.
LibraryChoice fileChoice(const std::string& path, const core::PuzzleFile& puzzle);
// A generated puzzle, named by its code.
LibraryChoice generatedChoice(const std::string& code, const core::PuzzleFile& puzzle);

// F4 and F5 while a library puzzle is played.
int saveLibraryPlay();
int loadLibraryPlay();
// After the clear's reveal: the record, the box with the puzzle's words, the title menu.
void finishLibraryClear();
// The key the records keep a library puzzle under.
std::string libraryRecordKey();
void resetLibraryPlay();
