#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class TaskScheduler;

// What one running task tree is waiting for. Owned by the component that started the task;
// the scheduler only observes it.
struct TaskRoot {
    enum class Wait { None, NextFrame, Seconds, EndOfFrame, Condition };

    TaskScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::coroutine_handle<> top;   // the root frame; destroying it frees every child frame
    std::coroutine_handle<> leaf;  // the frame to resume next
    Wait wait = Wait::None;
    std::uint64_t waitFrame = 0;  // frame in which the wait began
    std::uint64_t waitEpoch = 0;  // resume phase in which the wait began
    double resumeAtSeconds = 0;   // game time, for Wait::Seconds
    std::function<bool()> condition;
    bool runnable = false;
    bool finished = false;
    bool stopRequested = false;
    int runningDepth = 0;
    std::exception_ptr failure;

    TaskRoot() = default;
    TaskRoot(const TaskRoot&) = delete;
    TaskRoot& operator=(const TaskRoot&) = delete;
    ~TaskRoot();

    // Suspends the task until the condition holds; checked once per frame with the other waits.
    void SuspendUntil(std::function<bool()> condition);
    void DestroyFrames();
};

// A resumable task: a coroutine that suspends with co_await NextFrame{}, WaitSeconds{s},
// EndOfFrame{}, WaitUntil{pred}, an HTTP request, or another Task (which runs as a child).
// Parameters must be taken by value: a suspended frame must not refer to a temporary.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskRoot* root = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool IsValid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the frame (the scheduler's root takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a Task runs it as a child of the awaiting task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    Handle handle_;
};

// Resumes on the next frame, in the task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first frame whose game time is at or after now + seconds (never this frame).
struct WaitSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after this frame is drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Goes on at once if the predicate holds, else resumes on the first frame where it does.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Task::Handle handle) const;
    void await_resume() const noexcept {}
};

// A weak reference to a running task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRoot> root) : root_(std::move(root)) {}

    bool IsRunning() const;
    // Ends the task; its frames are freed (at once, or as soon as it suspends when it stops
    // itself).
    void Stop();

private:
    std::weak_ptr<TaskRoot> root_;
};

// Resumes tasks in the frame's task phases. Owned by the Application.
class TaskScheduler {
public:
    // Starts a task for an owner and runs its first step at once.
    std::shared_ptr<TaskRoot> Start(Task task, Component* owner);

    // Frame step 4: next-frame, seconds and condition waits.
    void ResumeFrameWaits(std::uint64_t frame, double timeSeconds);
    // Frame step 7.
    void ResumeEndOfFrameWaits(std::uint64_t frame);

    std::uint64_t CurrentFrame() const { return frame_; }
    double CurrentTime() const { return timeSeconds_; }
    std::uint64_t CurrentEpoch() const { return epoch_; }
    void SetClock(std::uint64_t frame, double timeSeconds) {
        frame_ = frame;
        timeSeconds_ = timeSeconds;
    }

    std::size_t LiveTaskCount() const;

    static void Run(TaskRoot& root);
    static void Stop(TaskRoot& root);

private:
    template <typename Eligible>
    void ResumeEligible(Eligible eligible);

    std::vector<std::weak_ptr<TaskRoot>> roots_;
    std::uint64_t frame_ = 0;
    double timeSeconds_ = 0;
    std::uint64_t epoch_ = 1;
};

}  // namespace engine
