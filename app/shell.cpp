// The program's spine: entry point, start-up and shutdown, and the main window procedure, which
// hands every message to the module that deals with it.
#include "app/shell.h"

#include "app/commands.h"
#include "app/extras.h"
#include "app/flow.h"
#include "app/play_clock.h"
#include "app/records.h"
#include "app/settings.h"
#include "app/zoom.h"
#include "gml/gml.h"
#include "platform/joystick.h"
#include "platform/media.h"
#include "puzzle/picture.h"
#include "puzzle/board_window.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"

namespace {

// Brings the game up in a fixed order, runs the message loop and takes everything down again.
// winMain stores the instance and the window first, because startGame fetches both through the
// getters. From then on mainWindowProc drives the game: timer ticks step it, and input, size and
// paint messages go to their modules. Messages already arrive while the window is being created,
// before gmlInit has run, which is why many cases test gmlIsReady first. A case that returns has
// dealt with its message; one that breaks leaves it to defWindowProc.
constexpr std::uint8_t CHARACTER_COLOR_KEY = 6;

struct ShellState {
    // Null until createMainWindow has returned, so code that runs during WM_CREATE must use the
    // handle it is passed.
    pf::HWND mainWindow = nullptr;
    pf::HINSTANCE instance = nullptr;
    int popupOpen = 0;
};
ShellState shell;

}  // namespace

// Two rectangles give the frame's size; the difference is added so the client is exactly 512 x 384.
void sizeClientArea(pf::HWND window) {
    pf::Rect client, frame;
    pf::getClientRect(window, &client);
    pf::getWindowRect(window, &frame);
    // Frame size plus what the client lacks: a frame 300 wide around a client of 294 gives 300 +
    // (512 - 294) = 518, which keeps the 6 of border. A client that is too large gives a negative
    // difference and shrinks the same way.
    int width = (frame.right - frame.left) + (OPENING_CLIENT_WIDTH - (client.right - client.left));
    int height = (frame.bottom - frame.top) + (OPENING_CLIENT_HEIGHT - (client.bottom - client.top));
    pf::moveWindow(window, frame.left, frame.top, width, height, false);
}

namespace {

// Passes the code through gmlErrorBox and tests its answer in one go, so start-up steps can be
// wrapped directly in an if.
bool failed(GmlError code) { return gmlErrorBox(code) != 0; }

// The new client size comes packed in lParam, width in the low word and height in the high word:
// 0x01800200 is 512 x 384. The game state then decides whether the gml screen follows that size.
void onSize(pf::LPARAM lParam) {
    int width = static_cast<int>(pf::loWord(static_cast<std::uintptr_t>(lParam)));
    int height = static_cast<int>(pf::hiWord(static_cast<std::uintptr_t>(lParam)));
    const int gameState = getGameState();
    switch (gameState) {
        case STATE_COMPANY_LOGO: case STATE_TITLE_SCROLL: case STATE_TITLE_MENU: case STATE_ENDING:
        case STATE_FINISHED:
            gmlFlush();   // the opening and ending screens keep their size
            break;
        case STATE_ENDING_PREP:
            gmlResizeScreen(width, height);
            gmlRedraw(nullptr);
            gmlFlush();
            break;
        default:
            gmlResizeScreen(width, height);
            // The board is redrawn here only when updateScrollBars reports nonzero; the flush
            // below happens either way.
            if (updateScrollBars()) {
                const bool inPlay = gameState == STATE_STAGE_SET_UP || gameState == STATE_PLAY;
                drawBoard(nullptr, inPlay ? MODE_PLAY : MODE_PICTURE);
            }
            gmlFlush();
            break;
    }
}

// Our surface is shown through its own colour table, so there is nothing to realise: no entry
// ever needs remapping and nothing has to be repainted for it.
pf::LRESULT onQueryNewPalette(pf::HWND window, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam) {
    if (!gmlIsReady()) return pf::defWindowProc(window, msg, wParam, lParam);
    if (!gmlGetPalette()) return 0;
    return 0;
}

}  // namespace

pf::HWND getMainWindow() { return shell.mainWindow; }
void setMainWindow(pf::HWND window) { shell.mainWindow = window; }
pf::HINSTANCE getInstance() { return shell.instance; }
void setInstance(pf::HINSTANCE instance) { shell.instance = instance; }
int isPopupOpen() { return shell.popupOpen; }
void setPopupOpen(int open) {
    // Stored before the clock is told, so that isPopupOpen already gives the new value during that
    // call.
    shell.popupOpen = open;
    noteClockEvent();   // the menu gives the focus back before it is marked closed
}
void resetShell() { shell = ShellState{}; }

// Ties WINDOW_CLASS_NAME to mainWindowProc. It must succeed before createMainWindow, which refers
// to the class by that name; 0 means failure.
unsigned registerWindowClass([[maybe_unused]] pf::HINSTANCE instance) {
    pf::WindowClass wc;
    wc.className = WINDOW_CLASS_NAME;
    wc.proc = mainWindowProc;
    wc.iconResource = "ICO_APP";
    return pf::registerClass(wc);
}

int winMain(pf::HINSTANCE instance, pf::HINSTANCE previous, [[maybe_unused]] const char* commandLine, int showCommand) {
    if (!previous && !registerWindowClass(instance)) return 0;
    setInstance(instance);
    pf::HWND window = createMainWindow(instance);
    if (!window) return 0;
    setMainWindow(window);
    // A failed start may have stopped at any step, so startGame leaves the cleaning up to this
    // branch.
    if (!startGame()) {
        // Release what the start made; the window goes without ever having been shown.
        gmlTerm();
        pf::mediaShutdown();
        pf::joystickShutdown();
        pf::destroyWindow(window);
        // The handle is dead now, so getMainWindow must not go on returning it.
        setMainWindow(nullptr);
        return 0;
    }
    pf::showWindow(window, showCommand);
    pf::updateWindow(window);
    int exitCode = pf::runMessageLoop();
    stopGame();
    return exitCode;
}

pf::HWND createMainWindow(pf::HINSTANCE instance) {
    pf::HWND window = pf::createWindow(0, WINDOW_CLASS_NAME, GAME_TITLE, MAIN_WINDOW_STYLE, pf::CW_USEDEFAULT,
                                       pf::CW_USEDEFAULT, pf::CW_USEDEFAULT, pf::CW_USEDEFAULT, nullptr, instance);
    // The window is created at the system's default size, so it has to be corrected before anyone
    // uses it.
    if (window) sizeClientArea(window);
    return window;
}

// Returns 1 when all is ready and 0 at the first step that fails, without undoing the earlier
// ones. Only the gml calls and the timer can stop the start; nothing the loading of settings,
// extras and records may return is looked at.
int startGame() {
    if (failed(gmlInit(getInstance(), getMainWindow(), nullptr, CHARACTER_COLOR_KEY))) return 0;
    if (failed(gmlRedraw(nullptr))) return 0;
    removeStaleSaveFiles();
    loadOptions();
    loadJoystickSettings();
    loadExtras();
    loadRecords();
    // Comes after the loads because it reads the zoom choice and, through followsBoard, the
    // automatic resize option.
    applyZoomChoice(getMainWindow());
    const void* handle = nullptr;
    // The palette is optional: without the resource the start carries on with the colours it has.
    if (const LogPalette* palette = gmlFindResource("DEFAULT", &handle))
        gmlSetColors(palette->palPalEntry, 0, palette->palNumEntries);
    if (failed(gmlLoadMusic("MUSIC"))) return 0;
    if (failed(gmlLoadSounds("SE"))) return 0;
    // Ten ticks a second, which reach stepGame through WM_TIMER once the message loop runs.
    if (!pf::setTimer(getMainWindow(), GAME_TIMER_ID, 100)) return 0;
    pf::setTimerIdleCheck(getMainWindow(), GAME_TIMER_ID, tickCannotChangeAnything);
    setGameState(STATE_BOOT);
    return 1;
}

// The timers go first, so that no tick can step a game whose puzzle and stage are being freed; gml
// goes only after both are released.
void stopGame() {
    pf::killTimer(getMainWindow(), GAME_TIMER_ID);
    pf::killTimer(getMainWindow(), CLOCK_TIMER_ID);
    freePuzzle();
    freeStage();
    gmlTerm();
    // SDL goes before the desktop application does.
    pf::mediaShutdown();
    pf::joystickShutdown();
}

pf::LRESULT mainWindowProc(pf::HWND window, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam) {
    switch (msg) {
        case pf::WM_CREATE:
            addAboutMenuItem(window);
            return 0;
        case pf::WM_DESTROY:
            // Ends runMessageLoop; winMain then calls stopGame and returns the loop's exit code.
            pf::postQuitMessage(0);
            return 0;
        case pf::WM_SIZE:
            noteClockEvent();   // minimised or back
            // The clock has been told by now, even of a minimise, but the gml screen must not be
            // resized to a minimised window.
            if (!gmlIsReady() || wParam == pf::SIZE_MINIMIZED) break;
            onSize(lParam);
            return 0;
        case pf::WM_SETFOCUS:
        case pf::WM_KILLFOCUS:
            noteClockFocus(msg == pf::WM_SETFOCUS);   // boxes, dialogs and menus take the focus too
            if (gmlFocusEvent(msg, wParam)) return 0;
            break;
        case pf::WM_PAINT: {
            if (!gmlIsReady() || pf::isIconic(window)) break;
            pf::PaintStruct ps;
            pf::HDC dc = pf::beginPaint(window, &ps);
            gmlPaint(dc, &ps.rcPaint);
            pf::endPaint(window, &ps);
            return 0;
        }
        case pf::WM_GETMINMAXINFO:
            if (gmlIsReady() && onGetMinMaxInfo(reinterpret_cast<pf::MinMaxInfo*>(lParam))) return 0;
            break;
        case pf::WM_KEYDOWN:
        case pf::WM_KEYUP: {
            if (!gmlIsReady()) break;
            unsigned key = static_cast<unsigned>(pf::loWord(wParam));
            // Shortcuts come first: a key that handleShortcutKey takes never reaches gmlKeyEvent,
            // and one that neither takes goes to defWindowProc.
            if (handleShortcutKey(msg, key) || gmlKeyEvent(msg, wParam)) return 0;
            break;
        }
        case pf::WM_COMMAND:
        case pf::WM_SYSCOMMAND:
            // The result is returned as it is, so system commands such as moving or closing the
            // window get their default handling only if handleCommand passes them on.
            return handleCommand(window, msg, wParam, lParam);
        case pf::WM_TIMER:
            if (!gmlIsReady()) break;
            // The clock has its own timer on the same window; a tick it claims must not also step
            // the game.
            if (onClockTimer(static_cast<unsigned>(wParam))) return 0;
            stepGame(static_cast<unsigned>(wParam));
            return 0;
        case pf::WM_HSCROLL:
            // The low word is the scroll action and the high word the thumb position. The screen
            // is flushed only when the handler reports nonzero.
            if (onHScroll(static_cast<int>(pf::loWord(wParam)), static_cast<int>(pf::hiWord(wParam)))) gmlFlush();
            return 0;
        case pf::WM_VSCROLL:
            if (onVScroll(static_cast<int>(pf::loWord(wParam)), static_cast<int>(pf::hiWord(wParam)))) gmlFlush();
            return 0;
        case pf::WM_MOUSEMOVE:
        case pf::WM_LBUTTONDOWN:
        case pf::WM_LBUTTONUP:
        case pf::WM_RBUTTONDOWN:
        case pf::WM_RBUTTONUP:
            if (handleMouse(msg, wParam, lParam)) return 0;
            break;
        case pf::WM_PALETTECHANGED:
            // wParam names the window that changed the palette; our own change needs no answer.
            if (reinterpret_cast<pf::HWND>(wParam) == window) return 0;
            return onQueryNewPalette(window, msg, wParam, lParam);
        case pf::WM_QUERYNEWPALETTE:
            return onQueryNewPalette(window, msg, wParam, lParam);
        case pf::MM_MCINOTIFY:
            if (!gmlIsReady() || wParam != pf::MCI_NOTIFY_SUCCESSFUL) break;
            // Music and sound both hear of the finished device, since the message itself does not
            // say which of them was playing.
            gmlMusicNotify(msg, lParam);
            gmlSoundNotify(msg, lParam);
            return 0;
        case pf::MM_WOM_OPEN:
        case pf::MM_WOM_CLOSE:
        case pf::MM_WOM_DONE:
            if (!gmlIsReady()) break;
            gmlSoundNotify(msg, 0);
            return 0;
        case pf::MM_MOM_OPEN:
        case pf::MM_MOM_CLOSE:
        case pf::MM_MOM_DONE:
            if (!gmlIsReady()) break;
            // For these messages the device handle is in wParam, whereas MM_MCINOTIFY carries its
            // device in lParam, so gmlMusicNotify has to read its second argument according to
            // msg.
            gmlMusicNotify(msg, static_cast<pf::LPARAM>(wParam));
            return 0;
        default:
            break;
    }
    return pf::defWindowProc(window, msg, wParam, lParam);
}
