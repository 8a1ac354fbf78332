// The scenes around a puzzle: the stage intro, the hint, the stage clear and the ending.
#include "scenes/stage_scenes.h"

#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/game_context.h"
#include "puzzle/progress.h"
#include "puzzle/view.h"

namespace {

constexpr int CHAR_BOARD = 0, CHAR_STAGE = 3, CHAR_STAGENUM = 4, CHAR_MESSAGE = 5, CHAR_FINAL = 6;
constexpr int SOUND_STAGE = 3, SOUND_HINT = 4;
constexpr int CLEAR_HOLD_TICKS = 30;

// Work state of the running scene.
int step = 0;
int delay = 0;
int blink = 0;

int introX = 0, introY = 0, introNumber = 0;
int hintCol = 0, hintRow = 0;
int rows = 0;
int messageX = 0, messageY = 0, messageStop = 0, messageCell = 0;
int creditX = 0, creditY = 0, creditStop = 0;

void cellSize(int index, int* w, int* h) {
    *w = 0;
    *h = 0;
    gmlGetCharacterSize(index, w, h);
}

void resetBlink() {
    delay = 0;
    blink = 6;
    step = 0;
}

// Three showings of half a second each, with the scene's own show and hide.
int blinkTick(void (*show)(), void (*hide)()) {
    if (step != 0) return SCENE_DONE;
    delay -= 1;
    if (delay <= 0) delay = 0;
    if (delay != 0) return SCENE_CONTINUE;
    blink -= 1;
    if (blink <= 0) blink = 0;
    if (blink % 2 == 1) show();
    else hide();
    gmlFlush();
    delay = 5;
    if (blink == 0) step = 1;
    return SCENE_CONTINUE;
}

void showIntro() {
    int tw = 0, th = 0, dw = 0, dh = 0;
    cellSize(CHAR_STAGE, &tw, &th);
    cellSize(CHAR_STAGENUM, &dw, &dh);
    gmlPutCharacter(CHAR_STAGE, 0, introX, introY);
    if (introNumber / 10 > 0) {
        gmlPutCharacter(CHAR_STAGENUM, introNumber / 10, introX + tw, introY);
        gmlPutCharacter(CHAR_STAGENUM, introNumber % 10, introX + tw + dw, introY);
    } else {
        gmlPutCharacter(CHAR_STAGENUM, introNumber % 10, introX + tw, introY);
    }
    if (game().soundOn()) gmlPlaySound(SOUND_STAGE, PLAY_NOTIFY);
}

void hideIntro() { redrawBoard(nullptr); }

void showHint() {
    flashCell(hintCol, hintRow, 1);
    redrawBoard(nullptr);
    if (game().soundOn()) gmlPlaySound(SOUND_HINT, PLAY_NOTIFY);
}

void hideHint() {
    flashCell(hintCol, hintRow, 0);
    redrawBoard(nullptr);
}

int leaveWithBoard() {
    redrawBoard(nullptr);
    gmlFlush();
    return SCENE_DONE;
}

// Moves the board origin so the cell is in view; bounds are inclusive, as the board draws them.
void bringIntoView(int col, int row) {
    int ox = 0, oy = 0, sw = 0, sh = 0, cw = 0, ch = 0, lc = 0, lr = 0;
    getBoardOrigin(&ox, &oy);
    gmlGetScreenSize(&sw, &sh);
    cellSize(CHAR_BOARD, &cw, &ch);
    getClueDepth(&lc, &lr);
    int vc = (cw > 0 ? sw / cw : 0) - lc;
    int vr = (ch > 0 ? sh / ch : 0) - lr;
    if (ox > col || col > ox + vc) {
        ox = col - vc / 2;
        if (ox <= 0) ox = 0;
    }
    if (oy > row || row > oy + vr) {
        oy = row - vr / 2;
        if (oy <= 0) oy = 0;
    }
    setBoardOrigin(ox, oy);
    moveCursor(col - ox + lc, row - oy + lr);
}

}  // namespace

int sceneStageIntro(int phase) {
    if (phase == PHASE_LEAVE) return leaveWithBoard();
    if (phase == PHASE_ENTER) {
        int tw = 0, th = 0, dw = 0, dh = 0, sw = 0, sh = 0;
        cellSize(CHAR_STAGE, &tw, &th);
        cellSize(CHAR_STAGENUM, &dw, &dh);
        gmlGetScreenSize(&sw, &sh);
        introNumber = game().stage() + 1;
        int digits = introNumber / 10 > 0 ? 2 : 1;
        introX = sw / 2 - (tw + digits * dw) / 2;
        introY = sh / 2 - th / 2;
        resetBlink();
        return SCENE_CONTINUE;
    }
    return blinkTick(showIntro, hideIntro);
}

int sceneHint(int phase) {
    if (phase == PHASE_LEAVE) return leaveWithBoard();
    if (phase == PHASE_ENTER) {
        BoardCell cell{};
        if (findWrongCell(&cell)) return SCENE_DONE;
        setHintCount(getHintCount() + 1u);
        bringIntoView(cell.col, cell.row);
        hintCol = cell.col;
        hintRow = cell.row;
        resetBlink();
        redrawBoard(nullptr);
        gmlFlush();
        return SCENE_CONTINUE;
    }
    return blinkTick(showHint, hideHint);
}

int sceneClear(int phase) {
    if (phase == PHASE_LEAVE) return SCENE_DONE;
    int w = 0, h = 0;
    getPictureSize(&w, &h);
    if (phase == PHASE_ENTER) {
        setBoardOrigin(0, 0);
        rows = h;
        step = 0;
        setBoardToSolution();
        redrawBoard(nullptr);
        gmlFlush();
        return SCENE_CONTINUE;
    }
    if (step == 0) {
        int r = h - rows;
        BoardRect line{0, r, w, r + 1};
        revealPicture(&line);
        drawBoard(nullptr, MODE_PICTURE);
        gmlFlush();
        rows -= 1;
        if (rows <= 0) {
            rows = CLEAR_HOLD_TICKS;
            step = 1;
        }
        return SCENE_CONTINUE;
    }
    rows -= 1;
    return rows > 0 ? SCENE_CONTINUE : SCENE_DONE;
}

int sceneFinal(int phase) {
    if (phase == PHASE_LEAVE) return SCENE_DONE;
    if (phase == PHASE_ENTER) {
        gmlLoadMap("ENDING");
        gmlLoadCharacter("MESSAGE");
        gmlLoadCharacter("FINAL");
        gmlDrawMap(nullptr);
        int sw = 0, sh = 0, mw = 0, mh = 0, fw = 0, fh = 0;
        gmlGetScreenSize(&sw, &sh);
        cellSize(CHAR_MESSAGE, &mw, &mh);
        messageX = sw / 2 - mw / 2;
        messageY = sh;
        messageStop = -mh;
        std::uint16_t hints = getHintCount();
        messageCell = hints == 0 ? 0 : (hints <= 20 ? 1 : 2);
        cellSize(CHAR_FINAL, &fw, &fh);
        creditX = sw / 2 - fw / 2;
        creditY = sh;
        creditStop = sh / 2 - fh / 2;
        gmlFlush();
        step = 0;
        return SCENE_CONTINUE;
    }
    switch (step) {
        case 0:
            gmlEraseCharacter(CHAR_MESSAGE, messageX, messageY);
            messageY -= 1;
            gmlPutCharacter(CHAR_MESSAGE, messageCell, messageX, messageY);
            gmlFlush();
            if (messageY <= messageStop) step = 1;
            return SCENE_CONTINUE;
        case 1:
            gmlEraseCharacter(CHAR_FINAL, creditX, creditY);
            creditY -= 1;
            gmlPutCharacter(CHAR_FINAL, 0, creditX, creditY);
            gmlFlush();
            if (creditY <= creditStop) step = 2;
            return SCENE_CONTINUE;
        default:
            return SCENE_DONE;
    }
}
