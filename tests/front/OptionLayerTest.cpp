// The option menu over the title: its buttons and their sounds, the consent
// button only in the European Economic Area, the share texts, and its slide
// in and out with the title's touches.
#include <memory>
#include <string>
#include <vector>

#include "support/FrontTestSupport.h"
#include "data/GalleryData.h"
#include "engine/core/Trace.h"
#include "scene/Title/OptionLayer.h"
#include "service/LineInterface_Android.h"
#include "service/TwitterInterface_Android.h"

namespace {

using T = TitleScene;
using O = OptionLayer;

const engine::Vec2 kOptionButton(27, 20);
const engine::Vec2 kOptionClose(160, 149);
const engine::Vec2 kPrivacy(160, 198);
const engine::Vec2 kAppList(160, 262);
const engine::Vec2 kLine(249, 26);
const engine::Vec2 kTwitter(293, 26);
const engine::Vec2 kConsent(205, 26);
const engine::Vec2 kCredit(53, 34);

// The texts as the player's friends receive them, at 45 %.
const std::string kLineText =
    "Ａ子「うふふ　あなたも　遊んでみて」　進行度45％ (ノルベス : "
    "https://example.com/store/apps/details?id=com.example.nightdrive)";
const std::string kTwitterText = kLineText + " #ノルベス";

class OptionLayerTest : public fronttest::FakeServicesTest {
protected:
    void SetUp() override {
        FakeServicesTest::SetUp();
        services->interstitial->loaded = false;
        settings().reviewState = 2;
    }

    // The title at its menu.
    T* openTitle() {
        engine::Director::getInstance()->runWithScene(TitleScene::scene());
        driver->step();
        T* title = dynamic_cast<T*>(driver->nodeByTags({T::kLayerTag}));
        EXPECT_GE(driver->stepUntil([&] { return title->getTitleStep() == T::StepMenu; }, 10), 0);
        return title;
    }
    // The option menu, slid in and taking taps.
    O* openOptions() {
        T* title = openTitle();
        tap(kOptionButton);
        auto* menu = title->getChildByTag<O>(T::TagOptionLayer);
        EXPECT_NE(menu, nullptr);
        if (menu) {
            EXPECT_GE(driver->stepUntil([&] { return menu->isOptionTouchEnabled(); }, 30), 0);
        }
        return menu;
    }
    std::vector<std::string> calls() const { return services->journal.calls; }

};

// The player opens the options and tries each button: what each asks of the
// platform and the sound it plays (none for the privacy page and the consent
// form, none for the credits).
TEST_F(OptionLayerTest, ButtonsAskThePlatformWithTheirSounds) {
    services->gdpr->eeArea = true;
    for (int i = 0; i < 15; ++i) player().checkpointCleared[GalleryData::getInstance().GetInfo(i).checkpoint] = 1;
    O* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    struct Press {
        engine::Vec2 at;
        std::string call;
        bool sound;
    };
    const std::vector<Press> presses = {
        {kPrivacy, "Common.UrlOpen https://example.com/privacy", false},
        {kAppList, "Common.UrlOpen https://example.com/app/android", true},
        {kLine, "Line.Do " + kLineText, true},
        {kTwitter, "Twitter.Tweet " + kTwitterText, true},
        {kTwitter, "Twitter.Tweet " + kTwitterText, true},
        {kConsent, "GDPR.showConsentForm", false},
        {kCredit, "", false},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.call);
        journal().calls.clear();
        const size_t sounds = effectsPlayed().size();
        tap(p.at);
        EXPECT_EQ(calls(), p.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{p.call});
        EXPECT_EQ(effectsPlayed().size() - sounds, p.sound ? 1u : 0u);
        if (p.sound) {
            EXPECT_EQ(effectsPlayed().back(), "Sound/decide.mp3");
        }
    }
}

// The share texts read the percentage at the moment of the tap, and with the
// phone's implementations installed they reach the Java host unchanged.
TEST_F(OptionLayerTest, ShareTextsCarryThePercentageToTheHost) {
    player().checkpointCleared[GalleryData::getInstance().GetInfo(0).checkpoint] = 1;
    EXPECT_NE(std::string(O::getMessage()).find("進行度3％ ("), std::string::npos);
    for (int i = 0; i < 15; ++i) player().checkpointCleared[GalleryData::getInstance().GetInfo(i).checkpoint] = 1;
    EXPECT_EQ(O::getMessage(), kLineText);
    EXPECT_EQ(O::getMessageTwitter(), kTwitterText);

    LineDispatcher::getInstance()->SetInterface(new LineInterface_Android);
    TwitterDispatcher::getInstance()->SetInterface(new TwitterInterface_Android);
    openOptions();
    engine::trace::clear();
    tap(kLine);
    tap(kTwitter);
    std::vector<std::string> sent;
    for (const engine::TraceRecord& r : engine::trace::recordsOf("java")) {
        const auto* args = std::get_if<std::vector<engine::TraceScalar>>(r.field("args"));
        ASSERT_NE(args, nullptr);
        ASSERT_EQ(args->size(), 1u);
        sent.push_back(r.str("method") + " " + std::get<std::string>((*args)[0]));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"lineDo " + kLineText, "tweet " + kTwitterText}));
}

// Outside the European Economic Area there is no consent button, and its
// place reacts to nothing.
TEST_F(OptionLayerTest, ConsentButtonOnlyInTheEuropeanEconomicArea) {
    for (bool inArea : {false, true}) {
        SCOPED_TRACE(inArea);
        restart();
        services->gdpr->eeArea = inArea;
        O* menu = openOptions();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getChildByTag(O::TagConsent) != nullptr, inArea);
        journal().calls.clear();
        tap(kConsent);
        EXPECT_EQ(journal().count("GDPR.showConsentForm"), inArea ? 1 : 0);
    }
}

// The menu slides down in 0.2 s and takes no tap meanwhile; its close button
// slides it back up, after which the menu is gone and the title's buttons
// answer again; a close without the menu only says so.
TEST_F(OptionLayerTest, SlidesInAndOutAndHandsTheTapsBack) {
    T* title = openTitle();
    tap(kOptionButton);
    auto* menu = title->getChildByTag<O>(T::TagOptionLayer);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(title->isTitleTouchEnabled());
    EXPECT_EQ(menu->getPositionY(), 480.0f);
    journal().calls.clear();
    tap(kLine);
    EXPECT_TRUE(calls().empty());
    ASSERT_GE(driver->stepUntil([&] { return menu->isOptionTouchEnabled(); }, 30), 0);
    EXPECT_EQ(menu->getPosition(), engine::Vec2(0, 0));
    ASSERT_NE(menu->getChildByTag(O::TagBackground), nullptr);
    EXPECT_FLOAT_EQ(menu->getChildByTag(O::TagBackground)->getScaleY(), 0.7f);

    tap(kOptionClose);
    EXPECT_EQ(effectsPlayed().back(), "Sound/decide.mp3");
    EXPECT_FALSE(menu->isOptionTouchEnabled());
    tap(kLine);
    EXPECT_TRUE(calls().empty());
    ASSERT_GE(driver->stepUntil([&] { return title->getChildByTag(T::TagOptionLayer) == nullptr; }, 30), 0);
    EXPECT_TRUE(title->isTitleTouchEnabled());

    title->endOption();
    EXPECT_TRUE(logged("TitleScene::endOption: no option overlay to close"));
    tap(kOptionButton);
    EXPECT_NE(title->getChildByTag(T::TagOptionLayer), nullptr);
}

}  // namespace
