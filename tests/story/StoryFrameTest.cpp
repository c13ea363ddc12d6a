// The frame the three story scenes share: their label factory and speakers,
// the text-end mark, the back key, the close button of a gallery replay and
// the failure of a scene's creation.
#include <functional>
#include <string>

#include "StoryTestSupport.h"
#include "engine/graphics/Sprite.h"
#include "scene/front/GalleryScene.h"
#include "scene/story/EndingScene.h"
#include "scene/story/IntroScene.h"
#include "scene/story/OpeningScene.h"
#include "ui/RPGLabel.h"

namespace storytest {
namespace {

struct StoryKind {
    const char* name;
    std::function<StoryScene*(StoryTest&)> parked;
    std::function<engine::Scene*()> scene;
    int markTag;
    int closeTag;
    int leaving;
    float fontSize;
    bool readies;
};

class StoryFrameTest : public StoryTest {
protected:
    // The audio calls that play or stop something, from index `from` on.
    std::vector<std::string> playsAndStops(size_t from) const {
        std::vector<std::string> out;
        const auto& calls = driver->audioCalls();
        for (size_t i = from; i < calls.size(); ++i) {
            const engine::AudioCall& c = calls[i];
            if (c.op == "play") out.push_back(c.name() + " " + c.file);
            if (c.op.rfind("stop", 0) == 0) out.push_back(c.name());
        }
        return out;
    }
    static std::vector<StoryKind> kinds() {
        return {
            {"intro", [](StoryTest& t) -> StoryScene* { return static_cast<StoryFrameTest&>(t).parked<IntroScene>(); },
             IntroScene::scene, 5, 6, 41, 20, true},
            {"opening",
             [](StoryTest& t) -> StoryScene* { return static_cast<StoryFrameTest&>(t).parked<OpeningScene>(); },
             OpeningScene::scene, 13, 17, 39, 15, true},
            {"ending", [](StoryTest& t) -> StoryScene* { return static_cast<StoryFrameTest&>(t).parked<EndingScene>(); },
             EndingScene::scene, 91, 107, 41, 15, false},
        };
    }
};

// Each speaker kind of each scene: the letter sound the player hears and
// whether only the letters inside 「」 sound. "あい「う」" sounds two
// letters with the say flag off (the first letter of a reveal never
// sounds) and one with it on; a silent kind none.
TEST_F(StoryFrameTest, SpeakerKindsSoundAsTheirTableSays) {
    struct Case {
        const char* scene;
        int kind;
        const char* sound;  // null: silent
        int letters;
    };
    const Case cases[] = {
        {"intro", 0, "Sound/text_girl.wav", 2},   {"intro", 1, nullptr, 0},
        {"intro", 2, nullptr, 0},                 {"intro", 3, nullptr, 0},
        {"opening", 0, "Sound/text_girl.wav", 1}, {"opening", 1, "Sound/text_boy.wav", 1},
        {"opening", 2, "Sound/text_girl2.wav", 2}, {"opening", 3, nullptr, 0},
        {"ending", 0, "Sound/text_girl.wav", 2},  {"ending", 1, "Sound/text_boy.wav", 1},
        {"ending", 2, nullptr, 0},                {"ending", -1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " kind " + std::to_string(c.kind));
        restart();
        StoryKind k;
        for (const StoryKind& each : kinds())
            if (std::string(each.name) == c.scene) k = each;
        StoryScene* scene = k.parked(*this);
        RPGLabel* label = scene->CreateRPGLabel(c.kind, 50, "あい「う」");
        EXPECT_EQ(label->getFontSize(), k.fontSize);
        EXPECT_EQ(label->getColor(), engine::Color3B::WHITE);
        // The intro and the opening ready it themselves (hidden until
        // begun); the ending shows the whole text until the caller readies it.
        EXPECT_EQ(label->getOpacity(), k.readies ? 0 : 255);
        label->Ready(0.05f, 0.0f, 0.0f, 0.0f, 0.0f, false);
        label->Begin();
        driver->step(60);
        int heard = 0;
        std::string file;
        for (const std::string& f : effectsPlayed())
            if (f.find("Sound/text_") == 0) {
                ++heard;
                file = f;
            }
        EXPECT_EQ(heard, c.letters);
        if (c.sound) {
            EXPECT_EQ(file, c.sound);
        }
    }
}

// The mark stands still while hidden and bobs once a text's end shows it;
// hidden again, it stands still where it was.
TEST_F(StoryFrameTest, MarkIsPausedUntilShown) {
    for (const StoryKind& k : kinds()) {
        SCOPED_TRACE(k.name);
        restart();
        StoryScene* scene = k.parked(*this);
        auto* mark = scene->getChildByTag<engine::Sprite>(k.markTag);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getSpriteFrameName(), "btn_next_0.png");
        EXPECT_FALSE(scene->IsTextend());
        driver->step(40);
        EXPECT_EQ(mark->getPosition(), engine::Vec2(300, 13));
        engine::CallFunc* show = scene->createFuncAppearTextsend();
        show->retain();
        show->execute();
        show->release();
        EXPECT_TRUE(scene->IsTextend());
        float highest = 13;
        for (int i = 0; i < 40; ++i) {
            driver->step();
            highest = std::max(highest, mark->getPosition().y);
        }
        EXPECT_FLOAT_EQ(highest, 18.0f);
        scene->HideTextend();
        EXPECT_FALSE(scene->IsTextend());
        const engine::Vec2 held = mark->getPosition();
        driver->step(40);
        EXPECT_EQ(mark->getPosition(), held);
    }
}

// The close button exists only in a gallery replay. Its tap leaves once for
// one gallery scene: music and effects halted, "Sound/decide.mp3" played,
// the leaving value set and nothing saved; a second tap during the fade
// does nothing.
TEST_F(StoryFrameTest, CloseButtonOfAReplayLeavesOnceAndSavesNothing) {
    for (const StoryKind& k : kinds()) {
        SCOPED_TRACE(k.name);
        restart();
        StoryScene* plain = start<StoryScene>(k.scene());
        EXPECT_EQ(plain->getChildByTag(k.closeTag), nullptr);

        restart();
        CommonGlobal::getInstance().galleryReplay = true;
        StoryScene* scene = start<StoryScene>(k.scene());
        scene->retain();
        auto* close = scene->getChildByTag<engine::Sprite>(k.closeTag);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->getSpriteFrameName(), "btn_gallery_close.png");
        EXPECT_EQ(close->getPosition(), kCloseButton);
        driver->step(30);
        const size_t before = driver->audioCalls().size();
        tap(kCloseButton);
        EXPECT_EQ(scene->sceneStep, k.leaving);
        const std::vector<std::string> leaving{"music stop", "effect stopAll", "effect play Sound/decide.mp3"};
        EXPECT_EQ(playsAndStops(before), leaving);
        tap(kCloseButton);
        EXPECT_EQ(playsAndStops(before), leaving);
        int galleries = 0;
        driver->stepUntil(
            [&] {
                galleries += driver->findNode<GalleryScene>() != nullptr && !driver->isTransition();
                return galleries > 0;
            },
            120);
        EXPECT_NE(settledOn<GalleryScene>(), nullptr);
        EXPECT_EQ(scene->sceneStep, k.leaving);
        scene->release();
        EXPECT_FALSE(fileWritten("PlayLayer_0"));
        EXPECT_FALSE(fileWritten("System"));
    }
}

// The back key shows the exit advert and changes nothing else; other keys
// are ignored.
TEST_F(StoryFrameTest, BackKeyShowsTheExitAdvert) {
    for (const StoryKind& k : kinds()) {
        SCOPED_TRACE(k.name);
        restart();
        StoryScene* scene = k.parked(*this);
        driver->key(static_cast<int>(engine::KeyCode::BACK));
        driver->step();
        EXPECT_EQ(exitAds(), 1);
        EXPECT_EQ(scene->sceneStep, 999);
        driver->key(82);
        driver->step();
        EXPECT_EQ(exitAds(), 1);
    }
}

// A scene whose layer cannot be made is logged and left empty.
TEST_F(StoryFrameTest, FailedCreationIsLoggedAndLeavesAnEmptyScene) {
    const std::pair<const char*, std::function<engine::Scene*()>> scenes[] = {
        {"IntroScene", IntroScene::scene}, {"OpeningScene", OpeningScene::scene}, {"EndingScene", EndingScene::scene}};
    for (const auto& [name, make] : scenes) {
        SCOPED_TRACE(name);
        restart();
        driver->failNextLayerColorInit();
        engine::Scene* scene = make();
        EXPECT_TRUE(scene->getChildren().empty());
        EXPECT_TRUE(logged(std::string(name) + " could not be created"));
    }
}

}  // namespace
}  // namespace storytest
