/*
 * Builds the button that starts a withdrawal of consent, and the yes/no question behind it. The
 * button goes under a parent the caller chooses, while the question gets a canvas of its own.
 * MakeDialog hands its two answer buttons back, and MakePolicyWithdrawal then ties all three
 * buttons to one MenuPolicyWithdraw, so that component has to exist before the listeners are
 * added.
 */
#include "scenes/ConsentBuilders.h"

#include <algorithm>
#include <utility>

#include "consent/MenuPolicyWithdraw.h"
#include "consent/MenuPolicyWithdrawButton.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "scenes/PanelKit.h"

namespace delvora::scenes {

namespace {
namespace ui = engine::widgets;
using engine::Vec2;
using engine::widgets::Anchor;
using namespace kit;

constexpr int kDialogSortingOrder = 100;  // over the menus and the top bar
constexpr float kDimAlpha = 0.6f;
constexpr float kDialogHeightPx = 820;
// The rows stack without overlapping: the picture ends at 168 + 168 = 336, the text runs from 352
// to 592, and the buttons from 628 to 756 of the panel's 820.
constexpr float kPictureTopPx = 168;
constexpr float kPicturePx = 168;
constexpr float kTextTopPx = 352;
constexpr float kTextHeightPx = 240;
constexpr float kButtonsTopPx = 628;
constexpr Vec2 kAnswerSizePx{380, 128};
// Offsets of -205 and 205 put the answers 410 apart; at a width of 380 that leaves a gap of 30.
constexpr float kAnswerHalfSpanPx = 205;
constexpr float kAnswerFontPx = 60;
constexpr float kWithdrawFontPx = 40;
constexpr float kWithdrawIconPx = 72;

// Both button references are outputs, set before the canvas is returned; the caller attaches the
// actions.
engine::GameObject* MakeDialog(engine::Scene& scene, ui::Button*& yes, ui::Button*& no) {
    engine::GameObject* canvas = scene.CreateObject("WithdrawCanvas");
    canvas->AddComponent<ui::Canvas>()->sortingOrder = kDialogSortingOrder;
    // The dimming takes every touch: nothing of the mine reacts while the question is open.
    MakeFill(scene, "Dim", canvas)->AddComponent<ui::Image>()->color =
        engine::Color::Hex(0x1b1208, kDimAlpha);
    engine::GameObject* panel =
        MakePanel(scene, "WithdrawDialog", canvas, {0, 0}, kDialogHeightPx, "Withdraw_Title");
    panel->GetComponent<ui::RectTransform>()->Place(Anchor::Center, {0, 0},
                                                    {kPanelWidthPx, kDialogHeightPx});
    AddIcon(MakeWidget(scene, "Picture", panel, Anchor::Top, {0, kPictureTopPx},
                       {kPicturePx, kPicturePx}),
            "consent_withdraw");
    MakeBody(scene, panel, "Withdraw_Text", kTextTopPx, kTextHeightPx);
    // The safe answer on the side a thumb reaches first, in the colour of going on.
    no = MakeButton(scene, panel, "No", {-kAnswerHalfSpanPx, kButtonsTopPx}, kAnswerSizePx, "green",
                    "No", kAnswerFontPx);
    yes = MakeButton(scene, panel, "Yes", {kAnswerHalfSpanPx, kButtonsTopPx}, kAnswerSizePx, "red",
                     "Yes", kAnswerFontPx);
    return canvas;
}
}  // namespace

MenuPolicyWithdraw* MakePolicyWithdrawal(engine::Scene& scene, engine::GameObject* buttonParent,
                                         Anchor anchor, Vec2 offset, Vec2 size,
                                         std::vector<engine::GameObject*> hideWhileShown) {
    // BuildCoalMineSceneWithBalance finds the button by this name to give it its compact
    // placement, and skips that step silently if the name differs.
    engine::GameObject* buttonObject =
        MakeWidget(scene, "WithdrawConsent", buttonParent, anchor, offset, size);
    AddSliced(buttonObject, "ui_button_red", 20);
    auto* button = buttonObject->AddComponent<ui::Button>();
    // Drawn like its neighbours in the options: an icon at the left, the label beside it.
    const float iconPx = std::min(kWithdrawIconPx, size.y - 40);
    // Buttons lower than 112 shrink the icon: a height of 100 gives 60, not 72. The height must
    // stay above 40 for a positive size.
    AddIcon(MakeWidget(scene, "Icon", buttonObject, Anchor::Left, {20, -4}, {iconPx, iconPx}),
            "consent_withdraw");
    OutlineText(AddLocalizedText(MakeFill(scene, "Label", buttonObject, 28 + iconPx, 8, 16, 20),
                                 "Withdraw_Consent", kWithdrawFontPx, engine::Color::White()),
                3);
    buttonObject->AddComponent<MenuPolicyWithdrawButton>();

    ui::Button* yes = nullptr;
    ui::Button* no = nullptr;
    engine::GameObject* dialog = MakeDialog(scene, yes, no);

    // Its own object, never hidden: the report is a task of the dialog's and outlives it.
    auto* withdraw = scene.CreateObject("PolicyWithdraw")->AddComponent<MenuPolicyWithdraw>();
    withdraw->canvas = dialog;
    // The list is this function's own copy, so the caller's stays unchanged. Adding the button has
    // to come before the move below.
    hideWhileShown.push_back(buttonObject);
    withdraw->toggleObjectsOnShow = std::move(hideWhileShown);
    button->AddListener([withdraw] { withdraw->Show(); });
    yes->AddListener([withdraw] { withdraw->Yes(); });
    no->AddListener([withdraw] { withdraw->No(); });
    return withdraw;
}

}  // namespace delvora::scenes
