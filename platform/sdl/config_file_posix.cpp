// The remembered window's file on POSIX hosts: under $XDG_CONFIG_HOME or ~/.config.
#include "config_file.h"
#include "window_state.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace config_file {

namespace {

// Each missing folder on the way to `dir`, made private as the desktop's rules ask.
bool make_folders(const std::string& dir) {
    // The search starts at index 1 so that the leading slash of an absolute path does not give an
    // empty first part. "/home/u/.config" is tried as "/home", "/home/u", then whole, when find()
    // returns npos and substr() takes everything.
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        // EEXIST is the usual answer for the upper folders; any other errno is left for replace()
        // to report.
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write() may take only part of the text, so the next turn continues from `done`.
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string default_path() {
    return window_state::config_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

Read read(const std::string& path, std::size_t limit, std::string& text, std::string& error) {
    text.clear();
    // O_NONBLOCK keeps open() from waiting for a FIFO's writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Read::missing;
        error = std::strerror(errno);
        return Read::failed;
    }
    struct stat info;
    // Asked of the open descriptor, not the path, so the file checked is the one read.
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
        // Tested after each block, so `text` never grows more than 4096 bytes past `limit`;
        // exactly `limit` bytes still pass.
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
    std::string temporary = path + ".XXXXXX";
    int fd = -1;
    // mkstemp() writes the name it chose over the X's, so `temporary` then names the real file for
    // rename() and unlink().
    if (make_folders(dir)) fd = mkstemp(temporary.data());
    bool ok = fd >= 0 && write_all(fd, text) && fsync(fd) == 0;
    // Kept now, because close() and unlink() below may change errno.
    int code = errno;
    if (fd >= 0 && close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        if (fd >= 0) unlink(temporary.c_str());
        error = std::strerror(code);
    }
    return ok;
}

} // namespace config_file
