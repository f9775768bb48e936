#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An advisory lock on a data folder, so that two running games never share its scratch files.
// The kernel drops it when the process ends, however it ends, so a crash leaves nothing stale.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "delvora.lock";

    enum class State { Held, HeldElsewhere, Unavailable };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is not held, when it is not.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace engine
