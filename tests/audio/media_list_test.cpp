// The command strings the sound-effect and music lists send, recorded through the test hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/gml.h"
#include "gml/library_state.h"
#include "gml/sound_state.h"
#include "platform/media.h"
#include "tests/support/mci_recorder.h"

namespace {

// Runs the lists against a recorder, so the tests compare command text and need no sound output.
// The recorder is built anew for each test, but the lists live outside the fixture and have to be
// reset around it.
class MediaLists : public ::testing::Test {
protected:
    testsupport::MciRecorder mci;
    pf::HWND window = reinterpret_cast<pf::HWND>(0x10);   // never dereferenced by the recorder
    std::string dir;

    void SetUp() override {
        gmlSoundTestReset();
        gmlMusicTestReset();
        gmlSetLibraryHandles(pf::moduleHandle(), window);
        // Both probes are put back here and in TearDown, because one test changes them to report
        // missing devices and the setting must not reach the next test.
        pf::testSetDeviceProbes(-1, -1);
        dir = gmlModuleDirectory();
    }
    void TearDown() override {
        pf::testSetDeviceProbes(-1, -1);
        gmlSoundTestReset();
        gmlMusicTestReset();
    }
    // Loads four tunes and five effects, then drops the recorded open and set commands so that a
    // test sees only what it causes itself.
    void loadBoth() {
        gmlStartSound(nullptr);
        gmlStartMusic(nullptr);
        ASSERT_EQ(gmlLoadMusic("MUSIC"), GML_OK);
        ASSERT_EQ(gmlLoadSounds("SE"), GML_OK);
        mci.clear();
    }
    unsigned id(const char* alias) { return pf::mciGetDeviceID(alias); }
    using Strings = std::vector<std::string>;
};

TEST_F(MediaLists, StartUpOpensEveryFileInOrder) {
    gmlStartSound(nullptr);
    gmlStartMusic(nullptr);
    ASSERT_EQ(gmlLoadMusic("MUSIC"), GML_OK);
    ASSERT_EQ(gmlLoadSounds("se"), GML_OK);   // names ignore case
    Strings expected;
    const char* tunes[] = {"OPENING.MID", "THINKING.MID", "CLEAR.MID", "ENDING.MID"};
    // Each file gives two commands, and its alias number is its place in the list. The time format
    // command ends in "wait" for effects but not for tunes.
    for (int i = 0; i < 4; ++i) {
        std::string a = "GML_MIDIOUT" + std::to_string(i);
        expected.push_back("open sequencer!" + dir + "/" + tunes[i] + " alias " + a + " wait");
        expected.push_back("set " + a + " time format song pointer");
    }
    const char* effects[] = {"PUT.WAV", "MARK.WAV", "TAKE.WAV", "STAGE.WAV", "HINT.WAV"};
    for (int i = 0; i < 5; ++i) {
        std::string a = "GML_WAVEOUT" + std::to_string(i);
        expected.push_back("open waveaudio!" + dir + "/" + effects[i] + " alias " + a + " wait");
        expected.push_back("set " + a + " time format samples wait");
    }
    EXPECT_EQ(mci.commands, expected);
    // One callback window is recorded per command, and it must be the one handed over in SetUp,
    // since that is where the end notices go.
    EXPECT_EQ(mci.callbacks.size(), mci.commands.size());
    for (pf::HWND cb : mci.callbacks) EXPECT_EQ(cb, window);
    EXPECT_NE(id("GML_WAVEOUT4"), 0u);
    // Identifiers must differ across the two lists too: a notice carries only a device identifier,
    // and each list recognises its own by it.
    EXPECT_NE(id("GML_WAVEOUT4"), id("GML_MIDIOUT0"));
}

TEST_F(MediaLists, PlayRequestsSendTheirCommands) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> plays;   // index, mode on the sound list
        Strings expected;
        int current;
    };
    // Mode 2 plays with a notice, 1 waits for the end and 0 only stops. Index 5 is one past the
    // last effect and is refused before the stop, so effect 3 plays on. 0x10000 has zero in its
    // low 16 bits, so it acts as mode 0, and with nothing playing it sends no command.
    const std::vector<Case> cases = {
        {"two edits in quick succession", {{0, 2}, {1, 2}},
         {"play GML_WAVEOUT0 from 0 notify", "stop GML_WAVEOUT0", "play GML_WAVEOUT1 from 0 notify"}, 1},
        {"the same sound while it plays restarts", {{2, 2}, {2, 2}},
         {"play GML_WAVEOUT2 from 0 notify", "stop GML_WAVEOUT2", "play GML_WAVEOUT2 from 0 notify"}, 2},
        {"a bad index leaves the current sound", {{3, 2}, {5, 2}}, {"play GML_WAVEOUT3 from 0 notify"}, 3},
        {"mode 0 stops only", {{4, 2}, {1, 0}}, {"play GML_WAVEOUT4 from 0 notify", "stop GML_WAVEOUT4"}, -1},
        {"a waiting play never becomes current", {{0, 1}}, {"play GML_WAVEOUT0 from 0 wait", "stop GML_WAVEOUT0 wait"}, -1},
        {"only the low 16 bits of the mode count", {{0, 0x10000}}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty lists, otherwise the sound left playing by the case before
        // would add a stop command.
        gmlSoundTestReset();
        gmlMusicTestReset();
        loadBoth();
        for (auto [index, mode] : c.plays) {
            GmlError e = gmlPlaySound(index, mode);
            EXPECT_EQ(e, index >= 5 ? GML_E_BAD_INDEX : GML_OK);
        }
        EXPECT_EQ(mci.commands, c.expected);
        // A current of -1 means that no sound is waiting for its notice.
        EXPECT_EQ(gmlSoundTestState().current, c.current);
    }
}

TEST_F(MediaLists, NoticesRestartForgetOrPassOver) {
    loadBoth();
    gmlPlaySound(0, 2);
    gmlPlayMusic(1, 6);
    mci.clear();
    // Each list takes only the notices of its own current device.
    EXPECT_EQ(gmlSoundNotify(pf::MM_MCINOTIFY, id("GML_MIDIOUT1")), 0);
    EXPECT_EQ(gmlMusicNotify(pf::MM_MCINOTIFY, id("GML_WAVEOUT0")), 0);
    EXPECT_TRUE(mci.commands.empty());
    // Repeat: the music restarts at every end, and the notice is taken.
    EXPECT_EQ(gmlMusicNotify(pf::MM_MCINOTIFY, id("GML_MIDIOUT1")), 1);
    EXPECT_EQ(gmlMusicNotify(pf::MM_MCINOTIFY, 0x70000 | id("GML_MIDIOUT1")), 1);   // high word ignored
    // Two notices give two plays with no stop between them; a repeat starts straight from the
    // beginning.
    EXPECT_EQ(mci.commands, (Strings{"play GML_MIDIOUT1 from 0 notify", "play GML_MIDIOUT1 from 0 notify"}));
    EXPECT_EQ(gmlIsMusicPlaying(), 1);
    mci.clear();
    // No repeat: the sound is stopped and forgotten; a late second notice finds nothing.
    EXPECT_EQ(gmlSoundNotify(pf::MM_MCINOTIFY, id("GML_WAVEOUT0")), 1);
    EXPECT_EQ(mci.commands, (Strings{"stop GML_WAVEOUT0"}));
    EXPECT_EQ(gmlSoundNotify(pf::MM_MCINOTIFY, id("GML_WAVEOUT0")), 0);
    // Other messages.
    EXPECT_EQ(gmlSoundNotify(pf::MM_WOM_DONE, 0), 1);
    // A result of 1 means the list took the message, 0 that it did not. This message is taken
    // although it names no device, whereas a list without a device returns 0 for it.
    EXPECT_EQ(gmlMusicNotify(pf::MM_MOM_DONE, 0), 1);
    EXPECT_EQ(gmlMusicNotify(pf::WM_TIMER, 0), 0);
    // The stop request: the piece is forgotten, so its notice no longer restarts anything.
    mci.clear();
    // The index does not choose what is stopped: tune 1 is playing, and asking for 0 with mode 0
    // stops tune 1.
    gmlPlayMusic(0, 0);
    EXPECT_EQ(mci.commands, (Strings{"stop GML_MIDIOUT1"}));
    EXPECT_EQ(gmlIsMusicPlaying(), 0);
    EXPECT_EQ(gmlMusicNotify(pf::MM_MCINOTIFY, id("GML_MIDIOUT1")), 0);
    mci.clear();
    gmlPlayMusic(0, 0);   // nothing playing: nothing mci.commands
    EXPECT_TRUE(mci.commands.empty());
}

TEST_F(MediaLists, EndStopsAndClosesNewestFirst) {
    loadBoth();
    gmlPlayMusic(2, 6);
    mci.clear();
    gmlEndMusic();
    // The playing tune is stopped before any device is closed; then the closes run from the
    // highest index down to 0.
    EXPECT_EQ(mci.commands, (Strings{"stop GML_MIDIOUT2", "close GML_MIDIOUT3 wait", "close GML_MIDIOUT2 wait",
                             "close GML_MIDIOUT1 wait", "close GML_MIDIOUT0 wait"}));
    EXPECT_EQ(gmlHasMusicDevice(), 0);
    mci.clear();
    EXPECT_EQ(gmlPlayMusic(0, 6), GML_OK);   // after the end nothing is mci.commands
    gmlEndSound();
    // Five closes for five effects. The play after the end added nothing, and no stop is sent
    // because no effect was playing.
    EXPECT_EQ(mci.commands.size(), 5u);
    EXPECT_EQ(mci.commands.front(), "close GML_WAVEOUT4 wait");
}

TEST_F(MediaLists, WithoutDevicesNothingIsSent) {
    // A nonzero probe result stands for a missing device. It is set before the start calls so that
    // the lists start up without one.
    pf::testSetDeviceProbes(2, 2);
    gmlStartSound(nullptr);
    gmlStartMusic(nullptr);
    EXPECT_EQ(gmlLoadMusic("MUSIC"), GML_OK);
    EXPECT_EQ(gmlLoadSounds("SE"), GML_OK);
    EXPECT_EQ(gmlLoadSounds("NO_SUCH_LIST"), GML_OK);      // the sound list is not even looked for
    EXPECT_EQ(gmlLoadMusic("NO_SUCH_LIST"), GML_E_RESOURCE); // the music list is
    EXPECT_EQ(gmlPlaySound(0, 2), GML_OK);
    // Index 7 is beyond the four tunes, yet the answer is GML_OK: without a device the index is
    // not checked.
    EXPECT_EQ(gmlPlayMusic(7, 6), GML_OK);
    EXPECT_EQ(gmlSoundNotify(pf::MM_MCINOTIFY, 1), 0);
    EXPECT_EQ(gmlMusicNotify(pf::MM_MOM_DONE, 0), 0);
    EXPECT_EQ(gmlHasMusicDevice(), 0);
    EXPECT_EQ(gmlIsMusicPlaying(), 0);
    EXPECT_TRUE(mci.commands.empty());
    EXPECT_EQ(gmlMusicTestState().count, 0);
}

TEST_F(MediaLists, MissingListLongPathsAndAFullTable) {
    gmlStartSound(nullptr);
    EXPECT_EQ(gmlLoadSounds("NO_SUCH_LIST"), GML_E_RESOURCE);
    // A list that is not CR LF terminated at its end, read within its size.
    pf::testAddResource("Wave", "TESTLIST", {'/', 'a', '.', 'w', 'a', 'v', '\r', '\n', 'b', '.', 'w'});
    // The first name starts with a slash and is used as it stands; the second is relative and gets
    // the module directory in front. It ends with the data, with no line end after it.
    ASSERT_EQ(gmlLoadSounds("TESTLIST"), GML_OK);
    EXPECT_EQ(mci.commands, (Strings{"open waveaudio!/a.wav alias GML_WAVEOUT0 wait",
                                     "set GML_WAVEOUT0 time format samples wait",
                                     "open waveaudio!" + dir + "/b.w alias GML_WAVEOUT1 wait",
                                     "set GML_WAVEOUT1 time format samples wait"}));
    pf::testRemoveResource("Wave", "TESTLIST");
    mci.clear();
    // 259 characters in all, which must reach the open command uncut.
    std::string longPath = "/" + std::string(258, 'x');
    ASSERT_EQ(gmlAddSound(longPath.c_str()), GML_OK);
    EXPECT_EQ(mci.commands.at(0), "open waveaudio!" + longPath + " alias GML_WAVEOUT2 wait");
    EXPECT_EQ(gmlAddSound("C:/drive.wav"), GML_OK);
    // Each added file records an open and a set command, so the second open is at position 2. A
    // drive letter also counts as a full path.
    EXPECT_EQ(mci.commands.at(2), "open waveaudio!C:/drive.wav alias GML_WAVEOUT3 wait");
    // Four entries are in use by now, two from the list and two added singly. Sixty more fill the
    // table of 64, and the next one is refused.
    for (int i = 4; i < 64; ++i) ASSERT_EQ(gmlAddSound("x.wav"), GML_OK);
    EXPECT_EQ(gmlAddSound("x.wav"), GML_E_TABLE_FULL);
    // A media folder given at start.
    gmlSoundTestReset();
    // After the reset the numbering begins at 0 again, and the folder given here goes between the
    // module directory and the file name.
    gmlStartSound("sub");
    mci.clear();
    gmlAddSound("p.wav");
    EXPECT_EQ(mci.commands.at(0), "open waveaudio!" + dir + "/sub/p.wav alias GML_WAVEOUT0 wait");
}

}  // namespace
