// Soak: the real window procedure driven through the whole game for a great many ticks with random
// mouse, keys and commands, every box, dialog and menu answered at random. It reports the ticks run,
// the games played and the growth of resident memory after warm-up, and fails on a crash, a failed
// check or memory that keeps growing.
#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include "app/commands.h"
#include "app/flow.h"
#include "app/game_reset.h"
#include "app/settings.h"
#include "app/settings_dialogs.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "platform/media.h"
#include "puzzle/board.h"
#include "puzzle/picture.h"
#include "puzzle/board_window.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"
#include "scenes/opening.h"
#include "tests/support/temp_dir.h"

namespace {

std::mt19937 rng(12345);
int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on the heap now, whatever the allocator has kept or returned.
long liveHeapKb() {
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

bool startOneGame() {
    pf::HINSTANCE inst = pf::moduleHandle();
    setInstance(inst);
    pf::HWND w = pf::createWindow(0, WINDOW_CLASS_NAME, GAME_TITLE, MAIN_WINDOW_STYLE, pf::CW_USEDEFAULT,
                                  pf::CW_USEDEFAULT, pf::CW_USEDEFAULT, pf::CW_USEDEFAULT, nullptr, inst);
    if (!w) return false;
    pf::Rect c, r;
    pf::getClientRect(w, &c);
    pf::getWindowRect(w, &r);
    pf::moveWindow(w, r.left, r.top, (r.right - r.left) + 512 - c.right, (r.bottom - r.top) + 384 - c.bottom, false);
    setMainWindow(w);
    if (!startGame()) return false;
    // Ticks come from the soak alone, never from the clock, so that the same seed plays the same
    // games however loaded the machine is.
    pf::killTimer(w, GAME_TIMER_ID);
    pf::showWindow(w, pf::SW_SHOWNORMAL);
    pf::pumpMessages();
    if (std::getenv("SOAK_DEBUG")) std::printf("game start: %ld kB resident %ld kB live\n", residentKb(), liveHeapKb());
    return true;
}

const unsigned keys[] = {pf::VK_UP, pf::VK_DOWN, pf::VK_LEFT, pf::VK_RIGHT, pf::VK_SPACE, pf::VK_SHIFT,
                         pf::VK_CONTROL, pf::VK_RETURN, pf::VK_NUMPAD7, pf::VK_NUMPAD9, pf::VK_F1, pf::VK_F2,
                         pf::VK_F3, pf::VK_F4, pf::VK_F5, pf::VK_F6, pf::VK_ESCAPE, pf::VK_DELETE, 'A'};
const unsigned commands[] = {IDM_ABOUT, IDM_CLEARALL, IDM_SAVE, IDM_LOAD, IDM_HELP, IDM_EXIT, IDM_OPTIONS, IDM_HINT};
const unsigned menuChoices[] = {0, IDM_CLEARALL, IDM_HINT, IDM_SAVE, IDM_LOAD, IDM_OPTIONS, IDM_HELP, 0};
const int answers[] = {pf::IDOK, pf::IDYES, pf::IDNO, pf::IDCANCEL, pf::IDYES, pf::IDNO};

// The largest window the random play asks for.
constexpr int LARGEST_RANDOM_WIDTH = 899, LARGEST_RANDOM_HEIGHT = 749;

// Rare events stay rare so that the game gets far into its stages between closes.
void randomInput(pf::HWND w) {
    if (getGameState() == 3) {
        // The title menu: Start or Continue now and then (Options, Quit and Escape would mostly
        // end the game before it began).
        if (pick(10) == 0) {
            int wanted = pick(2) + 1;   // Start or Continue
            while (getMenuSelection() != wanted && getGameState() == 3) {
                pf::sendMessage(w, pf::WM_KEYDOWN, pf::VK_DOWN, 0);
                pf::sendMessage(w, pf::WM_TIMER, GAME_TIMER_ID, 0);
                pf::sendMessage(w, pf::WM_KEYUP, pf::VK_DOWN, 0);
            }
            pf::sendMessage(w, pf::WM_KEYDOWN, pf::VK_SPACE, 0);
        }
        return;
    }
    int r = pick(1000);
    // Closing (which ends the game and starts a new one) stays rarer still.
    if (r >= 850 && r < 853 && pick(40) != 0) return;
    if (r < 300) {
        unsigned k = keys[pick(sizeof keys / sizeof *keys)];
        bool rareKey = k == pf::VK_ESCAPE || k == pf::VK_F5 || k == pf::VK_F2 || k == pf::VK_DELETE || k == pf::VK_F1;
        if (rareKey && pick(50) != 0) k = pf::VK_SPACE;
        pf::sendMessage(w, pick(3) ? pf::WM_KEYDOWN : pf::WM_KEYUP, k, 0);
    } else if (r < 850) {
        static const unsigned msgs[] = {pf::WM_MOUSEMOVE, pf::WM_LBUTTONDOWN, pf::WM_LBUTTONUP, pf::WM_RBUTTONDOWN,
                                        pf::WM_RBUTTONUP};
        static const pf::WPARAM flags[] = {0, pf::MK_LBUTTON, pf::MK_RBUTTON, pf::MK_LBUTTON | pf::MK_SHIFT,
                                           pf::MK_LBUTTON | pf::MK_RBUTTON};
        pf::Rect c;
        pf::getClientRect(w, &c);
        int x = pick(c.right + 40) - 20, y = pick(c.bottom + 40) - 20;
        pf::sendMessage(w, msgs[pick(5)], flags[pick(5)], pf::makeLParam(x, y));
    } else if (r < 852) {
        pf::sendMessage(w, pf::WM_COMMAND, commands[pick(8)], 0);
    } else if (r < 853) {
        pf::sendMessage(w, pf::WM_SYSCOMMAND, pf::SC_CLOSE, 0);
    } else if (r < 860) {
        pf::Rect win;
        pf::getWindowRect(w, &win);
        pf::moveWindow(w, win.left, win.top, 200 + pick(LARGEST_RANDOM_WIDTH - 199), 150 + pick(LARGEST_RANDOM_HEIGHT - 149), true);
    } else if (r < 865) {
        pf::sendMessage(w, pick(2) ? pf::WM_HSCROLL : pf::WM_VSCROLL, pick(9) | (pick(30) << 16), 0);
    } else if (r < 868) {
        pf::sendMessage(w, pick(2) ? pf::WM_SETFOCUS : pf::WM_KILLFOCUS, 0, 0);
    }
}

// Plays one correct move: a cell whose filled state differs from the picture is brought into view
// and clicked, so that the random play still gets through the stages.
void solvingMove(pf::HWND w) {
    if (getGameState() != 31 || !isPuzzleLoaded()) return;
    const Picture& p = currentPicture();
    const std::uint8_t* cells = currentBoard().cells;
    int n = p.width * p.height, start = pick(n);
    for (int i = 0; i < n; ++i) {
        int k = (start + i) % n;
        bool want = p.solution[k] == p.fillIndex, have = cells[k] == p.fillIndex;
        if (want == have) continue;
        int col = k % p.width, row = k / p.width, a = 0, b = 0, ox = 0, oy = 0;
        getClueDepth(&a, &b);
        pf::sendMessage(w, pf::WM_HSCROLL, pf::SB_THUMBPOSITION | (static_cast<pf::WPARAM>(col > 2 ? col - 2 : 0) << 16), 0);
        pf::sendMessage(w, pf::WM_VSCROLL, pf::SB_THUMBPOSITION | (static_cast<pf::WPARAM>(row > 2 ? row - 2 : 0) << 16), 0);
        getBoardOrigin(&ox, &oy);
        int x = (col - ox + a) * 16 + 8, y = (row - oy + b) * 16 + 8;
        // A marked cell needs a first click to blank it; the next move fills it.
        pf::sendMessage(w, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, pf::makeLParam(x, y));
        pf::sendMessage(w, pf::WM_LBUTTONUP, 0, pf::makeLParam(x, y));
        return;
    }
}

// Before anything is measured: every stage set up once in a window fitted to its board, and the
// largest window the random play asks for, each shown, so that the largest surfaces and board
// buffers are behind the high-water mark whichever stages the random games then reach.
void warmUp(pf::HWND w) {
    prepareBoardWindow();
    setOptions(0, 0, 1);
    for (int n = 0; n < STAGE_COUNT; ++n) {
        setStage(n);
        setUpStage();
        gmlFlush();
        pf::pumpMessages();
    }
    pf::Rect win;
    pf::getWindowRect(w, &win);
    pf::moveWindow(w, win.left, win.top, LARGEST_RANDOM_WIDTH, LARGEST_RANDOM_HEIGHT, true);
    gmlFlush();
    pf::pumpMessages();
    setOptions(0, 0, 0);
}

// Ends the running game (or what is left of it) and starts a new one from the title, as a player
// closing and starting the game again would.
bool endGameAndStartAnother() {
    stopGame();
    if (pf::isWindow(getMainWindow())) pf::destroyWindow(getMainWindow());
    pf::pumpFor(1);   // a running event loop is what frees the destroyed window's widgets
    pf::resetQuit();
    resetWholeGame();
    if (startOneGame()) return true;
    std::fprintf(stderr, "soak: a new game failed to start\n");
    return false;
}

// What the heap may grow per game, from the first game start of the second half of a run to its
// end: today about 20 kB of caches, nearly all of it the style's pixmap cache keeping the scroll
// bars drawn at each window size not seen before (it stops growing once the sizes have been seen,
// and Qt bounds it); a leaked picture, sheet, surface or window is far more.
constexpr long HEAP_GROWTH_PER_GAME_LIMIT_KB = 48;

void driveDialog(pf::HWND dlg, const char*) {
    for (int id : {IDC_MUSIC, IDC_SOUND, IDC_AUTORESIZE, IDC_JOYSTICK_USE})
        if (pf::getDlgItem(dlg, id) && pick(3) == 0) pf::checkDlgButton(dlg, id, pick(2));
    if (pf::getDlgItem(dlg, IDC_JOYSTICK_SETUP) && pick(4) == 0) {
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        pf::sendMessage(dlg, pf::WM_COMMAND, IDC_JOYSTICK_SETUP, 0);
    }
    pf::sendMessage(dlg, pf::WM_COMMAND, pick(2) ? pf::IDOK : pf::IDCANCEL, 0);
}

void armModalAnswers() {
    // Fresh answers every tick, so that unused ones never pile up.
    pf::testClearModalHooks();
    pf::testSetDialogDriver(driveDialog);
    for (int i = 0; i < 4; ++i) pf::testQueueMessageBoxAnswer(answers[pick(6)]);
    pf::testQueueMenuChoice(pick(200) ? menuChoices[pick(8)] : IDM_EXIT);
}

}  // namespace

int main(int argc, char** argv) {
    long ticks = argc > 1 ? std::atol(argv[1]) : 1000000;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // progress lines as they come, also into a file
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pf::initApplication(argc, argv);
    const std::string dataDir = testsupport::makeTempDir("moxbel-soak");
    if (dataDir.empty()) return 1;
    setDataDirectory(dataDir.c_str());
    // Sound and music go through the real command interpreter but not to a device.
    pf::testSetMciHook([](const std::string&, pf::HWND) { return 0u; });
    armModalAnswers();
    registerWindowClass(pf::moduleHandle());
    if (!startOneGame()) {
        std::fprintf(stderr, "soak: start-up failed\n");
        return 1;
    }
    warmUp(getMainWindow());
    // The warm-up's game ends here; the soak plays from a fresh start.
    if (!endGameAndStartAnother()) return 1;
    // Memory is compared like with like: the heap in use at each start of a game, when nothing of
    // the last game should be left. Resident size is no measure: the allocator keeps or returns
    // large blocks as it likes, and the high-water mark depends on what was open at the time.
    long games = 1, gamesAtHalf = 1, heapAtHalf = liveHeapKb();
    int furthestStage = 0;
    for (long t = 1; t <= ticks; ++t) {
        armModalAnswers();
        pf::HWND w = getMainWindow();
        randomInput(w);
        if (pick(3) == 0) solvingMove(w);
        pf::pumpMessages();
        if (pf::isWindow(w)) pf::sendMessage(w, pf::WM_TIMER, GAME_TIMER_ID, 0);
        pf::pumpMessages();
        if (getStage() > furthestStage) furthestStage = getStage();
        if (!pf::isWindow(getMainWindow()) || pf::quitRequested()) {
            if (std::getenv("SOAK_DEBUG")) std::printf("game over at tick %ld in state %d, stage %d\n", t, getGameState(), getStage() + 1);
            ++games;
            if (!endGameAndStartAnother()) return 1;
            // The first half warms up what the stages cannot: every kind of box, dialog and menu.
            if (t <= ticks / 2) {
                heapAtHalf = liveHeapKb();
                gamesAtHalf = games;
            }
        }
        if (t % (std::getenv("SOAK_DEBUG") ? 2000 : 100000) == 0)
            std::printf("soak: %ld ticks, %ld games, stage %d reached, %ld kB resident, %ld kB heap\n", t, games,
                        furthestStage + 1, residentKb(), liveHeapKb());
    }
    // The end is a game start too, so that the last sample is taken like the first.
    if (!endGameAndStartAnother()) return 1;
    const long heapAtEnd = liveHeapKb();
    const long growth = heapAtEnd - heapAtHalf, gamesSinceHalf = games - gamesAtHalf + 1;
    std::printf("soak: %ld ticks, %ld games, furthest stage %d, heap at a game start: %ld kB after the first half, "
                "%ld kB at the end, %ld games later: %ld kB a game\n", ticks, games, furthestStage + 1, heapAtHalf,
                heapAtEnd, gamesSinceHalf, growth / gamesSinceHalf);
    stopGame();
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps the heap itself, so the allocator's figures say nothing here.
    bool flat = true;
#else
    bool flat = growth < HEAP_GROWTH_PER_GAME_LIMIT_KB * gamesSinceHalf;
#endif
    std::printf(flat ? "1 passed, 0 failed\n" : "0 passed, 1 failed\n");
    return flat ? 0 : 1;
}
