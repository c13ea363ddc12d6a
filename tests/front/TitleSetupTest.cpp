#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/FrontTestSupport.h"
#include "data/GalleryData.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/core/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Timeline.h"
#include "engine/graphics/Sprite.h"
#include "scene/Title/TitleScene.h"

namespace {

using T = TitleScene;

class TitleSetupTest : public fronttest::FrontSceneTest {
protected:
    // Clears the checkpoints of the first `n` gallery pictures (and `extra`).
    static void clearPictures(int n, std::vector<int> extra = {}) {
        for (int i = 0; i < n; ++i) player().checkpointCleared[GalleryData::getInstance().GetInfo(i).checkpoint] = 1;
        for (int cp : extra) player().checkpointCleared[cp] = 1;
    }
    T* openTitle() {
        engine::Director::getInstance()->runWithScene(TitleScene::scene());
        driver->step();
        return dynamic_cast<T*>(driver->nodeByTags({T::kLayerTag}));
    }
    static std::string frameOf(T* t, int tag) {
        auto* s = t->getChildByTag<engine::Sprite>(tag);
        return s ? s->getSpriteFrameName() : "-";
    }
    // What the progress changes on the title, in one line.
    std::string summary(T* t) {
        std::string flowers;
        for (int tag : {T::TagFlower2, T::TagFlower1, T::TagFlower0})
            if (t->getChildByTag(tag)) flowers += std::to_string(tag);
        auto at = [&](int tag) {
            engine::Node* n = t->getChildByTag(tag);
            return n ? engine::format("@%g,%g", double(n->getPositionX()), double(n->getPositionY())) : std::string();
        };
        return engine::format("state %d %s flowers[%s] picture %s%s butterfly %s start %s howto %s review %s%s yes%s no%s music %s",
                              t->getTitleState(),
                              t->getChildByTag<engine::LabelBMFont>(T::TagPercent)->getString().c_str(),
                              flowers.c_str(), frameOf(t, T::TagPicture).c_str(), at(T::TagPicture).c_str(),
                              t->getChildByTag(T::TagButterfly) ? "yes" : "no", frameOf(t, T::TagStart).c_str(),
                              t->getChildByTag(T::TagHowto)->isVisible() ? "shown" : "hidden",
                              frameOf(t, T::TagReviewBackground).c_str(), at(T::TagReviewBackground).c_str(),
                              at(T::TagReviewYes).c_str(), at(T::TagReviewNo).c_str(),
                              driver->audio().musicFile.c_str());
    }
};

// The player reaches the title at several points of progress: the state, the
// flowers, the picture, the butterfly, the start button and the music follow.
TEST_F(TitleSetupTest, ProgressChoosesStateArtAndMusic) {
    struct Case {
        int pictures;
        std::vector<int> extra;
        int completed;
        std::string expected;
    };
    const std::string playing = " review bg_review.png@160,267 yes@133,235 no@236,235 music Sound/bgm_title.mp3";
    const std::vector<Case> cases = {
        {0, {}, 0, "state 0 0 flowers[] picture - butterfly no start btn_gamestart.png howto hidden" + playing},
        {10, {}, 0, "state 0 30 flowers[] picture - butterfly no start btn_gamestart.png howto shown" + playing},
        {11, {}, 0, "state 0 33 flowers[2] picture - butterfly no start btn_gamestart.png howto shown" + playing},
        {21, {}, 0, "state 0 63 flowers[23] picture - butterfly no start btn_gamestart.png howto shown" + playing},
        {31, {}, 0, "state 0 93 flowers[234] picture - butterfly no start btn_gamestart.png howto shown" + playing},
        // The fourth lap open, one picture short of 100 %.
        {30, {92}, 0,
         "state 0 93 flowers[234] picture title_picture_0.png@178,130 butterfly no start btn_gamestart.png howto shown" +
             playing},
        {33, {}, 0,
         "state 1 100 flowers[234] picture title_picture_0.png@178,130 butterfly yes start btn_gamestart_2.png howto "
         "shown review bg_review.png@160,267 yes@133,235 no@236,235 music Sound/bgm_end_1.mp3"},
        // Completed counts before anything else, even with the fourth lap closed.
        {0, {}, 1,
         "state 2 0 flowers[] picture title_picture_1.png@175,124 butterfly yes start btn_gamestart.png howto hidden "
         "review bg_review_2.png@160,254 yes@136,212 no@238,212 music Sound/bgm_title.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        restart();
        settings().reviewState = 2;
        clearPictures(c.pictures, c.extra);
        player().gameCompleted = c.completed;
        T* title = openTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(summary(title), c.expected);
        EXPECT_TRUE(driver->isMusicPlaying());
        EXPECT_TRUE(driver->audio().musicLoop);
    }
}

// Every title has its fixed furniture; the ghost starts transparent and
// hidden, the review question hidden, and the butterfly flutters.
TEST_F(TitleSetupTest, FixedChildrenAndTheirFirstState) {
    player().gameCompleted = 1;
    settings().reviewState = 2;
    engine::Scene* scene = TitleScene::scene();
    auto* title = scene->getChildByTag<TitleScene>(T::kLayerTag);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getLocalZOrder(), T::kLayerTag);
    for (int tag : {0, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21}) {
        ASSERT_NE(title->getChildByTag(tag), nullptr) << tag;
        EXPECT_EQ(title->getChildByTag(tag)->getLocalZOrder(), tag);
    }
    EXPECT_FALSE(title->getChildByTag(T::TagGhost)->isVisible());
    EXPECT_EQ(title->getChildByTag(T::TagGhost)->getOpacity(), 0);
    EXPECT_TRUE(title->getChildByTag(T::TagLight)->isVisible());
    for (int tag : {19, 20, 21}) EXPECT_FALSE(title->getChildByTag(tag)->isVisible());

    // Six frames of 0.1 s, from the frame after the title is entered.
    engine::Director::getInstance()->runWithScene(scene);
    driver->step(7);
    EXPECT_EQ(frameOf(title, T::TagButterfly), "butterfly_1.png");
}

// Music already playing goes on into a title in state 0 or 2; state 1
// always restarts its own music.
TEST_F(TitleSetupTest, MusicAlreadyPlayingContinuesExceptInStateOne) {
    struct Case {
        int pictures;
        std::string music;
        int plays;
    };
    for (const Case& c : std::vector<Case>{{0, "Sound/bgm_story.mp3", 0}, {33, "Sound/bgm_end_1.mp3", 1}}) {
        SCOPED_TRACE(c.pictures);
        restart();
        clearPictures(c.pictures);
        engine::AudioEngine::getInstance()->playBackgroundMusic("Sound/bgm_story.mp3", true);
        openTitle();
        EXPECT_EQ(driver->audio().musicFile, c.music);
        EXPECT_EQ(callsOf("music play"), 1 + c.plays);
    }
}

// The review question opens at set-up only for a completed game while the
// player has not answered yes after completing it: at the first entry of a
// run, then every 11th entry; after the ending it opens at the next entry.
TEST_F(TitleSetupTest, ReviewQuestionAtSetUpFollowsTheEntryCounter) {
    struct Case {
        int completed;
        int reviewState;
        int startCount;
        std::vector<int> opensAt;  // entries (1-based) whose set-up opens it
    };
    const std::vector<Case> cases = {
        {1, 0, 0, {1, 12, 23}},
        {1, 1, 0, {1, 12, 23}},
        {1, 2, 0, {}},
        {0, 0, 0, {}},
        {1, 1, 10, {1, 12, 23}},  // the ending set the counter to 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reviewState * 10 + c.completed);
        restart();
        player().gameCompleted = c.completed;
        settings().reviewState = c.reviewState;
        TitleScene::title_count = c.startCount;
        std::vector<int> opened;
        for (int entry = 1; entry <= 25; ++entry) {
            const int before = TitleScene::title_count;
            TitleScene* title = TitleScene::create();
            if (title->getTitleStep() == 5) {
                opened.push_back(entry);
                EXPECT_EQ(TitleScene::title_count, -10);
            } else {
                EXPECT_EQ(title->getTitleStep(), 0);
                EXPECT_EQ(TitleScene::title_count, before + 1);
            }
            driver->step();
        }
        EXPECT_EQ(opened, c.opensAt);
    }
}

// Times of the named re-arming calls of one loop.
std::vector<double> rearms(const engine::testing::TestDriver& d, const std::string& name) {
    std::vector<double> times;
    for (const engine::TraceRecord& r : d.traceOf("call"))
        if (r.str("name") == name) times.push_back(r.time);
    return times;
}

// The length of the first cycle of each loop, from the draws the set-up makes
// in order with the seed: logo, then ghost, then light.
struct FirstCycles {
    double logo, ghost, light;
    int logoMode = 0, ghostVariant = 0, lightKind = 0;
    double jolt = 0;  // logo mode 1: the first layer's scale
    bool hideA = false, hideC = false;  // logo mode 0: the layers hidden after their flicker
};
FirstCycles firstCycles(uint64_t seed) {
    engine::Random::seed(seed);
    auto r = [] { return double(engine::Random::uniform()); };
    auto choice = [&](int n) { return int(float(r()) * 10000.0f) % n; };
    FirstCycles f{};
    const int mode = choice(2);
    const double d = (r() + 0.1) + (r() + 0.1) + (r() + 0.1) + (r() * 3 + 0.8);
    const double wait = mode == 0 ? r() * 13 + 15.8 : r() * 23 + 8.8;
    const double first = r();
    const double second = r();
    if (mode == 1) r();
    f.hideA = mode == 0 && float(first) * 1000.0f > 500.0f;
    f.hideC = mode == 0 && float(second) * 1000.0f > 500.0f;
    f.logo = d + wait;
    f.logoMode = mode;
    f.jolt = first * 0.7 + 0.3;
    const int variant = choice(4);
    f.ghostVariant = variant;
    if (variant == 0) {
        const double w = r() * 7 + 4.8;
        const double a = r() * 2 + 0.8, b = r() * 2 + 0.8, c = r() * 2 + 0.8;
        f.ghost = w + a + b + c;
    } else {
        f.ghost = r() * 7 + (variant == 1 ? 0.8 + 0.3 : 4.8 + 0.2);
    }
    int kind = 0;
    if (r() * 10000 > 9000)
        kind = 1;
    else if (r() * 10000 > 9000)
        kind = 2;
    f.lightKind = kind;
    f.light = kind == 0 ? r() * 4 + 0.8 + 0.1 : kind == 1 ? r() * 4 + 4.8 + 0.7 : r() * 4 + 10 + 0.6;
    return f;
}

// The title stays open through the logo's first cycle: the flicker hides
// its first and third layers only when its draws say so, and the size jolt
// hides none; the second cycle shows them again.
TEST_F(TitleSetupTest, TheLogoFlickerHidesItsLayersAsItsDrawsSay) {
    std::set<std::pair<bool, bool>> hides;
    for (uint64_t seed : {1u, 2u, 3u, 5u, 7u, 11u, 99u, 20240601u}) {
        SCOPED_TRACE(seed);
        restart();
        const FirstCycles expected = firstCycles(seed);
        if (expected.logoMode == 0) hides.insert({expected.hideA, expected.hideC});
        engine::Random::seed(seed);
        T* title = openTitle();
        auto* logoA = title->getChildByTag<engine::Sprite>(T::TagLogoA);
        auto* logoC = title->getChildByTag<engine::Sprite>(T::TagLogoC);
        bool hiddenA = false, hiddenC = false;
        for (int i = 0; i < 60 * 60 && rearms(*driver, "TitleScene::logoBegin").empty(); ++i) {
            driver->step();
            hiddenA = hiddenA || !logoA->isVisible();
            hiddenC = hiddenC || !logoC->isVisible();
        }
        ASSERT_FALSE(rearms(*driver, "TitleScene::logoBegin").empty());
        EXPECT_EQ(hiddenA, expected.hideA);
        EXPECT_EQ(hiddenC, expected.hideC);
        driver->step(2);
        EXPECT_TRUE(logoA->isVisible());
        EXPECT_TRUE(logoC->isVisible());
    }
    // The seeds reach a flicker that hides a layer and one that keeps it.
    EXPECT_GE(hides.size(), 2u);
}

// The title stays on screen for three minutes: each ambient loop re-arms
// once at the end of each cycle, never twice, and its first cycle lasts what
// the seeded draws of the set-up give.
TEST_F(TitleSetupTest, AmbientLoopsReArmOncePerCycle) {
    for (uint64_t seed : {1u, 7u, 20240601u, 99u}) {
        SCOPED_TRACE(seed);
        restart();
        const FirstCycles expected = firstCycles(seed);
        engine::Random::seed(seed);
        T* title = openTitle();
        const double start = driver->time();  // the loops run from the next frame

        bool single = true;
        for (int i = 0; i < 180 * 60; ++i) {
            driver->step();
            for (int tag : {T::TagGhost, T::TagLight, T::TagLogoA})
                single = single && title->getChildByTag(tag)->getNumberOfRunningActions() == 1;
        }
        EXPECT_TRUE(single);

        const double frame = 1.0 / 60.0;
        struct Loop {
            const char* name;
            double first;
            double shortest;
        };
        for (const Loop& l : {Loop{"TitleScene::logoBegin", expected.logo, 0.3 + 0.8 + 8.8},
                              Loop{"TitleScene::jibakoBegin", expected.ghost, 0.3 + 0.8},
                              Loop{"TitleScene::lightBegin", expected.light, 0.1 + 0.8}}) {
            SCOPED_TRACE(l.name);
            const std::vector<double> times = rearms(*driver, l.name);
            ASSERT_GE(times.size(), 2u);
            EXPECT_GE(times[0] - start, l.first - 1e-4);
            EXPECT_LE(times[0] - start, l.first + frame + 1e-4);
            for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], l.shortest - frame);
        }
    }
}

// What the first cycle of each ambient loop shows and plays, for the draws
// of several seeds: the ghost's place, size and frame while it shows, the
// light's sounds, and the logo layers' frames or sizes.
TEST_F(TitleSetupTest, AmbientLoopsShowAndPlayWhatTheirDrawsChoose) {
    std::set<int> variants, kinds, modes;
    for (uint64_t seed : {1u, 2u, 3u, 5u, 7u, 11u, 99u, 20240601u}) {
        SCOPED_TRACE(seed);
        restart();
        const FirstCycles expected = firstCycles(seed);
        variants.insert(expected.ghostVariant);
        kinds.insert(expected.lightKind);
        modes.insert(expected.logoMode);
        engine::Random::seed(seed);
        T* title = openTitle();
        auto* ghost = title->getChildByTag<engine::Sprite>(T::TagGhost);
        auto* logoA = title->getChildByTag<engine::Sprite>(T::TagLogoA);
        auto* logoB = title->getChildByTag<engine::Sprite>(T::TagLogoB);
        std::set<std::string> ghostShown, logoFrames;
        float smallestA = 1.0f;
        for (int i = 0; i < 20 * 60 && rearms(*driver, "TitleScene::jibakoBegin").empty(); ++i) {
            driver->step();
            if (ghost->isVisible())
                ghostShown.insert(engine::format("(%g,%g) x%g %s", ghost->getPositionX(), ghost->getPositionY(),
                                                 ghost->getScaleX(), ghost->getSpriteFrameName().c_str()));
            logoFrames.insert(logoA->getSpriteFrameName() + " " + logoB->getSpriteFrameName());
            smallestA = std::min(smallestA, logoA->getScaleX());
        }
        ASSERT_FALSE(rearms(*driver, "TitleScene::jibakoBegin").empty());
        switch (expected.ghostVariant) {
            case 0: EXPECT_EQ(ghostShown, std::set<std::string>{"(169,232) x1 title_jibako_0.png"}); break;
            case 1:
                EXPECT_EQ(ghostShown, (std::set<std::string>{"(169,232) x1 title_jibako_0.png",
                                                             "(169,232) x1 title_jibako_1.png"}));
                break;
            case 2: EXPECT_EQ(ghostShown, std::set<std::string>{"(169,132) x4 title_jibako_0.png"}); break;
            default: EXPECT_EQ(ghostShown, std::set<std::string>{"(169,-470) x6 title_jibako_0.png"}); break;
        }
        if (expected.logoMode == 0) {
            EXPECT_TRUE(logoFrames.count("title_logo_0.png title_logo_1.png")) << ::testing::PrintToString(logoFrames);
            EXPECT_TRUE(logoFrames.count("title_logo_3.png title_logo_4.png")) << ::testing::PrintToString(logoFrames);
            EXPECT_EQ(smallestA, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(smallestA, static_cast<float>(expected.jolt));
        }

        // The light's sounds up to the end of its first cycle.
        driver->stepUntil([&] { return !rearms(*driver, "TitleScene::lightBegin").empty(); }, 20 * 60);
        long lightEnd = -1;
        for (const engine::TraceRecord& r : driver->traceOf("call"))
            if (lightEnd < 0 && r.str("name") == "TitleScene::lightBegin") lightEnd = r.frame;
        ASSERT_GE(lightEnd, 0);
        std::vector<std::string> lightSounds;
        for (const engine::AudioCall& c : driver->audioCalls())
            if (c.name() == "effect play" && c.file.find("Sound/effect/light") == 0 && c.frame <= lightEnd)
                lightSounds.push_back(c.file);
        const std::vector<std::vector<std::string>> byKind = {
            {"Sound/effect/light.mp3"},
            {"Sound/effect/light_s.mp3"},
            {"Sound/effect/light_q.mp3", "Sound/effect/light_q.mp3", "Sound/effect/light_q.mp3"}};
        EXPECT_EQ(lightSounds, byKind[size_t(expected.lightKind)]);
    }
    // The seeds reach every ghost variant and both logo modes.
    EXPECT_EQ(variants.size(), 4u);
    EXPECT_EQ(modes.size(), 2u);
}

// What a player sees and hears of a title opened now, for `frames` frames,
// one timeline line each, counted from the frame it was made in; what left
// the screen as it came (a scene it replaced) is left out.
std::vector<std::string> watchTitle(engine::testing::TestDriver& driver, uint64_t seed, int frames) {
    // As on the first entry of a run: no music yet, no review question due.
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    driver.step();
    TitleScene::title_count = 0;
    engine::Random::seed(seed);
    const long made = driver.frame();
    engine::timeline::start();
    engine::Director::getInstance()->runWithScene(TitleScene::scene());
    driver.step(frames);
    std::istringstream text(engine::timeline::take());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        const size_t space = line.find(' ');
        const long frame = std::stol(line.substr(0, space)) - made;
        if (frame <= 1 && line.compare(space, 3, " - ") == 0) continue;
        lines.push_back(std::to_string(frame) + line.substr(space));
    }
    return lines;
}

// The player comes back to the title, after other titles and screens: its
// ambient loops show and play, frame for frame, what a title in a fresh run
// shows for the same draws, however the earlier titles ended.
TEST_F(TitleSetupTest, ATitleShowsWhatAFreshOneShowsWhateverCameBefore) {
    engine::Node* held = nullptr;
    const auto leave = [&] {
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        driver->step(2);
    };
    struct History {
        const char* what;
        std::function<void()> before;
    };
    const History histories[] = {
        {"the waiting screens read and built ahead",
         [] {
             for (int piece = 0; TitleScene::readAhead(piece); ++piece) {
             }
         }},
        {"a title left after a minute", [&] { openTitle(); driver->step(60 * 60); leave(); }},
        {"a title left while its loops ran", [&] { openTitle(); driver->step(40); leave(); }},
        {"two titles left", [&] { openTitle(); driver->step(300); leave(); openTitle(); driver->step(700); leave(); }},
        // Left but not yet gone while the next one opens (its scene held):
        // the next one cannot have its loops.
        {"a title left and held", [&] {
             held = openTitle()->getParent();
             held->retain();
             driver->step(30);
             leave();
         }},
    };
    constexpr int kWatched = 50 * 60;
    for (uint64_t seed : {1u, 7u, 99u}) {
        SCOPED_TRACE(seed);
        restart();
        const std::vector<std::string> fresh = watchTitle(*driver, seed, kWatched);
        ASSERT_GT(fresh.size(), 40u);
        for (const History& h : histories) {
            SCOPED_TRACE(h.what);
            restart();
            h.before();
            const std::vector<std::string> seen = watchTitle(*driver, seed, kWatched);
            if (held) held->release();
            held = nullptr;
            size_t same = 0;
            while (same < seen.size() && same < fresh.size() && seen[same] == fresh[same]) ++same;
            EXPECT_EQ(seen.size(), fresh.size());
            if (same < seen.size() || same < fresh.size())
                ADD_FAILURE() << "first difference at line " << same << ":\n  fresh: "
                              << (same < fresh.size() ? fresh[same] : "(end)")
                              << "\n  seen:  " << (same < seen.size() ? seen[same] : "(end)");
        }
    }
}

// The title's own sheets go with it; the common sheet stays.
TEST_F(TitleSetupTest, LeavingUnloadsTheTitleSheets) {
    openTitle();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    driver->step(2);
    EXPECT_FALSE(sheetLoaded("title1@2x.plist"));
    EXPECT_FALSE(sheetLoaded("title2@2x.plist"));
    EXPECT_TRUE(sheetLoaded("common1@2x.plist"));
    EXPECT_FALSE(textureLoaded("Image/title/"));
    EXPECT_TRUE(textureLoaded("Image/common/common1@2x.png"));
}

}  // namespace
