// The friend's monologue: its six taps, which count only with the mark
// shown; when each text begins; the friend's picture; and the scene's text
// table (layout, the lines quoted exactly, portrait lines short enough to
// reveal before their portrait fades).
#include <string>
#include <vector>

#include "EndingTestSupport.h"
#include "engine/graphics/Sprite.h"
#include "scene/kit/ScriptKitStory.h"

namespace storytest {
namespace {

class EndingMonologueTest : public EndingTest {};

// The player reads the monologue: a tap before a text has finished does
// nothing; once the mark shows, a tap removes the text, plays the advance
// sound and moves on. Texts 2, 3 and 5 begin 0.4 s after their step, text 4
// at once, 1 after the friend's entrance (1.1 s and three pulses), 6 after
// her laugh (0.5 s and three pulses) and 7 after her change of face (3.0 s).
// After six taps text 7 ends the monologue by itself.
TEST_F(EndingMonologueTest, SixTapsWithTheMarkShownAndEachTextBeginsOnCue) {
    EndingScene* s = startEndingAt(10);
    // How long after its step each text shows its first letter, in seconds
    // before the letter's own 0.12 s.
    struct Text {
        int step;
        double begins;
    };
    const std::vector<Text> texts = {{10, 1.1 + 0.3}, {12, 0.4}, {14, 0.4}, {16, 0.0},
                                     {18, 0.4},       {20, 0.5 + 0.3}, {22, 3.0}};
    int taps = 0;
    for (const Text& t : texts) {
        SCOPED_TRACE("step " + std::to_string(t.step));
        // The step runs in the frame it is set (after a tap) or in the next.
        const long stepped = driver->frame() + 1;
        ASSERT_GE(driver->stepUntil([&] { return revealing(s, EndingScene::kTagText); }, 10 * kFps), 0);
        EXPECT_NEAR(driver->frame() - stepped, (t.begins + 0.12) * kFps, 2);
        if (t.step == 22) break;
        // Before the end: the tap changes nothing.
        tap(kAnywhere);
        EXPECT_EQ(s->sceneStep, t.step + 1);
        EXPECT_NE(s->getChildByTag(EndingScene::kTagText), nullptr);
        ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 40 * kFps), 0);
        const int sends = effectCount("Sound/text_send.mp3");
        tap(kAnywhere);
        ++taps;
        EXPECT_FALSE(s->IsTextend());
        EXPECT_EQ(effectCount("Sound/text_send.mp3"), sends + 1);
        // The next even step has run in the tap's frame.
        EXPECT_EQ(s->sceneStep, t.step + 3);
    }
    EXPECT_EQ(taps, 6);
    // Text 7 needs no tap: 2.5 s after its last letter it hands over.
    ASSERT_GE(stepUntilStep(s, 25, 20 * kFps), 0);
    EXPECT_FALSE(s->IsTextend());
}

// Two touches in one event: the first advances, the second meets a step
// that takes no tap.
TEST_F(EndingMonologueTest, SecondTouchOfAnEventMeetsTheNextStep) {
    EndingScene* s = startEndingAt(12);
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 40 * kFps), 0);
    const int sends = effectCount("Sound/text_send.mp3");
    driver->multiTap({kAnywhere, kAnywhere});
    driver->step();
    EXPECT_EQ(s->sceneStep, 15);
    EXPECT_EQ(effectCount("Sound/text_send.mp3"), sends + 1);
}

// The friend comes in laughing with three pulses and the story music;
// her face changes to the second picture before the last line.
TEST_F(EndingMonologueTest, FriendEntersLaughsAndChangesFace) {
    EndingScene* s = startEndingAt(10);
    ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(EndingScene::kTagFriend) != nullptr; }, 3 * kFps), 0);
    auto* friendPicture = s->getChildByTag<engine::Sprite>(EndingScene::kTagFriend);
    EXPECT_EQ(friendPicture->getSpriteFrameName(), "man_b_1.png");
    EXPECT_EQ(friendPicture->getPosition(), engine::Vec2(160, 280));
    EXPECT_EQ(effectCount("Sound/voice/a_laugh_1.mp3"), 1);
    float largest = 0;
    for (int f = 0; f < 20; ++f) {
        driver->step();
        largest = std::max(largest, friendPicture->getScale());
    }
    EXPECT_FLOAT_EQ(largest, 2.5f);
    EXPECT_FLOAT_EQ(friendPicture->getScale(), 1.8f);
    ASSERT_GE(driver->stepUntil([&] { return driver->isMusicPlaying(); }, 3 * kFps), 0);
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_story.mp3");

    s->removeChildByTag(EndingScene::kTagText, true);
    s->sceneStep = 22;
    ASSERT_GE(driver->stepUntil([&] { return friendPicture->getSpriteFrameName() == "man_b_4.png"; }, 2 * kFps), 0);
    ASSERT_GE(driver->stepUntil([&] { return effectCount("Sound/voice/a_laugh_3.mp3") == 1; }, 2 * kFps), 0);
    EXPECT_EQ(friendPicture->getOpacity(), 255);
}

// The text table: the portrait lines are one line each and the giggle is
// as written; each line has revealed within 4.0 s of its start, before its
// portrait fades. The monologue speaks as Ａ子, texts 1 to 6 of five lines
// with the following lines indented by six blanks, text 7 the line to the
// player.
TEST_F(EndingMonologueTest, TextTableKeepsTheLayoutAndTheQuotedLines) {
    const kit::TextTable& table = EndingScene::texts();
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE("line " + std::to_string(j));
        const char* line = table.find(4, EndingScene::kTagLine + j);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(kit::lineCount(line), 1);
        EXPECT_LT(kit::revealSeconds(line, 0.12f, 0.5f, 0.5f), 4.0f);
    }
    EXPECT_STREQ(table.find(4, EndingScene::kTagLine + 4), "うふふふふふふふふふふふふふふふふふ");
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("text " + std::to_string(k + 1));
        const std::string text = table.find(10 + 2 * k, EndingScene::kTagText);
        EXPECT_EQ(text.rfind("Ａ子「", 0), 0u);
        EXPECT_EQ(text.substr(text.size() - 3), "」");
        EXPECT_EQ(kit::lineCount(text), 5);
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
            EXPECT_EQ(text.substr(at + 1, 6), "      ");
            EXPECT_NE(text[at + 7], ' ');
        }
    }
    EXPECT_STREQ(table.find(22, EndingScene::kTagText), "Ａ子「そこの　あなたも　辛そうね・・」");
}

}  // namespace
}  // namespace storytest
