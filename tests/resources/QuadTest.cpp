// The sprite's quad, as the animation player edits it frame by frame: what
// resets the corners, the texture-coordinate formula at content scale
// factor 2, flips, and corner colours from the displayed values.
#include <algorithm>

#include "ResourceTestSupport.h"

namespace restest {
namespace {

using namespace engine;

class Quads : public ResourceTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since it makes the scene that add() puts the sprite into.
        ResourceTest::SetUp();
        texture = Texture2D::createSynthetic(256, 128, "quad-test");
        sprite = add(Sprite::createWithTexture(texture, Rect(10, 20, 50, 30)));
    }
    Texture2D* texture = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(Quads, SetTextureRectResetsEditedCornersEvenWhenTheRectIsTheSame) {
    // A reference to the sprite's own quad: writes through it edit the sprite, and later resets
    // show in it without fetching it again.
    Quad& q = sprite->getQuad();
    q.tr.position = Vec3(99, 99, 0);
    q.bl.uv = Tex2F{0.9f, 0.9f};
    q.br.color = Color4B(1, 2, 3, 4);
    // The rect is the one the sprite already has, so skipping the work for an unchanged rect would
    // leave the edited corners in place.
    sprite->setTextureRect(Rect(10, 20, 50, 30));
    EXPECT_EQ(q.bl.position, Vec3(0, 0, 0));
    EXPECT_EQ(q.br.position, Vec3(50, 0, 0));
    EXPECT_EQ(q.tl.position, Vec3(0, 30, 0));
    EXPECT_EQ(q.tr.position, Vec3(50, 30, 0));
    // The bottom edge lies at (20 + 30) x 2 = 100 pixels, as v grows downwards while the corner
    // positions grow upwards.
    EXPECT_EQ(q.bl.uv, (Tex2F{20.0f / 256, 100.0f / 128}));
    EXPECT_EQ(q.br.color, Color4B::WHITE);
    EXPECT_EQ(sprite->getContentSize(), Size(50, 30));
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 20, 50, 30));

    sprite->setTextureRect(Rect::ZERO);  // allowed: an empty quad
    EXPECT_EQ(q.tr.position, Vec3(0, 0, 0));
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
}

TEST_F(Quads, TextureCoordinatesComeFromTheRectInPixelsAndFlipsSwapThem) {
    // The rect (10, 20, 50, 30) points is (20, 40, 100, 60) pixels.
    struct Case {
        bool flipX, flipY;
        float left, right, top, bottom;  // u of the left and right corners, v of the top and bottom ones
    };
    const float l = 20.0f / 256, r = 120.0f / 256, t = 40.0f / 128, b = 100.0f / 128;
    const Case cases[] = {
        {false, false, l, r, t, b},
        {true, false, r, l, t, b},
        {false, true, l, r, b, t},
        {true, true, r, l, b, t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flip x " << c.flipX << ", flip y " << c.flipY);
        // The sprite keeps its flips from one case to the next, so each case sets both.
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        const Quad& q = sprite->getQuad();
        EXPECT_EQ(q.tl.uv, (Tex2F{c.left, c.top}));
        EXPECT_EQ(q.bl.uv, (Tex2F{c.left, c.bottom}));
        EXPECT_EQ(q.tr.uv, (Tex2F{c.right, c.top}));
        EXPECT_EQ(q.br.uv, (Tex2F{c.right, c.bottom}));
        EXPECT_EQ(q.tr.position, Vec3(50, 30, 0));  // flips leave the geometry alone
    }
}

TEST_F(Quads, CornerColoursFollowTheDisplayedValuesPremultipliedWhenTheTextureIs) {
    auto* parent = add(Node::create());
    // Removal drops the parent's reference, so the test holds its own until the new parent has
    // taken the sprite.
    sprite->retain();
    sprite->removeFromParent();
    parent->addChild(sprite);
    sprite->release();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    sprite->setColor(Color3B(200, 100, 50));
    // Displayed opacity 255 x 128 / 255 = 128.
    EXPECT_EQ(sprite->getQuad().tl.color, Color4B(100, 50, 25, 128));

    texture->setPremultipliedAlpha(false);
    sprite->setOpacity(255);
    // Now the colour is straight, while the alpha still carries the parent's 128.
    EXPECT_EQ(sprite->getQuad().bl.color, Color4B(200, 100, 50, 128));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);  // chosen when the texture was set
    // Going to another texture and back sets the now straight texture anew, and the blend is
    // chosen from its flag at that moment.
    sprite->setTexture(Texture2D::createSynthetic(4, 4, "straight"));
    sprite->setTexture(texture);
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    sprite->setTexture(Texture2D::createSynthetic(4, 4, "other"));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);  // an explicit blend stays
}

TEST_F(Quads, DirectEditsLastUntilTheNextResetOnly) {
    Quad& q = sprite->getQuad();
    q.tl.position = Vec3(-5, 40, 0);
    q.tr.uv = Tex2F{0.5f, 0.5f};
    q.bl.color = Color4B(9, 9, 9, 9);
    // Moving, scaling and turning the sprite leave its quad alone, and so do the two frames
    // stepped below.
    sprite->setPosition(100, 100);
    sprite->setScale(2);
    sprite->setRotation(45);
    sprite->setFlippedX(false);  // no change: nothing is reset
    driver.step(2);
    EXPECT_EQ(q.tl.position, Vec3(-5, 40, 0));
    EXPECT_EQ(q.tr.uv, (Tex2F{0.5f, 0.5f}));
    EXPECT_EQ(q.bl.color, Color4B(9, 9, 9, 9));

    sprite->setOpacity(200);  // colours only
    // White at opacity 200 on a premultiplied texture gives 200 in every channel, which replaces
    // the edited colour.
    EXPECT_EQ(q.bl.color, Color4B(200, 200, 200, 200));
    EXPECT_EQ(q.tl.position, Vec3(-5, 40, 0));
    EXPECT_EQ(q.tr.uv, (Tex2F{0.5f, 0.5f}));

    sprite->setFlippedY(true);  // a flip resets the corners
    EXPECT_EQ(q.tl.position, Vec3(0, 30, 0));
    // The flip gives the top right corner the v of the bottom edge, 100 / 128, while its u stays
    // at the right edge.
    EXPECT_EQ(q.tr.uv, (Tex2F{120.0f / 256, 100.0f / 128}));
}

TEST_F(Quads, AnEmptySpriteHasNoTextureAndDrawsItsQuadCommand) {
    driver.keepGraphics();  // reads what the frames drew
    Sprite* empty = add(Sprite::create(), 0, 7);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    EXPECT_EQ(empty->getQuad().tr.uv, (Tex2F{0, 0}));
    empty->setTexture(texture);
    empty->setTextureRect(Rect(0, 0, 128, 64));
    // At scale factor 2, 128 x 64 points cover the whole 256 x 128 pixel texture, so the top right
    // corner is at u 1, v 0.
    EXPECT_EQ(empty->getQuad().tr.uv, (Tex2F{1, 0}));
    driver.step();
    const auto& commands = driver.renderer().executedCommands();
    // The command is looked up by its node, so other commands of the frame do not matter. Its size
    // is in points, and its tag is the 7 given to add().
    auto it = std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) { return c.node == empty; });
    ASSERT_NE(it, commands.end());
    EXPECT_EQ(it->kind, "quad");
    EXPECT_EQ(it->size, Size(128, 64));
    EXPECT_EQ(it->tag, 7);
}

}  // namespace
}  // namespace restest
