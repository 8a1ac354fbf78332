// Library puzzles played through the real window procedure: a file's puzzle played and cleared
// apart from the main game, its own save slot, the caption, the reveal's colours, a puzzle with
// several solutions, and the dialog choosing each kind of puzzle.
#include <fstream>

#include "app/library_dialog.h"
#include "app/library_play.h"
#include "app/records.h"
#include "core/generator.h"
#include "core/non_format.h"
#include "core/picture.h"
#include "tests/app/game_fixture.h"

using testgame::GameTest;
using testgame::readBytes;
using testgame::writeBytes;

namespace {

// A 5 x 5 heart with its words; one solution.
const char* const HEART = "title Little heart\nby Test Author\nlicense CC0\nwidth 5\nheight 5\n"
                          "rows\n1,1\n5\n5\n3\n1\ncolumns\n2\n4\n4\n4\n2\n"
                          "goal 0101011111111110111000100\n";
// Two cells on a diagonal of a 2 x 2 board: either diagonal solves it.
const char* const TWO_WAYS = "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n";

// Each test starts at the title menu with a known main save in place. Library play must leave
// user.dat and the stage number as SetUp made them, so tests end by comparing both.
class LibraryPlayTest : public GameTest {
protected:
    // Compared byte for byte with user.dat after play, so even a rewrite that changes a single
    // byte shows up.
    std::vector<unsigned char> savedGame = {3, 0, 2, 0, 9, 9, 9};

    void SetUp() override {
        GameTest::SetUp();
        start();
        // The main game's save, and the stage it stands at, which nothing here may touch.
        writeBytes(dir + "/user.dat", savedGame);
        // Set by hand, so a later getStage() of 3 means that library play did not move the main
        // game's stage.
        setStage(3);
        setGameState(STATE_TITLE_MENU);
    }

    // Returns the path of a finished file: the temporary stream closes at the end of its
    // statement, before anyone reads it. An existing folder is fine, and a name used twice
    // overwrites the earlier file.
    std::string writePuzzle(const std::string& name, const char* text) {
        std::filesystem::create_directories(puzzlesFolder());
        const std::string path = puzzlesFolder() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // A gtest ASSERT needs a void function, so a failed read is only recorded here and the test
    // goes on with whatever was read into p.
    core::PuzzleFile readPuzzle(const char* text) {
        core::PuzzleFile p;
        core::PuzzleReadError e;
        EXPECT_TRUE(core::readNonText(text, p, e));
        return p;
    }

    // Sends a whole press as the mouse would: move, down, up. Any `down` other than WM_LBUTTONDOWN
    // is sent with the right button's flag.
    void click(int col, int row, unsigned down = pf::WM_LBUTTONDOWN) {
        const pf::LPARAM at = cellPoint(col, row);
        pf::sendMessage(window, pf::WM_MOUSEMOVE, 0, at);
        pf::sendMessage(window, down, down == pf::WM_LBUTTONDOWN ? pf::MK_LBUTTON : pf::MK_RBUTTON, at);
        // In the Windows numbering each button's up message is one above its down message, so this
        // serves both buttons.
        pf::sendMessage(window, down + 1, 0, at);
    }

    // Fills the cells of a goal (1 = filled) as a player clicks them.
    void fillGoal(const std::vector<std::uint8_t>& goal, int width) {
        // The goal runs row by row: at width 5, k = 7 is column 2, row 1. Blank cells are skipped,
        // not marked.
        for (std::size_t k = 0; k < goal.size(); ++k)
            if (goal[k]) click(int(k) % width, int(k) / width);
    }

    std::string caption() { return pf::getWindowText(window); }

    void key(unsigned vk) {
        pf::sendMessage(window, pf::WM_KEYDOWN, vk, 0);
        pf::sendMessage(window, pf::WM_KEYUP, vk, 0);
        // Drains the queue, so whatever the key posted has been handled before the caller checks
        // the result.
        pf::pumpMessages();
    }
};

// The pixel at the centre of a board cell.
std::uint32_t cellPixel(pf::HWND window, int col, int row) {
    // The clues take `a` columns to the left of the board and `b` rows above it. With a = 2, b = 3
    // and 16-pixel characters, cell (1, 0) is sampled at x = 3 * 16 + 8 = 56, y = 3 * 16 + 8 = 56.
    int a = 0, b = 0, cw = 16, ch = 16;
    getClueDepth(&a, &b);
    gmlGetCharacterSize(CHR_BOARD, &cw, &ch);
    return pf::testClientPixel(window, (col + a) * cw + cw / 2, (row + b) * ch + ch / 2);
}

TEST_F(LibraryPlayTest, AFilePuzzlePlaysAndClearsApartFromTheMainGame) {
    const std::string path = writePuzzle("heart.non", HEART);
    const core::PuzzleFile puzzle = readPuzzle(HEART);
    ASSERT_EQ(playLibraryChoice(fileChoice(path, puzzle)), 1);
    EXPECT_EQ(getGameState(), STATE_PLAY);
    EXPECT_EQ(caption(), "Moxbel - Little heart");
    int w = 0, h = 0;
    ASSERT_TRUE(getPictureSize(&w, &h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 5);

    // A wrong mark and its undo on the way, as in a stage.
    click(0, 0);
    // The heart's goal starts with 0, so this cell is blank in the solution and filling it cannot
    // help to solve the puzzle.
    EXPECT_EQ(cell(0, 0), LIBRARY_DARK_INDEX);
    key('U');
    EXPECT_EQ(cell(0, 0), CELL_BLANK);
    // The board is solved by the last of the 16 clicks, at (2, 4), and the state must change with
    // that click, without a tick.
    fillGoal(puzzle.goal, 5);
    ASSERT_EQ(getGameState(), STATE_STAGE_CLEAR);

    // Inside the box the picture is revealed: dark where filled, light elsewhere.
    std::uint32_t filled = 1, blank = 1;
    std::string boxText;
    // The pixels are read while the box is up, because the title menu follows it. Cell (1, 0) is
    // filled in the goal and (0, 0) is blank. Both variables start at 1, which is neither expected
    // colour, so a callback that never ran fails the checks.
    pf::testQueueMessageBoxAnswer(pf::IDOK, [&] {
        filled = cellPixel(window, 1, 0);
        blank = cellPixel(window, 0, 0);
    });
    ASSERT_TRUE(tickUntil(STATE_TITLE_MENU));
    for (const auto& b : pf::testTakeMessageBoxLog()) boxText += b.text;
    EXPECT_EQ(filled, 0x000000u);
    EXPECT_EQ(blank, 0xFFFFFFu);
    EXPECT_NE(boxText.find("Little heart"), std::string::npos) << boxText;
    EXPECT_NE(boxText.find("Test Author"), std::string::npos) << boxText;
    EXPECT_NE(boxText.find("CC0"), std::string::npos) << boxText;

    EXPECT_EQ(caption(), "Moxbel");
    EXPECT_FALSE(isLibraryPlay());
    EXPECT_FALSE(isPuzzleLoaded());
    EXPECT_EQ(getStage(), 3);
    EXPECT_EQ(readBytes(dir + "/user.dat"), savedGame);
    // Makes the records be read afresh, so the lookup below tests what was stored on disk. The key
    // is made from the puzzle alone, without the file's path.
    resetRecords();
    const PuzzleRecord r = findRecord(core::clueRecordKey(puzzle));
    EXPECT_TRUE(r.cleared);
    EXPECT_EQ(r.fewestHints, 0);

    // Continue still gives the main game's saved stage.
    tick(2);
    EXPECT_GT(gmlCharacterCount(), 0) << "the title menu's sheets load again";
    setGameState(STATE_CONTINUE_GAME);
    tick();
    EXPECT_EQ(getStage(), 3);
    EXPECT_TRUE(isPuzzleLoaded());
    EXPECT_EQ(getHintCount(), 2u);
}

TEST_F(LibraryPlayTest, SaveAndLoadUseTheLibrarySlot) {
    const core::PuzzleFile puzzle = readPuzzle(HEART);
    ASSERT_EQ(playLibraryChoice(fileChoice(writePuzzle("heart.non", HEART), puzzle)), 1);
    // One filled cell and one marked cell, so the save has to keep the two kinds of value apart.
    click(1, 0);
    click(0, 0, pf::WM_RBUTTONDOWN);
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    key(pf::VK_F4);
    ASSERT_TRUE(std::filesystem::exists(dir + "/library.sav"));
    EXPECT_EQ(readBytes(dir + "/user.dat"), savedGame);

    click(1, 0);
    click(0, 0, pf::WM_RBUTTONDOWN);
    // Clicked only after the save, so finding this cell blank after F5 shows that the load
    // replaced the board.
    click(2, 2);
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    key(pf::VK_F5);
    EXPECT_EQ(getGameState(), STATE_PLAY);
    EXPECT_TRUE(isLibraryPlay());
    EXPECT_EQ(cell(1, 0), LIBRARY_DARK_INDEX);
    EXPECT_EQ(cell(0, 0), core::markedValue(LIBRARY_DARK_INDEX));
    EXPECT_EQ(cell(2, 2), CELL_BLANK);
    EXPECT_EQ(caption(), "Moxbel - Little heart");
    EXPECT_EQ(getStage(), 3);
    EXPECT_EQ(readBytes(dir + "/user.dat"), savedGame);

    // Closing offers the library's slot too, never the main game's.
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    pf::sendMessage(window, pf::WM_SYSCOMMAND, pf::SC_CLOSE, 0);
    pf::pumpMessages();
    EXPECT_EQ(readBytes(dir + "/user.dat"), savedGame);
}

TEST_F(LibraryPlayTest, EitherSolutionOfAPuzzleWithTwoClearsIt) {
    // Pass 0 fills (0, 0) and (1, 1), pass 1 fills (1, 0) and (0, 1). The file gives no goal, so
    // only the clues can decide. After one click a row and a column are still unmet, and play must
    // go on.
    for (int diagonal = 0; diagonal < 2; ++diagonal) {
        ASSERT_EQ(playLibraryChoice(fileChoice(writePuzzle("two.non", TWO_WAYS), readPuzzle(TWO_WAYS))), 1);
        EXPECT_EQ(caption(), "Moxbel - two.non") << "no title: the file's name";
        click(diagonal, 0);
        EXPECT_EQ(getGameState(), STATE_PLAY);
        click(1 - diagonal, 1);
        EXPECT_EQ(getGameState(), STATE_STAGE_CLEAR) << diagonal;
        // Cells are read row by row, so the filled ones are k = diagonal and k = 3 - diagonal: 0
        // and 3 in the first pass, 1 and 2 in the second.
        std::uint32_t shown[4] = {1, 1, 1, 1};
        pf::testQueueMessageBoxAnswer(pf::IDOK, [&] {
            for (int k = 0; k < 4; ++k) shown[k] = cellPixel(window, k % 2, k / 2);
        });
        ASSERT_TRUE(tickUntil(STATE_TITLE_MENU));
        // The reveal shows the player's solution.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(shown[k], (k == diagonal || k == 3 - diagonal) ? 0x000000u : 0xFFFFFFu) << diagonal << " " << k;
    }
}

TEST_F(LibraryPlayTest, AFileThatNamesItsColoursIsRevealedInThem) {
    // One row clue of 1 and two columns, the second with no count, make a board 2 wide and 1 high
    // whose only solution fills (0, 0). The colours are three-digit hex, so f00 is 0xFF0000 and
    // ff0 is 0xFFFF00.
    const std::string path = writePuzzle("red.xml",
        "<?xml version=\"1.0\"?>\n<puzzleset><puzzle type=\"grid\" defaultcolor=\"red\" backgroundcolor=\"yellow\">"
        "<color name=\"red\" char=\"X\">f00</color><color name=\"yellow\" char=\".\">ff0</color>"
        "<clues type=\"rows\"><line><count>1</count></line></clues>"
        "<clues type=\"columns\"><line><count>1</count></line><line/></clues></puzzle></puzzleset>\n");
    ASSERT_EQ(playPuzzleFileNow(path), 1);
    click(0, 0);
    ASSERT_EQ(getGameState(), STATE_STAGE_CLEAR);
    std::uint32_t shown[2] = {1, 1};
    pf::testQueueMessageBoxAnswer(pf::IDOK, [&] {
        shown[0] = cellPixel(window, 0, 0);
        shown[1] = cellPixel(window, 1, 0);
    });
    ASSERT_TRUE(tickUntil(STATE_TITLE_MENU));
    EXPECT_EQ(shown[0], 0xFF0000u);
    EXPECT_EQ(shown[1], 0xFFFF00u);
}

TEST_F(LibraryPlayTest, AStagePlayedAgainIsItsOwnPictureAndAFileOnTheCommandLinePlaysAtStart) {
    // Stages count from 0 here and in the resource names, but from 1 in the caption: index 0 is
    // PICT0 and "Stage 1".
    ASSERT_EQ(playLibraryChoice(stageChoice(0)), 1);
    EXPECT_EQ(caption(), "Moxbel - Stage 1");
    core::Picture stage;
    const pf::Resource res = pf::findResource("Picture", "PICT0");
    // Decoded here straight from the resource, which gives the played picture something
    // independent to be compared with.
    ASSERT_TRUE(res.data && core::decodePt(res.data, res.size, stage));
    const Picture& pic = currentPicture();
    EXPECT_EQ(std::vector<std::uint8_t>(pic.solution, pic.solution + pic.width * pic.height), stage.cells)
        << "its own colours, for the reveal";
    // A stage played from the library keeps its stage key, so its result goes with that stage and
    // not under a clue key.
    EXPECT_EQ(libraryRecordKey(), stageRecordKey(0));

    struct Case {
        std::string file;
        int state;   // after the first tick
    };
    const Case cases[] = {{writePuzzle("heart.non", HEART), STATE_PLAY}, {dir + "/missing.non", STATE_COMPANY_LOGO}};
    for (const Case& c : cases) {
        // The startup file is taken once, at the first tick, so each case needs a game that has
        // not ticked yet.
        endGame();
        ASSERT_NO_FATAL_FAILURE(openWindow());
        start();
        setStartupPuzzleFile(c.file);
        pf::testQueueMessageBoxAnswer(pf::IDOK);   // the box a missing file gets
        tick();
        EXPECT_EQ(getGameState(), c.state) << c.file;
        EXPECT_EQ(isLibraryPlay(), c.state == STATE_PLAY);
        EXPECT_EQ(pf::testTakeMessageBoxLog().size(), c.state == STATE_PLAY ? 0u : 1u);
        EXPECT_EQ(takeStartupPuzzleFile(), "") << "played once";
        // The file that plays opens no box, so its queued answer is still waiting and must be
        // dropped before the next case.
        pf::testClearModalHooks();
    }
}

TEST_F(LibraryPlayTest, TheDialogPlaysAFileAGeneratedCodeAndOnlyClearedStages) {
    writePuzzle("heart.non", HEART);
    const std::string records = "[stage.2]\ncleared=1\n";
    writeBytes(dir + "/records.ini", std::vector<unsigned char>(records.begin(), records.end()));
    // Must follow the write above, so that the dialog sees stage 2 as cleared. The section number
    // counts from 1, so this is list item 1.
    resetRecords();
    struct Step {
        std::function<void(pf::HWND)> act;
        std::string caption;   // "" : nothing is played
    };
    std::vector<std::string> listed;
    const Step steps[] = {
        {[&](pf::HWND d) {
             pf::comboSelect(d, IDC_LIBRARY_SOURCE, LIBRARY_SOURCE_STAGES);
             // Selecting an item from code sends no notice in Windows, so the test sends it:
             // control id in the low word, notice code in the high word.
             pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_SOURCE | (pf::CBN_SELCHANGE << 16), 0);
             for (int i = 0; i < pf::listCount(d, IDC_LIBRARY_LIST); ++i) listed.push_back(pf::listItemText(d, IDC_LIBRARY_LIST, i));
             pf::listSelect(d, IDC_LIBRARY_LIST, 0);
             pf::testQueueMessageBoxAnswer(pf::IDOK);
             pf::sendMessage(d, pf::WM_COMMAND, pf::IDOK, 0);   // locked: a box, still open
             pf::listSelect(d, IDC_LIBRARY_LIST, 1);
             pf::sendMessage(d, pf::WM_COMMAND, pf::IDOK, 0);
         },
         "Moxbel - Stage 2"},
        {[](pf::HWND d) {
             pf::comboSelect(d, IDC_LIBRARY_SOURCE, LIBRARY_SOURCE_FILES);
             pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_SOURCE | (pf::CBN_SELCHANGE << 16), 0);
             // The verdict comes with the dialog's next tick, not before it opens.
             EXPECT_NE(pf::listItemText(d, IDC_LIBRARY_LIST, 0).find("判定中"), std::string::npos);
             // The timer message is sent by hand, so the verdict arrives without waiting for real
             // time.
             pf::sendMessage(d, pf::WM_TIMER, 1, 0);
             const std::string judged = pf::listItemText(d, IDC_LIBRARY_LIST, 0);
             // The Japanese words say that there is one solution, that it can be solved by
             // reasoning, and that it is easy.
             for (const char* word : {"heart.non", "5x5", "Little heart", "解は一つ", "理詰めで解ける", "やさしい"})
                 EXPECT_NE(judged.find(word), std::string::npos) << word << " in " << judged;
             pf::listSelect(d, IDC_LIBRARY_LIST, 0);
             // A double click on an item plays it without the OK button.
             pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_LIST | (pf::LBN_DBLCLK << 16), 0);
         },
         "Moxbel - Little heart"},
        {[&](pf::HWND d) {
             // A file outside the folder, through the file chooser: listed and chosen at once.
             std::ofstream(dir + "/elsewhere.non") << "title Elsewhere\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n";
             pf::testQueueOpenFileName(dir + "/elsewhere.non");
             pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_CHOOSE_FILE, 0);
             // heart.non from the folder plus the file just chosen. OK follows with no listSelect,
             // which shows that the new item is already selected.
             EXPECT_EQ(pf::listCount(d, IDC_LIBRARY_LIST), 2);
             pf::sendMessage(d, pf::WM_COMMAND, pf::IDOK, 0);
         },
         "Moxbel - Elsewhere"},
        {[](pf::HWND d) {
             // The code shown follows the size and difficulty set.
             pf::setDlgItemInt(d, IDC_LIBRARY_WIDTH, 12);
             pf::comboSelect(d, IDC_LIBRARY_DIFFICULTY, 2);
             pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_DIFFICULTY | (pf::CBN_SELCHANGE << 16), 0);
             // rfind from position 0 is a prefix test: size and difficulty are fixed, the rest of
             // the code may vary. The height was not touched and stays 10.
             EXPECT_EQ(pf::getDlgItemText(d, IDC_LIBRARY_CODE).rfind("12x10-h-", 0), 0u) << pf::getDlgItemText(d, IDC_LIBRARY_CODE);
             // The spaces and the capital X must be accepted, and the caption shows the code in
             // its plain form.
             pf::setDlgItemText(d, IDC_LIBRARY_CODE, " 10X10-e-5 ");
             pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_GENERATE, 0);
         },
         "Moxbel - 10x10-e-5"},
        {[](pf::HWND d) {
             pf::setDlgItemText(d, IDC_LIBRARY_CODE, "10x99-e-5");
             pf::testQueueMessageBoxAnswer(pf::IDOK);
             pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_GENERATE, 0);   // refused, still open
             pf::sendMessage(d, pf::WM_COMMAND, pf::IDCANCEL, 0);
         },
         ""},
    };
    // The order matters: each step opens the dialog over the puzzle the step before left in play,
    // and the last one expects the generated puzzle to be still there.
    for (const Step& s : steps) {
        // Read before F8, since the step itself may start a puzzle. Only the first step begins
        // outside play.
        const bool inPlay = getGameState() == STATE_PLAY;
        pf::testSetDialogDriver([&](pf::HWND d, const char*) {
            // The step runs first so that the boxes it opens take their own answers. An IDNO
            // queued earlier could be used up by one of them.
            s.act(d);
            // Chosen during play: the offer to save comes next, declined.
            if (inPlay && !s.caption.empty()) pf::testQueueMessageBoxAnswer(pf::IDNO);
        });
        key(pf::VK_F8);
        pf::testSetDialogDriver(nullptr);
        if (s.caption.empty()) {
            EXPECT_EQ(getGameState(), STATE_PLAY);
            EXPECT_EQ(caption(), "Moxbel - 10x10-e-5") << "the puzzle in play stays";
        } else {
            EXPECT_EQ(getGameState(), STATE_PLAY) << s.caption;
            EXPECT_EQ(caption(), s.caption);
        }
    }
    // Uncleared stages are listed too, with a label (未クリア, not cleared) that the first has and the
    // second, cleared in records.ini, lacks.
    ASSERT_EQ(listed.size(), std::size_t(STAGE_COUNT));
    EXPECT_NE(listed[0].find("未クリア"), std::string::npos) << listed[0];
    EXPECT_EQ(listed[1].find("未クリア"), std::string::npos) << listed[1];

    // The code gives the same puzzle as the generator.
    core::PuzzleCode code;
    // The last step was cancelled, so this code's puzzle is still loaded and can be compared cell
    // by cell.
    ASSERT_TRUE(core::parsePuzzleCode("10x10-e-5", code));
    const core::PuzzleFile generated = core::generatePuzzle(code);
    for (std::size_t k = 0; k < generated.goal.size(); ++k)
        EXPECT_EQ(inPicture(int(k) % 10, int(k) / 10), generated.goal[k] == 1) << k;
    // Stage 2 was played from the dialog on the way, yet the main game must still stand at stage
    // 3.
    EXPECT_EQ(getStage(), 3);
    EXPECT_EQ(readBytes(dir + "/user.dat"), savedGame);
}

}  // namespace
