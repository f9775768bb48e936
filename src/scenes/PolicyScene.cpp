/*
 * Builds the consent screen on one canvas: a backdrop and logo, three panels that share one place,
 * and a loading notice. Small structs carry each panel's widgets from its builder to
 * BuildPolicyScene, which hands them to two controllers and connects the widgets' events.
 * MenuPolicyAge gets the age panel and both panels that can follow it; MenuPolicy gets the EU
 * widgets and the notice, and answers the links and agree buttons of both later panels.
 * Localisation and the startup manager are set up before the first widget is made.
 */
#include "scenes/PolicyScene.h"

#include "consent/MenuPolicy.h"
#include "consent/MenuPolicyAge.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "scenes/HudBuilders.h"
#include "scenes/PanelKit.h"
#include "scenes/StartupBuilders.h"

namespace delvora::scenes {

namespace {
namespace ui = engine::widgets;
using engine::Vec2;
using engine::widgets::Anchor;
using namespace kit;

constexpr float kLogoTopPx = 96;
constexpr Vec2 kLogoSizePx{600, 244};
// The logo ends at 96 + 244 = 340, so the panels start 40 px below it. All three use this top; the
// tallest, the EU panel, ends at 380 + 1350 = 1730 of the 1920 px.
constexpr float kPanelTopPx = 380;

constexpr float kPictureTopPx = 176;
constexpr float kPicturePx = 220;
// One under the other: "Политика конфиденциальности" and "Datenschutzerklärung" need the
// panel's width to stay readable.
constexpr float kLinkWidthPx = 760;
constexpr float kLinkHeightPx = 92;
constexpr float kLinkFontPx = 40;
// One link and a 16 px gap, 108 px. In the EU panel the links start at 808 and 916, and the second
// ends at 1008, above the toggle at 1040.
constexpr float kLinkStepPx = kLinkHeightPx + 16;
constexpr float kButtonFontPx = 60;

// Tops are measured from the panel's own top edge, and nothing moves by itself when a block grows.
// Here the text ends at 420 + 150 = 570, before the label at 596, and the button at 874 + 136 =
// 1010, which leaves 80 px of panel below it.
constexpr float kAgePanelHeightPx = 1090;
constexpr float kAgeTextTopPx = 420;
constexpr float kAgeTextHeightPx = 150;
constexpr float kAgeLabelTopPx = 596;
constexpr float kAgeLabelFontPx = 76;
constexpr float kAgeSliderTopPx = 736;
constexpr Vec2 kAgeSliderSizePx{760, 72};
constexpr float kAgeSliderMax = 99;
constexpr float kAgeConfirmTopPx = 874;

// The tightest column of the three: the text ends at 792, the links run from 808 to 1008, the
// toggle from 1040 to 1144 and the button from 1178 to 1314, with 36 px left. A taller text means
// moving every top below it and the panel height too.
constexpr float kEuPanelHeightPx = 1350;
constexpr float kEuPicturePx = 200;
constexpr float kEuTextTopPx = 392;
constexpr float kEuTextHeightPx = 400;
constexpr float kEuBodyFontPx = 40;
constexpr float kEuLinksTopPx = 808;
constexpr float kToggleTopPx = 1040;
// The height also sets the label's left margin, 104 + 8 = 112 px, which leaves 560 - 112 - 24 =
// 424 px for the text.
constexpr Vec2 kToggleSizePx{560, 104};
constexpr float kToggleFontPx = 52;
constexpr float kEuContinueTopPx = 1178;

constexpr float kNonEuPanelHeightPx = 1080;
constexpr float kNonEuTextTopPx = 412;
constexpr float kNonEuTextHeightPx = 200;
constexpr float kNonEuLinksTopPx = 636;
constexpr float kNonEuContinueTopPx = 890;

constexpr float kWaitingTopPx = 900;
constexpr Vec2 kWaitingSizePx{800, 100};
constexpr float kWaitingFontPx = 56;

const engine::Color kSliderTrack = engine::Color::White();

engine::GameObject* MakeLogo(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* logo =
        MakeWidget(scene, "Logo", canvas, Anchor::Top, {0, kLogoTopPx}, kLogoSizePx);
    AddIcon(logo, "splash_logo");
    return logo;
}

void MakePicture(engine::Scene& scene, engine::GameObject* panel, const char* sprite, float size) {
    AddIcon(MakeWidget(scene, "Picture", panel, Anchor::Top, {0, kPictureTopPx}, {size, size}),
            sprite);
}

// Both later panels carry the same pair, so one struct lets BindLinks connect either of them.
struct Links {
    ui::Button* policy = nullptr;
    ui::Button* terms = nullptr;
};

Links MakeLinks(engine::Scene& scene, engine::GameObject* panel, float top) {
    Links links;
    links.policy = MakeButton(scene, panel, "PrivacyPolicy", {0, top},
                              {kLinkWidthPx, kLinkHeightPx}, "blue", "Privacy_Policy", kLinkFontPx);
    links.terms = MakeButton(scene, panel, "Terms", {0, top + kLinkStepPx},
                             {kLinkWidthPx, kLinkHeightPx}, "blue", "Terms", kLinkFontPx);
    return links;
}

struct AgePanel {
    engine::GameObject* panel = nullptr;
    ui::Slider* slider = nullptr;
    ui::Text* txtAge = nullptr;
    ui::Button* btnOk = nullptr;
};

AgePanel MakeAgePanel(engine::Scene& scene, engine::GameObject* canvas) {
    AgePanel age;
    age.panel =
        MakePanel(scene, "AgePanel", canvas, {0, kPanelTopPx}, kAgePanelHeightPx, "Age_Title");
    MakePicture(scene, age.panel, "consent_mascot", kPicturePx);
    MakeBody(scene, age.panel, "Age_Text", kAgeTextTopPx, kAgeTextHeightPx);
    // A plain text without a key: the figure is not a translation, and the age controller receives
    // this label to write to.
    age.txtAge = AddText(MakeWidget(scene, "Age", age.panel, Anchor::Top, {0, kAgeLabelTopPx},
                                    {kPanelInnerWidthPx - 100, 110}),
                         kAgeLabelFontPx, Ink());

    engine::GameObject* slider = MakeWidget(scene, "AgeSlider", age.panel, Anchor::Top,
                                            {0, kAgeSliderTopPx}, kAgeSliderSizePx);
    age.slider = slider->AddComponent<ui::Slider>();
    age.slider->minValue = 0;
    age.slider->maxValue = kAgeSliderMax;
    // The slider moves in whole steps from 0 to 99, so the float passed on to ValidateAge stands
    // for full years.
    age.slider->wholeNumbers = true;
    age.slider->backgroundSprite = "ui_slider_bg";
    age.slider->backgroundColor = kSliderTrack;
    age.slider->fillSprite = "ui_slider_fill_green";
    age.slider->fillColor = engine::Color::White();
    age.slider->showHandle = true;
    age.slider->handleSprite = "ui_slider_knob";

    age.btnOk =
        MakeButton(scene, age.panel, "Confirm", {0, kAgeConfirmTopPx},
                   {kBigButtonWidthPx, kBigButtonHeightPx}, "green", "Age_Confirm", kButtonFontPx);
    return age;
}

struct EuPanel {
    engine::GameObject* panel = nullptr;
    Links links;
    ui::Toggle* toggle = nullptr;
    ui::Text* txtToggle = nullptr;
    ui::Button* btnAgree = nullptr;
};

EuPanel MakeEuPanel(engine::Scene& scene, engine::GameObject* canvas) {
    EuPanel eu;
    eu.panel = MakePanel(scene, "ConsentPanel", canvas, {0, kPanelTopPx}, kEuPanelHeightPx,
                         "Privacy_Title");
    MakePicture(scene, eu.panel, "consent_emblem", kEuPicturePx);
    // The EU text is set at 40 instead of the usual 44 px, although its box is already 400 px high
    // against 200 in the agreement panel.
    MakeBody(scene, eu.panel, "Privacy_Text", kEuTextTopPx, kEuTextHeightPx)->fontSize =
        kEuBodyFontPx;
    eu.links = MakeLinks(scene, eu.panel, kEuLinksTopPx);

    engine::GameObject* toggle =
        MakeWidget(scene, "ConsentToggle", eu.panel, Anchor::Top, {0, kToggleTopPx}, kToggleSizePx);
    AddSliced(toggle, "ui_panel_inset", 16);
    eu.toggle = toggle->AddComponent<ui::Toggle>();
    eu.toggle->onSprite = "ui_checkbox_on";
    eu.toggle->offSprite = "ui_checkbox_off";
    // The switch is drawn at the left end; the label takes the rest.
    eu.txtToggle = AddText(MakeFill(scene, "Label", toggle, kToggleSizePx.y + 8, 8, 24, 8),
                           kToggleFontPx, Ink());

    eu.btnAgree =
        MakeButton(scene, eu.panel, "Agree", {0, kEuContinueTopPx},
                   {kBigButtonWidthPx, kBigButtonHeightPx}, "green", "Continue", kButtonFontPx);
    return eu;
}

struct NonEuPanel {
    engine::GameObject* panel = nullptr;
    Links links;
    ui::Button* btnAgree = nullptr;
};

// The agreement has no toggle, so its button is not made to wait for one: a single tap on it goes
// straight to AgreeNonEU.
NonEuPanel MakeNonEuPanel(engine::Scene& scene, engine::GameObject* canvas) {
    NonEuPanel nonEu;
    nonEu.panel = MakePanel(scene, "AgreementPanel", canvas, {0, kPanelTopPx}, kNonEuPanelHeightPx,
                            "Agreement_Title");
    MakePicture(scene, nonEu.panel, "consent_mascot", kPicturePx);
    MakeBody(scene, nonEu.panel, "Agreement_Text", kNonEuTextTopPx, kNonEuTextHeightPx);
    nonEu.links = MakeLinks(scene, nonEu.panel, kNonEuLinksTopPx);
    nonEu.btnAgree =
        MakeButton(scene, nonEu.panel, "Agree", {0, kNonEuContinueTopPx},
                   {kBigButtonWidthPx, kBigButtonHeightPx}, "green", "Continue", kButtonFontPx);
    return nonEu;
}

// The listeners copy the policy pointer and nothing from links, so the struct may be gone by the
// time of a tap. The controller may not: it has to live as long as the buttons.
void BindLinks(const Links& links, MenuPolicy* policy) {
    links.policy->AddListener([policy] { policy->ReadPolicy(); });
    links.terms->AddListener([policy] { policy->ReadToS(); });
}
}  // namespace

void BuildPolicyScene(engine::Scene& scene) {
    // The first scene of the run: the tables and the wait for them start here.
    MakeLocalization(scene);
    MakeStartupManager(scene);

    engine::GameObject* canvas = scene.CreateObject("PolicyCanvas");
    canvas->AddComponent<ui::Canvas>();
    // Widgets are drawn in the order they are created, so the backdrop has to come before the logo
    // and the panels.
    MakeStartupBackdrop(scene, canvas);
    MakeLogo(scene, canvas);
    const AgePanel age = MakeAgePanel(scene, canvas);
    const EuPanel eu = MakeEuPanel(scene, canvas);
    const NonEuPanel nonEu = MakeNonEuPanel(scene, canvas);
    engine::GameObject* waiting =
        MakeWidget(scene, "Waiting", canvas, Anchor::Top, {0, kWaitingTopPx}, kWaitingSizePx);
    OutlineText(AddLocalizedText(waiting, "Loading", kWaitingFontPx, engine::Color::White()), 4);

    // The controllers sit on an object of their own, which no panel change hides: the EU check
    // and the report are tasks of theirs and must outlive the panels they close.
    engine::GameObject* consent = scene.CreateObject("Consent");
    auto* policy = consent->AddComponent<MenuPolicy>();
    policy->thisPanel = eu.panel;
    policy->txtConsentToggle = eu.txtToggle;
    policy->toggleConsent = eu.toggle;
    policy->waitingNotice = waiting;
    auto* ageMenu = consent->AddComponent<MenuPolicyAge>();
    ageMenu->thisPanel = age.panel;
    // The age controller holds both panels that can come next. MenuPolicy is given only the EU
    // panel as its own, though it also answers the agreement's button.
    ageMenu->nextPanel = eu.panel;
    ageMenu->agreementPanel = nonEu.panel;
    ageMenu->txtAge = age.txtAge;
    ageMenu->btnOk = age.btnOk;

    age.slider->onValueChanged.Subscribe([ageMenu](float value) { ageMenu->ValidateAge(value); });
    age.btnOk->AddListener([ageMenu] { ageMenu->AcceptAge(); });
    // Consent is given by ticking the box: the agree button waits for it.
    ui::Button* euAgree = eu.btnAgree;
    // The toggle reports changes only, so the starting state is set by hand to match an unticked
    // box. Without this the button could be pressed before the box was ever touched.
    euAgree->interactable = false;
    // Clearing the tick disables the button again. The lambda copies the button's pointer, because
    // eu is a local that is gone once the scene is built.
    eu.toggle->onValueChanged.Subscribe([policy, euAgree](bool on) {
        policy->ToggleConsent(on);
        euAgree->interactable = on;
    });
    eu.btnAgree->AddListener([policy] { policy->Agree(); });
    nonEu.btnAgree->AddListener([policy] { policy->AgreeNonEU(); });
    BindLinks(eu.links, policy);
    BindLinks(nonEu.links, policy);
}

}  // namespace delvora::scenes
