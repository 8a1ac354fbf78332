// Private directories for tests: each one fresh under the system's temporary directory, so that
// tests running at the same time, or one after another, never see each other's files.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Makes "<tmp>/<tag>-XXXXXX" and returns its path, or "" when it cannot be made. The caller
// removes it (removeTree), or uses TempDir, which does.
inline std::string makeTempDir(const std::string& tag) {
    const std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made ? made : "";
}

// Removes a tree, also where a test took away the owner's rights on parts of it.
inline void removeTree(const std::string& path) {
    if (path.empty()) return;
    (void)std::system(("chmod -R u+rwx '" + path + "' 2>/dev/null; rm -rf '" + path + "'").c_str());
}

// A directory that lives as long as the object: made by the constructor, removed by the destructor.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "moxbel-test") : path_(makeTempDir(tag)) {}
    ~TempDir() { removeTree(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace testsupport
