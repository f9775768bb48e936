#include "engine/Scene.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, SceneManager* manager)
    : name_(std::move(name)), buildIndex_(buildIndex), manager_(manager) {}

Scene::~Scene() {
    UnloadAll();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    }
    return raw;
}

GameObject* Scene::CreateFromPrefab(std::string name, Prefab prefab, GameObject* parent) {
    ConstructionScope scope(*this);
    GameObject* object = CreateObject(std::move(name), parent);
    object->SetPrefab(prefab);
    prefab(*object);
    return object;
}

GameObject* Scene::Instantiate(const GameObject& templateObject, GameObject* parent) {
    ConstructionScope scope(*this);
    GameObject* copy = CreateObject(templateObject.name(), parent);
    copy->localPosition = templateObject.localPosition;
    copy->localScale = templateObject.localScale;
    copy->localRotationDegrees = templateObject.localRotationDegrees;
    copy->layer = templateObject.layer;
    copy->activeSelf_ = templateObject.activeSelf();
    copy->SetPrefab(templateObject.prefab());
    if (templateObject.prefab()) {
        templateObject.prefab()(*copy);
    }
    return copy;
}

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

Scene::ConstructionScope::~ConstructionScope() {
    if (--scene_.constructionDepth_ == 0) {
        scene_.SyncAll();
    }
}

void Scene::SyncLifecycle(GameObject& subtreeRoot) {
    std::vector<GameObject*> subtree;
    subtreeRoot.CollectSubtree(subtree);
    for (GameObject* object : subtree) {
        // Callbacks may change activation or add components: index loop, state re-read per call.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component* component = object->components_[i].get();
            if (object->destroyed_) {
                break;
            }
            bool live = object->activeInHierarchy();
            if (live && !component->awoken_) {
                component->awoken_ = true;
                component->Awake();
                live = object->activeInHierarchy();
            }
            bool shouldBeEnabled = live && component->enabled_;
            if (shouldBeEnabled && !component->enabledCalled_) {
                component->enabledCalled_ = true;
                component->OnEnable();
            } else if (!shouldBeEnabled && component->enabledCalled_) {
                component->enabledCalled_ = false;
                component->KillTasks();
                component->OnDisable();
            }
        }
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
        GameObject* object = objects_[i].get();
        if (object->destroyed_ || !object->activeInHierarchy()) {
            continue;
        }
        for (std::size_t c = 0; c < object->components_.size(); ++c) {
            Component* component = object->components_[c].get();
            if (component->enabled_ && component->enabledCalled_ && !object->destroyed_ &&
                object->activeInHierarchy()) {
                call(*component);
            }
        }
    }
}

void Scene::StartPending() {
    ForEachLiveComponent([](Component& component) {
        if (!component.started_) {
            component.started_ = true;
            component.Start();
        }
    });
}

void Scene::UpdateAll() {
    ForEachLiveComponent([](Component& component) {
        if (component.started_) {
            component.Update();
        }
    });
}

void Scene::LateUpdateAll() {
    ForEachLiveComponent([](Component& component) {
        if (component.started_) {
            component.LateUpdate();
        }
    });
}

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

void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        for (auto& component : o->components_) {
            if (component->enabledCalled_) {
                component->enabledCalled_ = false;
                component->KillTasks();
                component->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree) {
        for (auto& component : o->components_) {
            component->KillTasks();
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
    }
    // Freed only after every OnDestroy of the subtree ran, so those calls may still reach
    // their siblings.
    for (GameObject* o : subtree) {
        o->components_.clear();
    }
}

bool Scene::FlushDestroyed() {
    if (pendingDestroy_.empty()) {
        return false;
    }
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (GameObject* object : batch) {
            DestroyNow(*object);
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    return true;
}

void Scene::UnloadAll() {
    for (auto& object : objects_) {
        if (object->parent() == nullptr && !object->destroyed_) {
            Destroy(object.get());
        }
    }
    FlushDestroyed();
    objects_.clear();
}

void Scene::MoveRootTo(GameObject& root, Scene& target) {
    std::vector<GameObject*> subtree;
    root.CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        auto it = std::find_if(
            objects_.begin(), objects_.end(),
            [o](const std::unique_ptr<GameObject>& owned) { return owned.get() == o; });
        if (it == objects_.end()) {
            continue;
        }
        o->scene_ = &target;
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
    }
}

}  // namespace engine
