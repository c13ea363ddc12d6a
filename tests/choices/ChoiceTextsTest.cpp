// What every choice of the laps shows on its answer buttons: the two
// answers when the question comes, and for a forced choice the one answer
// the story allows, written over both buttons (twice, where the story
// rewrites them again). Each case starts its lap at the question's step and
// records the buttons' texts as they change until the question is over.
#include <string>
#include <utility>
#include <vector>

#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/Event/EventSceneUtil.h"
#include "support/FrontTestSupport.h"

namespace {

using namespace engine;

using Texts = std::pair<std::string, std::string>;

// How long a free question is watched once its buttons are there: they
// have grown in after 1.6 s, and then wait for the player.
constexpr int kWatchFrames = 300;

struct Choice {
    int lap;
    int step;  // the question's step (the quiz's: its set-up)
    Texts answers;
    // A forced choice: what both buttons read after each rewrite.
    std::vector<std::string> rewrites;
};

std::ostream& operator<<(std::ostream& out, const Choice& c) { return out << "lap " << c.lap << " step " << c.step; }

const Choice kChoices[] = {
    // The first lap.
    {0, 80, {"止まる", "止まらない"}, {}},
    {0, 138, {"自分で確認する", "Ａ子に確認してもらう"}, {}},
    {0, 166, {"無視する", "無視しない"}, {}},
    {0, 186, {"止まる", "止まらない"}, {}},
    {0, 194, {"やっぱり、止まる", "やはり、止まらない"}, {}},
    {0, 202, {"一緒について行く", "車で待機する"}, {}},
    {0, 214, {"開ける", "開けない"}, {}},
    {0, 242, {"窓を開ける", "窓を開けない"}, {}},
    {0, 280, {"止まる", "止まらない"}, {}},
    {0, 528, {"止まる", "止まらない"}, {"止まれない"}},
    {0, 532, {"なんとか、止まる", "やっぱり、止まらない"}, {"やはり、止まれない"}},
    {0, 536, {"なんとかして、止まる", "どうしても、止まらない"}, {"絶対、止まれない"}},
    {0, 583, {"諦める", "諦めない"}, {"絶対、諦めない"}},
    // The second lap.
    {1, 10, {"受け取る", "受け取らない"}, {}},
    {1, 54, {"自分で確認する", "Ａ子に確認してもらう"}, {}},
    {1, 60, {"自分の話を優先する", "Ａ子の話を優先する"}, {}},
    {1, 68, {"Ａ子に話を合わせる", "Ａ子に話を合わせない"}, {}},
    {1, 90, {"霊感を高める", "霊感を高めない"}, {}},
    {1, 106, {"研ぎ澄まされた五感を使う", "Ａ子に前を見てもらう"}, {}},
    {1, 134, {"止まる", "止まらない"}, {}},
    {1, 142, {"やはり、止まる", "やっぱり、止まらない"}, {}},
    {1, 168, {"うしろを見る", "うしろを見ない"}, {}},
    {1, 414, {"止まる", "止まらない"}, {"止まれない"}},
    {1, 418, {"なんとか、止まる", "やっぱり、止まらない"}, {"やはり、止まれない"}},
    {1, 422, {"なんとかして、止まる", "どうしても、止まらない"}, {"絶対、止まれない"}},
    {1, 473, {"諦める", "諦めない"}, {"絶対、諦めない"}},
    // The third lap.
    {2, 10, {"行く", "行かない"}, {}},
    {2, 20, {"やはり、行く", "それでも、行かない"}, {}},
    {2, 28, {"受け取る", "受け取らない"}, {}},
    {2, 60, {"言う", "言わない"}, {}},
    {2, 66, {"止まる", "止まらない"}, {}},
    {2, 74, {"目を閉じる", "目を閉じない"}, {}},
    {2, 86, {"言う", "言わない"}, {}},
    {2, 104, {"相談する", "相談しない"}, {}},
    {2, 146, {"きっと冗談よ", "冗談じゃない"}, {}},
    {2, 164, {"止まる", "止まらない"}, {}},
    {2, 408, {"やはり、飲む", "それでも、飲まない"}, {"絶対、飲む"}},
    {2, 474, {"止まる", "止まらない"}, {"止まれない"}},
    {2, 478, {"なんとか、止まる", "やっぱり、止まらない"}, {"やはり、止まれない"}},
    {2, 482, {"なんとかして、止まる", "どうしても、止まらない"}, {"絶対、止まれない"}},
    {2, 520, {"なんとかして、止まる", "どうしても、止まらない"}, {"絶対、止まれない", "運命を変える"}},
    {2, 555, {"諦める", "諦めない"}, {"絶対、諦めない", "真相"}},
    // The quiz of the last lap: the question asked seventh.
    {4, 54, {"生きている", "死んでいる"}, {}},
};

class ChoiceTexts : public fronttest::FrontTest, public ::testing::WithParamInterface<Choice> {
protected:
    void TearDown() override {
        testsupport::resetLabelRates();
        CommonGlobal::getInstance().galleryReplay = false;
        FrontTest::TearDown();
    }

    // The lap's event scene running from the question's step: the laps
    // before the last start there; the last always starts at its beginning
    // and is sent to the quiz question.
    Node* startAt(const Choice& c) {
        switch (c.lap) {
        case 0:
            return enterScene<EventScene>(EventScene::scene(c.step), c.step);
        case 1:
            return enterScene<EventScene2>(EventScene2::scene(c.step), c.step);
        case 2:
            return enterScene<EventScene3>(EventScene3::scene(c.step), c.step);
        default:
            return enterScene<EventScene5>(EventSceneUtil::CreateEventScene(4, 2), c.step);
        }
    }
    template <class S>
    Node* enterScene(Scene* scene, int step) {
        Director::getInstance()->runWithScene(scene);
        driver->step(2);
        S* s = driver->findNode<S>();
        if (s && s->sceneStep != step) {
            s->stopAllActions();
            s->sceneStep = step;
        }
        return s;
    }

    // The text on button `tag` (an answer or its glow), "" without one.
    std::string textOn(Node* scene, int tag) const {
        Node* button = scene->getChildByTag(tag);
        Node* label = button ? button->getChildByTag(0) : nullptr;
        return label ? driver->snapshot(label).labelString : "";
    }
};

// The player meets each question: its buttons read the answers of the
// story; a forced one's then read, on both buttons, the one answer allowed,
// and nothing else, until the question is over.
TEST_P(ChoiceTexts, TheButtonsReadTheStorysAnswers) {
    const Choice& c = GetParam();
    Node* s = startAt(c);
    ASSERT_NE(s, nullptr);
    std::vector<Texts> shown;
    int frames = 0;
    int shownFor = 0;
    const bool forced = !c.rewrites.empty();
    driver->stepUntil(
        [&] {
            ++frames;
            Node* upper = s->getChildByTag(34);
            Node* lower = s->getChildByTag(35);
            if (!upper || !lower) return !shown.empty();  // gone once the question is over
            const Texts now{textOn(s, 34), textOn(s, 35)};
            if (shown.empty() || shown.back() != now) shown.push_back(now);
            // The glow that lights a chosen answer carries its text too.
            EXPECT_EQ(textOn(s, 39), now.first) << "frame " << frames;
            EXPECT_EQ(textOn(s, 40), now.second) << "frame " << frames;
            // A free question is the player's to answer: it keeps its texts.
            return !forced && ++shownFor > kWatchFrames;
        },
        4800);
    std::vector<Texts> expected{c.answers};
    for (const std::string& r : c.rewrites) expected.push_back({r, r});
    EXPECT_EQ(shown, expected);
    if (forced) {
        EXPECT_TRUE(s->getChildByTag(34) == nullptr || s->getChildByTag(35) == nullptr) << "the question never ended";
    }
}

std::string nameOf(const ::testing::TestParamInfo<Choice>& info) {
    return "Lap" + std::to_string(info.param.lap) + "Step" + std::to_string(info.param.step);
}

INSTANTIATE_TEST_SUITE_P(EveryLap, ChoiceTexts, ::testing::ValuesIn(kChoices), nameOf);

}  // namespace
