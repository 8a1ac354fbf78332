// Resource lookup and whole-or-nothing file writes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include "platform/win.h"
#include "tests/support/temp_dir.h"

using namespace pf;

namespace {

// Type and name are both matched without regard to case. One extra letter in the name, a type that
// holds no such name, and a null type all give a Resource whose data is null, so callers test data
// and not size.
TEST(Resources, LookupIgnoresCaseAndFailsForUnknownNames) {
    Resource menu = findResource("mEnU", "popupMenu");
    ASSERT_NE(menu.data, nullptr);
    EXPECT_GT(menu.size, 0u);
    EXPECT_EQ(findResource("Menu", "POPUPMENUX").data, nullptr);
    EXPECT_EQ(findResource("Dialog", "POPUPMENU").data, nullptr);
    EXPECT_EQ(findResource(nullptr, "POPUPMENU").data, nullptr);

    // This entry lives outside the test's own scope, so the removal below both checks
    // testRemoveResource and takes the entry back out for whatever runs later in the process.
    testAddResource("Picture", "Extra", {1, 2, 3});
    Resource r = findResource("PICTURE", "extra");
    ASSERT_EQ(r.size, 3u);
    EXPECT_EQ(r.data[2], 3);
    testAddResource("picture", "EXTRA", {9});   // replaces
    // A size of 1, not 3, shows that the second add took the place of the first entry although the
    // two spell the type and name differently.
    EXPECT_EQ(findResource("Picture", "Extra").size, 1u);
    testRemoveResource("Picture", "extra");
    EXPECT_EQ(findResource("Picture", "Extra").data, nullptr);
}

// The path must be absolute and end in the program's file name. The slash put before the name
// matters: without it, a program whose longer name merely has the same ending would pass.
TEST(Files, ModulePathNamesThisProgram) {
    char buf[4096];
    std::size_t n = getModuleFileName(buf, sizeof buf);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(buf[0], '/');
    const char* program = std::getenv("MOXBEL_TEST_PROGRAM");   // set by ctest
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(std::string(buf).ends_with(std::string("/") + program)) << buf;
    // Four bytes cannot hold the path. The answer is then 0, the same as a failure, and not a cut
    // path that a caller might go on to open.
    char tiny[4];
    EXPECT_EQ(getModuleFileName(tiny, sizeof tiny), 0u);
}

// A file that cannot be opened reads as an empty string, so a comparison with expected text also
// fails when the file is missing.
std::string readAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts what lies in dir apart from "." and "..". Hidden names have to count, because the
// writer's temporary files start with a dot: in ".user.dat.Ab3xYz" the second character is 'u', so
// it is counted. dir must name an existing directory.
int entries(const char* dir) {
    int n = 0;
    DIR* d = opendir(dir);
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.')) ++n;
    closedir(d);
    return n;
}

TEST(Files, AtomicWriteReplacesWholeOrLeavesTheOldFile) {
    const testsupport::TempDir tmp("pf-files");
    ASSERT_TRUE(tmp.made());
    const char* dir = tmp.path().c_str();
    std::string path = std::string(dir) + "/user.dat";
    ASSERT_TRUE(writeFileAtomic(path.c_str(), "first", 5));
    EXPECT_EQ(readAll(path), "first");
    ASSERT_TRUE(writeFileAtomic(path.c_str(), "second!", 7));
    EXPECT_EQ(readAll(path), "second!");
    EXPECT_EQ(entries(dir), 1) << "a temporary file was left behind";

    // A directory in the way cannot be replaced: the write fails and leaves no temporary file.
    std::string blocked = std::string(dir) + "/blocked";
    // The directory gets a file inside, so the test can also show that a failed write leaves the
    // contents of what stood in the way untouched.
    ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
    std::string inside = blocked + "/keep";
    ASSERT_TRUE(writeFileAtomic(inside.c_str(), "x", 1));
    EXPECT_FALSE(writeFileAtomic(blocked.c_str(), "new", 3));
    EXPECT_EQ(readAll(inside), "x");
    // The two entries are user.dat and blocked; a temporary file left by the failed write would
    // make three.
    EXPECT_EQ(entries(dir), 2);
    // Missing parent directories are not created: the write just fails.
    EXPECT_FALSE(writeFileAtomic((std::string(dir) + "/no/such/dir/file").c_str(), "x", 1));
    // Null data is allowed when the length is 0, and the result is a success that leaves an empty
    // file.
    EXPECT_TRUE(writeFileAtomic((std::string(dir) + "/empty").c_str(), nullptr, 0));

    // rmdir takes only empty directories, so keep goes before blocked, and everything else goes
    // before dir.
    unlink(inside.c_str());
    rmdir(blocked.c_str());
    unlink(path.c_str());
    unlink((std::string(dir) + "/empty").c_str());
    rmdir(dir);
}

using testsupport::TempDir;

// The mask keeps the permission, set-id and sticky bits and drops the file type. stat follows
// links, so a link gives its target's mode; 0 means the file could not be examined.
mode_t modeOf(const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// readlink does not end its text with a zero byte, so the string is built from the returned
// length. A path that is not a link gives "", which is how a link replaced by a regular file shows
// up.
std::string linkOf(const std::string& p) {
    char buf[4096];
    ssize_t n = readlink(p.c_str(), buf, sizeof buf);
    return n < 0 ? "" : std::string(buf, static_cast<std::size_t>(n));
}

// The bounded read: never past the limit, whole only when the file ended within it, and files
// longer than its first buffer read to their end.
TEST(Files, BoundedReadStopsAtTheLimit) {
    TempDir t;
    std::string big(10000, 'x');
    // The repeating alphabet gives away a read that starts over or skips. At index 4096 the letter
    // is 'o', since 4096 % 26 is 14; a second chunk that began again at the start of the file
    // would put 'a' there.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char('a' + i % 26);
    std::ofstream(t / "big", std::ios::binary) << big;
    // The pair around the file's size is the one to keep: limit 9999 gives 9999 bytes and whole
    // false, while limit 10000 gives every byte and whole true, so a file that exactly fills the
    // limit counts as complete.
    const struct { std::size_t limit; std::size_t size; bool whole; } cases[] = {
        {0, 0, false}, {4, 4, false}, {4096, 4096, false}, {9999, 9999, false}, {10000, 10000, true}, {1 << 20, 10000, true},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes;
        // Starts as the opposite of the expected value, so a read that never sets the flag fails
        // the check below.
        bool whole = !c.whole;
        ASSERT_EQ(readRegularFile((t / "big").c_str(), c.limit, bytes, &whole), FileRead::Ok) << c.limit;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big.substr(0, c.size)) << c.limit;
        EXPECT_EQ(whole, c.whole) << c.limit;
    }
    // The vector starts with one byte in it, to show that a failed read empties it and leaves no
    // old contents for the caller to take as data.
    std::vector<std::uint8_t> bytes{1};
    EXPECT_EQ(readRegularFile((t / "none").c_str(), 10, bytes), FileRead::Missing);
    EXPECT_TRUE(bytes.empty());
    // A directory gets the same answer as an absent file and a null path.
    EXPECT_EQ(readRegularFile(t.path().c_str(), 10, bytes), FileRead::Missing);
    EXPECT_EQ(readRegularFile(nullptr, 10, bytes), FileRead::Missing);
}

// A save through the player's link replaces the file the link names: the link stays, and the
// temporary file lies beside the file it replaces (and is gone afterwards).
TEST(Files, AtomicWriteGoesThroughLinks) {
    // Each link is a pair of its place below the temporary directory and the text it holds. A
    // leading '@' stands for that directory's path, which is not known until the loop has made it.
    // target is the file that must hold the save in the end.
    struct Case { const char* name; std::vector<std::pair<std::string, std::string>> links; std::string target; bool targetExists; };
    const Case cases[] = {
        {"relative link", {{"data/user.dat", "../elsewhere/real.dat"}}, "elsewhere/real.dat", true},
        {"absolute link", {{"data/user.dat", "@/elsewhere/real.dat"}}, "elsewhere/real.dat", true},
        {"chain of two", {{"data/user.dat", "user2.dat"}, {"data/user2.dat", "../elsewhere/real.dat"}}, "elsewhere/real.dat", true},
        {"dangling link", {{"data/user.dat", "../elsewhere/new.dat"}}, "elsewhere/new.dat", false},
    };
    for (const Case& c : cases) {
        TempDir t;
        ASSERT_EQ(mkdir((t / "data").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((t / "elsewhere").c_str(), 0755), 0);
        if (c.targetExists) {
            std::ofstream(t / c.target) << "old";
            // 0600 differs from the 0644 expected of a newly made file, so the mode check below
            // can tell a mode carried over from a default one.
            ASSERT_EQ(chmod((t / c.target).c_str(), 0600), 0);
        }
        for (const auto& [link, to] : c.links) {
            const std::string dest = to[0] == '@' ? t.path() + to.substr(1) : to;
            ASSERT_EQ(symlink(dest.c_str(), (t / link).c_str()), 0) << c.name;
        }
        ASSERT_TRUE(writeFileAtomic((t / "data/user.dat").c_str(), "new save", 8)) << c.name;
        EXPECT_EQ(readAll(t / c.target), "new save") << c.name;
        for (const auto& [link, to] : c.links)
            EXPECT_EQ(linkOf(t / link), to[0] == '@' ? t.path() + to.substr(1) : to) << c.name << ": the link stays";
        EXPECT_EQ(modeOf(t / c.target), c.targetExists ? 0600u : 0644u) << c.name << ": the mode stays";
        EXPECT_EQ(entries((t / "data").c_str()), int(c.links.size())) << c.name << ": only the links";
        EXPECT_EQ(entries((t / "elsewhere").c_str()), 1) << c.name << ": no temporary file left";
    }
}

// Root saving over a player's file (a game started with sudo) leaves the file the player's.
TEST(Files, ARootSaveKeepsTheFilesOwnerAndGroup) {
    // Giving a file to another user takes root's rights, so an ordinary run cannot set up this
    // case.
    if (geteuid() != 0) GTEST_SKIP() << "needs root";
    // chown works on bare numbers, so no such accounts need exist. The two differ, which would
    // expose an owner and group passed in the wrong order.
    constexpr uid_t PLAYER = 12345;
    constexpr gid_t GROUP = 23456;
    TempDir t;
    const std::string path = t / "user.dat";
    std::ofstream(path) << "old";
    // The save puts a new file in place of this one. Made by root, it would belong to root unless
    // the writer handed it to the old file's owner and group.
    ASSERT_EQ(chown(path.c_str(), PLAYER, GROUP), 0);
    ASSERT_TRUE(writeFileAtomic(path.c_str(), "new save", 8));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(readAll(path), "new save");
    EXPECT_EQ(st.st_uid, PLAYER);
    EXPECT_EQ(st.st_gid, GROUP);
}

// What is not a regular file we may write is never replaced, whatever the process may do: the mode
// bits are checked here, since root gets no error from the system for a read-only file.
TEST(Files, AtomicWriteLeavesReadOnlyAndOtherFilesAlone) {
    enum What { ReadOnly, OwnerReadOnly, Directory, Pipe, LinkToPipe, LinkToReadOnly, LinkLoop };
    const struct { const char* name; What what; } cases[] = {
        {"mode 0444", ReadOnly},          {"mode 0400", OwnerReadOnly},       {"a directory", Directory},
        {"a named pipe", Pipe},           {"a link to a pipe", LinkToPipe},   {"a link to a read-only file", LinkToReadOnly},
        {"a loop of links", LinkLoop},
    };
    for (const auto& c : cases) {
        TempDir t;
        const std::string path = t / "user.dat", other = t / "other";
        struct stat before {};
        switch (c.what) {
            case ReadOnly: std::ofstream(path) << "kept"; chmod(path.c_str(), 0444); break;
            case OwnerReadOnly: std::ofstream(path) << "kept"; chmod(path.c_str(), 0400); break;
            case Directory: mkdir(path.c_str(), 0755); break;
            case Pipe: mkfifo(path.c_str(), 0644); break;
            case LinkToPipe: mkfifo(other.c_str(), 0644); symlink("other", path.c_str()); break;
            case LinkToReadOnly: std::ofstream(other) << "kept"; chmod(other.c_str(), 0444); symlink("other", path.c_str()); break;
            // The two links name each other, so following them never arrives at a file; the writer
            // has to give up, not keep going.
            case LinkLoop: symlink("other", path.c_str()); symlink("user.dat", other.c_str()); break;
        }
        // lstat looks at the entry itself and not at what it points to. stat would fail for the
        // loop, and for the other links it would miss a link that had been swapped for a file.
        ASSERT_EQ(lstat(path.c_str(), &before), 0) << c.name;
        const int count = entries(t.path().c_str());
        EXPECT_FALSE(writeFileAtomic(path.c_str(), "new", 3)) << c.name;
        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0) << c.name;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name << ": the same file is still there";
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        // Contents are read just for the regular files: opening a named pipe that has no writer
        // would block the test.
        if (c.what == ReadOnly || c.what == OwnerReadOnly) {
            EXPECT_EQ(readAll(path), "kept") << c.name;
        }
        if (c.what == LinkToReadOnly) {
            EXPECT_EQ(readAll(other), "kept") << c.name;
        }
        EXPECT_EQ(entries(t.path().c_str()), count) << c.name << ": no temporary file left";
    }
}

// Only the leftovers of our own saves go: regular files named exactly as the writer names its
// temporary files, for one of the given names, and old enough that no save is still writing them.
TEST(Files, StaleTemporaryFilesOfOurOwnPatternAreRemoved) {
    // A name matches when it is a dot, one of the given names, another dot and exactly six letters
    // or digits. Five or seven characters, a hyphen or a missing first dot leave the file alone.
    // The ages 30 and 90 bracket the limit: at 30 seconds a save might still be running, at 90 the
    // file goes.
    enum Make { File, Dir, Link };
    constexpr int OLD = 3600, FRESH = 0;   // seconds since the last write
    const struct { const char* entry; Make make; int age; bool removed; } cases[] = {
        {".user.dat.Ab3xYz", File, OLD, true},       {".option.dat.000000", File, OLD, true},
        {".joystick.dat.QQqq99", File, OLD, true},   {".user.dat.Ab3xYz", File, FRESH, false},
        {".user.dat.Ab3xYz", File, 30, false},       {".user.dat.Ab3xYz", File, 90, true},
        {".user.dat.Ab3xY", File, OLD, false},       {".user.dat.Ab3xYz7", File, OLD, false},
        {".user.dat.Ab-xYz", File, OLD, false},      {"user.dat.Ab3xYz", File, OLD, false},
        {".other.dat.Ab3xYz", File, OLD, false},     {".user.dat.Dir123", Dir, OLD, false},
        {".user.dat.Lnk123", Link, OLD, false},      {"user.dat", File, OLD, false},
    };
    for (const auto& c : cases) {
        TempDir t;
        const std::string path = t / c.entry;
        switch (c.make) {
            case File: std::ofstream(path) << "half a save"; break;
            case Dir: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); break;
            case Link:
                std::ofstream(t / "target") << "x";
                ASSERT_EQ(symlink("target", path.c_str()), 0);
                break;
        }
        if (c.age != FRESH) {
            // The first entry is the access time, left as it is; the second is the modification
            // time, from which the age follows.
            const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - c.age, 0}};
            // Without the no-follow flag the target would be dated and the link stay fresh. Now
            // the link is old as well, so its being a link is what must save it.
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
        EXPECT_EQ(removeStaleTempFiles(t.path().c_str(), {"user.dat", "option.dat", "joystick.dat"}), c.removed ? 1 : 0)
            << c.entry << ", " << c.age << " s old";
        // lstat again, so that the entry itself is looked for and not a link's target.
        struct stat st {};
        EXPECT_EQ(lstat(path.c_str(), &st) != 0, c.removed) << c.entry;
    }
    EXPECT_EQ(removeStaleTempFiles("/no/such/directory", {"user.dat"}), 0);
}

}  // namespace
