// Every file access of the game: the executable's path, bounded reads of regular files only, and
// whole-or-nothing writes.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>
#include "platform/pf_internal.h"

namespace pf {

namespace {

// Opens `path` for reading when it is a regular file (links followed). Anything else is never
// opened in a way that could wait: a pipe's open would block until a writer comes, a device may
// never end. O_NONBLOCK covers the moment between the look and the open; fstat then checks what
// was really opened. `size` gets the size the file claims.
int openForReading(const char* path, FileRead* why, off_t* size = nullptr) {
    *why = FileRead::Missing;
    struct stat st {};
    if (!path || !*path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *why = FileRead::Unreadable;
        return -1;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    if (size) *size = st.st_size;
    *why = FileRead::Ok;
    return fd;
}

// Reads up to `size` bytes; the count read (short only at the end of the file), or -1.
ssize_t readUpTo(int fd, void* buffer, std::size_t size) {
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = read(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

int openRegularFile(const char* path) {
    FileRead why;
    return openForReading(path, &why);
}

bool isRegularFile(const char* path) {
    struct stat st {};
    return path && *path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool readFileAt(int fd, void* buf, std::size_t count, std::uint64_t offset) {
    auto* p = static_cast<std::uint8_t*>(buf);
    while (count > 0) {
        const ssize_t n = pread(fd, p, count, static_cast<off_t>(offset));
        if (n <= 0) return false;
        p += n;
        count -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

FileRead readRegularFile(const char* path, std::size_t limit, std::vector<std::uint8_t>& out, bool* whole) {
    out.clear();
    if (whole) *whole = false;
    FileRead result;
    off_t claimed = 0;
    int fd = openForReading(path, &result, &claimed);
    if (fd < 0) return result;
    // The size the file claims is only where the buffer starts: files of /proc say 0, a file may
    // grow. The limit alone bounds the read.
    constexpr std::size_t kFirstBuffer = 4096;
    const std::size_t hint = claimed > 0 ? static_cast<std::size_t>(claimed) : 0;
    std::vector<std::uint8_t> bytes(std::min(limit, std::max(hint, kFirstBuffer)));
    std::size_t got = 0;
    bool failed = false;
    for (;;) {
        ssize_t n = readUpTo(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            failed = true;
            break;
        }
        got += static_cast<std::size_t>(n);
        if (got < bytes.size() || bytes.size() == limit) break;   // the end, or all we may read
        bytes.resize(std::min(limit, bytes.size() * 2));
    }
    char more = 0;
    ssize_t beyond = !failed && got == limit ? readUpTo(fd, &more, 1) : 0;
    close(fd);
    if (failed || beyond < 0) return FileRead::Unreadable;
    bytes.resize(got);
    out = std::move(bytes);
    if (whole) *whole = beyond == 0;
    return FileRead::Ok;
}

std::string moduleFileName() {
    // readlink says nothing of the full length: grow until the name fits.
    std::string path(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n <= 0) return {};
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::size_t getModuleFileName(char* buffer, std::size_t size) {
    if (!buffer || size == 0) return 0;
    const std::string path = moduleFileName();
    if (path.empty() || path.size() >= size) {
        buffer[0] = 0;   // a cut path would name the wrong file
        return 0;
    }
    std::memcpy(buffer, path.data(), path.size());
    buffer[path.size()] = 0;
    return path.size();
}

namespace {

constexpr int kMostLinks = 40;          // as the kernel allows; more is a loop
constexpr mode_t kNewFileMode = 0644;

std::string directoryOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string nameOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names, through any symbolic links (the last one may dangle: the file
// is then made where it points). Empty for a loop.
std::string followLinks(std::string path) {
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        for (;;) {
            ssize_t n = readlink(path.c_str(), link.data(), link.size());
            if (n < 0) return path;
            if (static_cast<std::size_t>(n) < link.size()) {
                link.resize(static_cast<std::size_t>(n));
                break;
            }
            link.resize(link.size() * 2);   // the link changed meanwhile
        }
        path = (!link.empty() && link[0] == '/') ? link : directoryOf(path) + "/" + link;
    }
    return {};
}

// Whether the file's mode lets us write it. Root may write anything, so the mode bits decide: a
// file the player made read-only stays as it is, also for root.
bool modeAllowsWriting(const std::string& path, const struct stat& st) {
    if (st.st_uid == geteuid()) return (st.st_mode & S_IWUSR) != 0;
    if (geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return access(path.c_str(), W_OK) == 0;
}

}  // namespace

bool writeFileAtomic(const char* path, const void* data, std::size_t size) {
    if (!path || !*path || (size && !data)) return false;
    // Through a link to the file it names, so that the player's link stays a link.
    const std::string target = followLinks(path);
    if (target.empty()) return false;
    const std::string dir = directoryOf(target), name = nameOf(target);
    if (name.empty()) return false;
    struct stat old {};
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) return false;
    // Only a regular file is ever replaced, and only one that its mode lets us write.
    if (replacing && (!S_ISREG(old.st_mode) || !modeAllowsWriting(target, old))) return false;
    std::string temp = dir + "/" + tempFilePrefix(name) + "XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = true;
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (ok && left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // The new file keeps the old one's mode, and its owner when root saves over a player's file
    // (a file system without owners leaves it as it is).
    if (ok) fchmod(fd, replacing ? (old.st_mode & 0777) : kNewFileMode);
    if (ok && replacing && geteuid() == 0) {
        [[maybe_unused]] int kept = fchown(fd, old.st_uid, old.st_gid);
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

std::string tempFilePrefix(const std::string& fileName) { return "." + fileName + "."; }

namespace {

constexpr std::size_t kTempSuffixLength = 6;   // what mkstemp puts in place of XXXXXX
// A save takes milliseconds; a temporary file this old belongs to no save still running (another
// copy of the game may be saving right now).
constexpr time_t kStaleAfterSeconds = 60;

bool isTempNameOf(const std::string& entry, const std::string& fileName) {
    const std::string prefix = tempFilePrefix(fileName);
    if (entry.size() != prefix.size() + kTempSuffixLength || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

}  // namespace

int removeStaleTempFiles(const char* dir, const std::vector<std::string>& fileNames) {
    if (!dir || !*dir) return 0;
    DIR* d = opendir(dir);
    if (!d) return 0;
    const time_t now = time(nullptr);
    int removed = 0;
    while (dirent* e = readdir(d)) {
        const std::string entry = e->d_name;
        bool ours = false;
        for (const std::string& name : fileNames) ours = ours || isTempNameOf(entry, name);
        if (!ours) continue;
        struct stat st {};
        if (fstatat(dirfd(d), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_mtime > now - kStaleAfterSeconds) continue;
        if (unlinkat(dirfd(d), entry.c_str(), 0) == 0) ++removed;
    }
    closedir(d);
    return removed;
}

}  // namespace pf
