// The settings files, the Options dialog and the music rule, on a started game.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/le_bytes.h"
#include "tests/app/game_fixture.h"
#include "tests/support/mci_recorder.h"

using testgame::GameTest;
using testgame::readBytes;
using testgame::writeBytes;

namespace {

// Builds the bytes a settings file should hold: each value takes four bytes, low byte first, so
// le32({1, 0}) is 01 00 00 00 00 00 00 00. The cast keeps the bit pattern of a negative value.
std::vector<unsigned char> le32(std::initializer_list<std::int32_t> values) {
    std::vector<unsigned char> out;
    for (std::int32_t v : values) core::appendLe32(out, static_cast<std::uint32_t>(v));
    return out;
}

// Gives the calibration part of joystick.dat as the record lies in memory. The 20 is the part's
// size in the file and must not exceed the size of the record, or the copy reads past it.
std::vector<unsigned char> calibrationBytes(const JoystickCalibration& c) {
    std::vector<unsigned char> out(20);
    std::memcpy(out.data(), &c, 20);   // the record is packed little-endian on this machine
    return out;
}

class SettingsTest : public GameTest {
protected:
    // Each test gets its own recorder, but commands are recorded only in tests that call
    // install().
    testsupport::MciRecorder mci{testsupport::MciRecorder::LATER};

    // A started game with music on and the music device there or not; commands recorded from here.
    void startWithMusicOn(bool musicDevice) {
        // The recorder and the probe answers have to be in place before start(), since the check
        // right after it expects the forced answer to have taken effect. An assertion that fails
        // in here leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        mci.install();
        // The second probe value runs the other way round from the flag: 0 means the music device
        // is there, 1 that it is not.
        pf::testSetDeviceProbes(0, musicDevice ? 0 : 1);
        start();
        ASSERT_EQ(gmlHasMusicDevice(), musicDevice ? 1 : 0);
        setOptions(1, 1, 1);
        // Drops what the start itself sent, so that a test sees only the commands it causes.
        mci.commands.clear();
    }
};

}  // namespace

// A save killed half-way leaves its temporary file; the next start clears it away, and only it.
TEST_F(SettingsTest, StartRemovesWhatKilledSavesLeft) {
    std::vector<std::string> left;
    for (const char* name : {"user.dat", "option.dat", "joystick.dat", "extras.ini"}) {
        // mkstemp overwrites the six X characters in place, so temp holds the real name afterwards
        // and can be looked up again after the start.
        std::string temp = dir + "/" + pf::tempFilePrefix(name) + "XXXXXX";
        int fd = mkstemp(temp.data());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "half", 4), 4);
        close(fd);
        // The access time is left alone and the modification time set back an hour, so the file
        // looks like one left by an earlier run and not one being written now.
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, temp.c_str(), times, 0), 0);
        left.push_back(temp);
    }
    // A hidden file too, but without the prefix of a temporary file: the clearing must pass it by.
    writeBytes(dir + "/.notes.txt", {'k'});
    start();
    for (const std::string& temp : left) EXPECT_FALSE(std::filesystem::exists(temp)) << temp;
    EXPECT_EQ(readBytes(dir + "/.notes.txt"), (std::vector<unsigned char>{'k'}));
    // No option.dat was there, only a temporary file for it, so the start writes the defaults and
    // takes nothing from the half-written one.
    EXPECT_EQ(readBytes(dir + "/option.dat"), le32({1, 1, 1}));
}

TEST_F(SettingsTest, FirstRunWritesDefaultFiles) {
    start();
    EXPECT_EQ(readBytes(dir + "/option.dat"), le32({1, 1, 1}));
    auto joy = readBytes(dir + "/joystick.dat");
    // Four bytes for the use flag, then the 20 of the calibration.
    ASSERT_EQ(joy.size(), 24u);
    JoystickCalibration library{};
    // The expected calibration is asked of the library after the start, not written out here, so
    // the test does not depend on the machine's values.
    gmlGetJoystickCalibration(&library);
    std::vector<unsigned char> expected = le32({0});
    auto cal = calibrationBytes(library);
    expected.insert(expected.end(), cal.begin(), cal.end());
    EXPECT_EQ(joy, expected);
    EXPECT_EQ(isMusicOn(), 1);
    EXPECT_EQ(isSoundOn(), 1);
    EXPECT_EQ(isAutoResizeOn(), 1);
    EXPECT_EQ(isJoystickUsed(), 0);
}

TEST_F(SettingsTest, OptionFileIsReadForItsFirstTwelveBytesOnly) {
    struct Case { std::vector<unsigned char> bytes; int music, sound, resize; };
    // Four values make 16 bytes. The last one lies past the twelve that are read, so its 1 must
    // not show up in any option.
    std::vector<unsigned char> longFile = le32({0, 1, 0, 1});
    std::vector<unsigned char> partial = le32({1});
    partial.push_back(1);   // two bytes of the second field: the low byte is read
    partial.push_back(0);
    const Case cases[] = {
        {{}, 0, 0, 0},
        {le32({1}), 1, 0, 0},
        {partial, 1, 1, 0},
        {le32({0, 1, 1}), 0, 1, 1},
        {longFile, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Without the reset, options from the case before could stand in for bytes the file lacks.
        // Missing bytes must read as 0: the six bytes 01 00 00 00 01 00 give music 1, sound 1,
        // resize 0.
        resetSettings();
        writeBytes(dir + "/option.dat", c.bytes);
        // A short or even empty file still counts as loaded.
        EXPECT_EQ(loadOptions(), 1);
        EXPECT_EQ(isMusicOn(), c.music) << c.bytes.size();
        EXPECT_EQ(isSoundOn(), c.sound) << c.bytes.size();
        EXPECT_EQ(isAutoResizeOn(), c.resize) << c.bytes.size();
        EXPECT_EQ(readBytes(dir + "/option.dat"), c.bytes) << "a load never rewrites an existing file";
    }
}

TEST_F(SettingsTest, ShortJoystickFileKeepsTheCalibrationItDoesNotHold) {
    start();
    JoystickCalibration before{100, 200, 300, 400, 500, 600, 1, 2, 4, 8};
    gmlSetJoystickCalibration(&before);
    // Seven bytes in all: the whole use flag, both bytes of centerX and half of centerY. The
    // fields after that are not in the file.
    std::vector<unsigned char> bytes = le32({1});
    bytes.push_back(0x34);   // centerX = 0x1234
    bytes.push_back(0x12);
    bytes.push_back(0x78);   // low byte of centerY only
    writeBytes(dir + "/joystick.dat", bytes);
    ASSERT_EQ(loadJoystickSettings(), 1);
    EXPECT_EQ(isJoystickUsed(), 1);
    JoystickCalibration after{};
    gmlGetJoystickCalibration(&after);
    EXPECT_EQ(after.centerX, 0x1234);
    // The high byte stays from the old value and the low byte comes from the file: 200 is 0x00C8,
    // so the result is 0x0078, which is 120.
    EXPECT_EQ(after.centerY, (200 & 0xFF00) | 0x78);
    EXPECT_EQ(after.upY, 300);
    EXPECT_EQ(after.rightX, 600);
    EXPECT_EQ(after.buttonMask4, 8);
}

TEST_F(SettingsTest, DataFilesGoWhereTheDirectoryIsSet) {
    char path[512];
    dataFilePath("user.dat", path, sizeof path);
    EXPECT_EQ(std::string(path), dir + "/user.dat");
    // A null directory goes back to the default place, whose path differs between machines, so
    // only the file name at its end is checked.
    setDataDirectory(nullptr);
    dataFilePath("user.dat", path, sizeof path);
    EXPECT_NE(std::string(path), dir + "/user.dat");
    // "/user.dat" has nine characters. The size test comes first because a shorter path would make
    // the subtraction wrap round and substr throw.
    EXPECT_TRUE(std::string(path).size() > 9 && std::string(path).substr(std::string(path).size() - 9) == "/user.dat");
}

TEST_F(SettingsTest, OptionsCancelChangesNothing) {
    start();
    auto option = readBytes(dir + "/option.dat");
    auto joy = readBytes(dir + "/joystick.dat");
    // Installed after the start, so the list holds only what the dialog sends.
    mci.install();
    // The checks inside the driver count only if it runs; this flag shows that the dialog did
    // open.
    bool driven = false;
    pf::testSetDialogDriver([&](pf::HWND dlg, const char* name) {
        driven = true;
        EXPECT_STREQ(name, "OptionBox");
        EXPECT_EQ(pf::isDlgButtonChecked(dlg, IDC_MUSIC), 1u);
        EXPECT_EQ(pf::isDlgButtonChecked(dlg, IDC_JOYSTICK_USE), 0u);
        // Both boxes are changed before Cancel, so a dialog that stored its boxes on Cancel would
        // be noticed.
        pf::checkDlgButton(dlg, IDC_MUSIC, 0);
        pf::checkDlgButton(dlg, IDC_SOUND, 0);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0);
    });
    // The dialog returns 0 for Cancel and 1 for OK.
    EXPECT_EQ(runOptionsDialog(), 0);
    EXPECT_TRUE(driven);
    EXPECT_EQ(isMusicOn(), 1);
    EXPECT_EQ(isSoundOn(), 1);
    EXPECT_EQ(readBytes(dir + "/option.dat"), option);
    EXPECT_EQ(readBytes(dir + "/joystick.dat"), joy);
    EXPECT_TRUE(mci.commands.empty());
}

TEST_F(SettingsTest, OptionsOkStoresBothFiles) {
    start();
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        pf::checkDlgButton(dlg, IDC_SOUND, 0);
        pf::checkDlgButton(dlg, IDC_AUTORESIZE, 0);
        pf::checkDlgButton(dlg, IDC_JOYSTICK_USE, 1);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    EXPECT_EQ(runOptionsDialog(), 1);
    EXPECT_EQ(isMusicOn(), 1);
    EXPECT_EQ(isSoundOn(), 0);
    EXPECT_EQ(isAutoResizeOn(), 0);
    EXPECT_EQ(isJoystickUsed(), 1);
    // The music box was not touched and keeps its 1.
    EXPECT_EQ(readBytes(dir + "/option.dat"), le32({1, 0, 0}));
    auto joy = readBytes(dir + "/joystick.dat");
    ASSERT_EQ(joy.size(), 24u);
    // Only the use flag is compared; the calibration behind it is left out of this check.
    EXPECT_EQ(std::vector<unsigned char>(joy.begin(), joy.begin() + 4), le32({1}));
}

// A settings file that cannot be written (made read-only by the player) is reported in a box over
// the dialog, as a failed game save is; the settings chosen hold for the rest of the run.
TEST_F(SettingsTest, OptionsOkReportsAFailedSave) {
    // Each file fails alone, then both, then neither. The last case shows that no box appears when
    // both saves succeed.
    const struct { bool optionReadOnly, joystickReadOnly; } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& c : cases) {
        restart();
        setOptions(1, 1, 1);
        // Both files are written with known values while they are still writable, and their bytes
        // are kept for comparison before either is made read-only.
        saveOptions();
        setJoystickUse(0);
        saveJoystickSettings();
        const auto option = readBytes(dir + "/option.dat"), joy = readBytes(dir + "/joystick.dat");
        if (c.optionReadOnly) chmod((dir + "/option.dat").c_str(), 0444);
        if (c.joystickReadOnly) chmod((dir + "/joystick.dat").c_str(), 0444);
        const bool fails = c.optionReadOnly || c.joystickReadOnly;
        if (fails) pf::testQueueMessageBoxAnswer(pf::IDOK);
        pf::HWND options = nullptr;
        pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
            // Kept so that the owner of the warning box can be compared with this very dialog.
            options = dlg;
            pf::checkDlgButton(dlg, IDC_SOUND, 0);
            pf::checkDlgButton(dlg, IDC_JOYSTICK_USE, 1);
            pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
        });
        // A failed save still counts as OK, not as Cancel.
        EXPECT_EQ(runOptionsDialog(), 1);
        const auto log = pf::testTakeMessageBoxLog();
        // One box covers both files: with both read-only the log still has one entry, not two.
        ASSERT_EQ(log.size(), fails ? 1u : 0u) << c.optionReadOnly << c.joystickReadOnly;
        if (fails) {
            EXPECT_EQ(log[0].text, "設定の保存に失敗しました。\n変更した設定は、ゲームを終了するまで有効です。");
            EXPECT_EQ(log[0].caption, "オプション");
            EXPECT_EQ(log[0].type, pf::MB_OK | pf::MB_ICONWARNING);
            EXPECT_EQ(log[0].owner, options) << "owned by the Options dialog";
        }
        EXPECT_EQ(isSoundOn(), 0);
        EXPECT_EQ(isJoystickUsed(), 1);
        if (c.optionReadOnly) {
            EXPECT_EQ(readBytes(dir + "/option.dat"), option);
        } else {
            // A read-only joystick.dat does not keep option.dat from being saved. Resize stays 1
            // because its box was not changed.
            EXPECT_EQ(readBytes(dir + "/option.dat"), le32({1, 0, 1}));
        }
        if (c.joystickReadOnly) {
            EXPECT_EQ(readBytes(dir + "/joystick.dat"), joy);
        }
        // The next round saves to both files before its own case begins, so they must be writable
        // again.
        chmod((dir + "/option.dat").c_str(), 0644);
        chmod((dir + "/joystick.dat").c_str(), 0644);
        // The driver holds references to variables of this round, so it must not outlast them.
        pf::testClearModalHooks();
    }
}

TEST_F(SettingsTest, SetUpWithoutJoystickWarns) {
    start();
    // With a real joystick the warning would not be due, so the test is skipped.
    if (gmlHasJoystick()) GTEST_SKIP() << "a joystick is attached";
    // Queued before the dialog runs, because the box opens while the driver is still inside it.
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    pf::testSetDialogDriver([&](pf::HWND dlg, const char* name) {
        EXPECT_STREQ(name, "OptionBox");
        pf::sendMessage(dlg, pf::WM_COMMAND, IDC_JOYSTICK_SETUP, 0);
        // Setup alone does not end the dialog; Cancel closes it once the warning has been
        // answered.
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0);
    });
    runOptionsDialog();
    auto log = pf::testTakeMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "ジョイスティックドライバの参照に失敗しました");
    EXPECT_EQ(log[0].caption, "ジョイスティック設定");
    EXPECT_EQ(log[0].type, pf::MB_ICONWARNING);
    EXPECT_NE(log[0].owner, window) << "owned by the Options dialog";
}

// The music rule after OK, with and without a music device (the probes forced through the
// command hook, which also records what the music part sends).
TEST_F(SettingsTest, MusicRuleWithAMusicDevice) {
    ASSERT_NO_FATAL_FAILURE(startWithMusicOn(true));
    // Music on: the place's track restarts from its beginning, also when it was playing.
    applyMusicRule(TRACK_THINKING);
    EXPECT_TRUE(mci.anyStartsWith("play GML_MIDIOUT1 from 0 notify"));
    EXPECT_EQ(gmlIsMusicPlaying(), 1);
    // Cleared between the steps, or the play command of the first call would satisfy the checks on
    // the second.
    mci.commands.clear();
    applyMusicRule(TRACK_THINKING);
    EXPECT_TRUE(mci.anyStartsWith("stop GML_MIDIOUT1"));
    EXPECT_TRUE(mci.anyStartsWith("play GML_MIDIOUT1 from 0 notify"));
    // Music off: whatever plays stops at once.
    mci.commands.clear();
    setOptions(0, 1, 1);
    applyMusicRule(TRACK_THINKING);
    EXPECT_TRUE(mci.anyStartsWith("stop GML_MIDIOUT1"));
    EXPECT_FALSE(mci.anyStartsWith("play"));
    EXPECT_EQ(gmlIsMusicPlaying(), 0);
    // Off with nothing playing: nothing is sent.
    mci.commands.clear();
    // Another track than before, yet with music off the choice makes no difference.
    applyMusicRule(TRACK_OPENING);
    EXPECT_TRUE(mci.commands.empty());
}

TEST_F(SettingsTest, MusicRuleWithoutAMusicDevice) {
    ASSERT_NO_FATAL_FAILURE(startWithMusicOn(false));
    applyMusicRule(TRACK_OPENING);
    // The prefix stops before the number, so a play command to any of the numbered outputs would
    // be caught.
    EXPECT_FALSE(mci.anyStartsWith("play GML_MIDIOUT"));
    EXPECT_EQ(gmlIsMusicPlaying(), 0);
}
