#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FrameCalls.h"
#include "engine/Math.h"

namespace engine {

class Component;
class Scene;
class GameObject;

// Builds an object's components and children on a fresh root. A template object keeps the
// prefab it was made with so that Instantiate can build identical copies.
using Prefab = std::function<void(GameObject& root)>;

// Aligned to a cache line, whose first holds the transform and the activation flags that the
// per-frame loops read.
class alignas(64) GameObject {
public:
    GameObject(Scene* scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene* scene() const { return scene_; }

    // --- activation
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    // Cached: the frame passes ask it for every component, every frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool IsDestroyed() const { return destroyed_; }

    // --- hierarchy and transform
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* GetChild(std::size_t index) const { return children_.at(index); }
    std::size_t childCount() const { return children_.size(); }
    // The topmost ancestor (the object itself when it has no parent).
    GameObject* root();
    GameObject* Find(std::string_view childName) const;  // direct child by name
    // keepWorldPosition: the object stays where it is in the world under its new parent.
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    void DetachChildren();

    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    float localRotationDegrees = 0;  // about the forward axis, counter-clockwise

private:
    // Beside the transform, in the object's first cache line: the per-frame loops read both.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;

public:
    Vec3 GetPosition() const;  // world position
    void SetPosition(Vec3 world);
    Vec3 GetLossyScale() const;
    float GetRotationDegrees() const;
    void SetRotationDegrees(float worldDegrees);
    void Rotate(float degrees) { localRotationDegrees += degrees; }
    // Local point of this object -> world point, through every ancestor.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    int layer = 0;

    // --- components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), FrameCalls::Of<T>());
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = ComponentCast<T>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- templates
    const Prefab& prefab() const { return prefab_; }
    void SetPrefab(Prefab prefab) { prefab_ = std::move(prefab); }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component, FrameCalls calls);
    void CollectSubtree(std::vector<GameObject*>& out);
    // Recomputes the cached activeInHierarchy of the object and its subtree after its own flag or
    // its parent changed.
    void RefreshActiveInHierarchy();

    Scene* scene_;
    std::uint64_t sceneOrder_ = 0;  // increases with every object the scene takes in
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Prefab prefab_;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (GameObject* child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) {
        return found;
    }
    for (const auto& component : components_) {
        if (auto* typed = ComponentCast<T>(component.get())) {
            found.push_back(typed);
        }
    }
    for (GameObject* child : children_) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
