/*
 * Boots the game in one language after another, brings up a screen, and holds the geometry of the
 * drawn labels against rules for fit, overlap and size. Look() drives each screen: it runs the
 * caller's setup, steps the game, saves the picture, has Labels() gather screen and world labels
 * as pixel rectangles, and passes them to Check(). Labels() also refills the lists of buttons and
 * progress bars that Check() reads, so the two belong together and in that order. Sizes drawn in
 * English are kept in a static map under screen name and object path, which is why English has to
 * run before the languages compared with it.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RewardMenuFixture.h"
#include "boosts/Barrier.h"
#include "boosts/WorkplaceEffect.h"
#include "engine/Camera.h"
#include "engine/SystemInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Text.h"
#include "game/GameLevel.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Savegame.h"
#include "mine/Elevator.h"
#include "mine/Warehouse.h"
#include "ui/DesktopShortcuts.h"
#include "ui/MenuBoost.h"
#include "ui/MenuOptions.h"
#include "ui/MenuWorldmap.h"

// The mine, every menu and a barrier at 540 x 960 in all five languages, drawn offscreen and
// written as pictures (to DELVORA_SCREENSHOT_DIR, or the test's temporary folder). Fails when a
// label leaves its plate, runs into another label or an icon, or is drawn more than a third
// smaller than the same label in English.
namespace {

using engine::PixelRect;

// A variable that is set but empty is not null: it gives an empty path, and the pictures then go
// to the working directory.
std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DELVORA_SCREENSHOT_DIR");
    return dir != nullptr ? std::filesystem::path(dir)
                          : std::filesystem::path(::testing::TempDir());
}

// Slack for one edge. Inside() lets a rectangle stick out by this much on each side, while
// Overlap() allows twice as much, 3 px, since two edges are involved.
constexpr float kTolerancePx = 1.5f;
// Labels on no picture of their own may go anywhere in the picture.
constexpr PixelRect kNoPlate{-1, -1, 542, 962};
// A label drawn at 30 px in English passes at 21 px in another language and fails at 19 px.
constexpr float kSmallestShare = 2.0f / 3.0f;

bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x - kTolerancePx && inner.y >= outer.y - kTolerancePx &&
           inner.x + inner.w <= outer.x + outer.w + kTolerancePx &&
           inner.y + inner.h <= outer.y + outer.h + kTolerancePx;
}
// The width and height of the shared area come out negative when the rectangles are apart, so no
// separate test is needed. Both must exceed 3 px: spans 0 to 100 and 98 to 200 share only 2 px
// across and do not count, however much they share in height.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 2 * kTolerancePx && h > 2 * kTolerancePx;
}
// The casts cut off fractions, so a label that misses its plate by a fraction of a pixel can be
// reported with numbers that look as if it fits.
std::string Describe(const PixelRect& r) {
    std::ostringstream out;
    out << "[" << static_cast<int>(r.x) << "," << static_cast<int>(r.y) << " "
        << static_cast<int>(r.w) << "x" << static_cast<int>(r.h) << "]";
    return out.str();
}

// Names with the place among the siblings: the rows cloned from one template differ.
std::string PathOf(const engine::GameObject* object) {
    // Built from the object up to its root, each step put in front of the last, giving for example
    // "/Root/Row#2/Title#0". The root has no parent and so no number. The paths serve as keys for
    // the English sizes, so a label is only compared between languages while its names and sibling
    // order stay the same.
    std::string path;
    for (; object != nullptr; object = object->parent()) {
        std::string step(1, '/');
        step += object->name();
        if (const engine::GameObject* parent = object->parent()) {
            const auto& siblings = parent->children();
            const auto at = std::find(siblings.begin(), siblings.end(), object) - siblings.begin();
            step += '#';
            step += std::to_string(at);
        }
        path.insert(0, step);
    }
    return path;
}

// One drawn text with what Check() needs to judge it: where it was drawn, at what size, and the
// rectangle it has to stay in. Both kinds of labels, on the screen's canvases and in the world,
// are brought to this form in screen pixels.
struct Label {
    std::string path;
    std::string text;
    PixelRect rect;
    // Stays 0 for world labels, so their comparison with English is 0 against 0.
    int pixelSize = 0;
    int canvas = -1;  // which canvas (screen labels), -1 in the world
    PixelRect plate;
    std::vector<const engine::GameObject*> ancestors;
};

// Where a world button's label may go: the part of its picture beside the icon drawn into it,
// as insets in pixels of the 1x picture (the sprite catalogue's notes).
struct LabelArea {
    float leftPx = 0;
    float rightPx = 0;
};
// Keyed by sprite name without the "_pressed" ending. The transparent std::less<> lets find() take
// a string_view without building a string. A sprite not listed here offers its whole picture to
// the label.
const std::map<std::string, LabelArea, std::less<>> kLabelAreas = {
    {"hire_button", {40, 8}},
    {"barrier_buy_button", {52, 8}},
    {"barrier_unlock_button", {52, 8}},
    {"new_shaft_button", {62, 6}},
    {"level_sign", {8, 8}},
};

class LanguagesLookTest : public RewardMenuTest {
protected:
    // Left empty because booting is up to BootIn(), which has to set the language first.
    void SetUp() override {}
    // The game is torn down while its language is still in force. The override is set through a
    // static call, not held by the fixture, so it would outlast this test if it were not cleared.
    void TearDown() override {
        harness.reset();
        engine::SystemInfo::ClearLanguageOverride();
    }

    // Starts a new game in the given language at the 540 x 960 the rectangles in this class are
    // written for. The override precedes Boot() so that the game starts up in that language, and
    // drawing is switched on because Labels() goes by what was last drawn.
    void BootIn(const std::string& language) {
        ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride(language));
        engine::testing::HarnessOptions options;
        options.offscreenDrawing = true;
        options.width = 540;
        options.height = 960;
        Boot(options);
        FindMenus();
        this->language = language;
    }

    // A screen: set up, drawn, written, checked.
    void Look(const std::string& screen, const std::function<void()>& arrange) {
        // The setup runs first and the steps follow, so that the sizes and rectangles read below
        // come from a drawing of the arranged screen and not of the one before.
        arrange();
        harness->Step(2);
        const std::filesystem::path file = ScreenshotDir() / (screen + "_" + language + ".png");
        EXPECT_TRUE(harness->Screenshot(file));
        // Labels() is an argument, so it has finished, and has refilled controls and bars, before
        // the body of Check() reads them.
        Check(screen, Labels());
    }

    // Gathers the visible labels of the current screen: first the texts and drop-down captions of
    // the UI layout, then the world's texts. Anything hidden, empty, nearly transparent or not yet
    // drawn is left out, since it cannot collide with anything the player sees.
    std::vector<Label> Labels() {
        std::vector<Label> labels;
        const std::vector<engine::widgets::UiNode> nodes =
            engine::widgets::BuildUiLayout(harness->App());
        // The screen's buttons over the mine, which no world label may hide under.
        controls.clear();
        for (const engine::widgets::UiNode& node : nodes) {
            if (node.alpha > 0.05f &&
                node.object->GetComponent<engine::widgets::Button>() != nullptr) {
                controls.push_back({PathOf(node.object), node.ScreenRect()});
            }
        }
        // Counts the canvases: a node without a parent starts the next one, so the first root and
        // its descendants get 0 and the second root's get 1. This depends on the layout listing a
        // canvas's nodes after their own root and before the next root.
        int canvas = -1;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const engine::widgets::UiNode& node = nodes[i];
            if (node.parent < 0) {
                ++canvas;
            }
            // A drop-down draws its chosen entry itself, made smaller when it is too long.
            auto* dropdown = node.object->GetComponent<engine::widgets::Dropdown>();
            // The "/caption" ending keeps this entry's path apart from that of a Text on the same
            // object. The rectangle is the room given to the caption, and the plate is the whole
            // drop-down. An index outside the options makes at() throw.
            if (dropdown != nullptr && node.alpha >= 0.05f &&
                dropdown->LastCaptionPixelSize() > 0) {
                labels.push_back({PathOf(node.object) + "/caption",
                                  dropdown->options.at(static_cast<std::size_t>(dropdown->value())),
                                  dropdown->LastCaptionRoom(),
                                  dropdown->LastCaptionPixelSize(),
                                  canvas,
                                  node.ScreenRect(),
                                  {}});
            }
            auto* text = node.object->GetComponent<engine::widgets::Text>();
            // The alpha of the node and the alpha of the text's own colour are tested separately,
            // as either one can make the label invisible.
            if (text == nullptr || !text->enabled() || text->text().empty() || node.alpha < 0.05f ||
                text->color.a <= 0.05f || text->LastPixelSize() <= 0) {
                continue;
            }
            Label label{PathOf(node.object),
                        text->text(),
                        text->LastDrawnRect(),
                        text->LastPixelSize(),
                        canvas,
                        PlateOf(nodes, static_cast<int>(i)),
                        {}};
            for (int n = node.parent; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
                label.ancestors.push_back(nodes[static_cast<std::size_t>(n)].object);
            }
            labels.push_back(std::move(label));
        }
        AddWorldLabels(labels);
        // Collects the backgrounds of the progress bars that lie wholly in the picture; Check()
        // keeps world labels off them.
        bars.clear();
        for (engine::SpriteRenderer* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
            engine::GameObject* object = sprite->gameObject();
            if (sprite->sprite != "progress_bar_bg" || !object->activeInHierarchy() ||
                !sprite->enabled() || sprite->color.a <= 0.05f) {
                continue;
            }
            const engine::Vec2 drawn = sprite->GetDrawnSize();
            engine::Vec3 centre = object->GetPosition();
            // Moves from the pivot to the middle of the sprite: with a pivot of 0 the position is
            // the left edge and half the width is added, with 0.5 nothing changes.
            centre.x += (0.5f - sprite->pivot.x) * drawn.x;
            const PixelRect rect = ScreenRectOf(centre, drawn);
            if (Inside(rect, {0, 0, 540, 960})) {
                bars.push_back({PathOf(object), rect});
            }
        }
        return labels;
    }

    // Turns a centre and size in world units into a screen rectangle. The view is twice
    // orthographicSize high, so a size of 5 gives 960 / 10 = 96 px per unit; a 2 x 0.5 object
    // centred at (270, 480) becomes 192 x 48 px with its corner at (174, 456). The 960 has to
    // match the height set in BootIn().
    PixelRect ScreenRectOf(engine::Vec3 centre, engine::Vec2 worldSize) {
        const engine::Camera* camera = engine::Camera::main();
        const float pixelsPerUnit = 960.0f / (2 * camera->orthographicSize);
        const engine::Vec3 at = camera->WorldToScreenPoint(centre);
        const float w = worldSize.x * pixelsPerUnit;
        const float h = worldSize.y * pixelsPerUnit;
        return {at.x - w / 2, at.y - h / 2, w, h};
    }

    // World labels on a picture (signs, buttons, plates) with the picture's label area as their
    // plate; they all share one "canvas", the world, and meet the screen's controls too.
    void AddWorldLabels(std::vector<Label>& labels) {
        for (engine::TextRenderer* text : engine::FindObjectsOfType<engine::TextRenderer>()) {
            engine::GameObject* object = text->gameObject();
            if (!object->activeInHierarchy() || !text->enabled() || text->text().empty() ||
                text->color.a <= 0.05f || text->GetDrawnSize().x <= 0) {
                continue;
            }
            const engine::Vec3 scale = object->GetLossyScale();
            // A mirrored object has a negative scale; without abs() its rectangle would have a
            // negative size and never overlap anything.
            engine::Vec2 size{text->GetDrawnSize().x * std::abs(scale.x),
                              text->GetDrawnSize().y * std::abs(scale.y)};
            engine::Vec3 centre = object->GetPosition();
            // The position of aligned text is taken as its edge, not its middle. Left-aligned text
            // at x = 1 that is 2 units wide has its centre at 1 + 0.5 * 2 = 2; right-aligned text
            // goes the other way, to 0.
            const float shift = text->alignment == engine::TextAlign::Left    ? 0.5f
                                : text->alignment == engine::TextAlign::Right ? -0.5f
                                                                              : 0.0f;
            centre.x += shift * size.x;
            const PixelRect rect = ScreenRectOf(centre, size);
            if (!Inside(rect, {0, 0, 540, 960})) {
                continue;  // out of the picture
            }
            // Starts without a plate; one is set below only if the direct parent has a visible
            // picture and the label's centre lies on it.
            Label label{PathOf(object), text->text(), rect, 0, -1, kNoPlate, {}};
            engine::GameObject* parent = object->parent();
            auto* plate =
                parent != nullptr ? parent->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (plate != nullptr && plate->enabled() && !plate->sprite.empty()) {
                const engine::Vec3 plateScale = parent->GetLossyScale();
                const engine::Vec2 drawn = plate->GetDrawnSize();
                const engine::Vec2 plateSize{drawn.x * std::abs(plateScale.x),
                                             drawn.y * std::abs(plateScale.y)};
                engine::Vec3 plateCentre = parent->GetPosition();
                plateCentre.x += (0.5f - plate->pivot.x) * plateSize.x;
                plateCentre.y += (0.5f - plate->pivot.y) * plateSize.y;
                PixelRect area = ScreenRectOf(plateCentre, plateSize);
                std::string_view sprite = plate->sprite;
                // A pressed button has the same label area as the released one, so the 8
                // characters of the ending are dropped before the lookup.
                if (sprite.ends_with("_pressed")) {
                    sprite.remove_suffix(8);
                }
                if (auto known = kLabelAreas.find(sprite); known != kLabelAreas.end()) {
                    // Screen pixels for one pixel of the 1x picture, with the object's scale
                    // included because area is scaled and drawn is not. A picture 50 px high that
                    // covers 75 px on screen gives 1.5, so the insets 40 and 8 move the left edge
                    // by 60 px and narrow the area by 72 px.
                    const float pixel = area.h / (drawn.y * engine::SpriteRenderer::kPixelsPerUnit);
                    area.x += known->second.leftPx * pixel;
                    area.w -= (known->second.leftPx + known->second.rightPx) * pixel;
                }
                // A label beside its button (a timer under it) has no plate of its own.
                const PixelRect whole = ScreenRectOf(plateCentre, plateSize);
                // The centre is tested against the whole picture, not the narrowed area. A label
                // that has slid over the icon therefore still gets the area as its plate and
                // fails, instead of passing as a label that stands beside the button.
                const float cx = rect.x + rect.w / 2;
                const float cy = rect.y + rect.h / 2;
                if (cx > whole.x && cx < whole.x + whole.w && cy > whole.y &&
                    cy < whole.y + whole.h) {
                    label.plate = area;
                }
            }
            labels.push_back(std::move(label));
        }
    }

    // The nearest picture behind the label: its own or an ancestor's, short of the whole screen.
    PixelRect PlateOf(const std::vector<engine::widgets::UiNode>& nodes, int index) {
        // Walks from the label's own node towards the root. Pictures covering 90 % of the screen
        // or more, 466560 of 518400 square pixels, are passed over as they would set hardly any
        // limit. With no smaller picture on the way, the label only has to stay on the screen.
        const float screenArea = 540.0f * 960.0f;
        for (int n = index; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
            const engine::widgets::UiNode& node = nodes[static_cast<std::size_t>(n)];
            auto* image = node.object->GetComponent<engine::widgets::Image>();
            const PixelRect r = node.ScreenRect();
            if (image != nullptr && image->enabled() && !image->sprite.empty() &&
                r.w * r.h < 0.9f * screenArea) {
                return r;
            }
        }
        return {0, 0, 540, 960};
    }

    // Uses expectations that do not stop the test, so one run reports the faults of a whole screen
    // and goes on to the next.
    void Check(const std::string& screen, const std::vector<Label>& labels) {
        for (const Label& label : labels) {
            const std::string where = language + " " + screen + " " + label.path + " \"" +
                                      label.text + "\" " + Describe(label.rect);
            EXPECT_TRUE(Inside(label.rect, label.plate))
                << where << " leaves its plate " << Describe(label.plate);
            // Only world labels are held against the progress bars, which are world sprites
            // themselves.
            if (label.canvas < 0) {
                for (const auto& [path, rect] : bars) {
                    EXPECT_FALSE(Overlap(label.rect, rect))
                        << where << " sits on the bar " << path << " " << Describe(rect);
                }
            }
            for (const Label& other : labels) {
                // The labels sit in one vector, so comparing addresses takes each pair once and
                // never a label with itself. Labels on different canvases may overlap, as an open
                // menu lies over what is behind it.
                if (&other <= &label || other.canvas != label.canvas) {
                    continue;
                }
                EXPECT_FALSE(Overlap(label.rect, other.rect))
                    << where << " overlaps " << other.path << " \"" << other.text << "\" "
                    << Describe(other.rect);
            }
            // With a menu open, controls also holds that menu's buttons, which rightly cover the
            // mine, so this check is left to screens without one.
            if (label.canvas < 0 && !game->HasOpenMenus()) {
                for (const auto& [path, rect] : controls) {
                    EXPECT_FALSE(Overlap(label.rect, rect))
                        << where << " is under the button " << path << " " << Describe(rect);
                }
            }
            // The screen name carries the scale suffix where there is one, so a label is compared
            // with English at the same interface scale. A label that did not show in English has
            // no entry and is not compared.
            const std::string key = screen + label.path;
            if (language == "en") {
                englishSize[key] = label.pixelSize;
            } else if (auto english = englishSize.find(key); english != englishSize.end()) {
                EXPECT_GE(static_cast<float>(label.pixelSize), kSmallestShare * english->second)
                    << where << " is drawn at " << label.pixelSize << " px against "
                    << english->second << " px in English";
            }
        }
    }

    void OpenMenu(delvora::Menu* menu) {
        menu->Show();
        WaitOpen(menu);
    }
    // Pops a single menu, so a screen must not leave more than one open. The half second runs even
    // if none was open.
    void CloseAll() {
        if (game->HasOpenMenus()) {
            game->PopMenu();
        }
        harness->RunFor(0.5);
    }
    // Moves the camera through the game's own event instead of setting its transform; only the
    // height changes.
    void PlaceCamera(float y) {
        const engine::Vec3 c = engine::Camera::main()->transform()->GetPosition();
        game->OnCameraMove.Raise({c.x, y, c.z});
    }

    std::string language;
    // Path and screen rectangle of the visible buttons and of the progress bars, valid for the
    // screen Labels() last looked at.
    std::vector<std::pair<std::string, PixelRect>> controls;
    std::vector<std::pair<std::string, PixelRect>> bars;
    // Static because GoogleTest makes a new fixture object for each test, and filled whenever the
    // language is "en".
    static inline std::map<std::string, int> englishSize;
};

TEST_F(LanguagesLookTest, EveryScreenReadsInEveryLanguage) {
    // English leads the list: the later languages are measured against the sizes it leaves behind.
    for (const std::string lang : {"en", "de", "es", "ru", "ar"}) {
        BootIn(lang);
        SetPurse(delvora::LargeNumber(2.5, 6));
        Look("surface", [&] {
            ShaftAt(0).manager->Assign();
            ShaftAt(0).GetAllPossibleEffects().front()->Activate();
            ShaftAt(0).AddEffect(ShaftAt(0).GetAllPossibleEffects().front().get());
            // The level sign is tapped and what it opens is closed again, so that the picture
            // shows the mine without a menu.
            TapWorldButton(*ShaftAt(0).gameObject(), "LevelSign");
            CloseAll();
            // A failed assertion leaves only this lambda; Look() still draws and checks the screen
            // as it is by then.
            ASSERT_TRUE(harness->TapWorld({2.0f, -2.2f, 0}));
            harness->RunFor(0.5);
        });
        Look("menu_shaft", [&] {
            OpenShaftMenu(0);
            shaftMenu->SetUpgradeStep_Max();
        });
        // A menu left open would show up in the next screen's picture and labels, and would switch
        // off the check of world labels against buttons.
        CloseAll();
        Look("menu_elevator", [&] {
            TapWorldButton(*game->GetElevator()->gameObject(), "LevelSign");
            harness->RunFor(0.5);
        });
        CloseAll();
        Look("menu_warehouse", [&] {
            TapWorldButton(*game->GetWarehouse()->gameObject(), "LevelSign");
            harness->RunFor(0.5);
        });
        CloseAll();
        Look("menu_hire", [&] {
            // The menu is given its subject before it is shown, so it opens with the elevator's
            // contents.
            hireMenu->InitMenu(game->GetElevator());
            OpenMenu(hireMenu);
        });
        CloseAll();
        Look("menu_effect", [&] {
            effectMenu->InitMenu(&ShaftAt(0));
            OpenMenu(effectMenu);
        });
        CloseAll();
        Look("menu_options", [&] { OpenMenu(engine::FindObjectOfType<delvora::MenuOptions>()); });
        CloseAll();
        Look("menu_worldmap", [&] { OpenMenu(engine::FindObjectOfType<delvora::MenuWorldmap>()); });
        CloseAll();
        Look("menu_keys",
             [&] { OpenMenu(engine::FindObjectOfType<delvora::DesktopShortcuts>()->menuKeys); });
        CloseAll();
        Look("menu_boost", [&] { OpenMenu(engine::FindObjectOfType<delvora::MenuBoost>()); });
        CloseAll();
        Look("barrier", [&] {
            // Gives the running mine a savegame of five default shafts, lets one step pass, then
            // takes the camera down to -12 - 4.5 = -16.5.
            delvora::SavegameMine mine;
            mine.shafts.resize(5);
            shafts->SetSavegame(mine);
            harness->Step(1);
            PlaceCamera(-3 * 4.0f - 4.5f);
        });
        Look("barrier_timer", [&] {
            // Carries on from the "barrier" screen: the shafts loaded there and the camera's place
            // are still needed. Once the unlock is bought, a second passes so that the picture
            // shows it under way.
            auto* level = engine::FindObjectOfType<delvora::GameLevel>();
            ASSERT_FALSE(level->barriers.empty());
            level->barriers.front()->BuyUnlock();
            harness->RunFor(1.0);
        });
    }
}

// The screens a player uses most, at the larger interface scales: the layouts reflow into the
// narrower canvas a large scale leaves, long words and right-to-left text included.
TEST_F(LanguagesLookTest, MainScreensReadAtLargeInterfaceScales) {
    // The suffix goes into the screen name, and so into both the picture's file name and the key
    // of the English sizes; without it the scales would overwrite each other.
    const std::pair<int, const char*> scales[] = {{150, "_150"}, {200, "_200"}};
    for (const auto& [percent, suffix] : scales) {
        for (const std::string lang : {"en", "de", "ru", "ar"}) {
            BootIn(lang);
            // As the player does it: through the options' drop-down.
            auto* options = engine::FindObjectOfType<delvora::MenuOptions>();
            // The drop-down takes a position in the list of scales, not a percentage: a scale in
            // second place is chosen with 1. One that is not offered would give the length of the
            // list, which is past its last entry.
            const auto* offered = std::begin(delvora::GameOptions::kInterfaceScales);
            options->dropdownInterfaceScale->SetValue(static_cast<int>(
                std::find(offered, std::end(delvora::GameOptions::kInterfaceScales), percent) -
                offered));
            // Confirms that the choice went from the drop-down into the game's options; otherwise
            // the screens below would be judged at the wrong scale.
            ASSERT_EQ(delvora::GameManager::GetGameOptions().GetInterfaceScale(), percent);
            SetPurse(delvora::LargeNumber(2.5, 6));
            Look(std::string("surface") + suffix, [&] {
                ShaftAt(0).manager->Assign();
                harness->RunFor(0.5);
            });
            Look(std::string("menu_shaft") + suffix, [&] {
                OpenShaftMenu(0);
                shaftMenu->SetUpgradeStep_Max();
            });
            CloseAll();
            Look(std::string("menu_warehouse") + suffix, [&] {
                TapWorldButton(*game->GetWarehouse()->gameObject(), "LevelSign");
                harness->RunFor(0.5);
            });
            CloseAll();
            Look(std::string("menu_options") + suffix, [&] { OpenMenu(options); });
            CloseAll();
            Look(std::string("menu_hire") + suffix, [&] {
                hireMenu->InitMenu(game->GetElevator());
                OpenMenu(hireMenu);
            });
            CloseAll();
            Look(std::string("menu_worldmap") + suffix,
                 [&] { OpenMenu(engine::FindObjectOfType<delvora::MenuWorldmap>()); });
            CloseAll();
            Look(std::string("menu_boost") + suffix,
                 [&] { OpenMenu(engine::FindObjectOfType<delvora::MenuBoost>()); });
            CloseAll();
            Look(std::string("menu_idle") + suffix, [&] {
                // The order matters: the mine is automated before the absence of 10800 + 1500 + 12
                // = 12312 seconds. Nothing here shows the menu; it comes up after Away(), and
                // WaitOpen() waits for it.
                Automate();
                game->OnVideoAdStateChange.Raise(true);
                Away(3 * 3600 + 25 * 60 + 12);
                WaitOpen(idleMenu);
            });
            CloseAll();
            // Every manager hired: the income shows in the bar beside the buttons.
            Look(std::string("surface_managed") + suffix, [&] { harness->RunFor(0.5); });
        }
    }
}

}  // namespace
