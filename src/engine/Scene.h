#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentList.h"
#include "engine/GameObject.h"

namespace engine {

class SceneManager;

// Owns the objects of one loaded scene, in creation order, and delivers their lifecycle calls.
class Scene {
public:
    Scene(std::string name, int buildIndex, SceneManager* manager);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    SceneManager* manager() const { return manager_; }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Creates a template object and builds it with the prefab, which it keeps for Instantiate.
    GameObject* CreateFromPrefab(std::string name, Prefab prefab, GameObject* parent = nullptr);
    // A fresh copy of a template (same prefab, transform, layer and active flag) under parent.
    GameObject* Instantiate(const GameObject& templateObject, GameObject* parent);
    // Deferred to the end of the frame; OnDestroy runs then.
    void Destroy(GameObject* object);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // The canvases whose OnEnable was delivered, in the scene's order: the widget layout starts
    // from these rather than from every object.
    const ComponentList& canvases() const { return canvases_; }
    GameObject* FindRootObject(std::string_view name) const;

    // While a construction scope is open, lifecycle calls wait until the outermost scope
    // closes, so builders can fill in fields before Awake and OnEnable run.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& scene);
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
        ~ConstructionScope();

    private:
        Scene& scene_;
    };
    bool IsConstructing() const { return constructionDepth_ > 0; }

    // Delivers Awake / OnEnable / OnDisable so that every component of the subtree matches its
    // object's activeInHierarchy.
    void SyncLifecycle(GameObject& subtreeRoot);
    // The same for one component whose `enabled` changed: the rest of its object and subtree is
    // in step already (outside construction), so nothing else is visited.
    void SyncComponent(GameObject& object, Component& component);

    // Frame phases.
    void StartPending();
    void UpdateAll();
    void LateUpdateAll();
    bool FlushDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    // Tears every object down (OnDisable, OnDestroy), as on unloading.
    void UnloadAll();

    // Moves a root object and its subtree into another scene (used by DontDestroyOnLoad).
    void MoveRootTo(GameObject& root, Scene& target);

private:
    friend class GameObject;

    void SyncAll();
    void DestroyNow(GameObject& object);
    template <typename Call>
    void ForEachLiveComponent(Call call);
    void TakeObject(std::unique_ptr<GameObject> object);
    // A component enters the lists of its kind (its frame calls, its role) when its OnEnable is
    // delivered and leaves them when its OnDisable is.
    void EnterLists(GameObject& object, Component& component);
    void LeaveLists(GameObject& object, Component& component);
    // Whether a frame call reaches the entry's component now.
    static bool IsLive(const ComponentList::Entry& entry);

    std::string name_;
    int buildIndex_;
    SceneManager* manager_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingDestroy_;
    int constructionDepth_ = 0;
    std::uint64_t nextObjectOrder_ = 0;
    // The frame passes walk only these, not every object: the enabled components with a frame
    // call that have not started yet, and the enabled ones overriding Update and LateUpdate.
    ComponentList toStart_;
    ComponentList toUpdate_;
    ComponentList toLateUpdate_;
    ComponentList canvases_;
    // The subtree lists of SyncLifecycle, one per depth of its re-entry from callbacks, kept so
    // that switching objects and components on and off allocates nothing.
    std::vector<std::unique_ptr<std::vector<GameObject*>>> subtreeLists_;
    std::size_t subtreeDepth_ = 0;
};

}  // namespace engine
