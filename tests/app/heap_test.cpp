// What a player may repeat without end in one run holds no more heap after many repeats than
// after a few.
#include <malloc.h>

#include <string>

#include "game_fixture.h"

namespace {

long liveHeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

class HeapTest : public testgame::GameTest {};

// Help opened again and again: the viewer is reused and nothing of each opening is kept.
TEST_F(HeapTest, HelpOpenedOverAndOverKeepsNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps the heap itself, so the allocator's figures say nothing";
#endif
    const std::string help = testgame::dataFile(dir, "a_help_file_with_a_long_enough_name.hlp");
    testgame::writeBytes(help, {'<', 'p', '>', 'H', '<', '/', 'p', '>'});
    // A warm-up builds the viewer and fills the caches its first showing touches.
    constexpr int WARM_UP = 50, REPEATS = 2000;
    for (int i = 0; i < WARM_UP; ++i) ASSERT_TRUE(pf::winHelp(window, help.c_str(), pf::HELP_FINDER, 0));
    pf::pumpMessages();
    const long before = liveHeapBytes();
    for (int i = 0; i < REPEATS; ++i) pf::winHelp(window, help.c_str(), pf::HELP_FINDER, 0);
    pf::pumpMessages();
    // A record kept of each opening is some 190 bytes; what is left is about 10.
    constexpr long MOST_BYTES_PER_OPENING = 64;
    EXPECT_LT((liveHeapBytes() - before) / REPEATS, MOST_BYTES_PER_OPENING);
}

}  // namespace
