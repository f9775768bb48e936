/*
 * Runs coroutine tasks step by step, a child on the same TaskRoot as the task that awaits it.
 * Start moves a Task's frame into a root, and Run keeps resuming root.leaf while a step leaves the
 * root runnable. Awaiting a child points leaf at it, and the child's end points leaf back at the
 * parent. Awaiting a timed or conditional wait records its kind, frame and epoch and leaves
 * runnable false, which ends the loop until a Resume phase finds the wait met.
 */
#include "engine/Task.h"

#include <algorithm>

namespace engine {

TaskRoot::~TaskRoot() {
    DestroyFrames();
}

// Empties top before destroying the frame, so a destructor inside the frame that calls back here
// finds nothing left to destroy.
void TaskRoot::DestroyFrames() {
    if (top) {
        auto frame = std::exchange(top, {});
        leaf = {};
        frame.destroy();
    }
    finished = true;
    condition = nullptr;
}

void TaskRoot::SuspendUntil(std::function<bool()> predicate) {
    wait = Wait::Condition;
    condition = std::move(predicate);
    waitFrame = scheduler->CurrentFrame();
    waitEpoch = scheduler->CurrentEpoch();
}

// Leaves the finished frame suspended rather than freeing it, because the parent still reads the
// exception from its promise in await_resume.
void Task::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    TaskRoot* root = promise.root;
    if (promise.continuation) {
        root->leaf = promise.continuation;
        root->runnable = true;
    } else {
        root->finished = true;
        if (promise.exception) {
            // Copied to the root because Run frees this promise before it rethrows.
            root->failure = promise.exception;
        }
    }
}

Task& Task::operator=(Task&& other) noexcept {
    // Without this test a self-move would destroy the frame and keep a handle to it.
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

void Task::await_suspend(Handle parent) noexcept {
    TaskRoot* root = parent.promise().root;
    handle_.promise().root = root;
    handle_.promise().continuation = parent;
    root->leaf = handle_;
    root->runnable = true;  // the trampoline in TaskScheduler::Run starts the child
}

// Rethrows the child's exception at the parent's co_await. If the parent doesn't catch it, its own
// promise stores it, so a failure climbs one task at a time. An empty task gets here too, hence
// the handle test.
void Task::await_resume() {
    if (handle_ && handle_.promise().exception) {
        std::rethrow_exception(handle_.promise().exception);
    }
}

namespace {
void BeginWait(Task::Handle handle, TaskRoot::Wait wait) {
    TaskRoot* root = handle.promise().root;
    root->wait = wait;
    root->waitFrame = root->scheduler->CurrentFrame();
    root->waitEpoch = root->scheduler->CurrentEpoch();
}
}  // namespace

void NextFrame::await_suspend(Task::Handle handle) const noexcept {
    BeginWait(handle, TaskRoot::Wait::NextFrame);
}

void WaitSeconds::await_suspend(Task::Handle handle) const noexcept {
    BeginWait(handle, TaskRoot::Wait::Seconds);
    TaskRoot* root = handle.promise().root;
    // With the clock at 10.0, waiting 0.5 s gives 10.5.
    root->resumeAtSeconds = root->scheduler->CurrentTime() + seconds;
}

void EndOfFrame::await_suspend(Task::Handle handle) const noexcept {
    BeginWait(handle, TaskRoot::Wait::EndOfFrame);
}

void WaitUntil::await_suspend(Task::Handle handle) const {
    handle.promise().root->SuspendUntil(predicate);
}

bool TaskHandle::IsRunning() const {
    auto root = root_.lock();
    return root && !root->finished && !root->stopRequested;
}

void TaskHandle::Stop() {
    if (auto root = root_.lock()) {
        TaskScheduler::Stop(*root);
    }
}

// The task must hold a frame. The scheduler keeps a weak pointer, so the caller has to hold the
// returned root: dropping the last reference frees the frames. An exception in the first step
// leaves through this call.
std::shared_ptr<TaskRoot> TaskScheduler::Start(Task task, Component* owner) {
    auto root = std::make_shared<TaskRoot>();
    Task::Handle handle = task.Release();
    root->scheduler = this;
    root->owner = owner;
    root->top = handle;
    root->leaf = handle;
    handle.promise().root = root.get();
    roots_.push_back(root);
    Run(*root);
    return root;
}

// A trampoline rather than symmetric transfer: deep chains of children that finish at once must
// not grow the stack in unoptimised or sanitizer builds.
void TaskScheduler::Run(TaskRoot& root) {
    root.runnable = true;
    // Frames must not be freed while one of them executes. A task that stops itself is at depth 1,
    // so Stop just sets the flag and the cleanup below follows once the step suspends.
    ++root.runningDepth;
    while (root.runnable && !root.finished && !root.stopRequested) {
        // Cleared before the resume, since the step itself sets them again.
        root.runnable = false;
        root.wait = TaskRoot::Wait::None;
        root.leaf.resume();
    }
    --root.runningDepth;
    if (root.stopRequested && root.runningDepth == 0) {
        root.DestroyFrames();
    }
    // A stopped task has lost top by now, so its failure is not rethrown.
    if (root.finished && root.top && root.runningDepth == 0) {
        auto failure = root.failure;
        root.DestroyFrames();
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

void TaskScheduler::Stop(TaskRoot& root) {
    root.stopRequested = true;
    if (root.runningDepth == 0) {
        root.DestroyFrames();
    }
}

template <typename Eligible>
void TaskScheduler::ResumeEligible(Eligible eligible) {
    // Waits begun during this phase carry the new epoch and are passed over until the next one. If
    // the epoch goes from 5 to 6, a wait recorded at 6 can resume from 7 on.
    ++epoch_;
    const std::uint64_t phaseEpoch = epoch_;
    // Tasks started while this phase runs are not in the snapshot: they ran their first step.
    std::vector<std::weak_ptr<TaskRoot>> snapshot = roots_;
    for (auto& weak : snapshot) {
        // The local shared pointer keeps the root alive through Run even if the step makes its
        // owner let go.
        auto root = weak.lock();
        if (!root || root->finished || root->stopRequested || root->runningDepth > 0) {
            continue;
        }
        if (root->waitEpoch >= phaseEpoch || !eligible(*root)) {
            continue;
        }
        Run(*root);
    }
    std::erase_if(roots_, [](const std::weak_ptr<TaskRoot>& weak) {
        auto root = weak.lock();
        return !root || root->finished;
    });
}

void TaskScheduler::ResumeFrameWaits(std::uint64_t frame, double timeSeconds) {
    // Set first, so waits begun by the resumed steps count from the new frame and time.
    SetClock(frame, timeSeconds);
    ResumeEligible([frame, timeSeconds](TaskRoot& root) {
        switch (root.wait) {
            case TaskRoot::Wait::NextFrame:
                return root.waitFrame < frame;
            case TaskRoot::Wait::Seconds:
                return root.waitFrame < frame && timeSeconds >= root.resumeAtSeconds;
            case TaskRoot::Wait::Condition:
                return root.condition && root.condition();
            default:
                return false;
        }
    });
}

void TaskScheduler::ResumeEndOfFrameWaits(std::uint64_t frame) {
    (void)frame;
    ResumeEligible([](TaskRoot& root) { return root.wait == TaskRoot::Wait::EndOfFrame; });
}

std::size_t TaskScheduler::LiveTaskCount() const {
    return static_cast<std::size_t>(
        std::count_if(roots_.begin(), roots_.end(), [](const auto& weak) {
            auto root = weak.lock();
            return root && !root->finished;
        }));
}

}  // namespace engine
