// The Characters (sprite sheets) of a stage. The library numbers Characters in the order they are
// loaded, so the slots below and the load lists are one thing: prepareBoardWindow loads
// BOARD_CHARACTERS in this order, and the ending loads ENDING_CHARACTERS after them.
#pragma once

enum BoardCharacter : int {
    CHR_BOARD = 0,      // the board's cells, the clue cells and the five-lines
    CHR_NUMERIC = 1,    // the clue digits
    CHR_SELCUR = 2,     // the cursor
    CHR_STAGE = 3,      // "STAGE" of the stage intro
    CHR_STAGENUM = 4,   // its digits
    CHR_MESSAGE = 5,    // the ending's message
    CHR_FINAL = 6,      // the ending's last picture
};

inline constexpr const char* BOARD_CHARACTERS[] = {"BOARD", "NUMERIC", "SELCUR", "STAGE", "STAGENUM"};
inline constexpr const char* ENDING_CHARACTERS[] = {"MESSAGE", "FINAL"};
// The closing messages in English, loaded in MESSAGE's slot when the game speaks English.
inline constexpr const char* ENDING_MESSAGE_EN = "MESSAGE_EN";

static_assert(sizeof BOARD_CHARACTERS / sizeof *BOARD_CHARACTERS == CHR_MESSAGE,
              "the ending's Characters follow the board's");
