// The save slot: the bytes of user.dat, loading them back, and what damaged or missing files do.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/flow.h"
#include "app/settings.h"
#include "app/shell.h"
#include "puzzle/board.h"
#include "puzzle/picture.h"
#include "puzzle/progress.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"
#include "tests/puzzle/harness.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class Progress : public ::testing::Test {
protected:
    fs::path dir, file;
    void SetUp() override {
        harness::start();
        harness::reset();
        dir = fs::path(harness::dataDir()) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir);
        setDataDirectory(dir.c_str());
        file = dir / "user.dat";
        harness::addPicture("PICT0", harness::pict0Rows(), 0);
        harness::addPicture("PICT6", harness::plainRows(20, 20), 0);
        setHintCount(0);
    }
    void TearDown() override { setDataDirectory(harness::dataDir().c_str()); }
    // Stage 6 on the board with a few fills and marks and 3 hints used.
    std::vector<std::uint8_t> playStageSix() {
        setStage(6);
        EXPECT_EQ(setUpStage(), 1);
        setHintCount(3);
        std::uint8_t* cells = currentBoard().cells;
        cells[0] = 0;
        cells[21] = 1;
        cells[399] = 0;
        cells[250] = 1;
        return std::vector<std::uint8_t>(cells, cells + 400);
    }
};

TEST_F(Progress, SaveWritesStageHintsAndCells) {
    const auto cells = playStageSix();
    ASSERT_EQ(saveProgress(), 1);
    const auto bytes = readFile(file);
    ASSERT_EQ(bytes.size(), 404u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{6, 0, 3, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.end()), cells);
    EXPECT_TRUE(pf::testTakeMessageBoxLog().empty());
    // Stage 1's 15 x 15 board gives 229 bytes.
    setStage(0);
    ASSERT_EQ(setUpStage(), 1);
    ASSERT_EQ(saveProgress(), 1);
    EXPECT_EQ(fs::file_size(file), 229u);
}

TEST_F(Progress, LoadRestoresTheGame) {
    const auto cells = playStageSix();
    ASSERT_EQ(saveProgress(), 1);
    // Play on somewhere else first.
    setStage(0);
    ASSERT_EQ(setUpStage(), 1);
    setHintCount(9);
    moveCursor(5, 5);
    ASSERT_EQ(loadProgress(), 1);
    EXPECT_EQ(getStage(), 6);
    EXPECT_EQ(getHintCount(), 3);
    EXPECT_EQ(pf::getWindowText(getMainWindow()), "Moxbel - Stage 7");
    int w = 0, h = 0;
    ASSERT_EQ(getPictureSize(&w, &h), 1);
    ASSERT_EQ(w * h, 400);
    EXPECT_EQ(std::vector<std::uint8_t>(currentBoard().cells, currentBoard().cells + 400), cells);
    int x = 0, y = 0;
    EXPECT_EQ(getCursorCell(&x, &y), 0);
    getBoardOrigin(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The restored marks are on the surface: cell 21 is board (1, 1).
    int a = 0, b = 0;
    getClueDepth(&a, &b);
    EXPECT_TRUE(harness::screenShows("BOARD", 3, (a + 1) * 16, (b + 1) * 16));
}

TEST_F(Progress, HeaderOnlyAndShortCellParts) {
    playStageSix();
    writeFile(file, {6, 0, 5, 0});
    setStage(0);
    ASSERT_EQ(setUpStage(), 1);
    ASSERT_EQ(loadProgress(), 1);
    EXPECT_EQ(getStage(), 6);
    EXPECT_EQ(getHintCount(), 5);
    for (int k = 0; k < 400; ++k) ASSERT_EQ(currentBoard().cells[k], CELL_BLANK);
    // A cell part that ends early leaves the rest blank; any byte value comes back as it is.
    writeFile(file, {6, 0, 1, 0, 0, 1, 200});
    ASSERT_EQ(loadProgress(), 1);
    EXPECT_EQ(currentBoard().cells[0], 0);
    EXPECT_EQ(currentBoard().cells[1], 1);
    EXPECT_EQ(currentBoard().cells[2], 200);
    EXPECT_EQ(currentBoard().cells[3], CELL_BLANK);
}

// A file that cannot be a save changes nothing: the stage on the board goes on.
TEST_F(Progress, MissingOrDamagedFilesChangeNothing) {
    const auto cells = playStageSix();
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {}, {6}, {6, 0}, {6, 0, 3}, {20, 0, 0, 0}, {20, 0, 0, 0, 1, 2, 3}, {0xFF, 0xFF, 1, 0},
    };
    for (int k = -1; k < int(damaged.size()); ++k) {
        if (k < 0)
            fs::remove(file);
        else
            writeFile(file, damaged[k]);
        EXPECT_EQ(loadProgress(), 0) << k;
        EXPECT_EQ(getStage(), 6) << k;
        EXPECT_EQ(getHintCount(), 3) << k;
        ASSERT_EQ(isPuzzleLoaded(), 1) << k;
        EXPECT_EQ(std::vector<std::uint8_t>(currentBoard().cells, currentBoard().cells + 400), cells) << k;
        EXPECT_EQ(pf::getWindowText(getMainWindow()), "Moxbel - Stage 7") << k;
    }
}

TEST_F(Progress, NothingToSaveWithoutAPuzzle) {
    writeFile(file, {1, 0, 2, 0});
    freePuzzle();
    EXPECT_EQ(saveProgress(), 0);
    EXPECT_EQ(readFile(file), (std::vector<std::uint8_t>{1, 0, 2, 0}));
    EXPECT_TRUE(pf::testTakeMessageBoxLog().empty());
}

TEST_F(Progress, FailedSaveTellsThePlayer) {
    playStageSix();
    // A data directory that cannot exist: its parent is a file.
    writeFile(dir / "plain", {1});
    const fs::path bad = dir / "plain" / "sub";
    setDataDirectory(bad.c_str());
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    EXPECT_EQ(saveProgress(), 0);
    const auto log = pf::testTakeMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].owner, getMainWindow());
    EXPECT_EQ(log[0].caption, "セーブ");
    EXPECT_NE(log[0].text.find("セーブに失敗しました"), std::string::npos);
    EXPECT_EQ(log[0].type, pf::MB_OK | pf::MB_ICONWARNING);
}

// A write that fails part-way leaves the previous save whole (the file size limit stands in for
// a full disk; it stops even root).
TEST_F(Progress, FailedSaveKeepsThePreviousOne) {
    setStage(0);
    ASSERT_EQ(setUpStage(), 1);
    setHintCount(2);
    ASSERT_EQ(saveProgress(), 1);
    const auto previous = readFile(file);
    ASSERT_EQ(previous.size(), 229u);

    playStageSix();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 300;
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int saved = saveProgress();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(pf::testTakeMessageBoxLog().size(), 1u);
    EXPECT_EQ(readFile(file), previous);
    // No temporary file is left beside it.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir)) entries += e.path().filename() != "user.dat";
    EXPECT_EQ(entries, 0);
}

// A user.dat the player made read-only is kept as it is, also when the game runs as root: the save
// fails with the save box.
TEST_F(Progress, ReadOnlySaveIsKept) {
    writeFile(file, {1, 0, 2, 0});
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    playStageSix();
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    EXPECT_EQ(saveProgress(), 0);
    const auto log = pf::testTakeMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("セーブに失敗しました"), std::string::npos);
    EXPECT_EQ(readFile(file), (std::vector<std::uint8_t>{1, 0, 2, 0}));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(Progress, HintCountsOfTwoBytesSurviveSaveAndLoad) {
    playStageSix();
    for (unsigned hints : {255u, 256u, 300u, 65535u}) {
        setHintCount(hints);
        ASSERT_EQ(saveProgress(), 1);
        setHintCount(0);
        ASSERT_EQ(loadProgress(), 1);
        EXPECT_EQ(getHintCount(), hints);
    }
}

TEST_F(Progress, HintCountIsSixteenBits) {
    setHintCount(65536);
    EXPECT_EQ(getHintCount(), 0);
    setHintCount(65535);
    setHintCount(getHintCount() + 1);
    EXPECT_EQ(getHintCount(), 0);
    setHintCount(70000);
    EXPECT_EQ(getHintCount(), 70000 - 65536);
}

}  // namespace
