/*
 * Picks the folders where the game keeps its data and configuration, and reads, writes, copies and
 * deletes files. The constructor settles both roots, while the file operations take complete paths
 * and do not consult the roots. Writing goes through one loop that copes with short writes; the
 * atomic variant puts a scratch file, a flush and a rename around it. Failures to read, write,
 * copy or delete become exceptions, except in the bounded read, which reports a status.
 */
#include "engine/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/StorageSync.h"

namespace engine {

namespace {
std::filesystem::path UserDataRoot() {
    char* prefPath = SDL_GetPrefPath("delvora", "Delvora");
    if (prefPath != nullptr) {
        std::filesystem::path path(prefPath);
        SDL_free(prefPath);
        return path;
    }
    return std::filesystem::temp_directory_path() / "delvora";
}

std::filesystem::path UserConfigRoot() {
    // An empty variable counts as unset, so the search moves on to HOME and then to the data
    // folder. With HOME=/home/u and no XDG_CONFIG_HOME the result is /home/u/.config/delvora.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "delvora";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".config" / "delvora";
    }
    return UserDataRoot();
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

void WriteAll(int fd, std::string_view text, const std::filesystem::path& path) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Cannot write", path, errno);
        }
        // write may accept only part of the text: if it takes 4 of 10 bytes, data moves on by 4
        // and the loop runs again for the remaining 6.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    // The parent of a bare file name is an empty path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        Fail("Cannot open folder", folder, errno);
    }
    int result = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    int error = errno;
    ::close(fd);
    if (result != 0) {
        Fail("Cannot flush folder", folder, error);
    }
}
}  // namespace

DataFolder::DataFolder(std::filesystem::path root) {
    if (root.empty()) {
        root_ = UserDataRoot();
        configRoot_ = UserConfigRoot();
    } else {
        root_ = std::move(root);
        // Copied from root_, since the parameter has just been moved from.
        configRoot_ = root_;
    }
    std::error_code error;
    std::filesystem::create_directories(root_, error);
    std::filesystem::create_directories(configRoot_, error);
}

bool DataFolder::Exists(const std::filesystem::path& path) const {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::optional<std::string> DataFolder::ReadAllText(const std::filesystem::path& path) const {
    if (!Exists(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("Cannot read", path, errno);
    }
    std::ostringstream text;
    // An empty file sets failbit on text, not on in, so it comes back as an empty string and stays
    // distinct from nullopt, the missing file.
    text << in.rdbuf();
    if (in.bad()) {
        Fail("Cannot read", path, errno);
    }
    return text.str();
}

void DataFolder::WriteText(const std::filesystem::path& path, std::string_view text) const {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("Cannot open", path, errno);
    }
    try {
        WriteAll(fd, text, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) {
        Fail("Cannot close", path, errno);
    }
}

void DataFolder::WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
    // The suffix is appended to the file name, so save.txt is written as save.txt.writing in the
    // same folder. rename can replace the target in one step only within one file system.
    std::filesystem::path scratch = path;
    scratch += ".writing";
    int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("Cannot open", scratch, errno);
    }
    try {
        WriteAll(fd, text, scratch);
        // Flushed before the rename, otherwise a power loss could leave the final name pointing at
        // contents that never reached the disk.
        if (::fsync(fd) != 0) {
            Fail("Cannot flush", scratch, errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(scratch.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(scratch.c_str());
        Fail("Cannot close", scratch, error);
    }
    if (::rename(scratch.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(scratch.c_str());
        Fail("Cannot replace", path, error);
    }
    // The rename is a change to the folder, which needs a flush of its own to last through a power
    // loss.
    SyncFolder(path.parent_path());
    StorageSync::Flush();
}

DataFolder::BoundedRead DataFolder::ReadFileBounded(const std::filesystem::path& path,
                                                    std::size_t maxBytes) {
    BoundedRead result;
    // Non-blocking open, so that a pipe without a writer cannot hold the start up.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return result;
        }
        result.status = ReadStatus::Unreadable;
        result.error = std::strerror(errno);
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    result.status = ReadStatus::Read;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = ReadStatus::Unreadable;
            result.error = std::strerror(errno);
            break;
        }
        if (got == 0) {
            break;
        }
        // Checked before appending, so text never grows past maxBytes. With maxBytes 100000, a
        // first read of 65536 bytes is kept; a second of 34465 would make 100001 and ends the loop
        // as TooLarge.
        if (result.text.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.status = ReadStatus::TooLarge;
            break;
        }
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (result.status != ReadStatus::Read) {
        result.text.clear();
    }
    return result;
}

void DataFolder::Copy(const std::filesystem::path& from, const std::filesystem::path& to) const {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        throw std::runtime_error("Cannot copy " + from.string() + " to " + to.string() + ": " +
                                 error.message());
    }
}

void DataFolder::Delete(const std::filesystem::path& path) const {
    std::error_code error;
    // Removing a file that does not exist sets no error, so it passes silently.
    std::filesystem::remove(path, error);
    if (error) {
        throw std::runtime_error("Cannot delete " + path.string() + ": " + error.message());
    }
}

}  // namespace engine
