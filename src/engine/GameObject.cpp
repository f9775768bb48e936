/*
 * Keeps a tree of scene objects: their place in the world, their cached activation and the
 * components they own. World values are computed on demand by walking the parent links, so moving
 * a parent needs no update of its children, whereas activation is pushed down the subtree when a
 * flag or a parent changes. Such changes end by asking the scene to sync the object's lifecycle,
 * unless the scene is still constructing.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <numbers>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {

namespace {
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Turns counter-clockwise about z and leaves z alone: (1, 0) by 90 degrees gives (0, 1).
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    float radians = degrees * kDegreesToRadians;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    // Children read their parent's cached value, hence the order: this object first, then its
    // children.
    activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    for (GameObject* child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (!scene_->IsConstructing()) {
        scene_->SyncLifecycle(*this);
    }
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return o;
}

GameObject* GameObject::Find(std::string_view childName) const {
    for (GameObject* child : children_) {
        if (child->name_ == childName) {
            return child;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) {
        return;
    }
    // World values are read while the old parent is still linked; after relinking they would be
    // worked out through the new one.
    Vec3 world = GetPosition();
    Vec3 worldScale = GetLossyScale();
    float worldRotation = GetRotationDegrees();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = newParent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    RefreshActiveInHierarchy();
    if (keepWorldPosition) {
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. A zero parent
        // scale cannot be divided out, so the world scale is then kept as the local one.
        Vec3 parentScale = parent_ != nullptr ? parent_->GetLossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                      safeDiv(worldScale.z, parentScale.z)};
        SetRotationDegrees(worldRotation);
        SetPosition(world);
    }
    if (!scene_->IsConstructing()) {
        scene_->SyncLifecycle(*this);
    }
}

void GameObject::DetachChildren() {
    // A copy, because SetParent erases the child from children_ during the loop.
    auto children = children_;
    for (GameObject* child : children) {
        child->SetParent(nullptr, true);
    }
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        // Scale, then rotate, then move, from this object outwards. With scale 2, rotation 90 and
        // position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2) and at last (5, 2).
        p = RotateZ(Vec3::Scale(p, o->localScale), o->localRotationDegrees) + o->localPosition;
    }
    return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    // Undo the chain from the root down.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        chain.push_back(o);
    }
    Vec3 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject* o = *it;
        // The opposite steps in the opposite order: (5, 2) goes back through (0, 2) and (2, 0) to
        // (1, 0). An axis scaled by zero yields 0.
        p = RotateZ(p - o->localPosition, -o->localRotationDegrees);
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        p = {safeDiv(p.x, o->localScale.x), safeDiv(p.y, o->localScale.y),
             safeDiv(p.z, o->localScale.z)};
    }
    return p;
}

Vec3 GameObject::GetPosition() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition) : localPosition;
}

void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

Vec3 GameObject::GetLossyScale() const {
    Vec3 s{1, 1, 1};
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        s = Vec3::Scale(s, o->localScale);
    }
    return s;
}

float GameObject::GetRotationDegrees() const {
    float degrees = 0;
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        degrees += o->localRotationDegrees;
    }
    return degrees;
}

void GameObject::SetRotationDegrees(float worldDegrees) {
    float parentDegrees = parent_ != nullptr ? parent_->GetRotationDegrees() : 0.0f;
    localRotationDegrees = worldDegrees - parentDegrees;
}

void GameObject::Attach(std::unique_ptr<Component> component, FrameCalls calls) {
    component->gameObject_ = this;
    component->indexOnObject_ = static_cast<std::uint32_t>(components_.size());
    component->frameCalls_ = calls;
    components_.push_back(std::move(component));
    // The component is linked and stored by now, so it is already in components_ when the sync
    // runs.
    if (!scene_->IsConstructing() && activeInHierarchy()) {
        scene_->SyncLifecycle(*this);
    }
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (GameObject* child : children_) {
        child->CollectSubtree(out);
    }
}

}  // namespace engine
