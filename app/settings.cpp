// The player's four switches, the two small files that keep them, and the two dialogs that
// change them.
#include "app/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "app/extras.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "platform/le_bytes.h"
#include "puzzle/progress.h"

namespace {

constexpr const char* OPTION_FILE_NAME = "option.dat";
constexpr const char* JOYSTICK_FILE_NAME = "joystick.dat";
constexpr std::size_t OPTION_FILE_SIZE = 12;
constexpr std::size_t JOYSTICK_FILE_SIZE = 24;

int musicOn = 0;
int soundOn = 0;
int autoResizeOn = 0;
int joystickUsed = 0;

std::string overrideDirectory;     // set by tests
std::string resolvedDirectory;     // found once, on first use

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
// keeps its files in the user's data directory instead.
std::string findDataDirectory() {
    const std::string module = gmlModuleDirectory();
    if (!module.empty() && canWriteIn(module)) return module;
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
    if (!overrideDirectory.empty()) return overrideDirectory;
    if (resolvedDirectory.empty()) resolvedDirectory = findDataDirectory();
    return resolvedDirectory;
}

std::string dataPath(const char* name) { return dataFilePath(name); }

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
    for (int i = 0; i < 10; ++i) pf::writeLe16(p + 2 * i, fields[i]);
}
JoystickCalibration calibrationFromBytes(const std::uint8_t* p) {
    JoystickCalibration c{};
    std::uint16_t* fields[10] = {&c.centerX, &c.centerY, &c.upY, &c.downY, &c.leftX, &c.rightX,
                                 &c.buttonMask1, &c.buttonMask2, &c.buttonMask3, &c.buttonMask4};
    for (int i = 0; i < 10; ++i) *fields[i] = pf::readLe16(p + 2 * i);
    return c;
}

// "Failed to save the settings. The changed settings stay in effect until you quit the game."
constexpr const char* SETTINGS_SAVE_FAILED_TEXT =
    "設定の保存に失敗しました。\n変更した設定は、ゲームを終了するまで有効です。";
constexpr const char* OPTIONS_CAPTION = "オプション";   // "Options", the dialog's own caption

// ---- the calibration dialog's working state ----
JoystickCalibration workingCalibration{};
int calibrationStep = 1;

constexpr const char* JOY_INSTRUCTIONS[6] = {
    "ジョイスティックの方向キーを押さずにボタンを押して下さい",
    "ジョイスティックの左方向キーを押しながらボタンを押して下さい",
    "ジョイスティックの下方向キーを押しながらボタンを押して下さい",
    "ジョイスティックの右方向キーを押しながらボタンを押して下さい",
    "ジョイスティックの上方向キーを押しながらボタンを押して下さい",
    "ジョイスティックの設定を決定する場合は、OKボタンを押して下さい",
};

void advanceCalibration(const JoystickPosition& pos) {
    auto x = static_cast<std::uint16_t>(pos.x & 0xFFFF);
    auto y = static_cast<std::uint16_t>(pos.y & 0xFFFF);
    switch (calibrationStep) {
        case 1: workingCalibration.centerX = x; workingCalibration.centerY = y; break;
        case 2: workingCalibration.leftX = x; break;
        case 3: workingCalibration.downY = y; break;
        case 4: workingCalibration.rightX = x; break;
        case 5: workingCalibration.upY = y; break;
        default: return;   // the last instruction stays; nothing more to store
    }
    ++calibrationStep;
}

}  // namespace

// ---- data files ----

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
                             {OPTION_FILE_NAME, JOYSTICK_FILE_NAME, PROGRESS_FILE_NAME, EXTRAS_FILE_NAME});
}

void setDataDirectory(const char* dir) {
    overrideDirectory = dir ? dir : "";
    resolvedDirectory.clear();
}

// ---- option.dat ----

int loadOptions() {
    std::string path = dataPath(OPTION_FILE_NAME);
    std::uint8_t bytes[OPTION_FILE_SIZE];
    pf::writeLe32Signed(bytes + 0, musicOn);
    pf::writeLe32Signed(bytes + 4, soundOn);
    pf::writeLe32Signed(bytes + 8, autoResizeOn);
    switch (readPrefix(path, bytes, sizeof bytes)) {
        case pf::FileRead::Missing:
            musicOn = soundOn = autoResizeOn = 1;
            saveOptions();
            return 1;
        case pf::FileRead::Unreadable:
            return 0;
        case pf::FileRead::Ok:
            break;
    }
    musicOn = pf::readLe32Signed(bytes + 0);
    soundOn = pf::readLe32Signed(bytes + 4);
    autoResizeOn = pf::readLe32Signed(bytes + 8);
    return 1;
}

int saveOptions() {
    std::uint8_t bytes[OPTION_FILE_SIZE];
    pf::writeLe32Signed(bytes + 0, musicOn);
    pf::writeLe32Signed(bytes + 4, soundOn);
    pf::writeLe32Signed(bytes + 8, autoResizeOn);
    return pf::writeFileAtomic(dataPath(OPTION_FILE_NAME).c_str(), bytes, sizeof bytes) ? 1 : 0;
}

int setOptions(int music, int sound, int autoResize) {
    musicOn = music;
    soundOn = sound;
    autoResizeOn = autoResize;
    return 1;
}

int isMusicOn() { return musicOn; }
int isSoundOn() { return soundOn; }
int isAutoResizeOn() { return autoResizeOn; }

// ---- joystick.dat ----

int loadJoystickSettings() {
    std::string path = dataPath(JOYSTICK_FILE_NAME);
    // A short file keeps what the library already holds for the bytes it lacks.
    JoystickCalibration current{};
    gmlGetJoystickCalibration(&current);
    std::uint8_t bytes[JOYSTICK_FILE_SIZE];
    pf::writeLe32Signed(bytes, joystickUsed);
    calibrationToBytes(current, bytes + 4);
    switch (readPrefix(path, bytes, sizeof bytes)) {
        case pf::FileRead::Missing:
            joystickUsed = 0;
            saveJoystickSettings();
            return 1;
        case pf::FileRead::Unreadable:
            return 0;
        case pf::FileRead::Ok:
            break;
    }
    joystickUsed = pf::readLe32Signed(bytes);
    JoystickCalibration loaded = calibrationFromBytes(bytes + 4);
    gmlSetJoystickCalibration(&loaded);
    return 1;
}

int saveJoystickSettings() {
    JoystickCalibration current{};
    gmlGetJoystickCalibration(&current);
    std::uint8_t bytes[JOYSTICK_FILE_SIZE];
    pf::writeLe32Signed(bytes, joystickUsed);
    calibrationToBytes(current, bytes + 4);
    return pf::writeFileAtomic(dataPath(JOYSTICK_FILE_NAME).c_str(), bytes, sizeof bytes) ? 1 : 0;
}

int setJoystickUse(int flag) {
    joystickUsed = flag;
    pf::wakeTimers(getMainWindow());   // a game using the joystick ticks
    return 1;
}

int isJoystickUsed() { return joystickUsed; }

void resetSettings() {
    musicOn = soundOn = autoResizeOn = joystickUsed = 0;
    calibrationStep = 1;
    workingCalibration = {};
}

// ---- dialogs ----

int runOptionsDialog() {
    return pf::dialogBoxParam(getInstance(), "OptionBox", getMainWindow(), optionDialogProc, 0) == 1 ? 1 : 0;
}

void applyMusicRule(int track) {
    if (isMusicOn()) {
        if (gmlHasMusicDevice()) gmlPlayMusic(track, 6);
    } else if (gmlIsMusicPlaying()) {
        gmlPlayMusic(0, 0);
    }
}

std::intptr_t optionDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, [[maybe_unused]] pf::LPARAM lParam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            pf::checkDlgButton(dialog, IDC_MUSIC, isMusicOn() ? 1 : 0);
            pf::checkDlgButton(dialog, IDC_SOUND, isSoundOn() ? 1 : 0);
            pf::checkDlgButton(dialog, IDC_AUTORESIZE, isAutoResizeOn() ? 1 : 0);
            pf::checkDlgButton(dialog, IDC_JOYSTICK_USE, isJoystickUsed() ? 1 : 0);
            return 1;
        case pf::WM_COMMAND:
            switch (wParam) {
                case pf::IDOK:
                    setOptions(pf::isDlgButtonChecked(dialog, IDC_MUSIC) ? 1 : 0,
                               pf::isDlgButtonChecked(dialog, IDC_SOUND) ? 1 : 0,
                               pf::isDlgButtonChecked(dialog, IDC_AUTORESIZE) ? 1 : 0);
                    {
                        const int optionsSaved = saveOptions();
                        setJoystickUse(pf::isDlgButtonChecked(dialog, IDC_JOYSTICK_USE) ? 1 : 0);
                        const int joystickSaved = saveJoystickSettings();
                        // The new settings hold either way; the player learns they will not outlast the run.
                        if (!optionsSaved || !joystickSaved)
                            pf::messageBox(dialog, SETTINGS_SAVE_FAILED_TEXT, OPTIONS_CAPTION, pf::MB_OK | pf::MB_ICONWARNING);
                    }
                    pf::endDialog(dialog, 1);
                    return 1;
                case pf::IDCANCEL:
                    pf::endDialog(dialog, 0);
                    return 1;
                case IDC_JOYSTICK_SETUP:
                    if (gmlHasJoystick()) {
                        pf::dialogBoxParam(getInstance(), "JoyStickBox", dialog, joystickDialogProc, 0);
                    } else {
                        pf::messageBox(dialog, "ジョイスティックドライバの参照に失敗しました",
                                       "ジョイスティック設定", pf::MB_ICONWARNING);
                    }
                    return 0;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

int getCalibrationStep() { return calibrationStep; }

std::intptr_t joystickDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, [[maybe_unused]] pf::LPARAM lParam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            gmlGetJoystickCalibration(&workingCalibration);
            pf::setDlgItemText(dialog, IDC_JOY_TEXT, JOY_INSTRUCTIONS[0]);
            calibrationStep = 1;
            pf::setTimer(dialog, JOY_DIALOG_TIMER_ID, 100);
            return 1;
        case pf::WM_TIMER: {
            if (wParam != JOY_DIALOG_TIMER_ID) return 0;
            JoystickPosition pos{};
            std::uint16_t bits = gmlReadJoystick(&pos, 0, 1);
            char text[32];
            std::snprintf(text, sizeof text, "X=%u", static_cast<unsigned>(pos.x));
            pf::setDlgItemText(dialog, IDC_JOY_X, text);
            std::snprintf(text, sizeof text, "Y=%u", static_cast<unsigned>(pos.y));
            pf::setDlgItemText(dialog, IDC_JOY_Y, text);
            if (bits & PAD_BUTTONS) {
                int before = calibrationStep;
                advanceCalibration(pos);
                if (calibrationStep != before)
                    pf::setDlgItemText(dialog, IDC_JOY_TEXT, JOY_INSTRUCTIONS[calibrationStep - 1]);
            }
            return 0;
        }
        case pf::WM_COMMAND:
            if (wParam == pf::IDOK) {
                pf::killTimer(dialog, JOY_DIALOG_TIMER_ID);
                gmlSetJoystickCalibration(&workingCalibration);
                pf::endDialog(dialog, 1);
                return 1;
            }
            if (wParam == pf::IDCANCEL) {
                pf::killTimer(dialog, JOY_DIALOG_TIMER_ID);
                pf::endDialog(dialog, 0);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}
