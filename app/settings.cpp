// The player's four switches, the two small files that keep them and the data directory they live
// in.
#include "app/settings.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "app/extras.h"
#include "app/play_clock.h"
#include "app/records.h"
#include "app/library_slot_file.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "core/le_bytes.h"
#include "puzzle/progress.h"

namespace {

constexpr const char* OPTION_FILE_NAME = "option.dat";
constexpr const char* JOYSTICK_FILE_NAME = "joystick.dat";
constexpr std::size_t OPTION_FILE_SIZE = 12;
constexpr std::size_t JOYSTICK_FILE_SIZE = 24;
constexpr std::size_t LARGEST_FILE_SIZE = JOYSTICK_FILE_SIZE;

struct SettingsState {
    int musicOn = 0;
    int soundOn = 0;
    int autoResizeOn = 0;
    int joystickUsed = 0;
    std::string overrideDirectory;     // set by tests
    std::string resolvedDirectory;     // found once, on first use
};
SettingsState state;

// A directory we can really create files in: the mode bits alone do not tell (read-only mounts,
// another owner), so try it.
bool canWriteIn(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return false;
    std::random_device rd;
    std::string probe = dir + "/.moxbel-probe-" + std::to_string(rd());
    {
        std::ofstream out(probe, std::ios::binary);
        if (!out) return false;
    }
    std::filesystem::remove(probe, ec);
    return true;
}

// Beside the executable where it can write (the game as built or unpacked); an installed game
// (its media apart from it) keeps its files in the user's data directory instead, even when the
// player could write into the system's directories.
std::string findDataDirectory() {
    const std::string module = gmlModuleDirectory();
    if (!module.empty() && gmlMediaDirectoryFor(module) == module && canWriteIn(module)) return module;
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0]) {
        base = std::string(home) + "/.local/share";
    } else {
        return module;
    }
    std::string dir = base + "/moxbel";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

const std::string& dataDirectory() {
    if (!state.overrideDirectory.empty()) return state.overrideDirectory;
    if (state.resolvedDirectory.empty()) state.resolvedDirectory = findDataDirectory();
    return state.resolvedDirectory;
}

// Reads at most `size` bytes over `bytes`; what the file does not reach stays as it was.
// Anything but a regular file counts as no file at all.
pf::FileRead readPrefix(const std::string& path, std::uint8_t* bytes, std::size_t size) {
    std::vector<std::uint8_t> read;
    pf::FileRead result = pf::readRegularFile(path.c_str(), size, read);
    if (result == pf::FileRead::Ok) std::memcpy(bytes, read.data(), read.size());
    return result;
}

void calibrationToBytes(const JoystickCalibration& c, std::uint8_t* p) {
    const std::uint16_t fields[10] = {c.centerX, c.centerY, c.upY, c.downY, c.leftX, c.rightX,
                                      c.buttonMask1, c.buttonMask2, c.buttonMask3, c.buttonMask4};
    for (int i = 0; i < 10; ++i) core::writeLe16(p + 2 * i, fields[i]);
}
JoystickCalibration calibrationFromBytes(const std::uint8_t* p) {
    JoystickCalibration c{};
    std::uint16_t* fields[10] = {&c.centerX, &c.centerY, &c.upY, &c.downY, &c.leftX, &c.rightX,
                                 &c.buttonMask1, &c.buttonMask2, &c.buttonMask3, &c.buttonMask4};
    for (int i = 0; i < 10; ++i) *fields[i] = core::readLe16(p + 2 * i);
    return c;
}

// option.dat: music, sound and auto-resize, each a 32-bit little-endian flag.
void optionsToBytes(std::uint8_t* bytes) {
    core::writeLe32Signed(bytes + 0, state.musicOn);
    core::writeLe32Signed(bytes + 4, state.soundOn);
    core::writeLe32Signed(bytes + 8, state.autoResizeOn);
}
void optionsFromBytes(const std::uint8_t* bytes) {
    state.musicOn = core::readLe32Signed(bytes + 0);
    state.soundOn = core::readLe32Signed(bytes + 4);
    state.autoResizeOn = core::readLe32Signed(bytes + 8);
}
void optionDefaults() { state.musicOn = state.soundOn = state.autoResizeOn = 1; }

// joystick.dat: the use flag, then the library's calibration record.
void joystickToBytes(std::uint8_t* bytes) {
    JoystickCalibration current{};
    gmlGetJoystickCalibration(&current);
    core::writeLe32Signed(bytes, state.joystickUsed);
    calibrationToBytes(current, bytes + 4);
}
void joystickFromBytes(const std::uint8_t* bytes) {
    state.joystickUsed = core::readLe32Signed(bytes);
    JoystickCalibration loaded = calibrationFromBytes(bytes + 4);
    gmlSetJoystickCalibration(&loaded);
}
void joystickDefaults() { state.joystickUsed = 0; }

// What tells the two files apart; reading and writing are the same for both.
struct SettingsFile {
    const char* name;
    std::size_t size;
    void (*toBytes)(std::uint8_t*);
    void (*fromBytes)(const std::uint8_t*);
    void (*setDefaults)();
};
constexpr SettingsFile OPTION_FILE{OPTION_FILE_NAME, OPTION_FILE_SIZE, optionsToBytes, optionsFromBytes, optionDefaults};
constexpr SettingsFile JOYSTICK_FILE{JOYSTICK_FILE_NAME, JOYSTICK_FILE_SIZE, joystickToBytes, joystickFromBytes,
                                     joystickDefaults};

int saveFile(const SettingsFile& file) {
    std::uint8_t bytes[LARGEST_FILE_SIZE];
    file.toBytes(bytes);
    return pf::writeFileAtomic(dataFilePath(file.name).c_str(), bytes, file.size) ? 1 : 0;
}

// The bytes start as the values in effect, so a short file keeps them for what it lacks. A missing
// file gets the defaults and is written at once; one that cannot be read changes nothing.
int loadFile(const SettingsFile& file) {
    std::uint8_t bytes[LARGEST_FILE_SIZE];
    file.toBytes(bytes);
    switch (readPrefix(dataFilePath(file.name), bytes, file.size)) {
        case pf::FileRead::Missing:
            file.setDefaults();
            saveFile(file);
            return 1;
        case pf::FileRead::Unreadable:
            return 0;
        case pf::FileRead::Ok:
            break;
    }
    file.fromBytes(bytes);
    return 1;
}

}  // namespace

// ---- data directory ----

std::string dataFilePath(const char* fileName) { return dataDirectory() + "/" + fileName; }

void dataFilePath(const char* fileName, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    const std::string path = dataFilePath(fileName);
    // A cut path would name another file: nothing instead.
    if (path.size() >= static_cast<std::size_t>(size)) {
        buffer[0] = '\0';
        return;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
}

void removeStaleSaveFiles() {
    pf::removeStaleTempFiles(dataDirectory().c_str(),
                             {OPTION_FILE_NAME, JOYSTICK_FILE_NAME, PROGRESS_FILE_NAME, EXTRAS_FILE_NAME,
                              STAGE_TIME_FILE_NAME, RECORDS_FILE_NAME,
                              LIBRARY_SLOT_FILE_NAME});
}

bool useDataDirectory(const std::string& dir, std::string& error) {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(dir, ec);
    if (!ec) std::filesystem::create_directories(path, ec);
    if (ec) {
        error = "cannot create the data directory '" + dir + "': " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        error = "the data directory '" + dir + "' is not a directory";
        return false;
    }
    if (!canWriteIn(path.string())) {
        error = "cannot write in the data directory '" + dir + "'";
        return false;
    }
    setDataDirectory(path.string().c_str());
    return true;
}

void setDataDirectory(const char* dir) {
    state.overrideDirectory = dir ? dir : "";
    state.resolvedDirectory.clear();
}

// ---- option.dat ----

int loadOptions() { return loadFile(OPTION_FILE); }
int saveOptions() { return saveFile(OPTION_FILE); }

int setOptions(int music, int sound, int autoResize) {
    state.musicOn = music;
    state.soundOn = sound;
    state.autoResizeOn = autoResize;
    return 1;
}

int isMusicOn() { return state.musicOn; }
int isSoundOn() { return state.soundOn; }
int isAutoResizeOn() { return state.autoResizeOn; }

// ---- joystick.dat ----

int loadJoystickSettings() { return loadFile(JOYSTICK_FILE); }
int saveJoystickSettings() { return saveFile(JOYSTICK_FILE); }

int setJoystickUse(int flag) {
    state.joystickUsed = flag;
    pf::wakeTimers(getMainWindow());   // a game using the joystick ticks
    return 1;
}

int isJoystickUsed() { return state.joystickUsed; }

void resetSettings() {
    const std::string testDirectory = state.overrideDirectory;
    state = SettingsState{};
    state.overrideDirectory = testDirectory;
}
