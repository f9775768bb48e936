#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

namespace engine {

struct SceneDefinition {
    std::string name;
    std::function<void(Scene&)> build;
};

// A background scene load: built at once but held, unactivated, until allowSceneActivation.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    int buildIndex_ = -1;
    std::unique_ptr<Scene> staged_;
    std::unique_ptr<Scene::ConstructionScope> heldLifecycle_;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Build order: index 0 is the first scene the game starts in.
    void AddToBuildOrder(SceneDefinition definition);
    int BuildIndexOf(std::string_view name) const;  // -1 when unknown
    std::size_t sceneCountInBuildSettings() const { return definitions_.size(); }

    // The switch happens at the end of the current frame (or at once before the first frame).
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    Scene* GetActiveScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& object);

    // Tears down the active and the persistent scene (OnDisable, OnDestroy), as at shutdown.
    void UnloadEverything();

    // Frame step 8: returns true when a scene switch happened. A switch asked for while the new
    // scene was built follows at once.
    bool ApplyPendingSwitch();
    bool HasPendingSwitch() const;

    // Every scene's objects, the persistent ones first, for a frame phase.
    template <typename Call>
    void ForEachScene(Call call) {
        call(*persistent_);
        if (active_) {
            call(*active_);
        }
    }

    template <typename T>
    T* FindObjectOfType() {
        T* found = nullptr;
        ForEachScene([&found](Scene& scene) {
            for (const auto& object : scene.objects()) {
                if (found != nullptr) {
                    return;
                }
                if (object->activeInHierarchy() && !object->IsDestroyed()) {
                    found = object->template GetComponent<T>();
                }
            }
        });
        return found;
    }

    template <typename T>
    std::vector<T*> FindObjectsOfType() {
        std::vector<T*> found;
        ForEachScene([&found](Scene& scene) {
            for (const auto& object : scene.objects()) {
                if (!object->activeInHierarchy() || object->IsDestroyed()) {
                    continue;
                }
                for (const auto& component : object->components()) {
                    if (auto* typed = ComponentCast<T>(component.get())) {
                        found.push_back(typed);
                    }
                }
            }
        });
        return found;
    }

private:
    bool ApplyOneSwitch();
    void SwitchTo(int buildIndex, std::unique_ptr<Scene> prebuilt);
    std::unique_ptr<Scene> BuildStaged(int buildIndex,
                                       std::unique_ptr<Scene::ConstructionScope>& hold);

    std::vector<SceneDefinition> definitions_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    int pendingIndex_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
};

}  // namespace engine
