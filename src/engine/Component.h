#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/ComponentRole.h"
#include "engine/FrameCalls.h"
#include "engine/Task.h"

namespace engine {

class GameObject;
class Scene;

// The base of everything placed on a GameObject. Lifecycle calls run in creation order:
// Awake when the object is active for the first time, OnEnable / OnDisable on every change of
// activeInHierarchy (and of `enabled`), Start before the first Update, then Update and
// LateUpdate once per frame, OnDestroy when the object is destroyed.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    GameObject* gameObject() const { return gameObject_; }
    // The object's transform lives on the object itself.
    GameObject* transform() const { return gameObject_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy and enabled: receives per-frame calls.
    bool IsActiveAndEnabled() const;

    // Runs the task's first step at once. The task belongs to this component and ends when the
    // object is deactivated or destroyed (or the component disabled).
    TaskHandle StartTask(Task task);
    void StopAllTasks();

    template <typename T>
    T* GetComponent() const;

    bool HasRole(ComponentRole role) const {
        return (roles_ & static_cast<std::uint32_t>(role)) != 0;
    }

protected:
    // Called by the constructor of each tagged engine class (see ComponentRole).
    void AddRole(ComponentRole role) { roles_ |= static_cast<std::uint32_t>(role); }
    // From Awake: this component gets no Update calls after all, although its type has one.
    void SkipUpdates() { frameCalls_.update = false; }

private:
    friend class GameObject;
    friend class Scene;

    void KillTasks();

    GameObject* gameObject_ = nullptr;
    std::uint32_t roles_ = 0;
    std::uint32_t indexOnObject_ = 0;
    FrameCalls frameCalls_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    // The scene's frame lists this component was entered in since it last left them (bits of
    // Scene); a list without its bit does not hold the component.
    std::uint8_t inLists_ = 0;
    std::vector<std::shared_ptr<TaskRoot>> tasks_;
};

// The component as a T, or null: a dynamic_cast, narrowed first by the role bit when T is of an
// engine kind that is looked for every frame, and no cast at all when the role is T's own.
template <typename T>
T* ComponentCast(Component* component) {
    if constexpr (requires { T::kRole.role; }) {
        if (component == nullptr || !component->HasRole(T::kRole.role)) {
            return nullptr;
        }
        if constexpr (std::is_same_v<std::remove_cv_t<decltype(T::kRole)>,
                                     OwnRole<std::remove_cv_t<T>>>) {
            return static_cast<T*>(component);
        }
    }
    return dynamic_cast<T*>(component);
}

}  // namespace engine

// GetComponent's definition needs the complete GameObject.
#include "engine/GameObject.h"
