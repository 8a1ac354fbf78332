// GML, the game library: screen and palette, blitters, Characters, Maps, keyboard, joystick,
// sound effects and music. Everything the game calls in the library is declared here.
#pragma once
#include <cstdint>
#include "platform/win.h"

using GmlError = int;
constexpr GmlError GML_OK = 0;
constexpr GmlError GML_E_INIT = -1;
constexpr GmlError GML_E_MEMORY = -2;
constexpr GmlError GML_E_PALETTE = -3;
constexpr GmlError GML_E_SURFACE = -9;
constexpr GmlError GML_E_RESOURCE = -10;
constexpr GmlError GML_E_FORMAT = -11;
constexpr GmlError GML_E_TABLE_FULL = -20;
constexpr GmlError GML_E_BAD_INDEX = -21;
constexpr GmlError GML_E_BAD_PATTERN = -22;

using GmlRect = pf::Rect;

#pragma pack(push, 1)
struct BitmapInfoHeader {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
struct PaletteEntry { std::uint8_t peRed, peGreen, peBlue, peFlags; };
struct LogPalette {
    std::uint16_t palVersion;
    std::uint16_t palNumEntries;
    PaletteEntry palPalEntry[1];
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40);
constexpr std::uint32_t BI_RGB = 0, BI_BITFIELDS = 3;
constexpr std::uint8_t PC_RESERVED = 0x01, PC_NOCOLLAPSE = 0x04;

// ---- frame ----
GmlError gmlInit(pf::HINSTANCE instance, pf::HWND window, const char* mediaDir, std::uint8_t colorKey);
void gmlTerm();
int gmlIsReady();
int gmlErrorBox(GmlError code);
const char* gmlErrorMessage(GmlError code);
// Address of the LOGPALETTE part (20 bytes into the RIFF file) of a "Palette" resource, or null.
const LogPalette* gmlFindResource(const char* name, const void** handleOut);
void gmlModulePath(char* buffer, int size);
std::string gmlModuleDirectory();   // what gmlModulePath gives, of any length
// Where the music, the sound effects and the help lie: beside the executable (a build tree, an
// unpacked game), or, for an installed game, in the data directory installed with it
// (<prefix>/share/games/moxbel beside <prefix>/games/moxbel).
std::string gmlMediaDirectory();
// The same rule for an executable in `moduleDirectory`.
std::string gmlMediaDirectoryFor(const std::string& moduleDirectory);
int gmlReadLine(const char* source, char* destination, int max);
int gmlRandomize(int range);
pf::HWND gmlWindow();
pf::HINSTANCE gmlInstance();

// ---- screen surface and palette ----
GmlError gmlCreateScreen();
void gmlDestroyScreen();
GmlError gmlResizeScreen(int width, int height);
GmlError gmlRedraw(const GmlRect* rect);
void gmlAddDirty(const GmlRect* rect);
GmlError gmlFlush();
int gmlPaint(pf::HDC dc, const GmlRect* rect);
GmlError gmlSetColors(const PaletteEntry* entries, int start, int count);
GmlError gmlSetBrightness(int level);
pf::HPALETTE gmlGetPalette();
void gmlGetScreenSize(int* width, int* height);
// Inspection, for tests and the paint path: the pixels (top-down), their stride, the colour table
// as the screen shows it now (0x00RRGGBB) and the dirty rectangle (all zero when empty).
const std::uint8_t* gmlScreenPixels(int* stride);
std::uint8_t* gmlScreenPixelsMutable(int* stride);
const std::uint32_t* gmlScreenColors();
GmlRect gmlGetDirty();

// ---- blitters ----
int gmlFillRect(const BitmapInfoHeader* dst, std::uint8_t* dstPixels, int x, int y, int width, int height);
int gmlBlt(const BitmapInfoHeader* dst, std::uint8_t* dstPixels, int x, int y, const BitmapInfoHeader* src,
           const std::uint8_t* srcPixels, int srcX, int srcY, int width, int height);
int gmlBltKey(const BitmapInfoHeader* dst, std::uint8_t* dstPixels, int x, int y, const BitmapInfoHeader* src,
              const std::uint8_t* srcPixels, int srcX, int srcY, int width, int height, std::uint8_t key);
int gmlBltKeyFill(const BitmapInfoHeader* dst, std::uint8_t* dstPixels, int x, int y,
                  const BitmapInfoHeader* src, const std::uint8_t* srcPixels, int srcX, int srcY, int width,
                  int height, std::uint8_t key, std::uint8_t fill);
GmlError gmlPutImage(int x, int y, const void* image, int srcX, int srcY, int width, int height);
GmlError gmlPutImageKey(int x, int y, const void* image, int srcX, int srcY, int width, int height,
                        std::uint8_t key);
GmlError gmlPutImageKeyFill(int x, int y, const void* image, int srcX, int srcY, int width, int height,
                            std::uint8_t key, std::uint8_t fill);
int gmlRowStride(int width, int bitCount);
// Pixels of a packed image (header, colour table, pixels).
const std::uint8_t* gmlImagePixels(const void* packedImage);

// ---- Characters ----
GmlError gmlStartCharacters(std::uint8_t colorKey);
void gmlEndCharacters();
GmlError gmlLoadCharacter(const char* name);
GmlError gmlAddCharacter(int cellWidth, int cellHeight, int columns, int rows, const void* image);
void gmlFreeCharacters();
GmlError gmlGetCharacterSize(int index, int* width, int* height);
GmlError gmlPutCharacter(int index, int cell, int x, int y);
GmlError gmlPutCharacterFill(int index, int cell, int x, int y, std::uint8_t key, std::uint8_t fill);
GmlError gmlEraseCharacter(int index, int x, int y);
int gmlCharacterCount();

// ---- Maps ----
GmlError gmlLoadMap(const char* name);
void gmlFreeMap();
GmlError gmlDrawMap(const GmlRect* rect);
void gmlGetMapOrigin(int* x, int* y);
int gmlMapIsEmpty();

// ---- keyboard ----
constexpr std::uint16_t PAD_UP = 0x01, PAD_DOWN = 0x02, PAD_RIGHT = 0x04, PAD_LEFT = 0x08,
                        PAD_BUTTON1 = 0x10, PAD_BUTTON2 = 0x20, PAD_BUTTON3 = 0x40, PAD_BUTTON4 = 0x80,
                        PAD_DIRECTIONS = 0x0F, PAD_BUTTONS = 0xF0;
void gmlSetKeyTable(const std::uint32_t* table);   // 16 codes (8 entries of 2), or null for the defaults
int gmlKeyEvent(unsigned msg, pf::WPARAM wparam);
// The game's read, once a tick: the held keys plus any key pressed and released since the last read.
std::uint16_t gmlGetInput();
std::uint16_t gmlPeekInput();   // what the next gmlGetInput would give, without reading it
std::uint16_t gmlSetInput(std::uint16_t bits);
int gmlFocusEvent(unsigned msg, pf::WPARAM wparam);
// Desktop repeat, for the game to choose (off by default: the set is a level, read every tick).
// On, every key press is one step in the order pressed, however long it is held up to the
// desktop's repeat delay; a held direction then repeats at the desktop's rate, once a read at most.
// The delay and rate come from the window system (gmlSetRepeatTiming overrides them, for tests).
void gmlSetDesktopRepeat(int on);
void gmlSetRepeatTiming(int delayMs, int ratePerSecond);
int gmlDesktopRepeatOn();
// What a consumer calls once it has acted on a read: without desktop repeat gmlSetInput(0); with
// it, only what gmlSetInput stored is forgotten, the presses still to be read stay.
void gmlForgetReadInput();

// ---- joystick ----
#pragma pack(push, 1)
struct JoystickCalibration {
    std::uint16_t centerX, centerY, upY, downY, leftX, rightX;
    std::uint16_t buttonMask1, buttonMask2, buttonMask3, buttonMask4;
};
#pragma pack(pop)
static_assert(sizeof(JoystickCalibration) == 20);
struct JoystickPosition { std::uint32_t x, y, z, buttons; };
int gmlStartJoystick();
void gmlEndJoystick();
void gmlSetJoystickCalibration(const JoystickCalibration* record);
void gmlGetJoystickCalibration(JoystickCalibration* out);
int gmlHasJoystick();
std::uint16_t gmlReadJoystick(JoystickPosition* position, int buttonRepeat, int directionRepeat);

// ---- sound effects and music: the mode of gmlPlaySound and gmlPlayMusic ----
// Only the low 16 bits are read. With none of them set the call only stops what plays. Without
// PLAY_NOTIFY the file plays to its end before the call returns; with it the call returns at once
// and the end comes as a notification, on which PLAY_REPEAT starts the file again.
constexpr int PLAY_MODE_BITS = 0xFFFF;
constexpr int PLAY_STOP = 0;
constexpr int PLAY_NOTIFY = 0x2;
constexpr int PLAY_REPEAT = 0x4;
constexpr int PLAY_LOOPED = PLAY_NOTIFY | PLAY_REPEAT;   // the music's mode

// ---- sound effects ----
GmlError gmlStartSound(const char* mediaDir);
GmlError gmlLoadSounds(const char* name);
GmlError gmlAddSound(const char* fileName);
GmlError gmlPlaySound(int index, int mode);
int gmlSoundNotify(unsigned msg, pf::LPARAM param);
void gmlCloseSounds();
void gmlEndSound();

// ---- music ----
GmlError gmlStartMusic(const char* mediaDir);
GmlError gmlLoadMusic(const char* name);
GmlError gmlAddMusic(const char* fileName);
GmlError gmlPlayMusic(int index, int mode);
int gmlMusicNotify(unsigned msg, pf::LPARAM param);
int gmlHasMusicDevice();
int gmlIsMusicPlaying();
void gmlCloseMusic();
void gmlEndMusic();
