/*
 * Shows the puzzle library and passes the player's pick on to the game. The list holds either the
 * built-in stages or puzzle files, and a third way generates a puzzle from a code; all three end
 * in choose(), which leaves the pick in the shared state for chooseLibraryPuzzle to move out.
 * Files are read when the list is filled but judged one per timer tick, and list rows match
 * state.files index for index. openLibraryDialog idles the game flow while the dialog is open,
 * whereas playPuzzleFileNow goes to play without the dialog.
 */
#include "app/library_dialog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/commands.h"
#include "app/flow.h"
#include "app/library_texts.h"
#include "platform/texts.h"
#include "app/puzzle_files.h"
#include "app/records.h"
#include "app/settings.h"
#include "app/shell.h"
#include "core/generator.h"
#include "core/picture.h"
#include "core/puzzle_code.h"
#include "core/verdict.h"
#include "gml/gml.h"
#include "puzzle/picture.h"

namespace {

constexpr unsigned JUDGE_TIMER_ID = 1;
constexpr unsigned JUDGE_TIMER_MS = 1;
constexpr int GENERATED_DEFAULT_SIDE = 10;
constexpr const char* FILE_FILTER = "Puzzles (*.non *.xml *.pbn);;All files (*)";

// One row of the file list. The read result decides what else counts: error after a failed read,
// puzzle after Ok. An unreadable file is marked judged as well, so verdict has meaning only when
// read is Ok and judged is true.
struct FileEntry {
    std::string path;
    PuzzleFileResult read = PuzzleFileResult::Missing;
    core::PuzzleReadError error;
    core::PuzzleFile puzzle;
    bool judged = false;
    core::PuzzleVerdict verdict;
};

// Outlives the dialog: the source, the chosen files and the seed carry over to the next opening,
// while chosen and choice belong to a single one.
struct State {
    int source = LIBRARY_SOURCE_STAGES;
    std::vector<FileEntry> files;             // the list while it shows the puzzle files
    std::vector<std::string> chosenFiles;     // files chosen with the file chooser, this run
    std::uint32_t seed = 0;
    bool seeded = false;
    // Comparing the field with this text tells whether the player has typed a code of their own.
    std::string writtenCode;                  // the code the dialog last wrote into its field
    bool chosen = false;
    LibraryChoice choice;
    std::string startupFile;                  // a puzzle file named on the command line
};
State state;

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Rounds down to whole seconds and has no hours: 83456 ms gives "1:23" and 3725000 ms gives
// "62:05".
std::string timeText(long long millis) {
    const long long seconds = millis / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

// "ベスト 1:23  ヒント最少 2" for what the records hold of a puzzle.
std::string recordText(const PuzzleRecord& r) {
    std::string text;
    if (r.cleared) text += pf::tr(LIBRARY_TEXT_EVER_CLEARED);
    // A best time of 0 and a negative hint count are left out, but 0 hints is a real result and is
    // shown.
    if (r.bestMillis > 0) text += std::string("  ") + pf::tr(LIBRARY_TEXT_BEST) + timeText(r.bestMillis);
    if (r.fewestHints >= 0) text += std::string("  ") + pf::tr(LIBRARY_TEXT_FEWEST_HINTS) + std::to_string(r.fewestHints);
    return text;
}

// A picture as the list shows it: each cell its palette colour in the DEFAULT palette.
std::vector<std::uint32_t> pictureColours(const core::Picture& pic) {
    // Cells start black and stay so when the palette is missing or a cell's index lies beyond its
    // entries.
    std::vector<std::uint32_t> rgb(pic.cells.size(), 0);
    const void* handle = nullptr;
    const LogPalette* palette = gmlFindResource("DEFAULT", &handle);
    if (!palette) return rgb;
    for (std::size_t k = 0; k < pic.cells.size(); ++k) {
        if (pic.cells[k] >= palette->palNumEntries) continue;
        const PaletteEntry& e = palette->palPalEntry[pic.cells[k]];
        // Packed as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
        rgb[k] = std::uint32_t(e.peRed) << 16 | std::uint32_t(e.peGreen) << 8 | e.peBlue;
    }
    return rgb;
}

// Adds a row for every stage, locked ones too, because playSelected takes the row index as the
// stage number.
void fillStages(pf::HWND dialog) {
    pf::listClear(dialog, IDC_LIBRARY_LIST);
    for (int i = 0; i < STAGE_COUNT; ++i) {
        const PuzzleRecord r = findRecord(stageRecordKey(i));
        char name[32];
        // The name counts from 1, while the record key and the picture name count from 0.
        std::snprintf(name, sizeof name, pf::tr(LIBRARY_TEXT_STAGE_NAME), i + 1);
        // A locked stage shows neither its picture nor its size.
        if (!r.cleared) {
            pf::listAddItem(dialog, IDC_LIBRARY_LIST, (std::string(name) + "  " + pf::tr(LIBRARY_TEXT_LOCKED)).c_str(), {}, 0, 0);
            continue;
        }
        char pictName[32];
        std::snprintf(pictName, sizeof pictName, STAGE_PICTURE_NAME, i);
        core::Picture pic;
        const pf::Resource res = pf::findResource("Picture", pictName);
        // If the picture is missing or does not decode, an empty 0x0 one stands in, so the row is
        // still added and later rows keep their index.
        if (!res.data || !core::decodePt(res.data, res.size, pic)) pic = core::Picture{};
        const std::string text = std::string(name) + "  " + std::to_string(pic.width) + "x" +
                                 std::to_string(pic.height) + "  " + recordText(r);
        pf::listAddItem(dialog, IDC_LIBRARY_LIST, text.c_str(), pictureColours(pic), pic.width, pic.height);
    }
    pf::setDlgItemText(dialog, IDC_LIBRARY_INFO, "");
}

// The number of solutions comes first, and any count other than 0, 1 or VERDICT_MANY reads as
// unsettled. A puzzle without a solution gets nothing more; otherwise the solving method follows,
// and the grade only if it is line solvable.
std::string verdictText(const FileEntry& f) {
    if (!f.judged) return pf::tr(LIBRARY_TEXT_JUDGING);
    const core::PuzzleVerdict& v = f.verdict;
    std::string text = v.solutions == 1 ? pf::tr(LIBRARY_TEXT_UNIQUE)
                       : v.solutions == core::VERDICT_MANY ? pf::tr(LIBRARY_TEXT_MANY)
                       : v.solutions == 0 ? pf::tr(LIBRARY_TEXT_NONE) : pf::tr(LIBRARY_TEXT_UNSETTLED);
    if (v.solutions != 0) {
        text += std::string("  ") + (v.lineSolvable ? pf::tr(LIBRARY_TEXT_LINE_SOLVABLE) : pf::tr(LIBRARY_TEXT_SEARCH));
        if (v.lineSolvable) text += std::string("  ") + pf::tr(LIBRARY_TEXT_GRADES[int(v.grade)]);
    }
    return text;
}

// Builds the whole row, both when the list is filled and again once the verdict is known, so the
// two texts differ only in what has been learned since.
std::string fileEntryText(const FileEntry& f) {
    std::string text = fileName(f.path) + "  ";
    if (f.read != PuzzleFileResult::Ok) return text + puzzleFileMessage(f.read, f.error, gameSpeaksJapanese());
    text += std::to_string(f.puzzle.width) + "x" + std::to_string(f.puzzle.height);
    if (!f.puzzle.title.empty()) text += "  " + f.puzzle.title;
    text += "  " + verdictText(f);
    // The record key comes from the puzzle and not from the path, so a renamed file still finds
    // its records.
    const std::string records = recordText(findRecord(core::clueRecordKey(f.puzzle)));
    if (!records.empty()) text += "  " + records;
    return text;
}

// Creates the folder if needed, so that the player has a place to put files. Failures go into ec
// instead of being thrown, and a folder that cannot be read gives an empty list.
std::vector<std::string> folderFiles() {
    std::vector<std::string> paths;
    std::error_code ec;
    const std::filesystem::path folder = puzzlesFolder();
    std::filesystem::create_directories(folder, ec);
    // increment(ec) is used because ++ would throw on an error. It also sets ec afresh, so a
    // failed is_regular_file skips just that entry. Subfolders are not entered, and files of any
    // type are taken.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) paths.push_back(it->path().string());
    // Directory order is unspecified; sorting keeps the rows in the same order from one opening to
    // the next.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void fillFiles(pf::HWND dialog) {
    pf::listClear(dialog, IDC_LIBRARY_LIST);
    // Cleared together with the list, since row i must stay state.files[i].
    state.files.clear();
    std::vector<std::string> paths = folderFiles();
    // Files picked with the chooser follow the sorted ones, and a path already found in the folder
    // is not added twice.
    for (const std::string& p : state.chosenFiles)
        if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
    for (const std::string& p : paths) {
        FileEntry f;
        f.path = p;
        f.read = loadPuzzleFile(p, f.puzzle, f.error);
        f.judged = f.read != PuzzleFileResult::Ok;   // nothing to judge
        pf::listAddItem(dialog, IDC_LIBRARY_LIST, fileEntryText(f).c_str(), {}, 0, 0);
        // The move comes last because the row's text is built from f.
        state.files.push_back(std::move(f));
    }
    pf::setDlgItemText(dialog, IDC_LIBRARY_INFO, (std::string(pf::tr(LIBRARY_TEXT_FOLDER)) + puzzlesFolder()).c_str());
    // The verdicts come one a tick, each within its budget, so the dialog answers meanwhile.
    pf::setTimer(dialog, JUDGE_TIMER_ID, JUDGE_TIMER_MS);
}

void showSource(pf::HWND dialog, int source) {
    state.source = source;
    // Stopped before the list changes: a late tick would write a file's verdict into a stage's
    // row. fillFiles starts the timer again.
    pf::killTimer(dialog, JUDGE_TIMER_ID);
    if (source == LIBRARY_SOURCE_FILES) fillFiles(dialog);
    else fillStages(dialog);
    if (pf::listCount(dialog, IDC_LIBRARY_LIST) > 0) pf::listSelect(dialog, IDC_LIBRARY_LIST, 0);
}

// Judges the first file still waiting and returns, which lets the dialog handle input between two
// files. When a pass finds none waiting, the timer has no more work and is stopped.
void judgeNextFile(pf::HWND dialog) {
    for (std::size_t i = 0; i < state.files.size(); ++i) {
        FileEntry& f = state.files[i];
        if (f.judged) continue;
        f.verdict = core::judgePuzzle(f.puzzle);
        f.judged = true;
        pf::listSetItemText(dialog, IDC_LIBRARY_LIST, int(i), fileEntryText(f).c_str());
        return;
    }
    pf::killTimer(dialog, JUDGE_TIMER_ID);
}

// Follows the order of the drop-down's items; index 0 and anything unexpected, such as -1 for no
// selection, give easy.
core::Grade difficultyAt(int index) {
    return index == 1 ? core::Grade::Medium : index == 2 ? core::Grade::Hard : core::Grade::Easy;
}

// The code of the size and difficulty set in the dialog, with this opening's seed.
std::string codeOfControls(pf::HWND dialog) {
    core::PuzzleCode code;
    // Clamped so that the code stays within the generator's limits whatever the number fields hold
    // at that moment.
    code.width = std::clamp(pf::getDlgItemInt(dialog, IDC_LIBRARY_WIDTH), core::GENERATED_MIN_SIDE, core::GENERATED_MAX_SIDE);
    code.height = std::clamp(pf::getDlgItemInt(dialog, IDC_LIBRARY_HEIGHT), core::GENERATED_MIN_SIDE, core::GENERATED_MAX_SIDE);
    code.difficulty = difficultyAt(pf::comboSelection(dialog, IDC_LIBRARY_DIFFICULTY));
    code.seed = state.seed;
    return core::formatPuzzleCode(code);
}

void writeCode(pf::HWND dialog) {
    state.writtenCode = codeOfControls(dialog);
    pf::setDlgItemText(dialog, IDC_LIBRARY_CODE, state.writtenCode.c_str());
}

void choose(pf::HWND dialog, LibraryChoice choice) {
    // The choice is stored before the dialog ends, and the result 1 together with this flag is
    // what chooseLibraryPuzzle checks.
    state.chosen = true;
    state.choice = std::move(choice);
    pf::killTimer(dialog, JUDGE_TIMER_ID);
    pf::endDialog(dialog, 1);
}

// A file's puzzle, with what the player must know first; false when it cannot be played.
bool fileCanBePlayed(pf::HWND dialog, FileEntry& f) {
    if (f.read != PuzzleFileResult::Ok) {
        pf::messageBox(dialog, puzzleFileMessage(f.read, f.error, gameSpeaksJapanese()).c_str(), pf::tr(LIBRARY_TEXT_PUZZLE_CAPTION),
                       pf::MB_OK | pf::MB_ICONWARNING);
        return false;
    }
    if (!f.judged) {
        f.verdict = core::judgePuzzle(f.puzzle);
        f.judged = true;
    }
    // No solution refuses the puzzle and several only bring a warning; an unsettled count goes
    // through without a message.
    if (f.verdict.solutions == 0) {
        pf::messageBox(dialog, pf::tr(LIBRARY_TEXT_HAS_NO_SOLUTION), pf::tr(LIBRARY_TEXT_PUZZLE_CAPTION), pf::MB_OK | pf::MB_ICONWARNING);
        return false;
    }
    if (f.verdict.solutions == core::VERDICT_MANY)
        pf::messageBox(dialog, pf::tr(LIBRARY_TEXT_MANY_WARNING), pf::tr(LIBRARY_TEXT_PUZZLE_CAPTION), pf::MB_OK | pf::MB_ICONWARNING);
    return true;
}

// Reached from OK and from a double click. With nothing selected it does nothing, and the dialog
// stays open.
void playSelected(pf::HWND dialog) {
    const int i = pf::listSelection(dialog, IDC_LIBRARY_LIST);
    if (i < 0) return;
    if (state.source == LIBRARY_SOURCE_STAGES) {
        if (!findRecord(stageRecordKey(i)).cleared) {
            pf::messageBox(dialog, pf::tr(LIBRARY_TEXT_NOT_CLEARED_YET), pf::tr(LIBRARY_TEXT_PUZZLE_CAPTION), pf::MB_OK);
            return;
        }
        choose(dialog, stageChoice(i));
        return;
    }
    // The row came from the list control, so it is checked against the vector before it is used as
    // an index.
    if (std::size_t(i) >= state.files.size()) return;
    FileEntry& f = state.files[std::size_t(i)];
    if (fileCanBePlayed(dialog, f)) choose(dialog, fileChoice(f.path, f.puzzle));
}

void playGenerated(pf::HWND dialog) {
    std::string typed = pf::getDlgItemText(dialog, IDC_LIBRARY_CODE);
    // Untouched, the field follows the size and difficulty set beside it.
    if (typed == state.writtenCode) typed = codeOfControls(dialog);
    core::PuzzleCode code;
    // The search grade is refused even if the code parses; only easy, medium and hard are
    // generated.
    if (!core::parsePuzzleCode(typed, code) || code.difficulty == core::Grade::Search) {
        pf::messageBox(dialog, pf::tr(LIBRARY_TEXT_BAD_CODE), pf::tr(LIBRARY_TEXT_PUZZLE_CAPTION), pf::MB_OK | pf::MB_ICONWARNING);
        return;
    }
    // The code is formatted again from its parsed values, so the choice carries the standard
    // spelling and not what was typed.
    choose(dialog, generatedChoice(core::formatPuzzleCode(code), core::generatePuzzle(code)));
}

void chooseFile(pf::HWND dialog) {
    const std::string path = pf::getOpenFileName(dialog, pf::tr(LIBRARY_TEXT_CHOOSE_FILE), puzzlesFolder().c_str(), FILE_FILTER);
    // An empty path means that no file was chosen, and the list stays as it is.
    if (path.empty()) return;
    if (std::find(state.chosenFiles.begin(), state.chosenFiles.end(), path) == state.chosenFiles.end())
        state.chosenFiles.push_back(path);
    pf::comboSelect(dialog, IDC_LIBRARY_SOURCE, LIBRARY_SOURCE_FILES);
    // Called even if the files are already showing, because the list must be refilled to include
    // the new one.
    showSource(dialog, LIBRARY_SOURCE_FILES);
    // showSource has selected the first row, so the selection is moved to the chosen file
    // afterwards.
    for (std::size_t i = 0; i < state.files.size(); ++i)
        if (state.files[i].path == path) pf::listSelect(dialog, IDC_LIBRARY_LIST, int(i));
}

void initDialog(pf::HWND dialog) {
    // Drawn once per run, from 0 to 99999, so reopening the dialog with the same settings offers
    // the same code.
    if (!state.seeded) {
        // A new seed each run; the code shown names the puzzle, so nothing needs to repeat.
        state.seed = std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count() % 100000);
        state.seeded = true;
    }
    state.chosen = false;
    // The items must be added in the order of the source constants, as the selected index is
    // compared with state.source; the difficulties must likewise follow difficultyAt.
    pf::comboAddItem(dialog, IDC_LIBRARY_SOURCE, pf::tr(LIBRARY_TEXT_SOURCE_STAGES));
    pf::comboAddItem(dialog, IDC_LIBRARY_SOURCE, pf::tr(LIBRARY_TEXT_SOURCE_FILES));
    for (const char* t : LIBRARY_TEXT_DIFFICULTIES) pf::comboAddItem(dialog, IDC_LIBRARY_DIFFICULTY, pf::tr(t));
    for (int id : {IDC_LIBRARY_WIDTH, IDC_LIBRARY_HEIGHT}) {
        pf::setNumberRange(dialog, id, core::GENERATED_MIN_SIDE, core::GENERATED_MAX_SIDE);
        pf::setDlgItemInt(dialog, id, GENERATED_DEFAULT_SIDE);
    }
    pf::comboSelect(dialog, IDC_LIBRARY_DIFFICULTY, 0);
    // Must come after the sides and the difficulty are set, since the code is read back from those
    // controls.
    writeCode(dialog);
    pf::comboSelect(dialog, IDC_LIBRARY_SOURCE, state.source);
    showSource(dialog, state.source);
}

}  // namespace

std::string puzzlesFolder() { return dataFilePath(PUZZLES_FOLDER_NAME); }

void addLibraryMenuItem(pf::HWND window) {
    pf::appendMenu(pf::getSystemMenu(window, false), pf::MF_STRING, IDM_LIBRARY, pf::textKey("パズル(&P)...\tF8"));
}

std::intptr_t libraryDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, [[maybe_unused]] pf::LPARAM lParam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            initDialog(dialog);
            return 1;
        case pf::WM_TIMER:
            if (wParam == JUDGE_TIMER_ID) judgeNextFile(dialog);
            return 1;
        case pf::WM_COMMAND: {
            // The low 16 bits hold the control's id and the high 16 bits the notification:
            // 0x000103E8 is control 1000 with code 1.
            const int id = int(wParam & 0xFFFF);
            const unsigned code = unsigned(wParam >> 16) & 0xFFFF;
            switch (id) {
                case pf::IDOK: playSelected(dialog); return 1;
                case pf::IDCANCEL:
                    pf::killTimer(dialog, JUDGE_TIMER_ID);
                    pf::endDialog(dialog, 0);
                    return 1;
                case IDC_LIBRARY_SOURCE:
                    // Acts only on a real change, because filling the list again would read all
                    // files anew and throw away their verdicts.
                    if (code == pf::CBN_SELCHANGE && pf::comboSelection(dialog, IDC_LIBRARY_SOURCE) != state.source)
                        showSource(dialog, pf::comboSelection(dialog, IDC_LIBRARY_SOURCE));
                    return 1;
                case IDC_LIBRARY_LIST:
                    if (code == pf::LBN_DBLCLK) playSelected(dialog);
                    return 1;
                case IDC_LIBRARY_WIDTH:
                case IDC_LIBRARY_HEIGHT:
                case IDC_LIBRARY_DIFFICULTY:
                    // The code follows the size and difficulty until the player types one.
                    if ((code == pf::CBN_SELCHANGE || code == pf::EN_CHANGE) &&
                        pf::getDlgItemText(dialog, IDC_LIBRARY_CODE) == state.writtenCode)
                        writeCode(dialog);
                    return 1;
                case IDC_LIBRARY_CHOOSE_FILE: chooseFile(dialog); return 1;
                case IDC_LIBRARY_GENERATE: playGenerated(dialog); return 1;
                default: return 0;
            }
        }
        default:
            return 0;
    }
}

bool chooseLibraryPuzzle(LibraryChoice* choice) {
    // Loaded before the dialog opens, since the rows look up their records while the list is being
    // filled.
    loadRecords();
    state.chosen = false;
    const std::intptr_t r = pf::dialogBoxParam(getInstance(), "LibraryBox", getMainWindow(), libraryDialogProc, 0);
    // When this returns false, *choice has not been touched.
    if (r != 1 || !state.chosen) return false;
    *choice = std::move(state.choice);
    // Leaves no moved-from remains in the shared state for the next opening.
    state.choice = LibraryChoice{};
    return true;
}

void openLibraryDialog() {
    const int before = getGameState();
    // Ignored in every other state, so a scene in progress is not interrupted.
    if (before != STATE_TITLE_MENU && before != STATE_PLAY) return;
    // Like Options: the flow idles while the dialog is open.
    setGameState(STATE_OPTIONS_OPEN);
    LibraryChoice choice;
    const bool chosen = chooseLibraryPuzzle(&choice);
    // Put back before anything else is decided, so cancelling the dialog or the save question
    // leaves the game where it was.
    setGameState(before);
    if (!chosen) return;
    if (before == STATE_PLAY && !offerSaveBeforeLeaving()) return;
    playLibraryChoice(choice);
}

// Returns 0 after reporting a file that cannot be read, otherwise the result of playLibraryChoice.
int playPuzzleFileNow(const std::string& path) {
    core::PuzzleFile puzzle;
    core::PuzzleReadError error;
    const PuzzleFileResult r = loadPuzzleFile(path, puzzle, error);
    if (r != PuzzleFileResult::Ok) {
        pf::messageBox(getMainWindow(), (path + "\n" + puzzleFileMessage(r, error, gameSpeaksJapanese())).c_str(),
                       pf::tr(LIBRARY_TEXT_PUZZLE_CAPTION), pf::MB_OK | pf::MB_ICONWARNING);
        return 0;
    }
    const core::PuzzleVerdict v = core::judgePuzzle(puzzle);
    if (v.solutions == core::VERDICT_MANY)
        pf::messageBox(getMainWindow(), pf::tr(LIBRARY_TEXT_MANY_WARNING), pf::tr(LIBRARY_TEXT_PUZZLE_CAPTION), pf::MB_OK | pf::MB_ICONWARNING);
    // The dialog normally loads the records, but it has not run on this path.
    loadRecords();
    return playLibraryChoice(fileChoice(path, puzzle));
}

void setStartupPuzzleFile(const std::string& path) { state.startupFile = path; }

// The swap empties the stored path, so a file named at startup is handed out only once; later
// calls get an empty string.
std::string takeStartupPuzzleFile() {
    std::string path;
    path.swap(state.startupFile);
    return path;
}

// Also clears the seeded flag, so the next opening draws a new seed.
void resetLibraryDialog() { state = State{}; }
