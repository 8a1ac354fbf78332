// The committed effects and tunes: the generator reproduces them byte for byte, they pass the
// checks the player makes, and the checks turn damaged files away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/media_check.h"
#include "core/le_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that can't be opened comes back as an empty vector, not as an error, so callers that need
// content must check for it.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// MOXBEL_SOURCE_DIR must be set in the environment. The result ends in a slash, so a bare file
// name can be appended.
std::string mediaDir() { return std::string(std::getenv("MOXBEL_SOURCE_DIR")) + "/resources/media/"; }

// A file listed here is covered by the generator test and the format test; the chime test names
// its two files itself.
const char* const kWaves[] = {"PUT.WAV", "MARK.WAV", "TAKE.WAV", "STAGE.WAV", "HINT.WAV"};
const char* const kTunes[] = {"OPENING.MID", "THINKING.MID", "CLEAR.MID", "ENDING.MID"};

TEST(MediaFiles, GeneratorReproducesTheCommittedFiles) {
    const testsupport::TempDir tmp("moxbel-soundgen");
    ASSERT_TRUE(tmp.made());
    const std::string& dir = tmp.path();
    // The quotes keep a temporary path with spaces as one shell argument. A generator that fails
    // ends the test here, before any comparison.
    ASSERT_EQ(std::system((std::string(SOUNDGEN_PATH) + " '" + dir + "'").c_str()), 0);
    std::vector<std::string> names(std::begin(kWaves), std::end(kWaves));
    names.insert(names.end(), std::begin(kTunes), std::end(kTunes));
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        Bytes made = readFile(dir + "/" + n);
        // Two missing files would compare equal as empty vectors, so the generated one must have
        // content first.
        EXPECT_FALSE(made.empty());
        EXPECT_TRUE(made == readFile(mediaDir() + n));
    }
}

TEST(MediaFiles, EffectsAndTunesPassTheChecks) {
    for (const char* n : kWaves) {
        SCOPED_TRACE(n);
        Bytes b = readFile(mediaDir() + n);
        pf::WaveInfo w;
        ASSERT_TRUE(pf::inspectWave(b.data(), b.size(), &w));
        EXPECT_EQ(w.bitsPerSample, 16u);
        EXPECT_EQ(w.channels, 1u);
        EXPECT_GE(w.seconds, 0.05);
        EXPECT_LE(w.seconds, 1.0);
    }
    for (const char* n : kTunes) {
        SCOPED_TRACE(n);
        Bytes b = readFile(mediaDir() + n);
        pf::MidiInfo m;
        ASSERT_TRUE(pf::inspectMidi(b.data(), b.size(), &m));
        EXPECT_FALSE(m.programs.empty());
        // This tune has its own range of 90 to 180 seconds. The others need at least 8, the span
        // the loudness test in backend_test.cpp measures.
        if (std::string(n) == "THINKING.MID") {
            EXPECT_GE(m.seconds, 90.0);
            EXPECT_LE(m.seconds, 180.0);
        } else {
            EXPECT_GE(m.seconds, 8.0);
        }
    }
}

// The chimes ring out before their files end: the last 50 ms before the closing 10 ms fade are
// far under the peak, so the fade never cuts a sound that can still be heard.
TEST(MediaFiles, ChimesDieAwayBeforeTheirEnd) {
    // In samples the fade is 22050 / 100 = 220 and the window 22050 / 20 = 1102. The rate and the
    // 44-byte header are assumed, not read from the file: another chunk ahead of the data would
    // shift every sample read below.
    constexpr std::size_t kHeader = 44, kRate = 22050, kFade = kRate / 100, kWindow = kRate / 20;
    for (const char* n : {"STAGE.WAV", "HINT.WAV"}) {
        SCOPED_TRACE(n);
        Bytes b = readFile(mediaDir() + n);
        // More than 44 + 2 * 1322 = 2688 bytes are needed, or the unsigned start of the tail
        // window would wrap below zero.
        ASSERT_GT(b.size(), kHeader + 2 * (kFade + kWindow));
        std::size_t count = (b.size() - kHeader) / 2;
        // The cast to int16_t restores the sign of the raw 16 bits, and widening to int lets
        // -32768 become 32768.
        auto at = [&](std::size_t i) { return std::abs(int(std::int16_t(core::readLe16(b.data() + kHeader + 2 * i)))); };
        int peak = 0, tail = 0;
        for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, at(i));
        // With 22050 samples the window runs from 20728 up to, but not including, 21830, where the
        // fade begins.
        for (std::size_t i = count - kFade - kWindow; i < count - kFade; ++i) tail = std::max(tail, at(i));
        // 40 dB is a factor of 100, so a peak of 20000 needs a tail below 200. A fully silent tail
        // counts as 1 to avoid dividing by zero.
        EXPECT_GT(20 * std::log10(double(peak) / std::max(tail, 1)), 40.0) << "tail " << tail << " of peak " << peak;
    }
}

TEST(MediaFiles, ChecksTurnDamagedFilesAway) {
    Bytes wave = readFile(mediaDir() + "PUT.WAV");
    Bytes midi = readFile(mediaDir() + "CLEAR.MID");
    // Works on a copy, so the good file stays intact for the next row. Bytes are overwritten,
    // never inserted, and at() throws if an offset lies outside the file.
    auto edited = [](Bytes b, std::size_t at, std::vector<std::uint8_t> with) {
        for (std::size_t i = 0; i < with.size(); ++i) b.at(at + i) = with[i];
        return b;
    };
    auto cut = [](Bytes b, std::size_t n) { b.resize(n); return b; };
    struct Case { const char* what; Bytes bytes; bool wave; };
    // The offsets rely on the plain header layout. In the wave, 12 is the first chunk's name, 16
    // its length, 22 the channels and 34 the sample width; in the MIDI file, 10 is the track
    // count, 12 the division and 18 the first track's length. The running status row waits 0x87
    // 0x40 = 960 ticks, a full second at 480 per beat and 120 bpm, so it isn't refused merely for
    // being short.
    const std::vector<Case> cases = {
        {"wave: empty", {}, true},
        {"wave: not RIFF", edited(wave, 0, {'R', 'I', 'F', 'X'}), true},
        {"wave: data past the end", cut(wave, wave.size() - 100), true},
        {"wave: no fmt", edited(wave, 12, {'f', 'm', 'x', ' '}), true},
        {"wave: zero channels", edited(wave, 22, {0, 0}), true},
        {"wave: 12-bit samples", edited(wave, 34, {12, 0}), true},
        {"wave: chunk length past the end", edited(wave, 16, {0xFF, 0xFF, 0xFF, 0x7F}), true},
        {"midi: empty", {}, false},
        {"midi: no header", edited(midi, 0, {'M', 'T', 'h', 'x'}), false},
        {"midi: division 0", edited(midi, 12, {0, 0}), false},
        {"midi: SMPTE division", edited(midi, 12, {0xE7, 0x28}), false},
        {"midi: more tracks than chunks", edited(midi, 10, {0, 9}), false},
        {"midi: truncated", cut(midi, midi.size() - 1), false},
        {"midi: track length past the end", edited(midi, 18, {0x7F, 0xFF, 0xFF, 0xFF}), false},
        {"midi: far too short to loop",
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00}, false},
        {"midi: running status with nothing before",
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 8, 0x00, 0x40, 0x40,
          0x87, 0x40, 0xFF, 0x2F, 0x00}, false},
        {"midi: no End of Track",
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0x90, 0x40, 0x40}, false},
    };
    // The untouched files must pass first; otherwise a row could be refused for a fault it shares
    // with its source, and the table would prove nothing.
    ASSERT_TRUE(pf::isValidWave(wave.data(), wave.size()));
    ASSERT_TRUE(pf::isValidMidi(midi.data(), midi.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The empty rows may pass a null pointer with size 0, which has to be refused without a
        // read.
        if (c.wave) EXPECT_FALSE(pf::isValidWave(c.bytes.data(), c.bytes.size()));
        else EXPECT_FALSE(pf::isValidMidi(c.bytes.data(), c.bytes.size()));
    }
    // Every truncation of a good file is either rejected or still whole inside its bounds.
    for (std::size_t n = 0; n < midi.size(); ++n) pf::isValidMidi(midi.data(), n);
    // The results are ignored: each call only has to return. 200 bytes reach past every fixed wave
    // offset edited above.
    for (std::size_t n = 0; n < 200; ++n) pf::isValidWave(wave.data(), n);
}

}  // namespace
