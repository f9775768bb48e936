/*
 * Keeps a component's enabled flag in step with its scene and tracks the tasks it started.
 * Unfinished tasks stay in tasks_ until a later StartTask prunes them or KillTasks stops them all.
 */
#include "engine/Component.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

// The scheduler was given this component as the tasks' owner, so they must not outlive it.
Component::~Component() {
    KillTasks();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Unattached, or while the scene is constructing, only the flag changes.
    if (gameObject_ != nullptr && !gameObject_->scene()->IsConstructing()) {
        gameObject_->scene()->SyncComponent(*gameObject_, *this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() &&
           !gameObject_->IsDestroyed();
}

TaskHandle Component::StartTask(Task task) {
    if (!task.IsValid()) {
        return {};
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("A task cannot start on an inactive object: " + gameObject_->name());
        return {};
    }
    Application* app = Application::Current();
    if (app == nullptr) {
        Log::Error("A task needs a running application");
        return {};
    }
    auto root = app->tasks().Start(std::move(task), this);
    TaskHandle handle(root);
    // The first step has already run inside Start, so a short task may need no tracking.
    if (!root->finished) {
        std::erase_if(tasks_, [](const auto& r) { return r->finished; });
        tasks_.push_back(std::move(root));
    }
    return handle;
}

void Component::StopAllTasks() {
    KillTasks();
}

void Component::KillTasks() {
    // Every deactivation comes here; most components never ran a task.
    if (tasks_.empty()) {
        return;
    }
    // Moved out first, so the loop stays valid even if stopping a task changes tasks_.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& root : tasks) {
        TaskScheduler::Stop(*root);
    }
}

}  // namespace engine
