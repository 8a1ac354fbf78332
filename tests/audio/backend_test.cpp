// The real media layer on SDL's disk audio driver: notices to a real window, audible output,
// the gap between the rounds of a looping piece, and damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gml/gml.h"
#include "gml/library_state.h"
#include "gml/sound_state.h"
#include "platform/media.h"
#include "platform/media_audio.h"
#include "platform/media_devices.h"
#include "tests/support/temp_dir.h"

namespace {

struct Notice {
    pf::WPARAM wParam;
    pf::LPARAM lParam;
};
std::vector<Notice> notices;
bool forwardToMusic = false;

pf::LRESULT proc(pf::HWND w, unsigned msg, pf::WPARAM wp, pf::LPARAM lp) {
    if (msg == pf::MM_MCINOTIFY) {
        notices.push_back({wp, lp});
        if (forwardToMusic && wp == pf::MCI_NOTIFY_SUCCESSFUL) gmlMusicNotify(msg, lp);
        return 0;
    }
    return pf::defWindowProc(w, msg, wp, lp);
}

std::string sourceDir() { return std::getenv("MOXBEL_SOURCE_DIR"); }

std::vector<std::int16_t> readSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> s(raw.size() / 2);
    if (!s.empty()) std::memcpy(s.data(), raw.data(), s.size() * 2);   // no file when nothing played
    return s;
}

int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (std::int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One wood-block hit at tick 0, then silence to the End of Track at one second (120 bpm, 480).
std::vector<std::uint8_t> clickMidi() {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 13,
            0x00, 0x99, 76, 120,          // note on, percussion channel, hi wood block
            0x60, 0x89, 76, 0,            // note off after 96 ticks
            0x86, 0x60, 0xFF, 0x2F, 0x00};  // End of Track at tick 960
}

class Backend : public ::testing::Test {
protected:
    static inline std::string tmp;
    static inline pf::HWND window = nullptr;
    static inline int outputs = 0;
    std::string output;

    static void SetUpTestSuite() {
        tmp = testsupport::makeTempDir("moxbel-audio");
        pf::initApplication(0, nullptr);
        pf::WindowClass wc;
        wc.className = "AudioTestWindow";
        wc.proc = proc;
        pf::registerClass(wc);
        window = pf::createWindow(0, "AudioTestWindow", "audio", pf::WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                  pf::moduleHandle());
        gmlSetLibraryHandles(pf::moduleHandle(), window);
    }
    static void TearDownTestSuite() {
        pf::mediaShutdown();
        pf::destroyWindow(window);
        testsupport::removeTree(tmp);
    }
    void SetUp() override {
        // A fresh output file per test: the disk driver writes everything the mixer produces.
        output = tmp + "/out" + std::to_string(++outputs) + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "10", 1);    // about the pace of a real device
        notices.clear();
        forwardToMusic = false;
        ASSERT_EQ(pf::waveOutGetDevCaps(), 0u);
    }
    void TearDown() override {
        gmlSoundTestReset();
        gmlMusicTestReset();
        pf::mediaShutdown();   // closes the output file too
        pf::midiTestSetSoundfontFolders({});
    }
    unsigned send(const std::string& c) { return pf::mciSendString(c.c_str(), nullptr, 0, window); }
    bool waitForNotice(int ms) {
        for (int t = 0; t < ms && notices.empty(); t += 20) pf::pumpFor(20);
        return !notices.empty();
    }
};

TEST_F(Backend, WaveNaturalEndNotifiesAndStopDoesNot) {
    std::string dir = tmp + "/with space";
    (void)std::system(("mkdir -p '" + dir + "'").c_str());
    std::ifstream src(sourceDir() + "/resources/media/PUT.WAV", std::ios::binary);
    std::vector<std::uint8_t> put((std::istreambuf_iterator<char>(src)), std::istreambuf_iterator<char>());
    writeFile(dir + "/PUT.WAV", put);
    ASSERT_EQ(send("open waveaudio!" + dir + "/PUT.WAV alias Effect wait"), 0u);
    EXPECT_NE(send("open waveaudio!" + dir + "/PUT.WAV alias effect wait"), 0u) << "aliases ignore case";
    unsigned id = pf::mciGetDeviceID("effect");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(send("set Effect time format samples wait"), 0u);
    EXPECT_EQ(send("play Effect from 0 notify"), 0u);
    ASSERT_TRUE(waitForNotice(3000));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].wParam, pf::MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(notices[0].lParam, static_cast<pf::LPARAM>(id));
    notices.clear();
    EXPECT_EQ(send("play Effect from 0 notify"), 0u);
    EXPECT_EQ(send("stop Effect"), 0u);
    EXPECT_EQ(send("play Effect from 0 notify"), 0u);   // replaced at once by a second play
    EXPECT_EQ(send("play Effect from 0 notify"), 0u);
    EXPECT_EQ(send("stop Effect wait"), 0u);
    pf::pumpFor(400);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(send("play Effect from 0 wait"), 0u);     // blocks until the end, posts nothing
    pf::pumpFor(100);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(send("close Effect wait"), 0u);
    EXPECT_EQ(pf::mciGetDeviceID("Effect"), 0u);
    EXPECT_NE(send("play Effect from 0 notify"), 0u);
    pf::mediaShutdown();
    EXPECT_GT(peak(readSamples(output)), 3000) << "the effect is audible";
}

TEST_F(Backend, MusicEndsAtItsLastTickAndStopsQuietly) {
    writeFile(tmp + "/click.mid", clickMidi());
    ASSERT_EQ(pf::midiOutGetDevCaps(), 0u) << "needs the timgm6mb-soundfont package";
    ASSERT_EQ(send("open sequencer!" + tmp + "/click.mid alias tune wait"), 0u);
    EXPECT_EQ(send("set tune time format song pointer"), 0u);
    unsigned id = pf::mciGetDeviceID("tune");
    EXPECT_EQ(send("play tune from 0 notify"), 0u);
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitForNotice(4000));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(notices[0].lParam, static_cast<pf::LPARAM>(id));
    EXPECT_LT(seconds, 2.5) << "the end is the End of Track, not seconds later";
    notices.clear();
    EXPECT_EQ(send("play tune from 0 notify"), 0u);
    pf::pumpFor(200);
    EXPECT_EQ(send("stop tune"), 0u);
    pf::pumpFor(1500);
    EXPECT_TRUE(notices.empty());
    pf::mediaShutdown();
    EXPECT_GT(peak(readSamples(output)), 2000) << "the piece is audible";
}

TEST_F(Backend, GeneratedTuneIsAudible) {
    ASSERT_EQ(send("open sequencer!" + sourceDir() + "/resources/media/CLEAR.MID alias clear wait"), 0u);
    EXPECT_EQ(send("play clear from 0 notify"), 0u);
    pf::pumpFor(1500);
    pf::mediaShutdown();
    std::vector<std::int16_t> s = readSamples(output);
    EXPECT_GT(s.size(), 44100u);
    EXPECT_GT(peak(s), 3000);
}

// What a player hears at one volume setting: the effects (over their own length) and the tunes
// (over their first seconds) within a few dB of each other, and nothing at full scale. Printed
// per file. The disk driver runs unpaced here, so the seconds of music take a fraction of that.
TEST_F(Backend, EffectsAndMusicSoundAboutEquallyLoud) {
    constexpr double kMusicSeconds = 8;
    struct Level { double rms; int peak; };
    auto levelOf = [](const std::vector<std::int16_t>& s, std::size_t limit) {
        std::size_t first = 0, last = s.size();
        while (first < s.size() && s[first] == 0) ++first;
        while (last > first && s[last - 1] == 0) --last;
        last = std::min(last, first + std::min(limit, s.size()));
        double sum = 0;
        int top = 0;
        for (std::size_t i = first; i < last; ++i) {
            sum += double(s[i]) * s[i];
            top = std::max(top, std::abs(int(s[i])));
        }
        return Level{10 * std::log10(sum / double(std::max<std::size_t>(last - first, 1)) / (32768.0 * 32768.0)), top};
    };
    double effects = 0, music = 0;
    int n = 0;
    for (const char* file : {"PUT.WAV", "MARK.WAV", "TAKE.WAV", "STAGE.WAV", "HINT.WAV", "OPENING.MID", "THINKING.MID",
                             "CLEAR.MID", "ENDING.MID"}) {
        SCOPED_TRACE(file);
        bool tune = std::strstr(file, ".MID") != nullptr;
        std::string out = tmp + "/level" + std::to_string(n++) + ".raw";
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        ASSERT_EQ(pf::waveOutGetDevCaps(), 0u);
        std::string path = sourceDir() + "/resources/media/" + file;
        ASSERT_EQ(send(std::string(tune ? "open sequencer!" : "open waveaudio!") + path + " alias f wait"), 0u);
        notices.clear();
        EXPECT_EQ(send("play f from 0 notify"), 0u);
        std::size_t wanted = tune ? std::size_t(kMusicSeconds * pf::mediaAudioRate() * 4) : 0;
        for (int t = 0; t < 5000; t += 10) {
            pf::pumpFor(10);
            struct stat st;
            if (tune ? stat(out.c_str(), &st) == 0 && std::size_t(st.st_size) > wanted + 65536 : !notices.empty()) break;
        }
        pf::mediaShutdown();
        Level l = levelOf(readSamples(out), tune ? wanted / 2 : std::size_t(-1));
        std::printf("%-13s RMS %6.1f dBFS  peak %6.1f dBFS\n", file, l.rms, 20 * std::log10(l.peak / 32768.0));
        EXPECT_LT(l.peak, 32000) << "no clipping";
        (tune ? music : effects) += l.rms;
    }
    effects /= 5;
    music /= 4;
    std::printf("effects %.1f dBFS, music %.1f dBFS on average\n", effects, music);
    EXPECT_LT(std::abs(effects - music), 6.0);
}

// A change of piece plays the new one: what was rendered ahead of the old piece drains, only the
// new piece's samples are kept loaded, and the first piece sounds again when it comes back.
TEST_F(Backend, EachPieceSoundsAfterAChangeOfPiece) {
    for (const char* tune : {"OPENING", "THINKING", "CLEAR"})
        ASSERT_EQ(send(std::string("open sequencer!") + sourceDir() + "/resources/media/" + tune + ".MID alias " + tune + " wait"), 0u);
    std::vector<std::size_t> ends;
    for (const char* tune : {"OPENING", "THINKING", "CLEAR", "OPENING"}) {
        EXPECT_EQ(send(std::string("play ") + tune + " from 0 notify"), 0u);
        pf::pumpFor(1200);
        struct stat st;
        ends.push_back(stat(output.c_str(), &st) == 0 ? std::size_t(st.st_size) / 2 : 0);
    }
    pf::mediaShutdown();
    std::vector<std::int16_t> s = readSamples(output);
    std::size_t from = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        std::size_t to = std::min(ends[i], s.size());
        ASSERT_LT(from + std::size_t(pf::mediaAudioRate()), to) << "a second of each piece";
        // The last half second of each round: the piece itself, not the tail of the one before.
        std::vector<std::int16_t> round(s.begin() + std::ptrdiff_t(to - std::size_t(pf::mediaAudioRate())), s.begin() + std::ptrdiff_t(to));
        EXPECT_GT(peak(round), 2000);
        from = to;
    }
}

// Without TimGM6mb the music plays with another General MIDI font of the usual folders; with
// no font at all there is no music device.
TEST_F(Backend, MusicPlaysWithAnotherGeneralMidiFont) {
    const std::string tim = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!std::ifstream(tim).good()) GTEST_SKIP() << "no " << tim;
    std::string folder = tmp + "/fonts";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    pf::midiTestSetSoundfontFolders({folder});
    EXPECT_NE(pf::midiOutGetDevCaps(), 0u) << "no font in the folders searched";
    ASSERT_EQ(symlink(tim.c_str(), (folder + "/FluidR3_GM.sf2").c_str()), 0);
    pf::midiTestSetSoundfontFolders({tmp + "/no-such-folder", folder});
    ASSERT_EQ(pf::midiOutGetDevCaps(), 0u);
    ASSERT_EQ(send("open sequencer!" + sourceDir() + "/resources/media/CLEAR.MID alias clear wait"), 0u);
    EXPECT_EQ(send("play clear from 0 notify"), 0u);
    pf::pumpFor(1000);
    EXPECT_TRUE(pf::testMusicHasPreset(0, 0));
    pf::mediaShutdown();
    EXPECT_GT(peak(readSamples(output)), 3000);
}

// The game restarts a repeating piece on its notice; the rounds must follow each other on the
// beat. The figure printed is the time lost per round beyond the piece's own second.
TEST_F(Backend, LoopingPieceRestartsWithoutAGap) {
    writeFile(tmp + "/click.mid", clickMidi());
    forwardToMusic = true;
    gmlStartMusic(nullptr);
    ASSERT_EQ(gmlHasMusicDevice(), 1);
    ASSERT_EQ(gmlAddMusic((tmp + "/click.mid").c_str()), GML_OK);
    ASSERT_EQ(gmlPlayMusic(0, 6), GML_OK);
    pf::pumpFor(4600);
    const double rate = pf::mediaAudioRate();
    gmlEndMusic();
    pf::mediaShutdown();
    std::vector<std::int16_t> s = readSamples(output);   // interleaved stereo
    int threshold = peak(s) / 4;
    ASSERT_GT(threshold, 500);
    std::vector<double> onsets;
    std::size_t quietSince = 0;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        if (std::abs(int(s[i])) > threshold) {
            if (onsets.empty() || double(i - quietSince) > 2 * rate * 0.4) onsets.push_back(double(i / 2) / rate);
            quietSince = i;
        }
    }
    ASSERT_GE(onsets.size(), 4u) << "at least four rounds in 4.6 seconds";
    double worst = 0, total = 0;
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        double gap = onsets[i] - onsets[i - 1] - 1.0;
        worst = std::max(worst, gap);
        total += gap;
    }
    std::printf("loop gap: mean %.1f ms, worst %.1f ms over %zu rounds\n", 1000 * total / double(onsets.size() - 1),
                1000 * worst, onsets.size() - 1);
    EXPECT_LT(worst, 0.25) << "no gap of seconds between rounds";
    EXPECT_GT(worst, -0.02) << "a round never starts before the last one ended";
}

// A silent game closes its output; the next play opens it again with what the mixer forgot on
// closing: the channels, the finished notice and the music hook.
TEST_F(Backend, SilentOutputRestsAndComesBackForTheNextPlay) {
    pf::mediaAudioTestSetCheckInterval(100);
    auto waitForRest = [] {
        for (int t = 0; t < 3000 && pf::mediaAudioIsOpen(); t += 20) pf::pumpFor(20);
        return !pf::mediaAudioIsOpen();
    };
    ASSERT_EQ(send("open waveaudio!" + sourceDir() + "/resources/media/PUT.WAV alias put wait"), 0u);
    writeFile(tmp + "/click.mid", clickMidi());
    ASSERT_EQ(send("open sequencer!" + tmp + "/click.mid alias tune wait"), 0u);
    for (const char* play : {"play tune from 0 notify", "play put from 0 notify", "play tune from 0 notify"}) {
        SCOPED_TRACE(play);
        notices.clear();
        EXPECT_EQ(send(play), 0u);
        EXPECT_TRUE(pf::mediaAudioIsOpen());
        if (std::strstr(play, "tune")) {   // a second of music, its one note over at once
            pf::pumpFor(500);
            EXPECT_TRUE(pf::mediaAudioIsOpen()) << "never closed under a playing piece";
        }
        // The end notices come from the finished callback and the music hook, so they came back.
        EXPECT_TRUE(waitForNotice(3000));
        EXPECT_TRUE(waitForRest()) << "two silent checks close the output";
    }
    pf::mediaAudioTestSetCheckInterval(3000);
}

TEST_F(Backend, DamagedFilesPlaySilentlyAndReturn) {
    std::vector<std::uint8_t> garbage(300, 0xF7);
    writeFile(tmp + "/bad.wav", garbage);
    std::vector<std::uint8_t> cut = clickMidi();
    cut.resize(26);                                   // the track chunk runs past the end
    writeFile(tmp + "/bad.mid", cut);
    forwardToMusic = true;
    gmlStartMusic(nullptr);
    gmlStartSound(nullptr);
    ASSERT_EQ(gmlAddMusic((tmp + "/bad.mid").c_str()), GML_OK);
    ASSERT_EQ(gmlAddMusic((tmp + "/missing.mid").c_str()), GML_OK);
    ASSERT_EQ(gmlAddSound((tmp + "/bad.wav").c_str()), GML_OK);
    EXPECT_NE(pf::mciGetDeviceID("GML_MIDIOUT0"), 0u);
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(gmlPlayMusic(0, 1), GML_OK);            // a waiting play returns at once
    EXPECT_EQ(gmlPlaySound(0, 1), GML_OK);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 2.0);
    EXPECT_EQ(gmlPlayMusic(0, 6), GML_OK);
    EXPECT_EQ(gmlPlaySound(0, 6), GML_OK);
    pf::pumpFor(600);
    EXPECT_EQ(gmlPlayMusic(1, 6), GML_OK);
    pf::pumpFor(300);
    EXPECT_TRUE(notices.empty()) << "a silent device never ends, so it never restarts";
    EXPECT_EQ(gmlIsMusicPlaying(), 1);
    gmlEndMusic();
    gmlEndSound();
    pf::mediaShutdown();
    EXPECT_EQ(peak(readSamples(output)), 0);
}

}  // namespace
