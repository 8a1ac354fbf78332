// The opening scenes: the company logo, the title sliding in, and the title menu.
#include "scenes/opening.h"

#include <initializer_list>

#include "gml/gml.h"
#include "puzzle/game_context.h"

namespace {

struct OpeningState {
    // Work state of the running scene; one scene runs at a time.
    int step = 0;
    // Runs from -255, dark, to 0, normal brightness; the hold and the dark pause reuse it as a
    // plain timer.
    int level = 0;          // brightness counter of the logo
    int remaining = 0;      // distance the title still has to travel
    int titleX = 0, titleY = 0;
    // The title menu's remembered pair, kept across visits.
    int selection = 0;
    int pressed = 0;
};
OpeningState opening;

constexpr int TITLE_MENU_BUTTON_FIRST = 1;   // Character indexes of the four buttons: 1 to 4
constexpr int BUTTON_COUNT = 4;

void screenSize(int* w, int* h) { gmlGetScreenSize(w, h); }

void cellSize(int index, int* w, int* h) {
    *w = 0;
    *h = 0;
    gmlGetCharacterSize(index, w, h);
}

// Measures the first button for all four. drawTitleMenu and titleMenuHitTest both place the
// buttons from here, so the drawn and the clickable areas agree. On a 640 x 480 screen with 100 x
// 30 buttons, x is 270 and y1 is 255.
void buttonOrigin(int* x, int* y1, int* bw, int* bh) {
    int sw = 0, sh = 0;
    screenSize(&sw, &sh);
    cellSize(TITLE_MENU_BUTTON_FIRST, bw, bh);
    *x = sw / 2 - *bw / 2;
    *y1 = sh / 2 + *bh / 2;
}

// The title screen as both of its scenes begin it: the map with the title Character 0 (and the
// further sheets, in their Character order) loaded and the map drawn.
struct TitleScreen { int screenWidth, screenHeight, titleWidth, titleHeight; };
// Load order matters: TITLE must come first because index 0 is measured below, and the menu counts
// on its buttons at 1 to 4 with the credit right after them.
TitleScreen enterTitleScreen(std::initializer_list<const char*> furtherSheets) {
    gmlLoadMap("TITLE");
    gmlLoadCharacter("TITLE");
    for (const char* sheet : furtherSheets) gmlLoadCharacter(sheet);
    gmlDrawMap(nullptr);
    TitleScreen t{};
    screenSize(&t.screenWidth, &t.screenHeight);
    cellSize(0, &t.titleWidth, &t.titleHeight);
    return t;
}

// The redraw comes before the brightness returns to 0, so that after the dark pause the logo is
// not lit up again.
int endCompany() {
    gmlFreeCharacters();
    gmlRedraw(nullptr);
    gmlSetBrightness(0);
    gmlFlush();
    return SCENE_DONE;
}

int endTitleScene() {
    gmlFreeCharacters();
    gmlFreeMap();
    return SCENE_DONE;
}

// The pressed look has to be drawn before the Characters are freed. The input is cleared so that
// this press does not carry over into the next scene.
int confirm(int button, int nextState) {
    if (drawTitleMenu(button, 1)) gmlFlush();
    gmlFreeCharacters();
    gmlFreeMap();
    game().setGameState(nextState);
    gmlSetInput(0);
    return SCENE_DONE;
}

}  // namespace

// Four stretches of 26 ticks each, because steps of 10 need 26 to cover 255: fade in, hold, fade
// out, dark pause. Leaving early goes through the same cleanup as the normal end.
int sceneCompany(int phase) {
    if (phase == PHASE_LEAVE) return endCompany();
    if (phase == PHASE_ENTER) {
        gmlLoadCharacter("COMPANY");
        opening.level = -255;
        gmlRedraw(nullptr);
        int sw = 0, sh = 0, cw = 0, ch = 0;
        screenSize(&sw, &sh);
        cellSize(0, &cw, &ch);
        gmlPutCharacter(0, 0, sw / 2 - cw / 2, sh / 2 - ch / 2);
        gmlSetBrightness(-255);
        gmlFlush();
        opening.step = 0;
        return SCENE_CONTINUE;
    }
    switch (opening.step) {
        case 0:   // fade in
            opening.level += 10;
            if (opening.level >= 0) opening.level = 0;
            gmlSetBrightness(opening.level);
            gmlFlush();
            if (opening.level == 0) {
                opening.level = -255;
                opening.step = 1;
            }
            break;
        case 1:   // hold, counted on the same scale as the fades
            opening.level += 10;
            if (opening.level >= 0) {
                opening.level = 0;
                opening.step = 2;
            }
            break;
        case 2:   // fade out
            opening.level -= 10;
            if (opening.level <= -255) opening.level = -255;
            gmlSetBrightness(opening.level);
            gmlFlush();
            if (opening.level == -255) opening.step = 3;
            break;
        default:  // dark pause
            opening.level += 10;
            if (opening.level >= 0) {
                opening.level = 0;
                return endCompany();
            }
            break;
    }
    return SCENE_CONTINUE;
}

// The title starts just above the screen and moves 8 pixels a tick over one and a third of its
// height. A title 96 high has 128 to go, so it takes 16 ticks from -96 and stops at 32.
int sceneTitle(int phase) {
    if (phase == PHASE_LEAVE) return endTitleScene();
    if (phase == PHASE_ENTER) {
        const TitleScreen t = enterTitleScreen({});
        opening.remaining = t.titleHeight + t.titleHeight / 3;
        opening.titleX = t.screenWidth / 2 - t.titleWidth / 2;
        opening.titleY = -t.titleHeight;
        gmlFlush();
        opening.step = 0;
        return SCENE_CONTINUE;
    }
    if (opening.step != 0) return endTitleScene();
    // Erased at the old position before titleY changes, or the previous image would stay behind.
    gmlEraseCharacter(0, opening.titleX, opening.titleY);
    opening.remaining -= 8;
    if (opening.remaining <= 0) opening.remaining = 0;
    opening.titleY += 8;
    gmlPutCharacter(0, 0, opening.titleX, opening.titleY);
    gmlFlush();
    if (opening.remaining == 0) opening.step = 1;
    return SCENE_CONTINUE;
}

// Selection 0 means no button. From there up or left wraps to 4 and down or right goes to 1; the
// same wrapping joins 4 and 1.
int sceneTitleMenu(int phase) {
    if (phase == PHASE_LEAVE) return endTitleScene();
    if (phase == PHASE_ENTER) {
        const TitleScreen t = enterTitleScreen({"TITLEUI", "COPYRIGHT"});
        gmlPutCharacter(0, 0, t.screenWidth / 2 - t.titleWidth / 2, ((t.titleHeight / 3 + 7) / 8) * 8);
        int creditIndex = TITLE_MENU_BUTTON_FIRST + BUTTON_COUNT;
        int cw = 0, ch = 0;
        cellSize(creditIndex, &cw, &ch);
        gmlPutCharacter(creditIndex, 0, t.screenWidth / 2 - cw / 2, t.screenHeight - ch / 2 - ch);
        // Two calls, so the buttons are drawn unselected whatever pair an earlier visit left.
        drawTitleMenu(1, 0);
        drawTitleMenu(0, 0);
        gmlFlush();
        opening.step = 0;
        return SCENE_CONTINUE;
    }

    std::uint16_t bits = gmlGetInput();
    if (bits == 0 && game().joystickUsed()) bits = gmlReadJoystick(nullptr, 0, 0);

    // The button is tested before the directions, so pressing both confirms the current selection.
    if (bits & PAD_BUTTON1) {
        switch (opening.selection) {
            case 1: return confirm(1, STATE_NEW_GAME);
            case 2: return confirm(2, STATE_CONTINUE_GAME);
            case 3:
                // The menu stays entered; the flow runs the dialog and comes back here.
                game().setGameState(STATE_TITLE_OPTIONS);
                gmlSetInput(0);
                return SCENE_CONTINUE;
            case 4: return confirm(4, STATE_QUIT_GAME);
            default:
                gmlSetInput(0);
                return SCENE_CONTINUE;
        }
    }
    int next;
    if (bits & (PAD_UP | PAD_LEFT)) {
        next = opening.selection - 1;
        if (next < 1) next = BUTTON_COUNT;
    } else if (bits & (PAD_DOWN | PAD_RIGHT)) {
        next = opening.selection + 1;
        if (next > BUTTON_COUNT) next = 1;
    } else {
        return SCENE_CONTINUE;
    }
    if (drawTitleMenu(next, 0)) gmlFlush();
    return SCENE_CONTINUE;
}

int getMenuSelection() { return opening.selection; }

// Does nothing and returns 0 when the pair equals the remembered one, so callers flush only after
// a real change; it does not flush itself. Selection 0 draws all four buttons plain.
int drawTitleMenu(int newSelection, int newPressed) {
    if (newSelection == opening.selection && newPressed == opening.pressed) return 0;
    int x = 0, y1 = 0, bw = 0, bh = 0;
    buttonOrigin(&x, &y1, &bw, &bh);
    for (int i = 1; i <= BUTTON_COUNT; ++i)
        gmlEraseCharacter(TITLE_MENU_BUTTON_FIRST + i - 1, x, y1 + (i - 1) * (bh + 2));
    for (int i = 1; i <= BUTTON_COUNT; ++i) {
        int cell = 0;
        // Cell 0 is the plain button, 1 the selected one, 2 the selected one held down.
        if (i == newSelection) cell = newPressed == 1 ? 2 : 1;
        gmlPutCharacter(TITLE_MENU_BUTTON_FIRST + i - 1, cell, x, y1 + (i - 1) * (bh + 2));
    }
    opening.selection = newSelection;
    opening.pressed = newPressed;
    return 1;
}

// Returns whether the menu was redrawn, not which button was hit; getMenuSelection gives that. A
// point beside the buttons or in the 2-pixel gap between them selects 0, which clears the
// highlight.
int titleMenuHitTest(int px, int py, int newPressed) {
    int x = 0, y1 = 0, bw = 0, bh = 0;
    buttonOrigin(&x, &y1, &bw, &bh);
    int found = 0;
    for (int i = 1; i <= BUTTON_COUNT && !found; ++i) {
        int top = y1 + (i - 1) * (bh + 2);
        if (px >= x && px < x + bw && py >= top && py < top + bh) found = i;
    }
    return drawTitleMenu(found, newPressed);
}

void resetOpening() { opening = OpeningState{}; }
