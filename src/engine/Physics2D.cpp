/*
 * Answers ray and point queries by testing the colliders of the loaded scenes one by one, with no
 * index kept between calls. ForEachCollider filters by layer and activity and hands each collider
 * to a visitor, which turns hits into Candidates that OnTopFirst ranks. Raycast keeps only the
 * best candidate, while OverlapPointAll collects and sorts them all. With no running Application
 * nothing is visited, so both report no hit.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/Application.h"
#include "engine/BoxCollider2D.h"
#include "engine/render/Drawable.h"

namespace engine {

namespace {

// The highest order among the object's own enabled drawables. No value means it draws nothing,
// which callers must tell apart from an order of 0.
std::optional<int> OwnSortingOrder(const GameObject& object) {
    std::optional<int> order;
    for (const auto& component : object.components()) {
        auto* drawable = ComponentCast<const Drawable>(component.get());
        if (drawable != nullptr && drawable->enabled()) {
            order = std::max(order.value_or(INT_MIN), drawable->sortingOrder);
        }
    }
    return order;
}

// The object's own drawing settles the matter even if a child is drawn higher: with its own order
// 1 and a child at 5, the answer is 1. Children are searched only when it draws nothing itself.
std::optional<int> SubtreeSortingOrder(const GameObject& object) {
    std::optional<int> order = OwnSortingOrder(object);
    if (order) {
        return order;
    }
    for (const GameObject* child : object.children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (auto childOrder = SubtreeSortingOrder(*child)) {
            order = std::max(order.value_or(INT_MIN), *childOrder);
        }
    }
    return order;
}

// How high the collider's object is drawn: its own drawing, else its children's, else the
// nearest ancestor's.
int DrawnOrder(const GameObject& object) {
    if (auto order = SubtreeSortingOrder(object)) {
        return *order;
    }
    // Only the ancestors' own drawings count; searching their subtrees would bring in the orders
    // of unrelated siblings.
    for (const GameObject* p = object.parent(); p != nullptr; p = p->parent()) {
        if (auto order = OwnSortingOrder(*p)) {
            return *order;
        }
    }
    return 0;
}

struct Candidate {
    BoxCollider2D* collider;
    float distance;
    int order;
    std::size_t sequence;  // drawing order among equal sorting orders
};

// Full ties return false both ways, as std::sort requires of its comparison.
bool OnTopFirst(const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    if (a.order != b.order) {
        return a.order > b.order;
    }
    return a.sequence > b.sequence;
}

template <typename Visit>
void ForEachCollider(int layerMask, Visit visit) {
    Application* app = Application::Current();
    if (app == nullptr) {
        return;
    }
    std::size_t sequence = 0;
    app->scenes().ForEachScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            // Counted before the filters and across all scenes, so the number does not depend on
            // the mask. Colliders on one object share it.
            ++sequence;
            // The range is checked before the shift, which is undefined for a negative count or
            // one of 32 and more.
            if (object->IsDestroyed() || object->layer < 0 || object->layer >= 32 ||
                (layerMask & (1 << object->layer)) == 0 || !object->activeInHierarchy()) {
                continue;
            }
            for (const auto& component : object->components()) {
                auto* collider = ComponentCast<BoxCollider2D>(component.get());
                if (collider != nullptr && collider->enabled()) {
                    visit(*collider, sequence);
                }
            }
        }
    });
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, int layerMask, float distance) {
    float length = direction.Length();
    bool pointQuery = length == 0 || !std::isfinite(length);
    // A direction of (3, 4) becomes (0.6, 0.8), so t and distance are lengths in the units of
    // origin, not multiples of direction.
    Vec2 unit = pointQuery ? Vec2{} : direction * (1.0f / length);
    std::optional<Candidate> best;
    ForEachCollider(layerMask, [&](BoxCollider2D& collider, std::size_t sequence) {
        // A negative t stands for a miss in both kinds of query.
        float t = pointQuery ? (collider.OverlapPoint(origin) ? 0.0f : -1.0f)
                             : collider.IntersectRay(origin, unit);
        if (t < 0 || t > distance) {
            return;
        }
        Candidate candidate{&collider, t, DrawnOrder(*collider.gameObject()), sequence};
        if (!best || OnTopFirst(candidate, *best)) {
            best = candidate;
        }
    });
    RaycastHit2D hit;
    if (best) {
        hit.collider = best->collider;
        hit.distance = best->distance;
        hit.point = origin + unit * best->distance;
    }
    return hit;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<Candidate> hits;
    ForEachCollider(layerMask, [&](BoxCollider2D& collider, std::size_t sequence) {
        if (collider.OverlapPoint(point)) {
            hits.push_back({&collider, 0, DrawnOrder(*collider.gameObject()), sequence});
        }
    });
    // The distances are all 0 here, so sorting order and then sequence decide.
    std::sort(hits.begin(), hits.end(), OnTopFirst);
    std::vector<BoxCollider2D*> colliders;
    colliders.reserve(hits.size());
    for (const Candidate& c : hits) {
        colliders.push_back(c.collider);
    }
    return colliders;
}

}  // namespace engine
