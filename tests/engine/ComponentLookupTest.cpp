// Engine kinds of component are found by a role bit; classes derived from them must still be
// told apart by their own type.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

namespace ui = engine::widgets;
using engine::GameObject;

namespace {
// A game's button: derives from a tagged class without a role of its own.
class FancyButton : public ui::Button {};
class OtherFancyButton : public ui::Button {};
}  // namespace

TEST(ComponentLookup, DerivedClassesOfTaggedKindsAreToldApartByTheirOwnType) {
    EngineFixture fixture;
    GameObject* object = nullptr;
    ui::Button* plain = nullptr;
    FancyButton* fancy = nullptr;
    ui::Image* image = nullptr;
    GameObject* child = nullptr;
    OtherFancyButton* other = nullptr;
    fixture.Load("s", [&](engine::Scene& scene) {
        object = scene.CreateObject("o");
        object->AddComponent<ui::RectTransform>();
        image = object->AddComponent<ui::Image>();
        plain = object->AddComponent<ui::Button>();
        fancy = object->AddComponent<FancyButton>();
        child = scene.CreateObject("c", object);
        other = child->AddComponent<OtherFancyButton>();
    });
    EXPECT_EQ(object->GetComponent<FancyButton>(), fancy);
    EXPECT_EQ(object->GetComponent<OtherFancyButton>(), nullptr);
    EXPECT_EQ(object->GetComponent<ui::Button>(), plain);
    EXPECT_EQ(object->GetComponent<ui::Selectable>(), plain);
    EXPECT_EQ(object->GetComponent<ui::Widget>(), image) << "the first widget of any kind";
    EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(object->GetComponent<const ui::Image>(), image);
    EXPECT_EQ(object->GetComponentInChildren<OtherFancyButton>(), other);
    EXPECT_EQ(object->GetComponentsInChildren<ui::Button>(),
              (std::vector<ui::Button*>{plain, fancy, other}));
    EXPECT_EQ(engine::FindObjectsOfType<FancyButton>(), (std::vector<FancyButton*>{fancy}));
}
