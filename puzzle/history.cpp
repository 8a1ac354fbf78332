// The undo history: a list of steps, the number of them that are done, and the open step.
#include "puzzle/history.h"

#include <vector>

#include "puzzle/board.h"
#include "puzzle/picture.h"

namespace {

struct CellChange { int index; std::uint8_t before, after; };
struct Step { std::vector<CellChange> changes; bool silent = false; };

struct HistoryState {
    std::vector<Step> steps;
    std::size_t done = 0;     // steps[0 .. done) are on the board; the rest can be redone
    Step openStep;
    bool stepOpen = false;
};
HistoryState state;

bool boardHolds(int index) {
    if (!isPuzzleLoaded()) return false;
    const Picture& pic = currentPicture();
    return index >= 0 && index < pic.width * pic.height;
}

// Writes one side of a step. The sound is the one the edit to the first cell's new value makes.
void apply(const Step& step, bool forward) {
    const int n = static_cast<int>(step.changes.size());
    for (int k = 0; k < n; ++k) {
        const CellChange& c = step.changes[forward ? k : n - 1 - k];
        if (boardHolds(c.index)) setBoardCell(c.index, forward ? c.after : c.before);
    }
    if (!step.silent && n > 0) {
        const CellChange& first = step.changes[forward ? 0 : n - 1];
        playCellSound(forward ? first.after : first.before);
    }
}

}  // namespace

void historyReset() { state = HistoryState{}; }

void historyBeginStep(int silent) {
    historyEndStep();
    state.openStep = Step{};
    state.openStep.silent = silent != 0;
    state.stepOpen = true;
}

void historyEndStep() {
    if (!state.stepOpen) return;
    state.stepOpen = false;
    if (state.openStep.changes.empty()) return;
    state.steps.resize(state.done);   // a new edit ends what could be redone
    state.steps.push_back(std::move(state.openStep));
    state.openStep = Step{};
    if (state.steps.size() > static_cast<std::size_t>(HISTORY_MAX_STEPS)) state.steps.erase(state.steps.begin());
    state.done = state.steps.size();
}

int historyStepOpen() { return state.stepOpen ? 1 : 0; }

void historyRecord(int index, std::uint8_t before, std::uint8_t after) {
    if (before == after) return;
    if (!state.stepOpen) historyBeginStep();
    state.openStep.changes.push_back({index, before, after});
}

int historyCanUndo() { return state.done > 0 || (state.stepOpen && !state.openStep.changes.empty()) ? 1 : 0; }
int historyCanRedo() { return !(state.stepOpen && !state.openStep.changes.empty()) && state.done < state.steps.size() ? 1 : 0; }

int historyUndo() {
    historyEndStep();
    if (state.done == 0) return 0;
    --state.done;
    apply(state.steps[state.done], false);
    return 1;
}

int historyRedo() {
    historyEndStep();
    if (state.done >= state.steps.size()) return 0;
    apply(state.steps[state.done], true);
    ++state.done;
    return 1;
}
