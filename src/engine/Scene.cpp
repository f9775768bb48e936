/*
 * Owns a scene's objects and takes their components from Awake to OnDestroy. SyncLifecycle and
 * SyncComponent compare the state a component should have with the callbacks it has already had,
 * deliver the difference, and keep the lists that StartPending, UpdateAll and LateUpdateAll walk.
 * Destroy only marks objects; FlushDestroyed later runs their last callbacks and frees them, so
 * pointers stay valid in between. Callbacks can call back into the scene, so flags are set before
 * a callback runs and state is read again after it.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, SceneManager* manager)
    : name_(std::move(name)), buildIndex_(buildIndex), manager_(manager) {}

Scene::~Scene() {
    UnloadAll();
}

// Appending with a growing number keeps objects_ in sceneOrder_ order. An object arriving from
// another scene gets a new number, so it comes after those already here.
void Scene::TakeObject(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneOrder_ = nextObjectOrder_++;
    objects_.push_back(std::move(object));
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = object.get();
    TakeObject(std::move(object));
    if (parent != nullptr) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        // The new object follows its parent's activation from the start. No callback runs here;
        // that is left to a later sync.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return raw;
}

GameObject* Scene::CreateFromPrefab(std::string name, Prefab prefab, GameObject* parent) {
    // Holds callbacks back until the prefab has added its components and children, so an Awake
    // finds the object complete. If this is the outermost scope, they have run by the time the
    // caller gets the pointer.
    ConstructionScope scope(*this);
    GameObject* object = CreateObject(std::move(name), parent);
    object->SetPrefab(prefab);
    prefab(*object);
    return object;
}

// Copies name, transform, layer and activation, but neither components nor children: those come
// from running the template's prefab again. A template without a prefab gives a bare object, and
// changes made to the template's components after it was built are not carried over.
GameObject* Scene::Instantiate(const GameObject& templateObject, GameObject* parent) {
    ConstructionScope scope(*this);
    GameObject* copy = CreateObject(templateObject.name(), parent);
    copy->localPosition = templateObject.localPosition;
    copy->localScale = templateObject.localScale;
    copy->localRotationDegrees = templateObject.localRotationDegrees;
    copy->layer = templateObject.layer;
    copy->activeSelf_ = templateObject.activeSelf();
    // CreateObject took the parent's state before activeSelf_ was copied, so an inactive template
    // would otherwise yield a copy that counts as active.
    copy->RefreshActiveInHierarchy();
    copy->SetPrefab(templateObject.prefab());
    if (templateObject.prefab()) {
        templateObject.prefab()(*copy);
    }
    return copy;
}

// The whole subtree is marked at once, so checks of the destroyed flag take effect immediately.
// Only the top object is queued, because DestroyNow gathers the rest again. Null and repeated
// calls do nothing.
void Scene::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyed_) {
        return;
    }
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
    }
    pendingDestroy_.push_back(object);
}

// Among roots of the same name the one earliest in the scene wins. Inactive roots are found too.
GameObject* Scene::FindRootObject(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->parent() == nullptr && object->name() == name && !object->IsDestroyed()) {
            return object.get();
        }
    }
    return nullptr;
}

Scene::ConstructionScope::ConstructionScope(Scene& scene) : scene_(scene) {
    ++scene_.constructionDepth_;
}

// Only the outermost scope syncs: a prefab that builds another takes the depth 1, 2, 1, 0, and
// callbacks run once at 0.
Scene::ConstructionScope::~ConstructionScope() {
    if (--scene_.constructionDepth_ == 0) {
        scene_.SyncAll();
    }
}

// Brings every component of the subtree in line with its activation. Awake runs once, as soon as
// the object is active, even if the component is disabled; OnEnable also needs the component
// enabled. A callback may start another sync, so each nesting level has its own reusable list: the
// outer call walks list 0 while one made from an Awake fills list 1.
void Scene::SyncLifecycle(GameObject& subtreeRoot) {
    if (subtreeDepth_ == subtreeLists_.size()) {
        // Each list is allocated separately, so the reference below stays valid when a nested call
        // makes subtreeLists_ grow.
        subtreeLists_.push_back(std::make_unique<std::vector<GameObject*>>());
    }
    std::vector<GameObject*>& subtree = *subtreeLists_[subtreeDepth_];
    subtree.clear();
    struct DepthScope {
        std::size_t& depth;
        explicit DepthScope(std::size_t& d) : depth(++d) {}
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
        ~DepthScope() { --depth; }
    } scope(subtreeDepth_);
    subtreeRoot.CollectSubtree(subtree);
    for (GameObject* object : subtree) {
        // Callbacks may change activation or add components: index loop, state re-read per call.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component* component = object->components_[i].get();
            // Checked before each component, because a previous callback may have destroyed the
            // object. Only this object is left; the loop goes on with the rest of the subtree.
            if (object->destroyed_) {
                break;
            }
            bool live = object->activeInHierarchy();
            if (live && !component->awoken_) {
                // Set before the call, so a sync started from inside Awake does not run it again.
                // Activation is read again afterwards because Awake may switch its own object off,
                // and then OnEnable must not follow.
                component->awoken_ = true;
                component->Awake();
                live = object->activeInHierarchy();
            }
            bool shouldBeEnabled = live && component->enabled_;
            if (shouldBeEnabled && !component->enabledCalled_) {
                component->enabledCalled_ = true;
                // Uses the object's current scene, not this one: Awake may have moved it. Entering
                // the lists before OnEnable lets a component that disables itself there be taken
                // out again.
                object->scene_->EnterLists(*object, *component);
                component->OnEnable();
            } else if (!shouldBeEnabled && component->enabledCalled_) {
                component->enabledCalled_ = false;
                // The component is out of the lists and its tasks are stopped before OnDisable
                // runs.
                object->scene_->LeaveLists(*object, *component);
                component->KillTasks();
                component->OnDisable();
            }
        }
    }
}

// The steps of SyncLifecycle for a single component, without gathering a subtree. A change to the
// order of steps or flags must be made in both.
void Scene::SyncComponent(GameObject& object, Component& component) {
    if (object.destroyed_) {
        return;
    }
    bool live = object.activeInHierarchy();
    if (live && !component.awoken_) {
        component.awoken_ = true;
        component.Awake();
        live = object.activeInHierarchy();
    }
    const bool shouldBeEnabled = live && component.enabled_;
    if (shouldBeEnabled && !component.enabledCalled_) {
        component.enabledCalled_ = true;
        object.scene_->EnterLists(object, component);
        component.OnEnable();
    } else if (!shouldBeEnabled && component.enabledCalled_) {
        component.enabledCalled_ = false;
        object.scene_->LeaveLists(object, component);
        component.KillTasks();
        component.OnDisable();
    }
}

void Scene::SyncAll() {
    // Roots first: an Awake may move its object to another scene (DontDestroyOnLoad).
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->parent() == nullptr && !object->destroyed_) {
            roots.push_back(object.get());
        }
    }
    // Walks a copy, since callbacks may add to objects_ or move a root out of it. A root is synced
    // through the scene it is in by then, and skipped if an earlier callback destroyed it.
    for (GameObject* root : roots) {
        if (!root->destroyed_) {
            root->scene()->SyncLifecycle(*root);
        }
    }
}

template <typename Call>
void Scene::ForEachLiveComponent(Call call) {
    // Objects created during the pass are appended and visited; their components have not
    // started, so they get no Update until the next frame.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Indexes and raw pointers survive a callback that appends to objects_, where an iterator
        // could be left dangling.
        GameObject* object = objects_[i].get();
        if (object->destroyed_ || !object->activeInHierarchy()) {
            continue;
        }
        for (std::size_t c = 0; c < object->components_.size(); ++c) {
            Component* component = object->components_[c].get();
            // Tested again for each component, since the previous call may have disabled or
            // destroyed something.
            if (component->enabled_ && component->enabledCalled_ && !object->destroyed_ &&
                object->activeInHierarchy()) {
                call(*component);
            }
        }
    }
}

bool Scene::IsLive(const ComponentList::Entry& entry) {
    // An entry may outlive these within a frame: a destroy is deferred, and inside a construction
    // scope activation changes before OnEnable and OnDisable are delivered.
    return !entry.object->destroyed_ && entry.object->activeInHierarchy_ &&
           entry.component->enabled_ && entry.component->enabledCalled_;
}

namespace {
// Component::inLists_ bits.
constexpr std::uint8_t kInStart = 1;
// One bit per list, so a single byte records membership: waiting for Start and in the update list
// is 1 | 2 = 3.
constexpr std::uint8_t kInUpdate = 2;
constexpr std::uint8_t kInLateUpdate = 4;
constexpr std::uint8_t kInCanvases = 8;
}  // namespace

// Files an enabled component in the lists it needs and notes each one in inLists_ for LeaveLists.
// One that has already started is not queued for Start again when re-enabled. The canvas list
// depends on the role alone, not on frame calls.
void Scene::EnterLists(GameObject& object, Component& component) {
    const FrameCalls calls = component.frameCalls_;
    const ComponentList::Entry entry{object.sceneOrder_, component.indexOnObject_, &object,
                                     &component};
    // Start is what marks a component started, and Update and LateUpdate wait for it.
    if (calls.any() && !component.started_) {
        toStart_.Insert(entry);
        component.inLists_ |= kInStart;
    }
    if (calls.update) {
        toUpdate_.Insert(entry);
        component.inLists_ |= kInUpdate;
    }
    if (calls.lateUpdate) {
        toLateUpdate_.Insert(entry);
        component.inLists_ |= kInLateUpdate;
    }
    if (component.HasRole(ComponentRole::Canvas)) {
        canvases_.Insert(entry);
        component.inLists_ |= kInCanvases;
    }
}

void Scene::LeaveLists(GameObject& object, Component& component) {
    // Most components switched on and off (sprites, labels) are in no list: no search at all.
    const std::uint8_t in = component.inLists_;
    if (in == 0) {
        return;
    }
    component.inLists_ = 0;
    // Built from the same object order and component index as in EnterLists, so neither may change
    // while the component is listed unless its entries are updated too, as MoveRootTo does.
    const ComponentList::Entry entry{object.sceneOrder_, component.indexOnObject_, &object,
                                     &component};
    if ((in & kInStart) != 0) {
        toStart_.Remove(entry);
    }
    if ((in & kInUpdate) != 0) {
        toUpdate_.Remove(entry);
    }
    if ((in & kInLateUpdate) != 0) {
        toLateUpdate_.Remove(entry);
    }
    if ((in & kInCanvases) != 0) {
        canvases_.Remove(entry);
    }
}

void Scene::StartPending() {
    // Objects created during the pass are visited (their components are appended).
    bool startedAny = false;
    toStart_.ForEach([&startedAny](const ComponentList::Entry& entry) {
        // Entries that are not live stay in the list for a later pass. started_ is set before
        // Start, so a pass begun inside Start does not call it twice.
        if (IsLive(entry) && !entry.component->started_) {
            entry.component->started_ = true;
            startedAny = true;
            entry.component->Start();
        }
    });
    // Started entries are taken out only when no walk is in progress, as a nested call would
    // otherwise change the list under the outer one. Entries left behind do no harm, since the
    // test above skips them.
    if (startedAny && !toStart_.IsWalking()) {
        toStart_.Extract(
            [](const ComponentList::Entry& entry) { return entry.component->started_; });
    }
}

void Scene::UpdateAll() {
    // Components added during the pass have not started, so they get no Update until the next
    // frame.
    toUpdate_.ForEach([](const ComponentList::Entry& entry) {
        if (IsLive(entry) && entry.component->started_) {
            entry.component->Update();
        }
    });
}

void Scene::LateUpdateAll() {
    toLateUpdate_.ForEach([](const ComponentList::Entry& entry) {
        if (IsLive(entry) && entry.component->started_) {
            entry.component->LateUpdate();
        }
    });
}

// Unlike Update, the three broadcasts do not wait for Start: a component that has had OnEnable
// receives them.
void Scene::BroadcastPause(bool paused) {
    ForEachLiveComponent([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::BroadcastFocus(bool focused) {
    ForEachLiveComponent(
        [focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Scene::BroadcastQuit() {
    ForEachLiveComponent([](Component& component) { component.OnApplicationQuit(); });
}

// Works in separate passes over the subtree: OnDisable for everything enabled, then OnDestroy,
// then unlinking, then freeing the components. During any OnDestroy the whole subtree is thus
// already disabled but still linked. The objects themselves stay in objects_ until FlushDestroyed
// erases them.
void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        for (auto& component : o->components_) {
            if (component->enabledCalled_) {
                component->enabledCalled_ = false;
                o->scene_->LeaveLists(*o, *component);
                component->KillTasks();
                component->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree) {
        for (auto& component : o->components_) {
            // Repeated for all components, which covers those that were never enabled and tasks
            // begun during an OnDisable.
            component->KillTasks();
            // A component that never had Awake gets no OnDestroy, so the two always pair up.
            if (component->awoken_) {
                component->OnDestroy();
            }
        }
    }
    if (object.parent_ != nullptr) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    }
    for (GameObject* o : subtree) {
        o->children_.clear();
        o->parent_ = nullptr;
        // With no parent left, the object's own flag alone decides.
        o->activeInHierarchy_ = o->activeSelf_;
    }
    // Freed only after every OnDestroy of the subtree ran, so those calls may still reach
    // their siblings.
    for (GameObject* o : subtree) {
        o->components_.clear();
    }
}

// Returns whether there was anything to destroy. A child destroyed before its parent is queued
// separately; it is handled first and unlinked, so the parent's pass does not meet it again.
bool Scene::FlushDestroyed() {
    if (pendingDestroy_.empty()) {
        return false;
    }
    // An OnDestroy may destroy further objects. They land in the emptied queue, not in the batch
    // being walked, and the loop runs until none are left.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (GameObject* object : batch) {
            DestroyNow(*object);
        }
    }
    // Memory is released only after all batches, so callbacks in a later batch can still read the
    // flags of objects from an earlier one.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    return true;
}

void Scene::UnloadAll() {
    for (auto& object : objects_) {
        if (object->parent() == nullptr && !object->destroyed_) {
            // Only marks and queues, so no callback can change objects_ during this loop. Children
            // go with their roots.
            Destroy(object.get());
        }
    }
    FlushDestroyed();
    // The lists hold raw pointers to objects and components, so they are emptied together with the
    // objects.
    objects_.clear();
    toStart_.Clear();
    toUpdate_.Clear();
    toLateUpdate_.Clear();
    canvases_.Clear();
}

// Moves the subtree's ownership and list entries to the target without any callback: components
// stay awake, enabled and started. The inLists_ bits remain right because each entry goes into the
// list of the same kind.
void Scene::MoveRootTo(GameObject& root, Scene& target) {
    std::vector<GameObject*> subtree;
    root.CollectSubtree(subtree);
    auto moved = [&subtree](const ComponentList::Entry& entry) {
        return std::find(subtree.begin(), subtree.end(), entry.object) != subtree.end();
    };
    // Taken out before the objects move, while the entries still carry the order numbers of this
    // scene.
    auto startEntries = toStart_.Extract(moved);
    auto updateEntries = toUpdate_.Extract(moved);
    auto lateUpdateEntries = toLateUpdate_.Extract(moved);
    auto canvasEntries = canvases_.Extract(moved);
    for (GameObject* o : subtree) {
        auto it = std::find_if(
            objects_.begin(), objects_.end(),
            [o](const std::unique_ptr<GameObject>& owned) { return owned.get() == o; });
        if (it == objects_.end()) {
            continue;
        }
        // TakeObject renumbers in subtree order: if the target's next number is 12, a subtree of
        // three gets 12, 13 and 14.
        target.TakeObject(std::move(*it));
        objects_.erase(it);
    }
    // Re-entered at the objects' places in the target scene.
    auto reenter = [](std::vector<ComponentList::Entry>& entries, ComponentList& list) {
        for (ComponentList::Entry& entry : entries) {
            // Without the new number the entry would sort by its old place, and LeaveLists would
            // later look for it under a different one.
            entry.objectOrder = entry.object->sceneOrder_;
            list.Insert(entry);
        }
    };
    reenter(startEntries, target.toStart_);
    reenter(updateEntries, target.toUpdate_);
    reenter(lateUpdateEntries, target.toLateUpdate_);
    reenter(canvasEntries, target.canvases_);
}

}  // namespace engine
