#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/LargeNumber.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UiLayout.h"
#include "game/GameManager.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "support/SkipTutorial.h"
#include "ui/Menu.h"
#include "ui/MenuEffectManager.h"
#include "ui/MenuHireManager.h"
#include "ui/MenuShaftUpdate.h"

// The real mine scene, headless, with the menus that its signs and managers open. Everything is
// driven by taps on the screen where the player would tap.
class WorkplaceMenuTest : public ::testing::Test {
protected:
    void SetUp() override { Boot({}); }

    void Boot(engine::testing::HarnessOptions options) {
        unsetenv("DELVORA_DEBUG_MONEY");
        harness.reset();
        harness = std::make_unique<engine::testing::Harness>(options);
        harness->LoadScene("CoalMine");
        SkipTutorial();
        game = delvora::GameManager::Instance();
        shafts = engine::FindObjectOfType<delvora::ShaftManager>();
        shaftMenu = engine::FindObjectOfType<delvora::MenuShaftUpdate>();
        hireMenu = engine::FindObjectOfType<delvora::MenuHireManager>();
        effectMenu = engine::FindObjectOfType<delvora::MenuEffectManager>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(shafts, nullptr);
        ASSERT_NE(shaftMenu, nullptr);
        ASSERT_NE(hireMenu, nullptr);
        ASSERT_NE(effectMenu, nullptr);
    }

    delvora::Shaft& ShaftAt(int i) { return *shafts->GetShaftAt(i); }

    // The purse becomes exactly amount, seen by the listeners on the next frame.
    void SetPurse(const delvora::LargeNumber& amount) {
        delvora::LargeNumber all = game->GetAvailableMoney();
        if (!all.IsZero()) {
            ASSERT_TRUE(game->TrySpend(all, false, false));
        }
        if (!amount.IsZero()) {
            game->Earn(amount, false, false);
        }
        ASSERT_EQ(game->GetAvailableMoney().GetAsExpStr(), amount.GetAsExpStr());
    }
    std::string Purse() const { return game->GetAvailableMoney().GetAsExpStr(); }

    // The screen rectangle of an active widget object this frame.
    bool FindNode(const engine::GameObject* object, engine::widgets::UiNode& out) {
        for (const engine::widgets::UiNode& node : engine::widgets::BuildUiLayout(harness->App())) {
            if (node.object == object) {
                out = node;
                return true;
            }
        }
        return false;
    }
    // A tap on the middle of a widget object.
    void TapWidget(const engine::GameObject* object) {
        engine::widgets::UiNode node;
        ASSERT_TRUE(FindNode(object, node)) << object->name() << " is not on screen";
        const engine::PixelRect rect = node.ScreenRect();
        harness->TapScreen({rect.x + rect.w / 2, rect.y + rect.h / 2});
    }
    template <typename Widget>
    void Tap(const Widget* widget) {
        TapWidget(widget->gameObject());
    }

    // The close button on a menu's corner.
    void TapClose(const delvora::Menu* menu) {
        engine::GameObject* close = menu->gameObject()->Find("Close");
        ASSERT_NE(close, nullptr);
        TapWidget(close);
    }

    // A world button found by its object's name under a root, tapped where the camera shows it.
    void TapWorldButton(engine::GameObject& root, const std::string& name) {
        engine::GameObject* button = FindDescendant(root, name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(harness->TapWorld(button->GetPosition())) << name;
    }
    static engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name) {
        for (engine::GameObject* child : root.children()) {
            if (child->name() == name && child->activeInHierarchy()) {
                return child;
            }
            if (engine::GameObject* found = FindDescendant(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // The level sign of a shaft, tapped, and the menu fully open.
    void OpenShaftMenu(int shaft) {
        TapWorldButton(*ShaftAt(shaft).gameObject(), "LevelSign");
        WaitOpen(shaftMenu);
    }
    void WaitOpen(delvora::Menu* menu) {
        ASSERT_TRUE(
            harness->RunUntil([menu] { return menu->GetState() == delvora::MenuState::Open; }, 2.0))
            << menu->gameObject()->name() << " did not open";
    }
    void WaitClosed(delvora::Menu* menu) {
        ASSERT_TRUE(harness->RunUntil(
            [menu] { return menu->GetState() == delvora::MenuState::Closed; }, 2.0))
            << menu->gameObject()->name() << " did not close";
    }

    std::unique_ptr<engine::testing::Harness> harness;
    delvora::GameManager* game = nullptr;
    delvora::ShaftManager* shafts = nullptr;
    delvora::MenuShaftUpdate* shaftMenu = nullptr;
    delvora::MenuHireManager* hireMenu = nullptr;
    delvora::MenuEffectManager* effectMenu = nullptr;
};
