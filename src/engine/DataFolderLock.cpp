/*
 * Takes an exclusive, non-blocking flock on a file in the folder when constructed and gives it up
 * when destroyed, recording the outcome as a state and a reason.
 */
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = file.string() + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    // EWOULDBLOCK means that another open descriptor has the lock.
    state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    error_ = file.string() + ": " + std::strerror(errno);
    ::close(fd_);
    // Tells the destructor that the descriptor is already closed.
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace engine
