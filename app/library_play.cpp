#include "app/library_play.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/flow.h"
#include "app/library_slot_file.h"
#include "app/library_texts.h"
#include "app/play_clock.h"
#include "app/records.h"
#include "app/settings.h"
#include "app/shell.h"
#include "core/verdict.h"
#include "gml/gml.h"
#include "puzzle/board_window.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/progress.h"
#include "puzzle/stage.h"
#include "puzzle/stage_state.h"
#include "puzzle/view.h"

namespace {

constexpr const char* STAGE_SOURCE = "stage:";
constexpr const char* FILE_SOURCE = "file:";
constexpr const char* GENERATED_SOURCE = "gen:";

struct State {
    bool active = false;
    LibraryChoice choice;
    std::string recordKey;
    unsigned mainHints = 0;   // the main game's hint count, put back when the library is left
};
State state;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The stage number (1..20) of a "stage:N" source; 0 for any other source.
int stageOfSource(const std::string& source) {
    if (!startsWith(source, STAGE_SOURCE)) return 0;
    const int n = std::atoi(source.c_str() + std::char_traits<char>::length(STAGE_SOURCE));
    return n >= 1 && n <= STAGE_COUNT ? n : 0;
}

bool stagePicture(int stage, core::Picture& out) {
    char name[32];
    std::snprintf(name, sizeof name, STAGE_PICTURE_NAME, stage);
    const pf::Resource res = pf::findResource("Picture", name);
    return res.data && core::decodePt(res.data, res.size, out);
}

// The DEFAULT palette's entry nearest to a colour, leaving out the indexes the board gives a
// meaning of its own (a blank cell's, and the one a mark of it would take).
int nearestIndex(std::uint32_t rgb, int fallback, int avoid) {
    const void* handle = nullptr;
    const LogPalette* palette = gmlFindResource("DEFAULT", &handle);
    if (!palette) return fallback;
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    int best = fallback;
    long bestDistance = -1;
    for (int i = 0; i < palette->palNumEntries; ++i) {
        if (i == core::CELL_BLANK || i + 1 == core::CELL_BLANK || i == avoid || i == 255) continue;
        const PaletteEntry& e = palette->palPalEntry[i];
        const long d = long(e.peRed - r) * (e.peRed - r) + long(e.peGreen - g) * (e.peGreen - g) +
                       long(e.peBlue - b) * (e.peBlue - b);
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

// The picture the board is loaded with: a stage's own, or the goal in the file's colours (the
// nearest the palette has), else dark on light.
bool choicePicture(const LibraryChoice& choice, const std::vector<std::uint8_t>& goal, core::Picture& out) {
    if (const int stage = stageOfSource(choice.source)) return stagePicture(stage - 1, out);
    const core::PuzzleFile& p = choice.puzzle;
    int dark = LIBRARY_DARK_INDEX, light = LIBRARY_LIGHT_INDEX;
    if (p.hasColours) {
        dark = nearestIndex(p.filledRgb, LIBRARY_DARK_INDEX, -1);
        light = nearestIndex(p.blankRgb, LIBRARY_LIGHT_INDEX, dark);
        // The light one may well be white, which the nearest search leaves out for a fill.
        if (p.blankRgb == 0xFFFFFF) light = LIBRARY_LIGHT_INDEX;
    }
    out.width = p.width;
    out.height = p.height;
    out.fillIndex = std::uint8_t(dark);
    out.cells.resize(goal.size());
    for (std::size_t k = 0; k < goal.size(); ++k) out.cells[k] = std::uint8_t(goal[k] ? dark : light);
    return true;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stageName(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, pf::tr(LIBRARY_TEXT_STAGE_NAME), stage);
    return name;
}

// A slot's source and puzzle as a choice again, with the name its source gives.
LibraryChoice choiceOfSlot(const core::LibrarySlot& slot) {
    if (const int stage = stageOfSource(slot.source)) return stageChoice(stage - 1);
    if (startsWith(slot.source, GENERATED_SOURCE))
        return generatedChoice(slot.source.substr(std::char_traits<char>::length(GENERATED_SOURCE)), slot.puzzle);
    if (startsWith(slot.source, FILE_SOURCE))
        return fileChoice(slot.source.substr(std::char_traits<char>::length(FILE_SOURCE)), slot.puzzle);
    return {slot.source, slot.puzzle, slot.puzzle.title};
}

void startTrack(int track) {
    if (isMusicOn()) gmlPlayMusic(track, PLAY_LOOPED);
}

// The one place a library clear is written to the records.
// The clock runs for a library puzzle as for a stage (it shows only in a stage's caption).
void recordLibraryClear() {
    recordClear(state.recordKey, isStageTimeMeasured() ? stageMillis() : 0, int(getHintCount()), nullptr);
}

// The board gone and the opening's window again, at the title menu; Continue there goes on with
// the main game as it was saved.
void returnToTitleMenu() {
    setHintCount(state.mainHints);
    state = State{};
    // The board's sheets go, the character table stays open for the title menu's.
    freePuzzle();
    gmlFreeCharacters();
    const pf::HWND window = getMainWindow();
    restoreOpeningFrame();
    sizeClientArea(window);
    gmlResizeScreen(OPENING_CLIENT_WIDTH, OPENING_CLIENT_HEIGHT);
    pf::setWindowText(window, GAME_TITLE);
    setScenePhase(PHASE_ENTER);
    setGameState(STATE_TITLE_MENU);
    startTrack(TRACK_OPENING);
}

}  // namespace

bool isLibraryPlay() { return state.active; }

std::string libraryRecordKey() { return state.recordKey; }

LibraryChoice stageChoice(int stage) {
    LibraryChoice c;
    c.source = std::string(STAGE_SOURCE) + std::to_string(stage + 1);
    c.name = stageName(stage + 1);
    core::Picture pic;
    if (stagePicture(stage, pic)) {
        c.puzzle.width = pic.width;
        c.puzzle.height = pic.height;
        c.puzzle.goal.resize(pic.cells.size());
        for (std::size_t k = 0; k < pic.cells.size(); ++k) c.puzzle.goal[k] = pic.cells[k] == pic.fillIndex ? 1 : 0;
        core::cluesFromGoal(c.puzzle);
    }
    return c;
}

LibraryChoice fileChoice(const std::string& path, const core::PuzzleFile& puzzle) {
    return {std::string(FILE_SOURCE) + path, puzzle, puzzle.title.empty() ? baseName(path) : puzzle.title};
}

LibraryChoice generatedChoice(const std::string& code, const core::PuzzleFile& puzzle) {
    return {std::string(GENERATED_SOURCE) + code, puzzle, code};
}

int playLibraryChoice(const LibraryChoice& choice) {
    std::vector<std::uint8_t> goal = choice.puzzle.goal;
    if (goal.empty() || !core::cellsMatchClues(choice.puzzle, goal)) {
        if (!core::findSolution(choice.puzzle, goal)) {
            pf::messageBox(getMainWindow(), pf::tr(LIBRARY_TEXT_NO_SOLUTION), pf::tr(LIBRARY_TEXT_PUZZLE_CAPTION),
                           pf::MB_OK | pf::MB_ICONWARNING);
            return 0;
        }
    }
    core::Picture picture;
    if (!choicePicture(choice, goal, picture)) return 0;
    if (getGameState() == STATE_TITLE_MENU) {
        // What the title menu had loaded goes, as its own buttons let it go.
        gmlFreeCharacters();
        gmlFreeMap();
    }
    if (!state.active) state.mainHints = getHintCount();
    state.active = true;
    state.choice = choice;
    state.recordKey = stageOfSource(choice.source) ? stageRecordKey(stageOfSource(choice.source) - 1)
                                                   : core::clueRecordKey(choice.puzzle);
    setHintCount(0);
    // Not the title menu's state any more, so that the board's window is sized as for a stage.
    setGameState(STATE_STAGE_INTRO);
    prepareBoardWindow();
    // Every line showing its clue is a clear: a puzzle with several solutions has more than the
    // one loaded, and for a puzzle with one it is the same test.
    if (!setUpPuzzle(std::move(picture), true, std::string(GAME_TITLE) + " - " + choice.name)) {
        returnToTitleMenu();
        return 0;
    }
    if (isMusicOn()) gmlPlayMusic(0, PLAY_STOP);
    startTrack(TRACK_THINKING);
    setScenePhase(PHASE_ENTER);
    setGameState(STATE_PLAY);
    startStageClock();
    return 1;
}

int saveLibraryPlay() {
    if (!state.active || !isPuzzleLoaded()) return 0;
    core::LibrarySlot slot;
    slot.source = state.choice.source;
    slot.hints = int(getHintCount());
    slot.puzzle = state.choice.puzzle;
    const std::uint8_t fill = currentPicture().fillIndex;
    for (std::uint8_t v : playedCells())
        slot.cells.push_back(v == fill ? core::SlotCell::Filled
                                       : v == core::markedValue(fill) ? core::SlotCell::Marked : core::SlotCell::Blank);
    if (!saveLibrarySlot(slot)) {
        pf::messageBox(getMainWindow(), pf::tr(LIBRARY_TEXT_SAVE_FAILED), pf::tr(LIBRARY_TEXT_SAVE_CAPTION),
                       pf::MB_OK | pf::MB_ICONWARNING);
        return 0;
    }
    return 1;
}

int loadLibraryPlay() {
    core::LibrarySlot slot;
    if (!loadLibrarySlot(slot)) return 0;
    if (!playLibraryChoice(choiceOfSlot(slot))) return 0;
    const Picture& pic = currentPicture();
    const std::size_t count = std::size_t(pic.width) * std::size_t(pic.height);
    for (std::size_t k = 0; k < count && k < slot.cells.size(); ++k)
        currentBoard().cells[k] = slot.cells[k] == core::SlotCell::Filled   ? pic.fillIndex
                                  : slot.cells[k] == core::SlotCell::Marked ? core::markedValue(pic.fillIndex)
                                                                            : CELL_BLANK;
    setHintCount(unsigned(slot.hints));
    forgetClockTime();
    historyReset();
    redrawBoard(nullptr);
    gmlFlush();
    return 1;
}

void finishLibraryClear() {
    setGameState(STATE_STAGE_END);   // idle while the box is open
    recordLibraryClear();
    const core::PuzzleFile& p = state.choice.puzzle;
    std::string text = pf::tr(LIBRARY_TEXT_CLEARED);
    if (!p.title.empty()) text += std::string("\n") + pf::tr(LIBRARY_TEXT_TITLE) + p.title;
    if (!p.author.empty()) text += std::string("\n") + pf::tr(LIBRARY_TEXT_AUTHOR) + p.author;
    if (!p.license.empty()) text += std::string("\n") + pf::tr(LIBRARY_TEXT_LICENSE) + p.license;
    pf::messageBox(getMainWindow(), text.c_str(), GAME_TITLE, pf::MB_OK);
    returnToTitleMenu();
}

void resetLibraryPlay() { state = State{}; }
