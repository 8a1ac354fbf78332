/*
 * Checks the library's line reader, its directory lookups, error boxes, palette lookup, random
 * numbers, and start and stop. Resources are built in memory with the fixtures and registered
 * through pf::testAddResource, and message boxes are answered from a queue and read back from a
 * log. Both belong to the process rather than to one test, so the error box test empties the log
 * first and clears its hooks last.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "gml/gml.h"
#include "tests/gml/fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ReadLine, StepsOverLineEndsAndStopsAtMax) {
    const char text[] = "ABC\r\nDE";
    char out[257];
    // The advance counts the line end too: "ABC" with CR and LF moves on by 5. With max 3 the copy
    // stops before the CR, so the advance is 3 and the line end is left for the next read.
    struct Case { int offset, max; const char* want; int advance; } cases[] = {
        {0, 256, "ABC", 5}, {5, 256, "DE", 2}, {7, 256, "", 0}, {0, 2, "AB", 2}, {0, 3, "ABC", 3},
        {0, 0, "", 0}, {0, -1, "", 0},
    };
    for (const Case& c : cases) {
        // Filled with x so that a missing terminator shows, above all where the wanted text is
        // empty.
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(gmlReadLine(text + c.offset, out, c.max), c.advance) << c.offset << "/" << c.max;
        EXPECT_STREQ(out, c.want) << c.offset << "/" << c.max;
    }
}

TEST(ModulePath, IsTheExecutablesDirectory) {
    char full[4096] = {};
    std::size_t n = pf::getModuleFileName(full, sizeof full);
    ASSERT_GT(n, 0u);
    std::string exe(full, n);
    char dir[260];
    gmlModulePath(dir, sizeof dir);
    EXPECT_EQ(std::string(dir), exe.substr(0, exe.rfind('/')));
    EXPECT_NE(std::string(dir).back(), '/');
}

// The media lie beside a game as built or unpacked; an installed one (<prefix>/games/moxbel) finds
// them in <prefix>/share/games/moxbel, and a build tree has no such directory above it.
TEST(MediaDirectory, BesideTheGameOrInstalledWithIt) {
    namespace fs = std::filesystem;
    const testsupport::TempDir tmp("moxbel-media");
    ASSERT_TRUE(tmp.made());
    const std::string& prefix = tmp.path();
    // The first lookup must run before share/games/moxbel exists, since the same argument gives a
    // different answer once it does.
    fs::create_directories(prefix + "/games");
    EXPECT_EQ(gmlMediaDirectoryFor(prefix + "/games"), prefix + "/games");
    fs::create_directories(prefix + "/share/games/moxbel");
    EXPECT_EQ(gmlMediaDirectoryFor(prefix + "/games"), prefix + "/share/games/moxbel");
    EXPECT_EQ(gmlMediaDirectoryFor(""), "");
    EXPECT_EQ(gmlMediaDirectory(), gmlModuleDirectory());   // this test's own build directory
}

TEST(ErrorBox, ShowsTheMessageOfEachCode) {
    // The last two codes, one negative and one positive, have no message of their own and must get
    // the fallback text.
    struct Case { GmlError code; const char* text; } cases[] = {
        {GML_E_INIT, "初期設定に失敗しました"},
        {GML_E_MEMORY, "メモリの確保に失敗しました"},
        {GML_E_PALETTE, "パレットの設定に失敗しました"},
        {GML_E_SURFACE, "WINGの設定に失敗しました"},
        {GML_E_RESOURCE, "リソースの読み込みに失敗しました"},
        {GML_E_FORMAT, "データのフォーマットが違います"},
        {GML_E_TABLE_FULL, "データテーブルの確保に失敗しました"},
        {GML_E_BAD_INDEX, "データテーブルの参照に失敗しました"},
        {GML_E_BAD_PATTERN, "パターンテーブルの参照に失敗しました"},
        {-4, "定義されていないエラーが発生しました"},
        {3, "定義されていないエラーが発生しました"},
    };
    pf::testTakeMessageBoxLog();
    for (const Case& c : cases) {
        // The answer has to be queued before the box opens.
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        EXPECT_EQ(gmlErrorBox(c.code), 1);
        std::vector<pf::MessageBoxRecord> log = pf::testTakeMessageBoxLog();
        ASSERT_EQ(log.size(), 1u) << c.code;
        EXPECT_EQ(log[0].text, c.text);
        EXPECT_EQ(log[0].caption, "エラー");
        EXPECT_EQ(log[0].type, pf::MB_OK | pf::MB_ICONWARNING);
        EXPECT_EQ(log[0].owner, gmlWindow());
    }
    // GML_OK returns 0 and must leave the log empty.
    EXPECT_EQ(gmlErrorBox(GML_OK), 0);
    EXPECT_TRUE(pf::testTakeMessageBoxLog().empty());
    pf::testClearModalHooks();
}

TEST(FindResource, PaletteDataPastTheRiffHeader) {
    pf::testAddResource("Palette", "GOOD", fixture::riffPalette({0x112233, 0x445566}));
    // Starts as its own address, which is never null, so the null check below proves that the call
    // wrote to it.
    const void* handle = &handle;
    // Found although it was registered in capitals: the name's case does not matter.
    const LogPalette* p = gmlFindResource("good", &handle);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(p->palVersion, 0x300);
    EXPECT_EQ(p->palNumEntries, 2);
    EXPECT_EQ(p->palPalEntry[1].peGreen, 0x55);

    std::vector<std::uint8_t> tooMany = fixture::riffPalette({0x112233, 0x445566});
    // Byte 22 is the low byte of the entry count, after 20 bytes of RIFF headers and 2 of version.
    // Three entries would need 24 + 12 = 36 bytes, but the file has 32.
    tooMany[22] = 3;   // claims an entry the file does not hold
    pf::testAddResource("Palette", "LYING", tooMany);
    // One byte less than the 24 that come before the first colour.
    pf::testAddResource("Palette", "SHORT", std::vector<std::uint8_t>(23, 0));
    EXPECT_EQ(gmlFindResource("LYING", nullptr), nullptr);
    EXPECT_EQ(gmlFindResource("SHORT", nullptr), nullptr);
    EXPECT_EQ(gmlFindResource("NOSUCH", nullptr), nullptr);
    // Valid palette bytes under another resource type must not be found.
    pf::testAddResource("Bitmap", "NOTAPALETTE", fixture::riffPalette({0}));
    EXPECT_EQ(gmlFindResource("NOTAPALETTE", nullptr), nullptr);
}

TEST(Randomize, SeedsAndDraws) {
    EXPECT_EQ(gmlRandomize(0), 0);
    for (int i = 0; i < 100; ++i) {
        int r = gmlRandomize(5);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 5);
    }
}

TEST(Frame, StartAndStop) {
    // Holds only while nothing earlier in the process has left the library started.
    EXPECT_EQ(gmlIsReady(), 0);
    gmlTerm();   // without a start: nothing happens
    pf::testAddResource("Palette", "DEFAULT", fixture::riffPalette(fixture::testColours()));
    ASSERT_EQ(gmlInit(pf::moduleHandle(), nullptr, nullptr, 6), GML_OK);
    EXPECT_EQ(gmlIsReady(), 1);
    EXPECT_EQ(gmlWindow(), nullptr);
    EXPECT_NE(gmlGetPalette(), nullptr);
    EXPECT_EQ(gmlGetInput(), 0);
    gmlSetInput(PAD_BUTTON1);
    pf::testAddResource("Character", "DOT", fixture::text("2 2 1 1 DOT_BMP"));
    pf::testAddResource("Bitmap", "DOT_BMP", fixture::dib(2, 2, [](int, int) { return 9; }));
    EXPECT_EQ(gmlLoadCharacter("DOT"), GML_OK);   // the table was started, with key 6
    gmlTerm();
    EXPECT_EQ(gmlIsReady(), 0);
    EXPECT_EQ(gmlGetPalette(), nullptr);
    // The resources are still registered, so the error comes from the stopped library and not from
    // a failed lookup.
    EXPECT_EQ(gmlLoadCharacter("DOT"), GML_E_INIT);
    gmlTerm();
    EXPECT_EQ(gmlIsReady(), 0);
}

}  // namespace
