// Label letters: one node per UTF-16 code unit, none for line feeds and
// spaces, all visible until their opacity changes.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using namespace engine;

using Letters = EngineTest;

TEST_F(Letters, OneLetterPerCodeUnitExceptLineFeedAndSpaces) {
    struct Case {
        const char* text;
        int length;
        std::vector<int> withLetter;
    };
    const Case cases[] = {
        {"あ 　\nい", 5, {0, 4}},
        {"", 0, {}},
        {"\n\nab \n", 6, {2, 3}},
        {"「あ、い。」う", 7, {0, 1, 2, 3, 4, 5, 6}},
        {"\xF0\x9F\x98\x80x", 3, {0, 1, 2}},  // a code point outside the BMP takes two units
        // Malformed text counts as the Java bridge counts it: one U+FFFD for
        // each maximal invalid run, so letter indices match the host's string.
        {"\xE5\xA4z", 2, {0, 1}},
        {"a\xF0\x9F\x9A\xE5\xA4\x9C", 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* label = add(Label::createWithTTF(c.text, "Font/ipam.ttf", 20));
        EXPECT_EQ(label->getString(), c.text);
        ASSERT_EQ(label->getStringLength(), c.length);
        std::vector<int> withLetter;
        for (int i = -1; i <= c.length; ++i)
            if (label->getLetter(i)) withLetter.push_back(i);
        EXPECT_EQ(withLetter, c.withLetter);
        label->removeFromParent();
    }
}

TEST_F(Letters, LettersShowUntilAReadyLikeOpacityChange) {
    auto* label = add(Label::createWithTTF("あ 　\nい", "Font/ipam.ttf", 20));
    label->setOpacity(0);  // a typewriter label hides itself, not its letters
    for (int i : {0, 4}) {
        LabelLetter* letter = label->getLetter(i);
        EXPECT_TRUE(letter->isVisible());
        EXPECT_EQ(letter->getDisplayedOpacity(), 255);
        EXPECT_EQ(letter->getDisplayedColor(), Color3B::WHITE);
        EXPECT_EQ(letter->getParent(), label);
    }
    label->getLetter(0)->setOpacity(0);
    label->getLetter(4)->pause();
    EXPECT_EQ(label->getLetter(0)->getDisplayedOpacity(), 0);
    auto s = driver.snapshot(label);
    ASSERT_EQ(s.letters.size(), 5u);
    EXPECT_TRUE(s.letters[0].present);
    EXPECT_EQ(s.letters[0].displayedOpacity, 0);
    EXPECT_FALSE(s.letters[2].present);
    EXPECT_TRUE(s.letters[4].paused);
    EXPECT_EQ(s.letters[4].displayedOpacity, 255);
}

TEST_F(Letters, FixedMetricsLayOutLinesFromTheTop) {
    auto* label = add(Label::createWithTTF("ab\nあ", "Font/ipam.ttf", 20));
    EXPECT_EQ(label->getContentSize(), Size(20, 40));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getLetter(0)->getPosition(), Vec2(5, 30));
    EXPECT_EQ(label->getLetter(1)->getPosition(), Vec2(15, 30));
    EXPECT_EQ(label->getLetter(3)->getPosition(), Vec2(10, 10));
    label->setLineHeight(30);
    EXPECT_EQ(label->getContentSize(), Size(20, 60));
    EXPECT_EQ(label->getLetter(3)->getPosition(), Vec2(10, 15));
}

// A long text (a staff roll, a page of twenty lines) lays out every line,
// centred on the widest.
TEST_F(Letters, EveryLineOfALongTextIsLaidOut) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += i == 19 ? "abcd" : "ab\n";
    auto* label = add(Label::createWithTTF(text, "Font/ipam.ttf", 20, Size::ZERO, TextHAlignment::CENTER));
    EXPECT_EQ(label->getContentSize(), Size(40, 400));
    EXPECT_EQ(label->getLetter(0)->getPosition(), Vec2(15, 390));
    EXPECT_EQ(label->getLetter(3 * 18)->getPosition(), Vec2(15, 30));
    EXPECT_EQ(label->getLetter(3 * 19 + 3)->getPosition(), Vec2(35, 10));
}

// Neither a label nor its letters draw, but what other code hangs on them
// is drawn where they are, also after the label moved while nothing hung
// there: on a letter, on the label itself, or deeper under a letter.
TEST_F(Letters, WhatALabelOrALetterCarriesIsDrawnWhereItIs) {
    driver.keepGraphics();  // reads what the frames drew
    enum class On { Letter, Label, UnderALetter };
    for (const On on : {On::Letter, On::Label, On::UnderALetter}) {
        SCOPED_TRACE(static_cast<int>(on));
        auto* label = add(Label::createWithTTF("ab", "Font/ipam.ttf", 20));
        label->setPosition(100.0f, 100.0f);
        Node* holder = label;
        if (on != On::Label) holder = label->getLetter(1);
        if (on == On::UnderALetter) {
            Node* between = Node::create();
            holder->addChild(between);
            holder = between;
        }
        auto* mark = LayerColor::create(Color4B(255, 255, 255, 255), 4, 4);
        mark->retain();
        auto drawnAt = [&]() -> Mat4 {
            for (const DrawCommand& c : driver.renderer().executedCommands())
                if (c.node == mark) return c.transform;
            ADD_FAILURE() << "the mark was not drawn";
            return Mat4();
        };
        holder->addChild(mark);
        driver.step();
        EXPECT_EQ(drawnAt(), mark->getNodeToWorldTransform());

        mark->removeFromParent();
        label->setPosition(200.0f, 50.0f);
        driver.step();
        EXPECT_EQ(driver.renderer().getDrawnBatches(), 0);
        holder->addChild(mark);
        driver.step();
        const Mat4 at = drawnAt();
        EXPECT_EQ(at, mark->getNodeToWorldTransform());
        EXPECT_GT(at.m[12], 150.0f);  // moved with the label
        mark->release();
        label->removeFromParent();
    }
}

}  // namespace
}  // namespace enginetest
