// The history of moves as a plain value: which move each undo and redo hands back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/moves.h"

namespace {

// A script of steps: 'm' a move of one change (index = step number), 'e' an empty move,
// 'u' undo, 'r' redo, 'o' a change recorded with no move open. Then what the last
// undo or redo handed back (its first change's index, -1 for none) and what may follow.
// The first change's index of a move handed back, read at once: -1 for none.
int firstIndex(const core::Move* m) { return m ? m->changes.front().index : -1; }

struct Script {
    const char* steps;
    int lastIndex;
    bool canUndo, canRedo;
    std::size_t done, moves;
};

TEST(MoveHistory, UndoAndRedoHandBackTheMovesInTurn) {
    const Script scripts[] = {
        {"u", -1, false, false, 0, 0},
        {"mu", 0, false, true, 0, 1},
        {"mur", 0, true, false, 1, 1},
        {"mmuu", 0, false, true, 0, 2},
        {"mmuur", 0, true, true, 1, 2},
        {"mmuum", 0, true, false, 1, 1},          // a new move ends what could be redone
        {"mueu", -1, false, true, 0, 1},          // ...but an empty one leaves it
        {"murr", -1, true, false, 1, 1},          // nothing more to redo
        {"ou", 0, false, true, 0, 1},             // a lone change opens its own move
    };
    for (const Script& s : scripts) {
        core::History h;
        int lastIndex = -2;
        int step = 0;
        for (const char* p = s.steps; *p; ++p, ++step) {
            switch (*p) {
                case 'm': h.begin(); h.record(step, 7, 1); h.end(); break;
                case 'e': h.begin(); h.record(step, 7, 7); h.end(); break;
                case 'o': h.record(step, 7, 1); break;
                case 'u': lastIndex = firstIndex(h.undo()); break;
                case 'r': lastIndex = firstIndex(h.redo()); break;
                default: break;
            }
        }
        ASSERT_NE(lastIndex, -2) << s.steps << " undoes or redoes nothing";
        EXPECT_EQ(lastIndex, s.lastIndex) << s.steps;
        EXPECT_EQ(h.canUndo(), s.canUndo) << s.steps;
        EXPECT_EQ(h.canRedo(), s.canRedo) << s.steps;
        EXPECT_EQ(h.doneCount(), s.done) << s.steps;
        EXPECT_EQ(h.moveCount(), s.moves) << s.steps;
    }
}

TEST(MoveHistory, AMoveKeepsEveryChangeInOrderAndItsSilence) {
    core::History h;
    h.begin(true);
    h.record(3, 7, 0);
    h.record(4, 0, 7);
    h.record(5, 7, 7);   // no change
    EXPECT_TRUE(h.open());
    EXPECT_TRUE(h.canUndo()) << "an open move can be undone";
    const core::Move* m = h.undo();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(h.open());
    EXPECT_TRUE(m->silent);
    EXPECT_EQ(m->changes, (std::vector<core::CellChange>{{3, 7, 0}, {4, 0, 7}}));
}

TEST(MoveHistory, TheOldestMovesGoBeyondTheLimit) {
    core::History h;
    for (int i = 0; i < core::HISTORY_MAX_MOVES + 5; ++i) {
        h.begin();
        h.record(i, 7, 1);
        h.end();
    }
    EXPECT_EQ(h.moveCount(), static_cast<std::size_t>(core::HISTORY_MAX_MOVES));
    const core::Move* m = nullptr;
    int undone = 0;
    while (const core::Move* next = h.undo()) m = next, ++undone;
    EXPECT_EQ(undone, core::HISTORY_MAX_MOVES);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->changes.front().index, 5) << "the first five are forgotten";
}

}  // namespace
