// Resource lookup and whole-or-nothing file writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include "platform/win.h"

using namespace pf;

namespace {

TEST(Resources, LookupIgnoresCaseAndFailsForUnknownNames) {
    Resource menu = findResource("mEnU", "popupMenu");
    ASSERT_NE(menu.data, nullptr);
    EXPECT_GT(menu.size, 0u);
    EXPECT_EQ(findResource("Menu", "POPUPMENUX").data, nullptr);
    EXPECT_EQ(findResource("Dialog", "POPUPMENU").data, nullptr);
    EXPECT_EQ(findResource(nullptr, "POPUPMENU").data, nullptr);

    testAddResource("Picture", "Extra", {1, 2, 3});
    Resource r = findResource("PICTURE", "extra");
    ASSERT_EQ(r.size, 3u);
    EXPECT_EQ(r.data[2], 3);
    testAddResource("picture", "EXTRA", {9});   // replaces
    EXPECT_EQ(findResource("Picture", "Extra").size, 1u);
    testRemoveResource("Picture", "extra");
    EXPECT_EQ(findResource("Picture", "Extra").data, nullptr);
}

TEST(Files, ModulePathNamesThisProgram) {
    char buf[4096];
    std::size_t n = getModuleFileName(buf, sizeof buf);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(buf[0], '/');
    EXPECT_NE(std::string(buf).find("test_platform_files"), std::string::npos);
    char tiny[4];
    EXPECT_EQ(getModuleFileName(tiny, sizeof tiny), 0u);
}

std::string readAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int entries(const char* dir) {
    int n = 0;
    DIR* d = opendir(dir);
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.')) ++n;
    closedir(d);
    return n;
}

TEST(Files, AtomicWriteReplacesWholeOrLeavesTheOldFile) {
    char dir[] = "/tmp/pf-files-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/user.dat";
    ASSERT_TRUE(writeFileAtomic(path.c_str(), "first", 5));
    EXPECT_EQ(readAll(path), "first");
    ASSERT_TRUE(writeFileAtomic(path.c_str(), "second!", 7));
    EXPECT_EQ(readAll(path), "second!");
    EXPECT_EQ(entries(dir), 1) << "a temporary file was left behind";

    // A directory in the way cannot be replaced: the write fails and leaves no temporary file.
    std::string blocked = std::string(dir) + "/blocked";
    ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
    std::string inside = blocked + "/keep";
    ASSERT_TRUE(writeFileAtomic(inside.c_str(), "x", 1));
    EXPECT_FALSE(writeFileAtomic(blocked.c_str(), "new", 3));
    EXPECT_EQ(readAll(inside), "x");
    EXPECT_EQ(entries(dir), 2);
    EXPECT_FALSE(writeFileAtomic((std::string(dir) + "/no/such/dir/file").c_str(), "x", 1));
    EXPECT_TRUE(writeFileAtomic((std::string(dir) + "/empty").c_str(), nullptr, 0));

    unlink(inside.c_str());
    rmdir(blocked.c_str());
    unlink(path.c_str());
    unlink((std::string(dir) + "/empty").c_str());
    rmdir(dir);
}

}  // namespace
