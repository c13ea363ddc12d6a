// Frame animation: the title's butterfly, six frames of 0.1 s for ever.
#include "ResourceTestSupport.h"

namespace restest {
namespace {

using namespace engine;

using Animations = ResourceTest;

TEST_F(Animations, TheButterflyChangesFrameEverySixFramesAndLoopsAfterThirtySix) {
    // The title shows its butterfly and animates it for ever; it starts on
    // another frame here so that the first step must set frame 0.
    frames()->addSpriteFramesWithFile("Image/title/title2@2x.plist");
    Sprite* butterfly = add(Sprite::createWithSpriteFrameName("butterfly_3.png"), 6, 6);
    butterfly->runAction(RepeatForever::create(
        Animate::create(Animation::createWithFrameNameFormat("butterfly_%d.png", 0, 5, 0.1f))));
    std::vector<std::string> shown, expected;
    for (int step = 1; step <= 80; ++step) {
        driver.step();
        shown.push_back(butterfly->getSpriteFrameName());
        expected.push_back("butterfly_" + std::to_string(step / 6 % 6) + ".png");
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(butterfly->getContentSize(), Size(30, 30));
}

TEST_F(Animations, AnAnimateEndsOnItsLastFrameAndTheSequenceGoesOnInTheSameStep) {
    frames()->addSpriteFramesWithFile("Image/title/title2@2x.plist");
    Sprite* sprite = add(Sprite::createWithSpriteFrameName("title_logo_0.png"));
    auto* animation = Animation::createWithFrameNameFormat("title_jibako_%d.png", 0, 1, 0.1f);
    EXPECT_DOUBLE_EQ(animation->getDuration(), static_cast<double>(0.1f) * 2);
    int endedAt = -1;
    sprite->runAction(Sequence::create(Animate::create(animation), CallFunc::create([&] {
                                           endedAt = static_cast<int>(driver.frame());
                                           EXPECT_EQ(sprite->getSpriteFrameName(), "title_jibako_1.png");
                                       })));
    const long start = driver.frame();
    driver.step();
    EXPECT_EQ(sprite->getSpriteFrameName(), "title_jibako_0.png");
    driver.step(20);
    EXPECT_EQ(endedAt, start + 12);  // 0.2 s at 1/60 s a frame
    EXPECT_EQ(sprite->getSpriteFrameName(), "title_jibako_1.png");  // not restored
    EXPECT_EQ(Animation::frameName("a_%d_b.png", 12), "a_12_b.png");
    EXPECT_EQ(Animation::frameName("%s.png", 1), "%s.png");  // only %d is read
}

}  // namespace
}  // namespace restest
