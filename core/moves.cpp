/*
 * Keeps finished moves in one list split by done_: those before it can be undone, those from it on
 * redone. Edits gather in a separate open move that joins the list when it is closed.
 */
#include "core/moves.h"

#include <utility>

namespace core {

void History::begin(bool silent) {
    end();
    openMove_ = Move{};
    openMove_.silent = silent;
    open_ = true;
}

void History::end() {
    if (!open_) return;
    open_ = false;
    if (openMove_.changes.empty()) return;
    // With 5 moves of which 3 are done, the last 2 go and the new one becomes the fourth.
    moves_.resize(done_);   // a new edit ends what could be redone
    moves_.push_back(std::move(openMove_));
    openMove_ = Move{};
    if (moves_.size() > static_cast<std::size_t>(HISTORY_MAX_MOVES)) moves_.erase(moves_.begin());
    done_ = moves_.size();
}

void History::record(int index, std::uint8_t before, std::uint8_t after) {
    if (before == after) return;
    if (!open_) begin();
    openMove_.changes.push_back({index, before, after});
}

bool History::canUndo() const { return done_ > 0 || (open_ && !openMove_.changes.empty()); }
// An open move with changes will drop the redo moves when it closes, so they no longer count.
bool History::canRedo() const { return !(open_ && !openMove_.changes.empty()) && done_ < moves_.size(); }

const Move* History::undo() {
    end();
    if (done_ == 0) return nullptr;
    --done_;
    return &moves_[done_];
}

const Move* History::redo() {
    end();
    if (done_ >= moves_.size()) return nullptr;
    return &moves_[done_++];
}

}  // namespace core
