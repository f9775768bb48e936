// Labels that fill themselves when their scene starts: table texts and scene-authored Arabic.
#include <gtest/gtest.h>

#include "engine/ArabicShaper.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Text.h"
#include "localization/Fix3dTextCS.h"
#include "localization/FixGUITextCS.h"
#include "localization/FixUIText.h"
#include "localization/LocalizationFixture.h"
#include "localization/LocalizedText.h"
#include "localization/SetArabicTextExample.h"

namespace delvora {
namespace {

using engine::ArabicShaper;
using engine::TextRenderer;
using engine::widgets::Text;

// Adds tables with known texts to the fixture and starts scenes in which labels sit next to their
// widgets. A test sets any language override first, calls Start with a builder and then reads the
// widgets' texts.
class Labels : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        for (const std::string name : {"loc_en", "loc_de", "loc_es", "loc_ru"}) {
            // The four left-to-right tables are identical, so the device's language does not
            // affect the results.
            Write(name,
                  Table(R"(<Text name="Title">Options</Text><Text name="Sign">Shaft</Text>)"));
        }
        Write("loc_ar", Table(R"(<Text name="Title">الإعدادات 12</Text>)"));
    }
    void TearDown() override {
        engine::SystemInfo::ClearLanguageOverride();
        LocalizationTest::TearDown();
    }

    // Builds a scene with a manager and lets the labels' Start run.
    void Start(const std::function<void(engine::Scene&)>& build) {
        // The language must be settled before this point, since the manager built here picks its
        // table as the scene loads.
        engine.reset();
        engine = std::make_unique<EngineFixture>();
        engine->Load("Labels", [&](engine::Scene& scene) {
            auto* manager = scene.CreateObject("Texts")->AddComponent<LocalizationManager>();
            manager->tableFolder = folder;
            build(scene);
        });
        // Labels fill themselves in their Start, so the widgets show their final text only after
        // this step.
        engine->Step();
    }
    template <typename Widget, typename Label>
    static std::pair<Widget*, Label*> Make(engine::Scene& scene) {
        // The widget is added before the label, and both sit on one object, where the label looks
        // for it. The scene owns them; the returned pointers are good until the next engine
        // replaces it.
        engine::GameObject* object = scene.CreateObject("Label");
        return {object->AddComponent<Widget>(), object->AddComponent<Label>()};
    }
};

TEST_F(Labels, LocalizedTextFillsScreenAndWorldLabelsAtSceneStart) {
    Text* screen = nullptr;
    TextRenderer* world = nullptr;
    Text* both = nullptr;
    TextRenderer* bothWorld = nullptr;
    Text* unknown = nullptr;
    // The builder copies the widget pointers out because its own variables end with it, while the
    // objects live on in the scene.
    Start([&](engine::Scene& scene) {
        auto [s, sl] = Make<Text, LocalizedText>(scene);
        sl->key = std::string("Title");
        screen = s;
        auto [w, wl] = Make<TextRenderer, LocalizedText>(scene);
        wl->key = std::string("Sign");
        world = w;
        // One object with both kinds of widget: the label must fill the two of them and not stop
        // at the first.
        engine::GameObject* object = scene.CreateObject("Both");
        both = object->AddComponent<Text>();
        bothWorld = object->AddComponent<TextRenderer>();
        object->AddComponent<LocalizedText>()->key = std::string("Title");
        auto [u, ul] = Make<Text, LocalizedText>(scene);
        ul->key = std::string("Nowhere");
        unknown = u;
    });
    EXPECT_EQ(screen->text(), "Options");
    EXPECT_EQ(world->text(), "Shaft");
    EXPECT_EQ(both->text(), "Options");
    EXPECT_EQ(bothWorld->text(), "Options");
    // An unknown key is shown on the label as the fixed text and is not logged as an error.
    EXPECT_EQ(unknown->text(), "Localized text not found");
    EXPECT_FALSE(Logged(engine::Log::Level::Error));
}

TEST_F(Labels, LabelsInTheArabicTableShowTheDisplayForm) {
    // Set before Start, because the manager reads the language while the scene loads.
    ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride("ar"));
    Text* label = nullptr;
    Start([&](engine::Scene& scene) {
        auto [s, l] = Make<Text, LocalizedText>(scene);
        l->key = std::string("Title");
        label = s;
    });
    EXPECT_EQ(label->text(), ArabicShaper::Shape("الإعدادات 12", false, true));
}

TEST_F(Labels, LabelKeepsTheTextOfItsStartWhenTheTableChangesLater) {
    Text* label = nullptr;
    Start([&](engine::Scene& scene) {
        auto [s, l] = Make<Text, LocalizedText>(scene);
        l->key = std::string("Title");
        label = s;
    });
    LocalizationManager::instance()->LoadLocalizedText("loc_ar");
    // Several frames pass so that an update in a later frame would show up as well. Labels read
    // the table once, at their start.
    engine->Step(3);
    EXPECT_EQ(label->text(), "Options");
}

TEST_F(Labels, FixUpComponentsShapeSceneTextWithTheirFlags) {
    // The text holds a diacritic and digits, so each of the two flags makes a visible difference
    // to its display form.
    const std::string authored = "سَلام 2024";
    Text* ui = nullptr;
    Text* gui = nullptr;
    TextRenderer* world = nullptr;
    Text* plainDigits = nullptr;
    // The first component keeps its defaults, which are both flags on; the others switch off one
    // or both. Together they cover the four combinations.
    Start([&](engine::Scene& scene) {
        auto [a, fa] = Make<Text, FixUIText>(scene);
        fa->text = authored;
        ui = a;
        auto [b, fb] = Make<Text, FixGUITextCS>(scene);
        fb->text = authored;
        fb->tashkeel = false;
        gui = b;
        auto [c, fc] = Make<TextRenderer, Fix3dTextCS>(scene);
        fc->text = authored;
        fc->hinduNumbers = false;
        world = c;
        auto [d, fd] = Make<Text, FixUIText>(scene);
        fd->text = authored;
        fd->tashkeel = false;
        fd->hinduNumbers = false;
        plainDigits = d;
    });
    EXPECT_EQ(ui->text(), ArabicShaper::Shape(authored, true, true));
    EXPECT_EQ(gui->text(), ArabicShaper::Shape(authored, false, true));
    EXPECT_EQ(world->text(), ArabicShaper::Shape(authored, true, false));
    EXPECT_EQ(plainDigits->text(), ArabicShaper::Shape(authored, false, false));
    // The flags really reach the shaper: four different display forms.
    EXPECT_NE(ui->text(), gui->text());
    EXPECT_NE(ui->text(), world->text());
    // With Hindu digits off, the number keeps its Western digits and its order inside the reversed
    // text.
    EXPECT_NE(plainDigits->text().find("2024"), std::string::npos);
}

TEST_F(Labels, ExampleShowsTheStoredTextAboveItsDisplayForm) {
    const std::string authored = "مرحبًا 7";
    Text* label = nullptr;
    Start([&](engine::Scene& scene) {
        auto [s, e] = Make<Text, SetArabicTextExample>(scene);
        e->text = authored;
        label = s;
    });
    // The example leaves both flags off by default, so its display form keeps the Western 7 and
    // drops the diacritic.
    EXPECT_EQ(label->text(), "This sentence (wrong display):\n" + authored +
                                 "\n\nWill appear correctly as:\n" +
                                 ArabicShaper::Shape(authored, false, false));
}

TEST_F(Labels, FixUpWithoutItsWidgetReportsIt) {
    Start([&](engine::Scene& scene) {
        // The object has a world text but no screen text, and the latter is what FixUIText needs.
        scene.CreateObject("WorldOnly")->AddComponent<TextRenderer>();
        // The object created last is at the back of the scene's list, so this adds the component
        // to the one from the line above.
        scene.objects().back()->AddComponent<FixUIText>()->text = std::string("نعم");
    });
    ASSERT_TRUE(Logged(engine::Log::Level::Error));
    // The message names the component, so whoever builds the scene knows which one lacks its
    // widget.
    EXPECT_NE(log.back().second.find("FixUIText"), std::string::npos) << log.back().second;
}

}  // namespace
}  // namespace delvora
