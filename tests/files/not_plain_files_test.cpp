// Every file the game reads, put in the game's way as something that is not a plain file: each
// reader comes back at once, reads only what its format can hold, and goes on as for a missing
// (or, when unreadable, an unopenable) file. A reader that blocks or reads without end trips the
// watchdog, which names the cell.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "app/commands.h"
#include "app/extras.h"
#include "app/flow.h"
#include "app/settings.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "core/le_bytes.h"
#include "platform/media.h"
#include "platform/soundfont_trim.h"
#include "puzzle/progress.h"
#include "puzzle/stage.h"
#include "tests/puzzle/harness.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { Directory, NamedPipe, EndlessDevice, Oversized, Unreadable };
constexpr Kind kKinds[] = {Kind::Directory, Kind::NamedPipe, Kind::EndlessDevice, Kind::Oversized, Kind::Unreadable};
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Directory: return "a directory";
        case Kind::NamedPipe: return "a named pipe";
        case Kind::EndlessDevice: return "a link to /dev/zero";
        case Kind::Oversized: return "a 1 GiB file";
        case Kind::Unreadable: return "an unreadable file";
    }
    return "?";
}

// Far larger than any file of the game; sparse, so it costs no disk.
constexpr off_t kOversize = off_t{1} << 30;

std::vector<std::uint8_t> le32(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> out;
    for (std::int32_t v : values) core::appendLe32(out, std::uint32_t(v));
    return out;
}

// Root opens a file whatever its mode, so for root the unreadable file is one that no one can
// read: /proc/self/mem, a regular file whose first page is never mapped (every read fails).
bool asRoot() { return geteuid() == 0; }

void place(Kind kind, const fs::path& path, const std::vector<std::uint8_t>& head) {
    auto writeHead = [&] {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
    };
    switch (kind) {
        case Kind::Directory: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); break;
        case Kind::NamedPipe: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
        case Kind::EndlessDevice: ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); break;
        case Kind::Oversized:
            writeHead();
            ASSERT_EQ(truncate(path.c_str(), kOversize), 0);
            break;
        case Kind::Unreadable:
            if (asRoot()) {
                ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0);
            } else {
                writeHead();
                ASSERT_EQ(chmod(path.c_str(), 0), 0);
            }
            break;
    }
}

// Runs `body`; if it has not returned after a long while it blocks or reads for ever: say which
// cell and stop the whole program, since the call cannot be taken back.
void withinWatch(const std::string& cell, const std::function<void()>& body) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread dog([&] {
        std::unique_lock<std::mutex> lock(m);
        if (!cv.wait_for(lock, std::chrono::seconds(60), [&] { return done; })) {
            std::fprintf(stderr, "FAILED: %s did not return: it blocks or reads without end\n", cell.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    body();
    {
        std::lock_guard<std::mutex> g(m);
        done = true;
    }
    cv.notify_one();
    dog.join();
}

struct Reader {
    const char* file;                            // the name the game reads
    std::function<std::vector<std::uint8_t>()> head;   // leading bytes of the oversized file
    std::function<void(const fs::path& path, Kind kind, const std::string& cell)> readAndCheck;
};

bool missingKind(Kind k) { return k == Kind::Directory || k == Kind::NamedPipe || k == Kind::EndlessDevice; }

class NotPlainFiles : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        harness::start();
        harness::reset();
        harness::addPicture("PICT0", harness::pict0Rows(), 0);
        root = fs::path(harness::dataDir()) / "not-plain";
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        setDataDirectory(harness::dataDir().c_str());
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(root, ec)) fs::permissions(e.path(), fs::perms::all, ec);
        fs::remove_all(root, ec);
        pf::mediaShutdown();
        pf::testClearModalHooks();
    }
};

TEST_F(NotPlainFiles, EveryReaderTreatsThemAsMissingAndNeverWaits) {
    if (asRoot())
        std::printf("running as root: a mode of 000 does not stop root, so the unreadable file is a link to "
                    "/proc/self/mem, which no one can read\n");
    JoystickCalibration calibration{};
    gmlGetJoystickCalibration(&calibration);
    std::vector<std::uint8_t> calibrationBytes(20);
    std::memcpy(calibrationBytes.data(), &calibration, 20);   // packed little-endian on this machine

    const std::vector<Reader> readers = {
        {"option.dat", [] { return le32({0, 1, 0}); },
         [](const fs::path&, Kind kind, const std::string& cell) {
             setOptions(0, 0, 0);
             const int result = loadOptions();
             const std::vector<int> now = {isMusicOn(), isSoundOn(), isAutoResizeOn()};
             if (missingKind(kind)) {
                 EXPECT_EQ(result, 1) << cell;
                 EXPECT_EQ(now, (std::vector<int>{1, 1, 1})) << cell << ": the defaults of a first run";
             } else if (kind == Kind::Oversized) {
                 EXPECT_EQ(result, 1) << cell;
                 EXPECT_EQ(now, (std::vector<int>{0, 1, 0})) << cell << ": its first 12 bytes";
             } else {
                 EXPECT_EQ(result, 0) << cell;
                 EXPECT_EQ(now, (std::vector<int>{0, 0, 0})) << cell << ": nothing changes";
             }
         }},
        {"joystick.dat", [&] {
             auto bytes = le32({7});
             bytes.insert(bytes.end(), calibrationBytes.begin(), calibrationBytes.end());
             return bytes;
         },
         [](const fs::path&, Kind kind, const std::string& cell) {
             setJoystickUse(1);
             const int result = loadJoystickSettings();
             EXPECT_EQ(result, kind == Kind::Unreadable ? 0 : 1) << cell;
             EXPECT_EQ(isJoystickUsed(), missingKind(kind) ? 0 : kind == Kind::Oversized ? 7 : 1) << cell;
         }},
        {PROGRESS_FILE_NAME, [] { return std::vector<std::uint8_t>{0, 0, 9, 0}; },
         [](const fs::path&, Kind kind, const std::string& cell) {
             setStage(0);
             ASSERT_EQ(setUpStage(), 1) << cell;
             setHintCount(3);
             const int result = loadProgress();
             EXPECT_EQ(result, kind == Kind::Oversized ? 1 : 0) << cell;
             EXPECT_EQ(getHintCount(), kind == Kind::Oversized ? 9 : 3) << cell;
             EXPECT_EQ(getStage(), 0) << cell;
         }},
        {EXTRAS_FILE_NAME, [] {
             const std::string text = "dimSatisfiedClues=1\n";
             return std::vector<std::uint8_t>(text.begin(), text.end());
         },
         [](const fs::path&, Kind kind, const std::string& cell) {
             setDimSatisfiedClues(1);
             const int result = loadExtras();
             EXPECT_EQ(result, kind == Kind::Oversized ? 1 : 0) << cell;
             EXPECT_EQ(isDimSatisfiedCluesOn(), kind == Kind::Oversized ? 1 : 0) << cell << ": defaults unless read";
         }},
        {HELP_FILE_NAME, [] { return std::vector<std::uint8_t>{'<', 'p', '>'}; },
         [](const fs::path& path, Kind, const std::string& cell) {
             // Nothing of this can be a help file of ours: the viewer reports it cannot open it.
             EXPECT_FALSE(pf::winHelp(getMainWindow(), path.c_str(), pf::HELP_FINDER, 0)) << cell;
         }},
        {"PUT.WAV", [] { return std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}; },
         [](const fs::path& path, Kind, const std::string& cell) {
             // A file that cannot be played still opens, as a silent device.
             const std::string open = "open waveaudio!" + path.string() + " alias probe wait";
             EXPECT_EQ(pf::mciSendString(open.c_str(), nullptr, 0, nullptr), 0u) << cell;
             EXPECT_EQ(pf::mciSendString("close probe wait", nullptr, 0, nullptr), 0u) << cell;
         }},
        {"STAGE.MID", [] { return std::vector<std::uint8_t>{'M', 'T', 'h', 'd'}; },
         [](const fs::path& path, Kind, const std::string& cell) {
             const std::string open = "open sequencer!" + path.string() + " alias probe wait";
             EXPECT_EQ(pf::mciSendString(open.c_str(), nullptr, 0, nullptr), 0u) << cell;
             EXPECT_EQ(pf::mciSendString("close probe wait", nullptr, 0, nullptr), 0u) << cell;
         }},
        {"TimGM6mb.sf2", [] { return std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}; },
         [](const fs::path& path, Kind, const std::string& cell) {
             pf::TrimmedSoundfont plan;
             EXPECT_FALSE(pf::planTrimmedSoundfont(path.string(), {{0, 0}}, &plan)) << cell;
         }},
    };

    pf::testSetMciHook(nullptr);   // the media readers for real
    pf::testSetDeviceProbes(-1, -1);
    int cellNumber = 0;
    for (const Reader& reader : readers) {
        for (Kind kind : kKinds) {
            const fs::path dir = root / std::to_string(++cellNumber);
            fs::create_directories(dir);
            setDataDirectory(dir.c_str());
            const fs::path path = dir / reader.file;
            place(kind, path, reader.head());
            const std::string cell = std::string(reader.file) + " as " + kindName(kind);
            withinWatch(cell, [&] { reader.readAndCheck(path, kind, cell); });
        }
    }
}

}  // namespace
