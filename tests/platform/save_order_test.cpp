// What a save asks of the system, in order: the new bytes reach the disk (fsync of the temporary
// file) before the rename makes them the file, so that a crash never leaves an empty or torn
// file; and the file is readable by all (0644) whatever the umask, as the game's files always were.
// fsync and rename are wrapped here, in this program only, to see the order.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/win.h"
#include "tests/support/temp_dir.h"

namespace {
std::vector<std::string> calls;

bool isRegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    calls.push_back(isRegularFile(fd) ? "fsync file" : "fsync directory");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    calls.push_back("rename");
    return real(from, to);
}

namespace {

TEST(SaveOrder, TheDataIsOnDiskBeforeTheRenameAndTheFileIs0644) {
    const testsupport::TempDir tmp("pf-order");
    ASSERT_TRUE(tmp.made());
    const char* dir = tmp.path().c_str();
    const std::string path = std::string(dir) + "/user.dat";
    const mode_t old = umask(077);
    calls.clear();
    const bool written = pf::writeFileAtomic(path.c_str(), "stage", 5);
    umask(old);
    ASSERT_TRUE(written);
    const auto at = [&](const char* call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    const auto renamed = at("rename");
    ASSERT_LT(renamed, std::ptrdiff_t(calls.size())) << "no rename";
    EXPECT_LT(at("fsync file"), renamed);
    EXPECT_GT(at("fsync directory"), renamed) << "the rename itself is made durable";
    EXPECT_LT(at("fsync directory"), std::ptrdiff_t(calls.size()));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    unlink(path.c_str());
    rmdir(dir);
}

}  // namespace
