// Our stand-in for the parts of the Windows interface the game was designed against.
// Everything above platform/ talks to the desktop only through this header (and media.h,
// joystick.h). The values of the constants are the ones the game's design relies on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pf {

struct Window;                      // opaque; one per top-level window or dialog
using HWND = Window*;
using HINSTANCE = const void*;      // the program's module; any non-null value from moduleHandle()
using HMENU = struct Menu*;
using HDC = struct PaintTarget*;
using HPALETTE = const void*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using WNDPROC = LRESULT (*)(HWND, unsigned msg, WPARAM, LPARAM);
using DLGPROC = std::intptr_t (*)(HWND, unsigned msg, WPARAM, LPARAM);

struct Rect { int left = 0, top = 0, right = 0, bottom = 0; };
struct Point { int x = 0, y = 0; };
struct MinMaxInfo { Point ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize; };
struct PaintStruct { HDC hdc = nullptr; bool fErase = false; Rect rcPaint; };

inline constexpr WPARAM loWord(std::uintptr_t v) { return v & 0xFFFF; }
inline constexpr WPARAM hiWord(std::uintptr_t v) { return (v >> 16) & 0xFFFF; }
inline constexpr LPARAM makeLParam(int lo, int hi) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(lo) & 0xFFFF) | ((static_cast<std::uint32_t>(hi) & 0xFFFF) << 16));
}

// ---- messages ----
constexpr unsigned WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
    WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_ERASEBKGND = 0x0014,
    WM_GETMINMAXINFO = 0x0024, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105, WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115,
    WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208,
    WM_QUERYNEWPALETTE = 0x030F, WM_PALETTECHANGED = 0x0311,
    MM_MCINOTIFY = 0x03B9, MM_WOM_OPEN = 0x03BB, MM_WOM_CLOSE = 0x03BC, MM_WOM_DONE = 0x03BD,
    MM_MOM_OPEN = 0x03C7, MM_MOM_CLOSE = 0x03C8, MM_MOM_DONE = 0x03C9;

constexpr WPARAM SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;
constexpr WPARAM SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060, SC_RESTORE = 0xF120, SC_TASKLIST = 0xF130;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 1, MCI_NOTIFY_SUPERSEDED = 2, MCI_NOTIFY_ABORTED = 4,
    MCI_NOTIFY_FAILURE = 8;

// mouse key flags in wParam
constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010;

// virtual-key codes
constexpr unsigned VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
    VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D,
    VK_DELETE = 0x2E, VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63,
    VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67, VK_NUMPAD8 = 0x68,
    VK_NUMPAD9 = 0x69, VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74,
    VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B,
    VK_APPS = 0x5D;

// ---- window styles ----
constexpr std::uint32_t WS_OVERLAPPED = 0x00000000, WS_POPUP = 0x80000000, WS_VISIBLE = 0x10000000,
    WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_DLGFRAME = 0x00400000,
    WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000, WS_SYSMENU = 0x00080000,
    WS_THICKFRAME = 0x00040000, WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr int GWL_STYLE = -16;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);
constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOW = 5;

// The largest z (1 to MAX_ZOOM) at which window `w` with a client of width x height game pixels,
// its scroll bars and the window manager's frame fits the available screen.
int zoomToFitWindow(HWND w, int width, int height);
// Full screen (F11; F11 or Escape leaves it): a board window fills the screen, black, with the
// board centred at the largest whole zoom at which it fits, scroll bars only when it does not fit
// at 1. Leaving gives back the window and zoom from before. A window without a board to fit (no
// tracking limits) does not go full screen. The handler hears of each change.
bool setFullScreen(HWND w, bool on);
bool isFullScreen(HWND w);
void setFullScreenHandler(std::function<void(HWND, bool on)> handler);

// ---- scroll bars ----
constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
constexpr unsigned ESB_ENABLE_BOTH = 0, ESB_DISABLE_BOTH = 3;
constexpr unsigned SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
    SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5,
    SB_TOP = 6, SB_LEFT = 6, SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8;

// ---- system metrics ----
constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
    SM_CXFRAME = 32, SM_CYFRAME = 33;

// ---- message boxes ----
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

// ---- menus ----
constexpr unsigned MF_BYCOMMAND = 0x0, MF_STRING = 0x0, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800;
constexpr unsigned HELP_FINDER = 0x000B;

// ---- application ----
// Creates the Qt application; call once before anything else. Safe to call again (no-op).
void initApplication(int argc, char** argv);
HINSTANCE moduleHandle();
// Runs the message loop until postQuitMessage; returns its exit code (the WM_QUIT wParam).
int runMessageLoop();
// Delivers everything that is pending now (posted messages, due timers, Qt events). For tests.
void pumpMessages();
// Runs the loop for about `ms` milliseconds of real time, delivering whatever arrives. For tests.
void pumpFor(int ms);
void postQuitMessage(int exitCode);
bool quitRequested();                 // a WM_QUIT is pending or was seen (tests)
int quitExitCode();
void resetQuit();                     // tests: forget a seen WM_QUIT

// ---- windows ----
struct WindowClass {
    const char* className = nullptr;
    WNDPROC proc = nullptr;
    const char* iconResource = nullptr;   // "Icon" resource name, or null
};
unsigned registerClass(const WindowClass& wc);   // atom, 0 on failure
bool unregisterClass(const char* className);
HWND createWindow(std::uint32_t exStyle, const char* className, const char* caption, std::uint32_t style,
                  int x, int y, int width, int height, HWND parent, HINSTANCE instance);
bool destroyWindow(HWND w);
bool isWindow(HWND w);
bool showWindow(HWND w, int cmd);
bool updateWindow(HWND w);            // paints the invalid area at once (WM_PAINT sent synchronously)
bool isIconic(HWND w);
bool isWindowVisible(HWND w);
LRESULT sendMessage(HWND w, unsigned msg, WPARAM wp, LPARAM lp);
bool postMessage(HWND w, unsigned msg, WPARAM wp, LPARAM lp);
LRESULT defWindowProc(HWND w, unsigned msg, WPARAM wp, LPARAM lp);
bool getClientRect(HWND w, Rect* out);
bool getWindowRect(HWND w, Rect* out);
// Sends WM_GETMINMAXINFO and WM_SIZE (when the client size changed) before it returns.
bool moveWindow(HWND w, int x, int y, int width, int height, bool repaint);
std::int32_t getWindowLong(HWND w, int index);
std::int32_t setWindowLong(HWND w, int index, std::int32_t value);   // style takes effect at the next move
bool setWindowText(HWND w, const char* text);
std::string getWindowText(HWND w);
bool clientToScreen(HWND w, Point* p);
int getSystemMetrics(int index);
HWND getFocus();

// ---- time and the keyboard's repeat ----
// Milliseconds of a steady clock (the tests' virtual clock while it is on).
std::int64_t tickCountMs();
// How the desktop repeats a held key: the delay before the first repeat and the repeats a second.
// Where the window system tells nothing, 500 ms and 10 a second.
constexpr int DEFAULT_REPEAT_DELAY_MS = 500;
constexpr int DEFAULT_REPEAT_RATE = 10;
void keyRepeatSettings(int* delayMs, int* ratePerSecond);

// ---- timers ----
bool setTimer(HWND w, unsigned id, unsigned periodMs);
bool killTimer(HWND w, unsigned id);
// After each tick the timer asks `idleCheck` (null: never); while it says that no tick could
// change anything, the timer rests and the program does not wake. Any message to the window's
// procedure, or wakeTimers, brings it back at once, on the instants it would have fired at.
bool setTimerIdleCheck(HWND w, unsigned id, bool (*idleCheck)());
void wakeTimers(HWND w);
bool testTimerResting(HWND w, unsigned id);
// Milliseconds of the clock the timers run on: monotonic, so changing the system time moves
// nothing; the virtual clock's time while tests use it.
std::int64_t monotonicMillis();
// Tests: timers set while the virtual clock is on run on it; advancing the clock delivers every
// tick due up to `toMs`, in order, through the window procedure.
void testUseVirtualClock(bool on);
std::int64_t testVirtualNow();
void testAdvanceVirtualClock(std::int64_t toMs);

// ---- painting ----
bool invalidateRect(HWND w, const Rect* r, bool erase);   // null: the whole client area
HDC beginPaint(HWND w, PaintStruct* ps);
bool endPaint(HWND w, const PaintStruct* ps);
// Copies a rectangle of an 8-bit indexed picture, shown through `colors` (0x00RRGGBB each),
// to the window's client area at (dstX, dstY).
void blitIndexed(HDC dc, int dstX, int dstY, int width, int height, const std::uint8_t* pixels,
                 int stride, int srcX, int srcY, const std::uint32_t colors[256]);
// Tests: the colour (0x00RRGGBB) of a client pixel as the window now shows it.
std::uint32_t testClientPixel(HWND w, int x, int y);

// ---- zoom of a top-level window's client area ----
// Each game pixel shows as z x z desktop pixels, never smoothed. The window keeps reporting its
// client and window rectangles, mouse points, tracking limits and the screen size in game pixels;
// the scroll bars, the frame and every box, dialog and menu keep their desktop size.
constexpr int MAX_ZOOM = 8;
bool setZoom(HWND w, int z);          // refits the window at once, keeping its place where it can
int getZoom(HWND w);
// The largest z (1 to MAX_ZOOM) at which a width x height client fits within `percent` per cent
// of the available screen's width and height.
int zoomToFit(int width, int height, int percent);
// The + and − keys (main keyboard or keypad; '=' counts as '+', so no Shift is needed) never
// reach the window procedure: they go here, with step +1 or -1.
void setZoomKeyHandler(std::function<void(HWND, int step)> handler);

// The largest z (1 to MAX_ZOOM) at which window `w` with a client of width x height game pixels,
// its scroll bars and the window manager's frame fits the available screen.
int zoomToFitWindow(HWND w, int width, int height);
// Full screen (F11; F11 or Escape leaves it): a board window fills the screen, black, with the
// board centred at the largest whole zoom at which it fits, scroll bars only when it does not fit
// at 1. Leaving gives back the window and zoom from before. A window without a board to fit (no
// tracking limits) does not go full screen. The handler hears of each change.
bool setFullScreen(HWND w, bool on);
bool isFullScreen(HWND w);
void setFullScreenHandler(std::function<void(HWND, bool on)> handler);

// ---- scroll bars ----
bool enableScrollBar(HWND w, int bar, unsigned arrows);
bool setScrollRange(HWND w, int bar, int minPos, int maxPos, bool redraw);
bool getScrollRange(HWND w, int bar, int* minPos, int* maxPos);
int setScrollPos(HWND w, int bar, int pos, bool redraw);        // returns the previous position
int getScrollPos(HWND w, int bar);
bool isScrollBarEnabled(HWND w, int bar);                       // tests
bool isScrollBarShown(HWND w, int bar);                         // tests

// ---- message boxes ----
int messageBox(HWND owner, const char* text, const char* caption, unsigned type);

// ---- dialogs (templates in the resource script, type "Dialog") ----
std::intptr_t dialogBoxParam(HINSTANCE inst, const char* templateName, HWND owner, DLGPROC proc, LPARAM param);
bool endDialog(HWND dlg, std::intptr_t result);
bool checkDlgButton(HWND dlg, int id, unsigned check);
unsigned isDlgButtonChecked(HWND dlg, int id);
bool setDlgItemText(HWND dlg, int id, const char* text);
std::string getDlgItemText(HWND dlg, int id);
HWND getDlgItem(HWND dlg, int id);
// The chosen item of a "combo" control, counted from 0 (-1: no such control).
bool setDlgItemChoice(HWND dlg, int id, int index);
int getDlgItemChoice(HWND dlg, int id);
// The further controls of a template: "listbox" (a list with small pictures), "number" (a whole
// number field), "combobox" (a choice of texts) and "field" (one line of text). A list's or a
// choice's new selection, a list's double click and a number's new value (EN_CHANGE) come to the procedure as WM_COMMAND with the
// control's id in the low word and the code in the high word.
constexpr unsigned LBN_SELCHANGE = 1, LBN_DBLCLK = 2, CBN_SELCHANGE = 1, EN_CHANGE = 0x0300;
// A list item's picture: width * height pixels 0xRRGGBB, row by row (none when empty); the list
// shows it enlarged with sharp pixels in a square of the list's icon size.
bool listAddItem(HWND dlg, int id, const char* text, const std::vector<std::uint32_t>& rgb, int width, int height);
bool listSetItemText(HWND dlg, int id, int index, const char* text);
bool listClear(HWND dlg, int id);
int listCount(HWND dlg, int id);
int listSelection(HWND dlg, int id);              // -1: none
bool listSelect(HWND dlg, int id, int index);
std::string listItemText(HWND dlg, int id, int index);
bool comboAddItem(HWND dlg, int id, const char* text);
int comboSelection(HWND dlg, int id);             // -1: none
bool comboSelect(HWND dlg, int id, int index);
bool setNumberRange(HWND dlg, int id, int lowest, int highest);
bool setDlgItemInt(HWND dlg, int id, int value);
int getDlgItemInt(HWND dlg, int id);              // 0 for a control that is not a number
// The desktop's file chooser: the path chosen, or "" when it was cancelled. `filter` as Qt writes
// it ("Puzzles (*.non *.xml)").
std::string getOpenFileName(HWND owner, const char* caption, const char* directory, const char* filter);

// ---- menus (templates in the resource script, type "Menu") ----
HMENU loadMenu(HINSTANCE inst, const char* name);
HMENU getSubMenu(HMENU m, int pos);
bool destroyMenu(HMENU m);
// Tracks the menu modally at screen point (x, y); the chosen item is posted to owner as WM_COMMAND.
// Items are chosen with the left button only, unless flags hold TPM_RIGHTBUTTON.
constexpr unsigned TPM_RIGHTBUTTON = 0x0002;
bool trackPopupMenu(HMENU m, unsigned flags, int x, int y, HWND owner);
HMENU getSystemMenu(HWND w, bool revert);
bool modifyMenu(HMENU m, unsigned item, unsigned flags, WPARAM newId, const char* text);
bool appendMenu(HMENU m, unsigned flags, WPARAM id, const char* text);   // MF_STRING or MF_SEPARATOR
struct MenuItemInfo { unsigned id; std::string text; bool separator; };
std::vector<MenuItemInfo> menuItems(HMENU m);                 // tests and the system menu

// ---- help viewer ----
bool winHelp(HWND owner, const char* path, unsigned command, std::uintptr_t data);

// ---- resources (embedded in the executable; type and name match without regard to case) ----
struct Resource { const std::uint8_t* data = nullptr; std::size_t size = 0; };
Resource findResource(const char* type, const char* name);
// Tests: add or replace an in-memory resource (copied), or remove one added so.
void testAddResource(const char* type, const char* name, const std::vector<std::uint8_t>& bytes);
void testRemoveResource(const char* type, const char* name);

// ---- files and paths ----
// Full path of the running executable, '/' separated; the length written (0 on failure, also
// when it does not fit).
std::size_t getModuleFileName(char* buffer, std::size_t size);
std::string moduleFileName();   // the same, of any length; empty on failure
// Writes a file whole or not at all: a temporary file in the same directory, flushed, renamed over.
// A symbolic link is written through (the file it names is replaced, the link stays); only a
// regular file that its mode lets us write is replaced, and it keeps its mode.
bool writeFileAtomic(const char* path, const void* data, std::size_t size);
// How the temporary files of writeFileAtomic begin: "." + name + "." (six more characters follow).
std::string tempFilePrefix(const std::string& fileName);
// Removes from `dir` the temporary files of those names that a killed save left (regular files
// of that exact pattern, untouched for a minute); the number removed.
int removeStaleTempFiles(const char* dir, const std::vector<std::string>& fileNames);
// Every file the game reads goes through these. Only a regular file (links followed) is read;
// a directory, pipe, device or socket counts as missing and is never opened in a way that waits.
enum class FileRead { Ok, Missing, Unreadable };
// Reads at most `limit` bytes into `out` (empty unless Ok). Unreadable: a regular file that cannot
// be opened or read. `whole`, when given, says whether the file ended within the limit.
FileRead readRegularFile(const char* path, std::size_t limit, std::vector<std::uint8_t>& out, bool* whole = nullptr);
// A descriptor open for reading on a regular file, or -1 (missing, not a regular file, unreadable).
int openRegularFile(const char* path);
bool isRegularFile(const char* path);
// Reads exactly `count` bytes at `offset` of an open file; false on a short read or an error.
bool readFileAt(int fd, void* buf, std::size_t count, std::uint64_t offset);

// ---- test hooks for modal UI: answers are taken in order, and the UI is then not shown ----
struct MessageBoxRecord { HWND owner; std::string text, caption; unsigned type; int answer; };
void testQueueMessageBoxAnswer(int answer);
// The same, with `whileOpen` run inside the box before it is answered: the ticks and other input
// that a player's open box lets through (the box is already logged, so nested boxes follow it).
void testQueueMessageBoxAnswer(int answer, std::function<void()> whileOpen);
std::vector<MessageBoxRecord> testTakeMessageBoxLog();
// Called right after a dialog's WM_INITDIALOG; the dialog stays hidden while a driver is set.
using DialogDriver = std::function<void(HWND dlg, const char* templateName)>;
void testSetDialogDriver(DialogDriver driver);
void testQueueMenuChoice(unsigned id);    // 0 = dismissed without a choice
// The same, with `whileOpen` run while the menu is open, before the choice is taken.
void testQueueMenuChoice(unsigned id, std::function<void()> whileOpen);
// The next file chooser returns this path at once (queued in order).
void testQueueOpenFileName(const std::string& path);
struct HelpRecord { HWND owner; std::string path; unsigned command; };
std::vector<HelpRecord> testTakeHelpLog();
void testClearModalHooks();

}  // namespace pf
