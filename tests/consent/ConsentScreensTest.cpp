/*
 * Boots the game in a test harness with stub servers and plays through the consent scene: the age
 * panel, the EU check, the consent or agreement panel, then the scene after it. The first two
 * tests call MenuPolicyAge directly; the rest tap objects by path and read back the panels, the
 * stored preferences and the requests the servers saw. A test that needs the server's answer waits
 * for EuCheckDone() before it confirms an age, because an age confirmed sooner takes the EU path.
 * Policy() reads 0 for no agreement, 1 for the agreement outside the EU and 2 for EU consent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "consent/ConsentFlowFixture.h"
#include "consent/MenuPolicy.h"
#include "consent/MenuPolicyAge.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "support/StubOpener.h"

namespace delvora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing_support::StubOpener;

// The harness's clock starts on 1 January 2026.
constexpr int kYear = 2026;

// Looks the component up on each call, so no pointer outlives a new Boot() or a scene change. The
// empty string for a missing component or label matches none of the expected texts.
std::string AgeText() {
    MenuPolicyAge* age = engine::FindObjectOfType<MenuPolicyAge>();
    return age != nullptr && age->txtAge != nullptr ? age->txtAge->text() : "";
}

TEST(MenuPolicyAgeRules, AgeLabelsAndTheOkButtonFollowTheSlider) {
    // No scene is needed: ValidateAge() works on the label and button wired in by hand, so both
    // pointers are set before the first call.
    MenuPolicyAge age;
    engine::widgets::Text label;
    engine::widgets::Button ok;
    age.txtAge = &label;
    age.btnOk = &ok;
    struct Case {
        float slider;
        int age;
        const char* label;
    };
    // The fraction is cut off towards zero: 15.9 gives 15, and -0.5 gives 0 where rounding down
    // would give -1. A negative age is kept as it is, but its label reads 0, so -3 shows "0 years
    // old". Only 1 takes the singular.
    for (const Case& c :
         {Case{0, 0, "0 years old"}, Case{0.99f, 0, "0 years old"}, Case{1, 1, "1 year old"},
          Case{1.5f, 1, "1 year old"}, Case{2, 2, "2 years old"}, Case{15.9f, 15, "15 years old"},
          Case{99, 99, "99 years old"}, Case{-3, -3, "0 years old"},
          Case{-0.5f, 0, "0 years old"}}) {
        SCOPED_TRACE(c.slider);
        age.ValidateAge(c.slider);
        EXPECT_EQ(age.GetCurrentAge(), c.age);
        EXPECT_EQ(label.text(), c.label);
        // The button follows the whole age, not the slider: 0.99 still counts as 0 and leaves it
        // disabled.
        EXPECT_EQ(ok.interactable, c.age > 0);
    }
}

TEST(MenuPolicyAgeRules, OnlyTheWordTrueWithAnyWhitespaceRemovedMeansEu) {
    struct Case {
        const char* answer;
        bool eu;
    };
    // Spaces, tabs, carriage returns and newlines are dropped before the search, and "true" may
    // stand anywhere in what is left, as in the script line. A vertical tab is not dropped, so it
    // splits the word. The match is case-sensitive.
    for (const Case& c :
         {Case{"true", true}, Case{"t r u e", true}, Case{"t\tr\nu\r\ne", true},
          Case{"var cookieLaw = {eu: true};", true}, Case{"TRUE", false}, Case{"True", false},
          Case{"false", false}, Case{"", false}, Case{"tr\vue", false}}) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(MenuPolicyAge::AnswerMeansEu(c.answer), c.eu);
    }
}

TEST_F(ConsentFlowTest, FreshStartShowsTheAgePanelWithConfirmDisabledUntilAnAgeIsChosen) {
    Boot();
    EXPECT_EQ(SceneName(), "Policy");
    EXPECT_EQ(Panels(), "AgePanel");
    EXPECT_EQ(AgeText(), "0 years old");
    EXPECT_FALSE(Shown("PolicyCanvas/Waiting"));
    // Fetched once and read again after the drag; the pointer holds because the scene stays loaded
    // throughout the test.
    auto* ok = Object("PolicyCanvas/AgePanel/Confirm")->GetComponent<engine::widgets::Button>();
    EXPECT_FALSE(ok->interactable);
    // A tap on the disabled button records nothing.
    Tap("PolicyCanvas/AgePanel/Confirm");
    EXPECT_FALSE(harness->App().preferences().HasKey("policy_year"));
    EXPECT_EQ(Panels(), "AgePanel");

    // A press on the track sets the age under the finger; dragging moves it on.
    engine::widgets::UiNode track;
    // The slider's place on the screen comes from the computed layout, so the test does not depend
    // on fixed pixel positions. If the slider is not laid out, the assertion after the loop stops
    // the test before the rectangle is used.
    for (const auto& node : engine::widgets::BuildUiLayout(harness->App())) {
        if (node.object == Object("PolicyCanvas/AgePanel/AgeSlider")) {
            track = node;
        }
    }
    ASSERT_NE(track.object, nullptr);
    const engine::PixelRect rect = track.ScreenRect();
    const float middle = rect.y + rect.h / 2;
    // The width of the track stands for 99 years, so 30.2 / 99 of it means age 30.2, cut to 30.
    // Aiming a little past the whole number keeps a small rounding error from landing on 29; the
    // 1.2 below does the same for 1.
    harness->PressScreen({rect.x + rect.w * 30.2f / 99, middle});
    EXPECT_EQ(AgeText(), "30 years old");
    harness->MoveScreen({rect.x + rect.w * 1.2f / 99, middle});
    harness->ReleaseScreen();
    EXPECT_EQ(AgeText(), "1 year old");
    EXPECT_TRUE(ok->interactable);
}

TEST_F(ConsentFlowTest, InTheEuAYoungPlayerIsAgreedAndReportedWithoutThePanel) {
    servers.Answer("{\"eu\": true}");
    Boot();
    // The answer has to be in before the age is confirmed. Otherwise the EU path would be taken by
    // default and the test would prove nothing about the answer.
    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    ASSERT_TRUE(Age()->IsEU());

    // 15 is the highest age that skips the panel in the EU; the next test covers 16.
    ConfirmAge(15);
    // The consent panel was shown and hidden again in the same call: never drawn.
    EXPECT_EQ(Panels(), "none");
    EXPECT_TRUE(Shown("PolicyCanvas/Waiting"));
    EXPECT_EQ(Policy(), 2);
    EXPECT_EQ(harness->App().preferences().GetInt("policy_year", 0), kYear - 15);
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Splash"; }));
    // The date is the harness's first day, 1/1/2026, with its slashes percent-encoded as %2F. The
    // did field is sent even though it is empty.
    EXPECT_THAT(servers.ConsentBodies(), ElementsAre("p=DELVO&did=&cd=1%2F1%2F2026&a=1"));
}

TEST_F(ConsentFlowTest, InTheEuAPlayerOfSixteenReadsThePanelAndAgreesWithTheToggle) {
    servers.Answer("true");
    Boot();
    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    ConfirmAge(16);
    EXPECT_EQ(Panels(), "ConsentPanel");
    EXPECT_EQ(Policy(), 0);
    EXPECT_EQ(harness->App().preferences().GetInt("policy_year", 0), kYear - 16);

    auto* policy = engine::FindObjectOfType<MenuPolicy>();
    auto* agree =
        Object("PolicyCanvas/ConsentPanel/Agree")->GetComponent<engine::widgets::Button>();
    // The toggle's label and the Agree button have to change together: "I AGREE" with the button
    // disabled, "ACCEPTED" with it enabled.
    EXPECT_EQ(policy->txtConsentToggle->text(), "I AGREE");
    EXPECT_FALSE(agree->interactable);
    Tap("PolicyCanvas/ConsentPanel/ConsentToggle");
    EXPECT_EQ(policy->txtConsentToggle->text(), "ACCEPTED");
    EXPECT_TRUE(agree->interactable);
    Tap("PolicyCanvas/ConsentPanel/ConsentToggle");
    EXPECT_EQ(policy->txtConsentToggle->text(), "I AGREE");
    // The third tap leaves the toggle on; after the second one it was off again.
    Tap("PolicyCanvas/ConsentPanel/ConsentToggle");

    // Two more frames give a report started by the toggle a chance to show up. Consent is sent by
    // the Agree button, not by the toggle.
    harness->Step(2);
    EXPECT_TRUE(servers.ConsentBodies().empty());
    Tap("PolicyCanvas/ConsentPanel/Agree");
    EXPECT_EQ(Policy(), 2);
    // No panel while the report is under way, only a word that the game goes on; the next
    // scene after it.
    EXPECT_EQ(Panels(), "none");
    EXPECT_TRUE(Shown("PolicyCanvas/Waiting"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Splash"; }));
    EXPECT_THAT(servers.ConsentBodies(), ElementsAre(HasSubstr("&a=1")));
}

TEST_F(ConsentFlowTest, OutsideTheEuEveryAgeGetsTheShortAgreementAndNothingIsSent) {
    // 15 and 16 lie on either side of the EU age limit, which must make no difference here. Each
    // round boots again and starts without an agreement, as the Policy() check before the tap
    // shows.
    for (int age : {1, 15, 16, 40}) {
        SCOPED_TRACE(age);
        servers.Answer("{\"eu\": false}");
        Boot();
        ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
        EXPECT_FALSE(Age()->IsEU());
        ConfirmAge(age);
        EXPECT_EQ(Panels(), "AgreementPanel");
        EXPECT_EQ(Policy(), 0);
        Tap("PolicyCanvas/AgreementPanel/Agree");
        EXPECT_EQ(Policy(), 1);
        // The next scene at once: no report to wait for.
        EXPECT_EQ(SceneName(), "Splash");
    }
    // Checked after the loop, so one assertion covers all four rounds.
    EXPECT_TRUE(servers.ConsentBodies().empty());
}

TEST_F(ConsentFlowTest, TheServersAnswerCountsAsEuOnlyWhenItSpellsTrueInLowerCase) {
    struct Case {
        const char* answer;
        bool eu;
    };
    for (const Case& c : {Case{"t r u e", true}, Case{"t\tr\r\nu e\n", true}, Case{"TRUE", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.answer);
        servers.Answer(c.answer);
        Boot();
        ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
        EXPECT_EQ(Age()->IsEU(), c.eu);
    }
}

TEST_F(ConsentFlowTest, ARefusedServiceCountsAsOutsideTheEu) {
    // The third argument replaces the address of the EU check. A port with no listener refuses the
    // connection, so the check ends with an error instead of an answer.
    Boot({}, {}, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/extras/cookielaw.js");
    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    EXPECT_FALSE(Age()->IsEU());
    ConfirmAge(30);
    EXPECT_EQ(Panels(), "AgreementPanel");
}

TEST_F(ConsentFlowTest, ASilentServiceLeavesThePanelsLiveAndCountsAsOutsideTheEuAtTheDeadline) {
    servers.GoSilent();
    engine::HttpLimits limits;
    // Short limits keep the wait for the deadline well under a second. They are in place before
    // Boot(), since the check starts with the scene.
    limits.connectTimeoutMs = 300;
    limits.totalTimeoutMs = 400;
    httpLimits = limits;
    Boot();
    // Waits until the server has the request, so the steps below really run while it hangs.
    ASSERT_TRUE(StepUntil([&] { return servers.GeoRequests() == 1; }));
    // While the request hangs, frames go on and the slider answers.
    const std::uint64_t frame = harness->App().frameTime().frameCount;
    Object("PolicyCanvas/AgePanel/AgeSlider")
        ->GetComponent<engine::widgets::Slider>()
        ->SetValue(42);
    harness->Step(3);
    EXPECT_EQ(harness->App().frameTime().frameCount, frame + 3);
    EXPECT_EQ(AgeText(), "42 years old");
    // Still running after three frames: had a frame waited for the request, the check would be
    // over by now. Until it ends, IsEU() holds true, the stricter case, and the deadline then
    // turns it to false.
    EXPECT_TRUE(Age()->IsEuCheckRunning());
    EXPECT_TRUE(Age()->IsEU());

    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    EXPECT_FALSE(Age()->IsEU());
    ConfirmAge(42);
    EXPECT_EQ(Panels(), "AgreementPanel");
}

TEST_F(ConsentFlowTest, AnAgeConfirmedBeforeTheAnswerTakesTheEuPathWhateverItSays) {
    servers.GoSilent();
    Boot();
    ASSERT_TRUE(StepUntil([&] { return servers.GeoRequests() == 1; }));
    // The check is still open, so IsEU() is true and an age of 20 leads to the consent panel.
    ConfirmAge(20);
    EXPECT_EQ(Panels(), "ConsentPanel");

    servers.Answer("false");
    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    // The end of the check changes IsEU() but does not swap a panel that is already open.
    EXPECT_FALSE(Age()->IsEU());
    EXPECT_EQ(Panels(), "ConsentPanel");
}

TEST_F(ConsentFlowTest, AKnownBirthYearOpensOnTheConsentPanelWhateverTheCheckSays) {
    servers.Answer("false");
    // The year is stored before the game starts, so the age panel is skipped. The panel is
    // compared before and after the check to show that the answer does not replace it.
    Boot([](engine::Preferences& store) { store.SetInt("policy_year", 1990); });
    EXPECT_EQ(Panels(), "ConsentPanel");
    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    EXPECT_EQ(Panels(), "ConsentPanel");
}

TEST_F(ConsentFlowTest, AFailedReportStillMovesOn) {
    servers.Answer("true");
    Boot();
    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    // Changes a copy of the active settings, so everything but the consent endpoint stays as the
    // fixture set it.
    Settings settings = Settings::Active();
    settings.Set("consentEndpoint",
                 "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/consent/i.php");
    Settings::SetActive(settings);
    ConfirmAge(10);
    // The agreement is recorded before the outcome of the report is known, so the failure cannot
    // undo it.
    EXPECT_EQ(Policy(), 2);
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Splash"; }));
}

TEST_F(ConsentFlowTest, APlayerWhoAgreedBeforeNeverSeesTheConsentScene) {
    for (int policy : {1, 2}) {
        SCOPED_TRACE(policy);
        engine::testing::HarnessOptions options;
        // Drawing is switched on so that there is a renderer whose frame count can be compared
        // with the application's.
        options.offscreenDrawing = true;
        options.width = 270;
        options.height = 480;
        Boot([policy](engine::Preferences& store) { store.SetInt("policy", policy); }, options);
        // Boot ran one frame: it was the splash's, and the consent scene never started.
        EXPECT_EQ(SceneName(), "Splash");
        EXPECT_EQ(harness->App().frameTime().frameCount, 1u);
        EXPECT_EQ(engine::Renderer::Current()->framesDrawn(), 1u);
        // Three more frames would let a late EU check reach the server.
        harness->Step(3);
        EXPECT_EQ(servers.GeoRequests(), 0);
    }
}

TEST_F(ConsentFlowTest, ThePolicyAndTermsLinksOpenTheSitesPagesFromBothPanels) {
    StubOpener opener;
    servers.Answer("false");
    Boot();
    Settings settings = Settings::Active();
    settings.Set("webSite", "https://www.delvora.example");
    Settings::SetActive(settings);
    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    ConfirmAge(30);
    Tap("PolicyCanvas/AgreementPanel/PrivacyPolicy");
    // Waiting for each address before the next tap fixes the order of the list compared at the
    // end. The opener outlives both boots, so its list keeps growing.
    ASSERT_EQ(opener.Await(1).size(), 1u);
    Tap("PolicyCanvas/AgreementPanel/Terms");
    ASSERT_EQ(opener.Await(2).size(), 2u);

    Boot([](engine::Preferences& store) { store.SetInt("policy_year", 1990); });
    // Set again after the second Boot(), so the third link uses the same site whatever settings
    // that call leaves active.
    Settings::SetActive(settings);
    Tap("PolicyCanvas/ConsentPanel/Terms");
    EXPECT_THAT(opener.Await(3), ElementsAre("https://www.delvora.example/?p=privacy_policy",
                                             "https://www.delvora.example/?p=terms",
                                             "https://www.delvora.example/?p=terms"));
    // Reading is not agreeing.
    EXPECT_EQ(Policy(), 0);
}

TEST_F(ConsentFlowTest, AFreshStartGoesConsentSplashMineAndTheNextStartSkipsTheConsent) {
    // The process id keeps test runs at the same time out of each other's folder, and the removal
    // below clears what an earlier run with the same id left.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("delvora-consent-flow-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::testing::HarnessOptions options;
    options.dataDir = folder;

    servers.Answer("false");
    Boot({}, options);
    EXPECT_EQ(harness->App().scenes().GetActiveScene()->buildIndex(), 0);
    EXPECT_EQ(Panels(), "AgePanel");
    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    ConfirmAge(30);
    Tap("PolicyCanvas/AgreementPanel/Agree");
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_EQ(harness->App().scenes().GetActiveScene()->buildIndex(), 1);
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "CoalMine"; }));

    // The same data folder as before, so this start reads the agreement the first one stored. The
    // request count stays at the first start's 1.
    Boot({}, options);
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_EQ(servers.GeoRequests(), 1);
    // Ends the application before its data folder is deleted, so it cannot write there afterwards.
    harness.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace delvora
