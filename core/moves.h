// Moves and the undo history over them. A move is every cell one action changed (a click, a whole
// drag, a key or joystick edit, clear-all), each with its value before and after; the history is
// a plain value that says which move to put back or do again, and leaves the writing to its owner.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

struct CellChange {
    int index;                        // row * width + col
    std::uint8_t before, after;
    bool operator==(const CellChange&) const = default;
};

struct Move {
    std::vector<CellChange> changes;
    bool silent = false;              // undone and redone without a sound (clear-all makes none)
};

// Beyond this many moves the oldest ones are forgotten.
constexpr int HISTORY_MAX_MOVES = 1000;

class History {
public:
    // Closes a move that is still open and opens a new one.
    void begin(bool silent = false);
    // Closes the open move; a move that changed nothing is dropped and leaves the redo moves alone.
    void end();
    bool open() const { return open_; }
    // One cell of the open move (a move is opened if none is); a change to the same value is none.
    void record(int index, std::uint8_t before, std::uint8_t after);
    bool canUndo() const;
    bool canRedo() const;
    // The move to put back (apply its changes' `before` values, last change first), or to do again
    // (their `after` values, first change first); null when there is none. Closes an open move first.
    // The move stays valid until the history next changes.
    const Move* undo();
    const Move* redo();
    std::size_t doneCount() const { return done_; }
    std::size_t moveCount() const { return moves_.size(); }

private:
    std::vector<Move> moves_;
    std::size_t done_ = 0;            // moves_[0 .. done_) are on the board; the rest can be redone
    Move openMove_;
    bool open_ = false;
};

}  // namespace core
