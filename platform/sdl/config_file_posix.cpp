// The remembered window's file on POSIX hosts: under $XDG_CONFIG_HOME or ~/.config.
#include "config_file.h"
#include "config_temporary.h"
#include "quoted_text.h"
#include "window_state.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace config_file {

namespace {

// Each missing folder on the way to `dir`, made private as the desktop's rules ask.
bool make_folders(const std::string& dir) {
    // The search starts at 1 to pass over the root's slash: "/a/b" tries "/a", then, with no slash
    // left, the whole "/a/b". A folder already there gives EEXIST and is passed over.
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so the next round goes on from `done`; a call
        // interrupted by a signal is repeated.
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// An unnamed temporary file older than this is no save still under way.
constexpr std::time_t UNNAMED_STALE_AFTER_S = 60;

// Removes the temporary files of `base` in `dir` that saves killed midway left: those of a
// process that is gone, and old ones of the earlier, unnamed form.
void remove_stale(const std::string& dir, const std::string& base) {
    DIR* folder = opendir(dir.c_str());
    // A folder that cannot be listed only skips the cleaning; the save goes on.
    if (folder == nullptr) return;
    std::time_t now = std::time(nullptr);
    unsigned long self = static_cast<unsigned long>(getpid());
    while (const dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        unsigned long pid = 0;
        bool stale = false;
        if (config_temporary::writer(base, name, pid)) {
            // Signal 0 sends nothing and only tests whether the process exists; ESRCH means it
            // does not, while a refusal such as EPERM means it does. The bounds matter because
            // kill takes 0 and negative numbers as process groups.
            stale = pid > 0 && pid != self &&
                    pid <= static_cast<unsigned long>(std::numeric_limits<pid_t>::max()) &&
                    kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        } else if (config_temporary::unnamed(base, name)) {
            // With no writer in the name, age decides: a regular file last changed 61 seconds ago
            // goes, one of 60 stays. Links are not followed, so they never count as regular.
            struct stat info;
            stale = fstatat(dirfd(folder), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(info.st_mode) && now - info.st_mtime > UNNAMED_STALE_AFTER_S;
        }
        if (stale) unlinkat(dirfd(folder), name.c_str(), 0);
    }
    closedir(folder);
}

} // namespace

std::string default_path() {
    return window_state::config_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string shown(const std::string& path) { return quoted_text::escaped(path); }

const char* keys_explained() { return "alignix(6)"; }

Read read(const std::string& path, std::size_t limit, std::string& text, std::string& error) {
    text.clear();
    // O_NONBLOCK keeps the opening of a FIFO without a writer from waiting; the type is then
    // checked on the opened descriptor, so it is that of the file being read.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Read::missing;
        error = std::strerror(errno);
        return Read::failed;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Read::not_regular;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            close(fd);
            return Read::failed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each block, so `text` can pass the limit by up to one buffer and keeps
        // what was read. A file of exactly `limit` bytes is accepted.
        if (text.size() > limit) {
            close(fd);
            return Read::too_large;
        }
    }
    close(fd);
    return Read::ok;
}

bool replace(const std::string& path, const std::string& text, std::string& error) {
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary =
        dir + "/" + config_temporary::name(base, static_cast<unsigned long>(getpid()));
    int fd = -1;
    if (make_folders(dir)) {
        remove_stale(dir, base);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    // The data is flushed to disk before the rename, so that the final name is not given to
    // contents still unwritten.
    bool ok = fd >= 0 && write_all(fd, text) && fsync(fd) == 0;
    // Kept now because close and unlink may change errno; it is used only when a step failed.
    int code = errno;
    // close can report a late write error, but must not hide an earlier one.
    if (fd >= 0 && close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        // Without a descriptor this call opened no temporary file, so there is none to remove.
        if (fd >= 0) unlink(temporary.c_str());
        error = std::strerror(code);
    }
    return ok;
}

} // namespace config_file
