#include "engine/SceneManager.h"

#include "engine/Log.h"

namespace engine {

SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, this)) {}

SceneManager::~SceneManager() {
    UnloadEverything();
}

void SceneManager::UnloadEverything() {
    asyncLoads_.clear();
    if (active_) {
        active_->UnloadAll();
    }
    active_.reset();
    persistent_->UnloadAll();
}

void SceneManager::AddToBuildOrder(SceneDefinition definition) {
    definitions_.push_back(std::move(definition));
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        if (definitions_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= definitions_.size()) {
        Log::Error("Scene index out of the build order: " + std::to_string(buildIndex));
        return;
    }
    pendingIndex_ = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Unknown scene: " + std::string(name));
        return;
    }
    LoadScene(index);
}

std::unique_ptr<Scene> SceneManager::BuildStaged(int buildIndex,
                                                 std::unique_ptr<Scene::ConstructionScope>& hold) {
    const SceneDefinition& definition = definitions_[static_cast<std::size_t>(buildIndex)];
    auto scene = std::make_unique<Scene>(definition.name, buildIndex, this);
    hold = std::make_unique<Scene::ConstructionScope>(*scene);
    definition.build(*scene);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Unknown scene: " + std::string(name));
        operation->done_ = true;
        operation->progress_ = 1;
        return operation;
    }
    operation->buildIndex_ = index;
    asyncLoads_.push_back(operation);
    return operation;
}

bool SceneManager::HasPendingSwitch() const {
    return pendingIndex_ >= 0 || !asyncLoads_.empty();
}

void SceneManager::SwitchTo(int buildIndex, std::unique_ptr<Scene> prebuilt) {
    if (active_) {
        active_->UnloadAll();
        active_.reset();
    }
    std::unique_ptr<Scene::ConstructionScope> hold;
    if (prebuilt) {
        active_ = std::move(prebuilt);
    } else {
        active_ = BuildStaged(buildIndex, hold);
    }
    // Closing the construction scope delivers Awake and OnEnable to the new scene.
    hold.reset();
}

bool SceneManager::ApplyPendingSwitch() {
    // A scene that asks for another while it is being built (an Awake handing over at once) is
    // left before it starts or draws a frame. The bound keeps two scenes that send each other on
    // from spinning; the last one asked for stays pending for the next frame.
    bool switched = false;
    for (std::size_t i = 0; i <= definitions_.size(); ++i) {
        if (!ApplyOneSwitch()) {
            break;
        }
        switched = true;
    }
    return switched;
}

bool SceneManager::ApplyOneSwitch() {
    // A background load is built on the frame after it was asked for and then waits for its gate.
    for (auto& operation : asyncLoads_) {
        if (!operation->staged_ && !operation->done_) {
            operation->staged_ = BuildStaged(operation->buildIndex_, operation->heldLifecycle_);
            operation->progress_ = 0.9f;
        }
    }
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end(); ++it) {
        auto operation = *it;
        if (operation->staged_ && operation->allowSceneActivation) {
            asyncLoads_.erase(it);
            if (active_) {
                active_->UnloadAll();
                active_.reset();
            }
            active_ = std::move(operation->staged_);
            operation->heldLifecycle_.reset();
            operation->progress_ = 1;
            operation->done_ = true;
            pendingIndex_ = -1;
            return true;
        }
    }
    if (pendingIndex_ < 0) {
        return false;
    }
    int index = pendingIndex_;
    pendingIndex_ = -1;
    SwitchTo(index, nullptr);
    return true;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = object.root();
    if (root->scene() == persistent_.get()) {
        return;
    }
    root->scene()->MoveRootTo(*root, *persistent_);
}

}  // namespace engine
