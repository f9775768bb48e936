/*
 * Builds small scenes in code and asks which box colliders a point or ray meets, after checking
 * the layer names and masks that filter those queries. Each physics test loads its scene through a
 * DrawFixture, keeps raw pointers to the colliders made in the callback, and queries while the
 * fixture is alive. A zero direction turns Raycast into a point query decided by drawing order,
 * while a non-zero one makes it a ray decided by distance.
 */
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/LayerMask.h"
#include "engine/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::BoxCollider2D;
using engine::LayerMask;
using engine::Physics2D;

// The sprite renderer is there for its sortingOrder, which ranks overlapping boxes; the collider
// holds no order of its own. The position is relative to the parent when one is given.
BoxCollider2D* AddBox(engine::Scene& scene, const char* name, engine::Vec3 position,
                      engine::Vec2 size, const char* layer, int sortingOrder,
                      engine::GameObject* parent = nullptr) {
    engine::GameObject* object = scene.CreateObject(name, parent);
    object->localPosition = position;
    object->layer = LayerMask::NameToLayer(layer);
    object->AddComponent<engine::SpriteRenderer>()->sortingOrder = sortingOrder;
    auto* box = object->AddComponent<BoxCollider2D>();
    box->size = size;
    return box;
}

// Touchable is layer 8, so the mask is 1 << 8 = 256.
const int kTouchable = LayerMask::GetMask({"Touchable"});

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Touchable"), 8);
    // Names match by exact case, and -1 stands for no such layer.
    EXPECT_EQ(LayerMask::NameToLayer("touchable"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::GetMask({"Default", "Touchable"}), (1 << 0) | (1 << 8));
    // An unknown name adds no bit to the mask, so its -1 must not be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"Nope"}), 0);
    EXPECT_EQ(LayerMask::LayerToName(8), "Touchable");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

TEST(Physics2DTest, PointQueryFindsTheTopmostColliderOnTheAskedLayer) {
    DrawFixture fixture;
    BoxCollider2D* low = nullptr;
    BoxCollider2D* high = nullptr;
    BoxCollider2D* otherLayer = nullptr;
    BoxCollider2D* hidden = nullptr;
    fixture.Load("boxes", [&](engine::Scene& scene) {
        // Made before Low but sorted above it, so creation order and sorting order disagree.
        high = AddBox(scene, "High", {0, 0}, {2, 2}, "Touchable", 5);
        low = AddBox(scene, "Low", {0.5f, 0}, {2, 2}, "Touchable", 1);
        otherLayer = AddBox(scene, "Other", {0, 0}, {4, 4}, "Default", 50);
        // With order 90 it would win the first query if inactive objects were counted.
        hidden = AddBox(scene, "Hidden", {0, 0}, {4, 4}, "Touchable", 90);
        hidden->gameObject()->SetActive(false);
        AddBox(scene, "First", {-3, 0}, {1, 1}, "Touchable", 0);
        AddBox(scene, "Second", {-3, 0}, {1, 1}, "Touchable", 0);
    });

    // Both overlap at the origin: the one drawn on top wins, whatever the creation order.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, kTouchable).collider, high);
    // High ends at x = 1 and Low at 0.5 + 1 = 1.5, so 1.3 lies in Low alone.
    EXPECT_EQ(Physics2D::Raycast({1.3f, 0}, {0, 0}, kTouchable).collider, low);
    EXPECT_FALSE(Physics2D::Raycast({5, 5}, {0, 0}, kTouchable));
    // Another layer is seen only when asked for.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, LayerMask::GetMask({"Default"})).collider,
              otherLayer);
    // Equal sorting orders: the object created later is drawn on top.
    EXPECT_EQ(Physics2D::Raycast({-3, 0}, {0, 0}, kTouchable).collider->gameObject()->name(),
              "Second");

    // Shown again, the hidden one is hit; a disabled collider is not.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, kTouchable).collider, hidden);
    // This turns off the collider while its object stays active.
    hidden->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, kTouchable).collider, high);

    // The list runs from topmost down; the disabled box and the one on Default are left out.
    auto all = Physics2D::OverlapPointAll({0.5f, 0}, kTouchable);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], high);
    EXPECT_EQ(all[1], low);
}

TEST(Physics2DTest, CollidersFollowTheirObjectsTransform) {
    DrawFixture fixture;
    BoxCollider2D* box = nullptr;
    engine::GameObject* parent = nullptr;
    fixture.Load("moving", [&](engine::Scene& scene) {
        parent = scene.CreateObject("Parent");
        parent->localPosition = {10, -20};
        box = AddBox(scene, "Box", {1, 0}, {2, 1}, "Touchable", 0, parent);
        box->offset = {0.5f, 0};
    });
    // Centre at parent + local + offset = (11.5, -20); 2 x 1.
    EXPECT_TRUE(box->OverlapPoint({12.4f, -19.6f}));
    // The right edge is at 11.5 + 1 = 12.5, between the two probes.
    EXPECT_FALSE(box->OverlapPoint({12.6f, -20}));
    parent->localScale = {2, 2, 1};
    // Now centre (10 + 2 * 1.5, -20) = (13, -20), 4 x 2.
    EXPECT_TRUE(box->OverlapPoint({14.9f, -19.1f}));
    EXPECT_FALSE(box->OverlapPoint({15.1f, -20}));
    // Undone so that the turn is tested alone.
    parent->localScale = {1, 1, 1};
    // The offset from the parent turns from (1.5, 0) to (0, 1.5), putting the centre at (10,
    // -18.5).
    parent->localRotationDegrees = 90;
    // Turned a quarter: the box now stands upright above the parent.
    EXPECT_TRUE(box->OverlapPoint({10, -18.4f}));
    // This point lies inside the unturned box, so it catches a rotation that is ignored.
    EXPECT_FALSE(box->OverlapPoint({11.4f, -20}));
    // Zero scale along x leaves no area, so even the point that was the centre misses.
    box->gameObject()->localScale = {0, 1, 1};
    EXPECT_FALSE(box->OverlapPoint({10, -18.5f}));
}

TEST(Physics2DTest, RayWithADirectionHitsTheNearestBox) {
    DrawFixture fixture;
    BoxCollider2D* near = nullptr;
    BoxCollider2D* far = nullptr;
    fixture.Load("ray", [&](engine::Scene& scene) {
        // Created first and sorted far above Near, so neither order can explain Near being hit.
        far = AddBox(scene, "Far", {6, 0}, {1, 1}, "Touchable", 100);
        near = AddBox(scene, "Near", {3, 0}, {1, 1}, "Touchable", 0);
    });
    // The direction has length 2, yet the distance comes back in world units: Near's left edge is
    // at 3 - 0.5 = 2.5.
    engine::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, kTouchable);
    ASSERT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    // The reach of 2 stops short of the edge at 2.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, kTouchable, 2.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, kTouchable));
    EXPECT_EQ(Physics2D::Raycast({6, 5}, {0, -1}, kTouchable).collider, far);
}

}  // namespace
