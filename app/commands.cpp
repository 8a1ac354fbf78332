// The commands of the pop-up menu and the system menu, the keyboard shortcuts that post them,
// the close offer and the mouse routing.
#include "app/commands.h"

#include <cstdio>
#include <string>

#include "app/extra_commands.h"
#include "app/library_dialog.h"
#include "app/library_play.h"
#include "app/flow.h"
#include "app/play_clock.h"
#include "app/play_edits.h"
#include "app/settings.h"
#include "app/settings_dialogs.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/progress.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"
#include "scenes/opening.h"
#include "platform/texts.h"

namespace {

bool inPlay() { return getGameState() == STATE_PLAY; }

int askYesNo(const char* caption, const char* text) {
    return pf::messageBox(getMainWindow(), text, caption, pf::MB_YESNO);
}

// Ticks go on while a box is open and a joystick still edits, so the board can be completed and
// the stage move on before the player answers: a Yes counts only where the question was asked.
bool confirmedInPlay(const char* caption, const char* text) {
    if (!inPlay()) return false;
    const int stageWhenAsked = getStage();
    return askYesNo(caption, text) == pf::IDYES && inPlay() && getStage() == stageWhenAsked;
}

int askSave() {
    return pf::messageBox(getMainWindow(), pf::tr("現在の状態をセーブしますか？"), pf::tr("セーブ"),
                          pf::MB_YESNOCANCEL);
}

// Ticks go on while a save offer is open: the stage clear can end and the counter move on
// meanwhile. Then the next stage is set up first, so the saved number and board match.
void saveAfterOffer(int stageWhenAsked) {
    if (isLibraryPlay()) {
        saveLibraryPlay();
        return;
    }
    if (getStage() != stageWhenAsked) setUpStage();
    saveProgressAndTime();
}

void showHelp() {
    const std::string path = gmlMediaDirectory() + "/" + HELP_FILE_NAME;
    pf::winHelp(getMainWindow(), path.c_str(), pf::HELP_FINDER, 0);
}

// States where a puzzle is (or is about to be) on the board, so that closing offers to save.
bool offersSave(int state) {
    switch (state) {
        case STATE_STAGE_SET_UP: case STATE_STAGE_INTRO: case STATE_PLAY: case STATE_HINT:
        case STATE_STAGE_CLEAR: case STATE_STAGE_END:
            return true;
        default:
            return false;
    }
}

pf::LRESULT closeRequest(pf::HWND window, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam) {
    int state = getGameState();
    if (!offersSave(state)) return pf::defWindowProc(window, msg, wParam, lParam);
    // A library puzzle already cleared has nothing left to save; one in play has its own slot.
    if (isLibraryPlay() && state == STATE_STAGE_END) return pf::defWindowProc(window, msg, wParam, lParam);
    // The counter is already ahead of the picture on the board: set that stage up first, so a
    // save holds the stage the player goes on with.
    if (!isLibraryPlay() && (state == STATE_STAGE_SET_UP || state == STATE_STAGE_END)) setUpStage();
    int stageWhenAsked = getStage();
    switch (askSave()) {
        case pf::IDYES:
            saveAfterOffer(stageWhenAsked);
            return pf::defWindowProc(window, msg, wParam, lParam);
        case pf::IDNO:
            return pf::defWindowProc(window, msg, wParam, lParam);
        default:
            return 0;
    }
}

void solvedCheck() {
    if (isBoardSolved()) setGameState(STATE_STAGE_CLEAR);
}

bool leftOnly(pf::WPARAM wParam) { return pf::loWord(wParam) == pf::MK_LBUTTON; }
bool rightOnly(pf::WPARAM wParam) { return pf::loWord(wParam) == pf::MK_RBUTTON; }

int titleMenuMouse(unsigned msg, pf::WPARAM wParam, int x, int y) {
    switch (msg) {
        case pf::WM_MOUSEMOVE:
            if (titleMenuHitTest(x, y, (leftOnly(wParam) || rightOnly(wParam)) ? 1 : 0)) gmlFlush();
            return 1;
        case pf::WM_LBUTTONDOWN:
        case pf::WM_RBUTTONDOWN:
            if (titleMenuHitTest(x, y, 1)) gmlFlush();
            return 1;
        case pf::WM_LBUTTONUP:
        case pf::WM_RBUTTONUP:
            if (titleMenuHitTest(x, y, 0)) {
                gmlFlush();
                gmlSetInput(PAD_BUTTON1);   // confirmed by the menu on the next tick
            }
            return 1;
        default:
            return 0;
    }
}

int playMouse(unsigned msg, pf::WPARAM wParam, int x, int y) {
    switch (msg) {
        case pf::WM_MOUSEMOVE: {
            const bool moved = moveCursorAt(x, y) != 0;
            if (leftOnly(wParam) || rightOnly(wParam)) {
                // The stroke follows the pointer off the board too, so that it edits only the
                // cells the pointer really crossed when it comes back.
                const int edited = strokeEnter(x, y, leftOnly(wParam) ? 0 : 1);
                if (!moved && !edited) return 1;
                gmlFlush();
                solvedCheck();
            } else if (moved) {
                gmlFlush();
            }
            return 1;
        }
        case pf::WM_LBUTTONDOWN:
        case pf::WM_RBUTTONDOWN: {
            pf::Point point{x, y};
            if (showPopupMenu(&point)) return 1;
            moveCursorAt(x, y);
            strokeStart(x, y, msg == pf::WM_LBUTTONDOWN ? 0 : 1);
            gmlFlush();
            solvedCheck();
            return 1;
        }
        case pf::WM_LBUTTONUP:
        case pf::WM_RBUTTONUP:
            strokeEnd();   // the drag is one undo step; the release itself is left to the default
            return 0;
        default:
            return 0;
    }
}

}  // namespace

int offerSaveBeforeLeaving() {
    if (!inPlay()) return 1;
    const int stageWhenAsked = getStage();
    const int answer = askSave();
    if (answer == pf::IDYES) saveAfterOffer(stageWhenAsked);
    return answer == pf::IDYES || answer == pf::IDNO ? 1 : 0;
}

void addAboutMenuItem(pf::HWND window) {
    pf::HMENU menu = pf::getSystemMenu(window, false);
    pf::modifyMenu(menu, static_cast<unsigned>(pf::SC_TASKLIST), pf::MF_BYCOMMAND | pf::MF_STRING, IDM_ABOUT,
                   pf::textKey("バージョン情報..."));
    addExtraMenuItems(window);
    addLibraryMenuItem(window);
}

pf::LRESULT handleCommand(pf::HWND window, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam) {
    // The whole value: the About item's id has its lowest bit set.
    switch (wParam) {
        case IDM_ABOUT:
            pf::dialogBoxParam(getInstance(), "AboutBox", getMainWindow(), aboutDialogProc, 0);
            return 0;
        case IDM_CLEARALL:
            if (confirmedInPlay(pf::tr("全消去"), pf::tr("全てのマスを空白にしますか？"))) {
                clearAllCells();
                redrawBoard(nullptr);
                gmlFlush();
            }
            return 0;
        case IDM_SAVE:
            if (confirmedInPlay(pf::tr("セーブ"), pf::tr("現在の状態をセーブしますか？"))) {
                if (isLibraryPlay()) saveLibraryPlay();
                else saveProgressAndTime();
            }
            return 0;
        case IDM_LOAD:
            if (!confirmedInPlay(pf::tr("ロード"), pf::tr("前回セーブした所から始めますか？"))) return 0;
            if (isLibraryPlay()) loadLibraryPlay();   // the library's slot, straight back to play
            else if (loadProgressAndTime()) setGameState(STATE_STAGE_INTRO);
            return 0;
        case IDM_LIBRARY:
            openLibraryDialog();
            return 0;
        case IDM_HELP:
            showHelp();
            return 0;
        case IDM_EXIT:
            if (inPlay()) {
                int stageWhenAsked = getStage();
                int answer = askSave();
                if (answer == pf::IDYES) saveAfterOffer(stageWhenAsked);
                if (answer == pf::IDYES || answer == pf::IDNO) pf::destroyWindow(getMainWindow());
            }
            return 0;
        case IDM_OPTIONS:
            if (inPlay()) {
                setGameState(STATE_OPTIONS_OPEN);
                if (runOptionsDialog()) applyMusicRule(TRACK_THINKING);
                setGameState(STATE_PLAY);
            }
            return 0;
        case IDM_HINT:
            if (confirmedInPlay(pf::tr("ヒント"), pf::tr("ヒントを使用しますか？"))) setGameState(STATE_HINT);
            return 0;
        case pf::SC_CLOSE:
            return closeRequest(window, msg, wParam, lParam);
        default:
            if (handleExtraCommand(wParam)) return 0;
            return pf::defWindowProc(window, msg, wParam, lParam);
    }
}

int handleShortcutKey(unsigned msg, unsigned key) {
    int state = getGameState();
    unsigned command = 0;
    unsigned commandMsg = pf::WM_COMMAND;
    if (state == STATE_COMPANY_LOGO || state == STATE_TITLE_SCROLL) {
        // Space or Return skips to the title menu; the key goes no further, so the menu does not
        // take it as a choice.
        if (key != pf::VK_SPACE && key != pf::VK_RETURN) return 0;
        if (msg == pf::WM_KEYDOWN) requestIntroSkip();
        return 1;
    }
    if (state == STATE_TITLE_MENU) {
        if (key == pf::VK_F1) command = IDM_HELP;
        else if (key == KEY_LIBRARY) command = IDM_LIBRARY;
        else if (key == pf::VK_ESCAPE) { command = static_cast<unsigned>(pf::SC_CLOSE); commandMsg = pf::WM_SYSCOMMAND; }
    } else if (state == STATE_PLAY) {
        switch (key) {
            case pf::VK_ESCAPE: command = static_cast<unsigned>(pf::SC_CLOSE); commandMsg = pf::WM_SYSCOMMAND; break;
            case pf::VK_DELETE: case pf::VK_F2: command = IDM_CLEARALL; break;
            case pf::VK_F1: command = IDM_HELP; break;
            case pf::VK_F3: command = IDM_HINT; break;
            case pf::VK_F4: command = IDM_SAVE; break;
            case pf::VK_F5: command = IDM_LOAD; break;
            case pf::VK_F6: command = IDM_OPTIONS; break;
            case KEY_LIBRARY: command = IDM_LIBRARY; break;
            default: command = extraShortcutCommand(key); break;
        }
    }
    if (!command) return 0;
    if (msg == pf::WM_KEYDOWN) pf::postMessage(getMainWindow(), commandMsg, command, 0);
    return 1;
}

int handleMouse(unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam) {
    auto bits = static_cast<std::uintptr_t>(lParam);
    int x = static_cast<int>(pf::loWord(bits));
    int y = static_cast<int>(pf::hiWord(bits));
    int state = getGameState();
    if (state == STATE_TITLE_MENU) return titleMenuMouse(msg, wParam, x, y);
    if ((msg == pf::WM_LBUTTONDOWN || msg == pf::WM_RBUTTONDOWN) && requestIntroSkip()) return 1;
    if (state == STATE_PLAY && !isPopupOpen()) return playMouse(msg, wParam, x, y);
    return 0;
}

int showPopupMenu(pf::Point* point) {
    int cw = 0, ch = 0, rowRuns = 0, colRuns = 0;
    gmlGetCharacterSize(0, &cw, &ch);
    getClueDepth(&rowRuns, &colRuns);
    // The clue headers never scroll, so the corner is always at the client's top-left.
    if (point->x < 0 || point->y < 0 || point->x >= cw * rowRuns || point->y >= ch * colRuns) return 0;
    pf::HMENU menu = pf::loadMenu(getInstance(), "POPUPMENU");
    pf::HMENU popup = pf::getSubMenu(menu, 0);
    pf::clientToScreen(getMainWindow(), point);
    setPopupOpen(1);
    pf::trackPopupMenu(popup, 0, point->x, point->y, getMainWindow());
    setPopupOpen(0);
    pf::destroyMenu(menu);
    return 1;
}

std::intptr_t aboutDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, [[maybe_unused]] pf::LPARAM lParam) {
    if (msg == pf::WM_INITDIALOG) return 1;
    if (msg == pf::WM_COMMAND && (wParam == pf::IDOK || wParam == pf::IDCANCEL)) {
        pf::endDialog(dialog, 1);
        return 1;
    }
    return 0;
}
