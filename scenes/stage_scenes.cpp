// The scenes around a puzzle: the stage intro, the hint, the stage clear and the ending.
#include "scenes/stage_scenes.h"

#include <string_view>

#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/board_characters.h"
#include "puzzle/game_context.h"
#include "puzzle/progress.h"
#include "puzzle/view.h"
#include "platform/texts.h"

namespace {

constexpr int SOUND_STAGE = 3, SOUND_HINT = 4;
constexpr int CLEAR_HOLD_TICKS = 30;

// Work state of the running scene; one scene runs at a time.
struct StageScenesState {
    int step = 0;
    // Ticks left until the blink's next change.
    int delay = 0;
    // Changes left in the blink: an odd count shows, an even one hides.
    int blink = 0;
    int introX = 0, introY = 0, introNumber = 0;
    int hintCol = 0, hintRow = 0;
    // In the clear scene, first the picture rows still to reveal, then the ticks left of the hold.
    int rows = 0;
    int messageX = 0, messageY = 0, messageStop = 0, messageCell = 0;
    int creditX = 0, creditY = 0, creditStop = 0;
};
StageScenesState scene;

// The library's result is not looked at, so the sizes start at 0; bringIntoView tests for 0 before
// dividing.
void cellSize(int index, int* w, int* h) {
    *w = 0;
    *h = 0;
    gmlGetCharacterSize(index, w, h);
}

void resetBlink() {
    scene.delay = 0;
    scene.blink = 6;
    scene.step = 0;
}

// Three showings of half a second each, with the scene's own show and hide.
int blinkTick(void (*show)(), void (*hide)()) {
    // After resetBlink the first tick takes blink from 6 to 5 and shows at once, and a change
    // follows every 5 ticks: shown at 5, 3 and 1, hidden at 4, 2 and 0. The last change is thus a
    // hide, on tick 26, and tick 27 returns SCENE_DONE.
    if (scene.step != 0) return SCENE_DONE;
    scene.delay -= 1;
    if (scene.delay <= 0) scene.delay = 0;
    if (scene.delay != 0) return SCENE_CONTINUE;
    scene.blink -= 1;
    if (scene.blink <= 0) scene.blink = 0;
    if (scene.blink % 2 == 1) show();
    else hide();
    gmlFlush();
    scene.delay = 5;
    if (scene.blink == 0) scene.step = 1;
    return SCENE_CONTINUE;
}

void showIntro() {
    int tw = 0, th = 0, dw = 0, dh = 0;
    cellSize(CHR_STAGE, &tw, &th);
    cellSize(CHR_STAGENUM, &dw, &dh);
    gmlPutCharacter(CHR_STAGE, 0, scene.introX, scene.introY);
    // Stage 7 is drawn as one digit and stage 12 as two; sceneStageIntro makes the same test when
    // it centres the text, so the two must change together.
    if (scene.introNumber / 10 > 0) {
        gmlPutCharacter(CHR_STAGENUM, scene.introNumber / 10, scene.introX + tw, scene.introY);
        gmlPutCharacter(CHR_STAGENUM, scene.introNumber % 10, scene.introX + tw + dw, scene.introY);
    } else {
        gmlPutCharacter(CHR_STAGENUM, scene.introNumber % 10, scene.introX + tw, scene.introY);
    }
    if (game().soundOn()) gmlPlaySound(SOUND_STAGE, PLAY_NOTIFY);
}

// The intro is only painted on the surface, so drawing the board over it removes it.
void hideIntro() { redrawBoard(nullptr); }

void showHint() {
    flashCell(scene.hintCol, scene.hintRow, 1);
    redrawBoard(nullptr);
    if (game().soundOn()) gmlPlaySound(SOUND_HINT, PLAY_NOTIFY);
}

void hideHint() {
    // Gives the cell its own value back before the redraw; the flash is a change in the board's
    // cells, not just in the drawing.
    flashCell(scene.hintCol, scene.hintRow, 0);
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
    cellSize(CHR_BOARD, &cw, &ch);
    getClueDepth(&lc, &lr);
    // Columns left for the board beside the clues: 320 pixels of 16-pixel cells are 20, less 5
    // clue columns is 15.
    int vc = (cw > 0 ? sw / cw : 0) - lc;
    int vr = (ch > 0 ? sh / ch : 0) - lr;
    // An axis that already shows the cell keeps its origin. Otherwise the cell goes near the
    // middle: with vc 15 and origin 0, column 20 gives 20 - 7 = 13. Near the start the origin
    // stops at 0.
    if (ox > col || col > ox + vc) {
        ox = col - vc / 2;
        if (ox <= 0) ox = 0;
    }
    if (oy > row || row > oy + vr) {
        oy = row - vr / 2;
        if (oy <= 0) oy = 0;
    }
    setBoardOrigin(ox, oy);
    // The cursor is passed in view cells, which count the clue area: column 20 at origin 13 with 5
    // clue columns is 12.
    moveCursor(col - ox + lc, row - oy + lr);
}

}  // namespace

int sceneStageIntro(int phase) {
    if (phase == PHASE_LEAVE) return leaveWithBoard();
    if (phase == PHASE_ENTER) {
        int tw = 0, th = 0, dw = 0, dh = 0, sw = 0, sh = 0;
        cellSize(CHR_STAGE, &tw, &th);
        cellSize(CHR_STAGENUM, &dw, &dh);
        gmlGetScreenSize(&sw, &sh);
        scene.introNumber = game().stage() + 1;
        int digits = scene.introNumber / 10 > 0 ? 2 : 1;
        scene.introX = sw / 2 - (tw + digits * dw) / 2;
        scene.introY = sh / 2 - th / 2;
        resetBlink();
        return SCENE_CONTINUE;
    }
    return blinkTick(showIntro, hideIntro);
}

int sceneHint(int phase) {
    if (phase == PHASE_LEAVE) return leaveWithBoard();
    if (phase == PHASE_ENTER) {
        BoardCell cell{};
        // Leaving here comes before the count goes up, so this path costs the player no hint.
        if (findWrongCell(&cell)) return SCENE_DONE;
        setHintCount(getHintCount() + 1u);
        bringIntoView(cell.col, cell.row);
        scene.hintCol = cell.col;
        scene.hintRow = cell.row;
        resetBlink();
        // The origin may have moved, so the board is drawn anew before the first flash.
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
        scene.rows = h;
        scene.step = 0;
        setBoardToSolution();
        redrawBoard(nullptr);
        gmlFlush();
        return SCENE_CONTINUE;
    }
    if (scene.step == 0) {
        // Runs from 0 to h - 1, one row a tick from the top.
        int r = h - scene.rows;
        BoardRect line{0, r, w, r + 1};
        revealPicture(&line);
        // Picture mode paints each cell in its own value as a colour; play mode would draw colours
        // other than the fill as blanks or crosses.
        drawBoard(nullptr, MODE_PICTURE);
        gmlFlush();
        scene.rows -= 1;
        if (scene.rows <= 0) {
            scene.rows = CLEAR_HOLD_TICKS;
            scene.step = 1;
        }
        return SCENE_CONTINUE;
    }
    // The hold's 30th tick ends the scene, so a picture 10 rows high takes 40 ticks after
    // entering.
    scene.rows -= 1;
    return scene.rows > 0 ? SCENE_CONTINUE : SCENE_DONE;
}

// The closing messages are pictures of text: in English the game shows the English set.
static const char* endingSheet(const char* name) {
    const bool english = pf::currentLanguage() == pf::Language::English;
    return english && std::string_view(name) == ENDING_CHARACTERS[0] ? ENDING_MESSAGE_EN : name;
}

int sceneFinal(int phase) {
    if (phase == PHASE_LEAVE) return SCENE_DONE;
    if (phase == PHASE_ENTER) {
        gmlLoadMap("ENDING");
        for (const char* name : ENDING_CHARACTERS) gmlLoadCharacter(endingSheet(name));
        gmlDrawMap(nullptr);
        int sw = 0, sh = 0, mw = 0, mh = 0, fw = 0, fh = 0;
        gmlGetScreenSize(&sw, &sh);
        // Sizes are asked for only after the sheets are loaded. The message starts just below the
        // screen and stops once it is wholly above it.
        cellSize(CHR_MESSAGE, &mw, &mh);
        scene.messageX = sw / 2 - mw / 2;
        scene.messageY = sh;
        scene.messageStop = -mh;
        // No hints picks cell 0, 1 to 20 cell 1, and 21 or more cell 2. loadProgress restores the
        // count, so hints taken before a save still weigh here.
        std::uint16_t hints = getHintCount();
        scene.messageCell = hints == 0 ? 0 : (hints <= 20 ? 1 : 2);
        cellSize(CHR_FINAL, &fw, &fh);
        scene.creditX = sw / 2 - fw / 2;
        scene.creditY = sh;
        scene.creditStop = sh / 2 - fh / 2;
        gmlFlush();
        scene.step = 0;
        return SCENE_CONTINUE;
    }
    switch (scene.step) {
        case 0:
            // Erased at the old position, so this must come before messageY changes.
            gmlEraseCharacter(CHR_MESSAGE, scene.messageX, scene.messageY);
            scene.messageY -= 1;
            gmlPutCharacter(CHR_MESSAGE, scene.messageCell, scene.messageX, scene.messageY);
            gmlFlush();
            if (scene.messageY <= scene.messageStop) scene.step = 1;
            return SCENE_CONTINUE;
        case 1:
            gmlEraseCharacter(CHR_FINAL, scene.creditX, scene.creditY);
            scene.creditY -= 1;
            gmlPutCharacter(CHR_FINAL, 0, scene.creditX, scene.creditY);
            gmlFlush();
            // The credit stops at mid-screen and is not erased: with a screen 480 high and a
            // credit of 80, it rises from 480 to 200.
            if (scene.creditY <= scene.creditStop) scene.step = 2;
            return SCENE_CONTINUE;
        default:
            return SCENE_DONE;
    }
}

void resetStageScenes() { scene = StageScenesState{}; }
