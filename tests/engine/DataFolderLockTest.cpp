/*
 * Checks that one DataFolderLock at a time can hold a data folder and that the hold ends with its
 * holder. The tests work in fresh temporary folders and read the outcome from state(). The rival
 * holder is a second lock in the same process or a forked child, which reports through a pipe so
 * that the parent tries the folder only after the child has.
 */
#include "engine/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "delvora-lock-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

using State = engine::DataFolderLock::State;

TEST(DataFolderLock, OneHolderAtATimeAndReleasedWithTheHolder) {
    TempDir dir;
    {
        const engine::DataFolderLock first(dir.path);
        EXPECT_EQ(first.state(), State::Held);
        const engine::DataFolderLock second(dir.path);
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        EXPECT_NE(second.error(), "");
    }
    // The block's end destroyed both earlier locks, so nothing holds the folder here.
    const engine::DataFolderLock again(dir.path);
    EXPECT_EQ(again.state(), State::Held);
}

TEST(DataFolderLock, AKilledHolderLeavesNoStaleLock) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const engine::DataFolderLock held(dir.path);
        const char state = held.state() == State::Held ? 'y' : 'n';
        (void)::write(ready[1], &state, 1);
        ::pause();
        ::_exit(0);
    }
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'y');
    EXPECT_EQ(engine::DataFolderLock(dir.path).state(), State::HeldElsewhere);
    ::kill(child, SIGKILL);
    // kill() only sends the signal. Waiting for the child makes sure it has ended before the
    // folder is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(engine::DataFolderLock(dir.path).state(), State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLock, AFolderThatIsNotThereIsUnavailable) {
    TempDir dir;
    const engine::DataFolderLock lock(dir.path / "missing");
    EXPECT_EQ(lock.state(), State::Unavailable);
}

}  // namespace
