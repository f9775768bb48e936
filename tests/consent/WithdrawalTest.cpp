#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/AdManager.h"
#include "consent/ConsentFlowFixture.h"
#include "consent/MenuPolicyWithdraw.h"
#include "game/GameManager.h"
#include "ui/MenuOptions.h"

namespace delvora {
namespace {

using ::testing::ElementsAre;

constexpr const char* kButton = "MenuCanvas/MenuOptions/WithdrawConsent";

// An EU player's record as an agreement on 3 January 2026 left it, born in birthYear.
ConsentFlowTest::Seed EuConsent(int birthYear) {
    return [birthYear](engine::Preferences& store) {
        store.SetInt("policy", 2);
        store.SetInt("policy_year", birthYear);
        store.SetString("policy_date_accepted", "1/3/2026");
    };
}

class WithdrawalTest : public ConsentFlowTest {
protected:
    // Through the splash into the mine, as a start after an agreement goes.
    void BootIntoMine(const Seed& seed) {
        Boot(seed);
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "CoalMine"; }));
    }
    // The withdrawal sits in the options menu.
    void OpenOptions() {
        Tap("HudCanvas/TopBar/Controls/OptionsButton");
        auto* options = engine::FindObjectOfType<MenuOptions>();
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(StepUntil([options] { return options->GetState() == MenuState::Open; }));
    }
};

TEST_F(WithdrawalTest, TheButtonIsOfferedOnlyForEuConsentAboveFifteen) {
    struct Case {
        int policy;
        int birthYear;  // the clock says 2026
        bool shown;
    };
    for (const Case& c :
         {Case{2, 2010, true}, Case{2, 1970, true}, Case{2, 2011, false}, Case{1, 1970, false}}) {
        SCOPED_TRACE(std::to_string(c.policy) + " " + std::to_string(c.birthYear));
        BootIntoMine([c](engine::Preferences& store) {
            store.SetInt("policy", c.policy);
            store.SetInt("policy_year", c.birthYear);
        });
        EXPECT_EQ(Shown(kButton), c.shown);
    }
}

TEST_F(WithdrawalTest, NoKeepsTheConsentAndBringsTheButtonBack) {
    BootIntoMine(EuConsent(2000));
    ASSERT_TRUE(Shown(kButton));
    EXPECT_FALSE(Shown("WithdrawCanvas"));
    OpenOptions();
    Tap(kButton);
    EXPECT_TRUE(Shown("WithdrawCanvas"));
    // The options step aside while the question is open and come back after it.
    EXPECT_FALSE(Shown("MenuCanvas/MenuOptions"));
    Tap("WithdrawCanvas/WithdrawDialog/No");
    EXPECT_FALSE(Shown("WithdrawCanvas"));
    EXPECT_TRUE(Shown(kButton));
    EXPECT_EQ(engine::FindObjectOfType<MenuOptions>()->GetState(), MenuState::Open);
    EXPECT_EQ(Policy(), 2);
    harness->Step(5);
    EXPECT_TRUE(servers.ConsentBodies().empty());
}

TEST_F(WithdrawalTest, YesReportsSavesTheMineAndReopensTheConsentPanelWithTheBirthYearKept) {
    servers.Answer("false");
    BootIntoMine(EuConsent(2000));
    const std::filesystem::path save = harness->DataDir() / "savegame.dlv";
    // A fresh mine writes its first save after a minute.
    ASSERT_FALSE(std::filesystem::exists(save));
    OpenOptions();
    Tap(kButton);
    Tap("WithdrawCanvas/WithdrawDialog/Yes");
    EXPECT_EQ(Policy(), 0);
    EXPECT_EQ(harness->App().preferences().GetString("policy_date_revoked", ""), "1/1/2026");
    EXPECT_FALSE(Shown("WithdrawCanvas"));

    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Policy"; }));
    EXPECT_THAT(servers.ConsentBodies(), ElementsAre("p=DELVO&did=&wd=1%2F1%2F2026&a=0"));
    EXPECT_TRUE(std::filesystem::exists(save));
    EXPECT_EQ(Panels(), "ConsentPanel");
    EXPECT_EQ(harness->App().preferences().GetInt("policy_year", 0), 2000);
    EXPECT_EQ(harness->App().preferences().GetString("policy_date_accepted", ""), "1/3/2026");

    // Agreeing again goes the whole way round once more.
    Tap("PolicyCanvas/ConsentPanel/ConsentToggle");
    Tap("PolicyCanvas/ConsentPanel/Agree");
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "CoalMine"; }));
    EXPECT_EQ(Policy(), 2);
    EXPECT_EQ(servers.ConsentBodies().size(), 2u);
    EXPECT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1u);
}

}  // namespace
}  // namespace delvora
