// The part tree: part matrices stacked from parent to child and applied to
// the sibling part sprites, and instance parts that show another animation
// through a nested player.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "PlayerFixture.h"
#include "engine/graphics/Renderer.h"

namespace {

using namespace playerfx;
using ss::FramePartEntry;

void expectNear(engine::Vec2 got, engine::Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

class Tree : public PlayerTest {};

// The hand hangs from the arm, which is moved to (100, 50), turned a quarter
// to the left and scaled 2; the hand sits 10 to the arm's right.
TEST_F(Tree, AChildPartIsDrawnWhereItsParentPartsMatrixPutsIt) {
    driver.keepGraphics();  // reads what the frames drew
    ssbp::Pack pack;
    pack.name = "t";
    pack.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("arm", 1, 0), part("hand", 2, 1)};
    ssbp::Anime a = still("f", 3, 1);
    a.partDefaults[2].cellIndex = 0;  // 64 x 32, anchored at its centre
    FramePartEntry arm = entry(1, ss::PART_FLAG_POSITION_X | ss::PART_FLAG_POSITION_Y | ss::PART_FLAG_ROTATION_Z |
                                      ss::PART_FLAG_SCALE_X | ss::PART_FLAG_SCALE_Y);
    arm.values.positionX = 100;
    arm.values.positionY = 50;
    arm.values.rotationZ = 90;
    arm.values.scaleX = arm.values.scaleY = 2;
    FramePartEntry hand = entry(2, ss::PART_FLAG_POSITION_X);
    hand.values.positionX = 10;
    a.frames = {{entry(0), arm, hand}};
    pack.animes = {a};
    ssbp::Project p = baseProject();
    p.packs = {pack};
    ASSERT_EQ(add(p), "fx");
    ss::Player* pl = player("t/f");
    ss::CustomSprite* handSprite = pl->getPart(2);
    EXPECT_EQ(handSprite->getParentPart(), pl->getPart(1));

    // The hand's top-right corner (64, 32): 32 right and 16 up of its anchor,
    // 10 right of the arm's origin, doubled, turned to (-32, 84), moved by
    // (100, 50) and by the player's place (160, 240).
    driver.step();
    const engine::Vec2 corner(64, 32);
    expectNear(handSprite->convertToWorldSpace(corner), engine::Vec2(228, 374));
    const engine::DrawCommand* drawn = nullptr;
    for (const engine::DrawCommand& c : driver.renderer().executedCommands())
        if (c.node == handSprite) drawn = &c;
    ASSERT_NE(drawn, nullptr);
    expectNear(drawn->transform.transformPoint(corner), engine::Vec2(228, 374));
    expectNear(drawn->transform.transformPoint(engine::Vec2(32, 16)), engine::Vec2(160 + 100, 240 + 50 + 20));

    // The player's own flip mirrors the whole tree about the player.
    pl->setFlippedX(true);
    driver.step();
    expectNear(handSprite->convertToWorldSpace(corner), engine::Vec2(160 - 68, 374));
    // Turning it off again puts the tree back; so do the y flip and both off.
    pl->setFlippedX(false);
    driver.step();
    expectNear(handSprite->convertToWorldSpace(corner), engine::Vec2(228, 374));
    pl->setFlippedY(true);
    driver.step();
    expectNear(handSprite->convertToWorldSpace(corner), engine::Vec2(228, 240 - 134));
    pl->setFlippedY(false);
    driver.step();
    expectNear(handSprite->convertToWorldSpace(corner), engine::Vec2(228, 374));
}

// Pack "c": a 10-frame animation the instance parts play. Pack "host": an
// instance part whose values each case sets.
struct InstanceCase {
    const char* what;
    int keyFrame, start, end, loops;
    float speed;
    int flags;
    std::vector<std::pair<int, int>> frames;  // parent frame, child frame shown
};

const InstanceCase kInstanceCases[] = {
    {"ping-pong once over 0..9", 0, 0, 9, 1, 1.0f, ss::INSTANCE_LOOP_FLAG_PINGPONG,
     {{0, 0}, {9, 9}, {10, 9}, {15, 4}, {19, 0}, {20, 0}, {35, 0}}},
    {"two passes, then the last frame stays", 0, 0, 9, 2, 1.0f, 0, {{3, 3}, {12, 2}, {19, 9}, {20, 9}, {39, 9}}},
    {"endless", 0, 0, 9, 1, 1.0f, ss::INSTANCE_LOOP_FLAG_INFINITY, {{9, 9}, {10, 0}, {37, 7}}},
    {"reversed once", 0, 0, 9, 1, 1.0f, ss::INSTANCE_LOOP_FLAG_REVERSE, {{0, 9}, {9, 0}, {10, 0}}},
    {"from key frame 5 at double speed over 2..7", 5, 2, 7, 1, 2.0f, 0, {{5, 2}, {6, 4}, {7, 6}, {8, 7}, {30, 7}}},
    {"a range longer than the child shows its last frame", 0, 0, 19, 1, 1.0f, 0, {{4, 4}, {15, 9}}},
};

ssbp::Pack childPack() {
    ssbp::Pack child;
    child.name = "c";
    child.parts = {part("root", 0, -1, ss::SsPartTypeNull)};
    child.animes = {still("ten", 1, 10)};
    return child;
}

ssbp::Pack hostPack() {
    ssbp::Pack host;
    host.name = "host";
    host.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("inst", 1, 0, ss::SsPartTypeInstance)};
    host.parts[1].instanceKey = "c/ten";
    return host;
}

// A part turned 60 degrees about x and 30 about y in the file (a card
// tilted away and turned): its point 10 to the right lands at
// (10 cos 30, 10 sin 30 sin 60), above its origin. An instance part turned
// so hands the same turn to its nested player's root.
TEST_F(Tree, RotationsAboutXAndYTurnByTheFilesAngles) {
    const engine::Vec2 want(10.0f * std::cos(0.5235988f), 10.0f * std::sin(0.5235988f) * std::sin(1.0471976f));
    ssbp::Project p = baseProject();
    ssbp::Pack child = childPack();
    ssbp::Pack host = hostPack();
    host.parts.push_back(part("card", 2, 0));
    ssbp::Anime a = still("a", 3, 1);
    a.partDefaults[1].instanceEndFrame = 9;
    a.partDefaults[1].instanceLoopCount = 1;
    for (int i : {1, 2}) {
        a.partDefaults[size_t(i)].rotationX = 60.0f;
        a.partDefaults[size_t(i)].rotationY = 30.0f;
    }
    host.animes = {a};
    p.packs = {child, host};
    ASSERT_EQ(add(p), "fx");
    ss::Player* pl = player("host/a");
    driver.step();
    expectNear(pl->getPart(2)->getPartMatrix().transformPoint(engine::Vec2(10, 0)), want);
    ss::Player* nested = pl->getPart(1)->getChildPlayer();
    ASSERT_NE(nested, nullptr);
    expectNear(nested->getPart(0)->getPartMatrix().transformPoint(engine::Vec2(10, 0)), want);
}

TEST_F(Tree, InstancePartsShowTheirAnimationFrameByTheirLoopRules) {
    ssbp::Project p = baseProject();
    ssbp::Pack child = childPack();
    ssbp::Pack host = hostPack();
    for (size_t i = 0; i < std::size(kInstanceCases); ++i) {
        const InstanceCase& c = kInstanceCases[i];
        ssbp::Anime a = still(("case" + std::to_string(i)).c_str(), 2, 40);
        ss::PartDefaults& d = a.partDefaults[1];
        d.instanceKeyFrame = c.keyFrame;
        d.instanceStartFrame = c.start;
        d.instanceEndFrame = c.end;
        d.instanceLoopCount = c.loops;
        d.instanceSpeed = c.speed;
        d.instanceLoopFlags = c.flags;
        host.animes.push_back(a);
    }
    p.packs = {child, host};
    ASSERT_EQ(add(p), "fx");

    for (size_t i = 0; i < std::size(kInstanceCases); ++i) {
        const InstanceCase& c = kInstanceCases[i];
        SCOPED_TRACE(c.what);
        ss::Player* pl = player("host/case" + std::to_string(i));
        pl->unscheduleUpdate();
        ss::Player* nested = pl->getPart(1)->getChildPlayer();
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(nested->getParent(), pl->getPart(1));
        EXPECT_EQ(nested->getPlayPackName(), "c");
        EXPECT_TRUE(nested->isPausing());
        for (auto [parentFrame, childFrame] : c.frames) {
            pl->setFrame(parentFrame);
            EXPECT_EQ(nested->getFrameNo(), childFrame) << "parent frame " << parentFrame;
        }
        pl->removeFromParent();
    }
    // Logged at every evaluation of the long range: the one play runs and two more.
    EXPECT_EQ(asserts(),
              std::vector<std::string>(3, "_playingFrame It has more than the length of the InstanceAnimation"));
}

// An instance part hands its opacity on as the nested player's alpha, which
// scales the nested parts' own opacities; stored opacities above 255 (a
// damaged file) are held to 255, the stream's and the defaults' alike.
TEST_F(Tree, AnInstancesOpacityIsTheNestedPlayersAlpha) {
    struct Case {
        const char* what;
        uint16_t instanceOpacity, childOpacity;
        bool inStream;
        int want;
    } cases[] = {
        {"half of 200", 128, 200, false, 100},
        {"opaque", 255, 255, false, 255},
        {"far above 255 in the defaults", 65535, 65535, false, 255},
        {"far above 255 in the stream", 65535, 65535, true, 255},
        {"above 255 times about a half", 300, 128, true, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ssbp::Project p = baseProject();
        ssbp::Pack child = childPack();
        child.animes[0].partDefaults[0].opacity = c.childOpacity;
        ssbp::Pack host = hostPack();
        ssbp::Anime a = still("a", 2, 1);
        a.partDefaults[1].instanceEndFrame = 9;
        a.partDefaults[1].instanceLoopCount = 1;
        a.partDefaults[1].opacity = c.inStream ? 255 : c.instanceOpacity;
        if (c.inStream) {
            FramePartEntry inst = entry(1, ss::PART_FLAG_OPACITY);
            inst.values.opacity = c.instanceOpacity;
            a.frames = {{entry(0), inst}};
        }
        host.animes = {a};
        p.packs = {child, host};
        const std::string key = std::string("fx") + std::to_string(c.want) + c.what;
        ASSERT_EQ(add(p, key), key);
        ss::Player* pl = player("host/a", 0, 0, key);
        driver.step();
        ss::Player* nested = pl->getPart(1)->getChildPlayer();
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(pl->getPart(1)->getState().opacity, std::min<int>(c.instanceOpacity, 255));
        EXPECT_EQ(nested->getPart(0)->getState().opacity, c.want);
        pl->removeFromParent();
    }
}

// The host's tint reaches the nested player's drawn parts: their corner
// colours carry it, scaled by the opacity the instance hands on.
TEST_F(Tree, TheHostsTintColoursTheNestedParts) {
    ssbp::Project p = baseProject();
    ssbp::Pack child;
    child.name = "c";
    child.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("face", 1, 0)};
    child.animes = {still("ten", 2, 10)};
    child.animes[0].partDefaults[1].cellIndex = 0;
    ssbp::Pack host = hostPack();
    ssbp::Anime a = still("a", 2, 1);
    a.partDefaults[1].instanceEndFrame = 9;
    a.partDefaults[1].instanceLoopCount = 1;
    host.animes = {a};
    p.packs = {child, host};
    ASSERT_EQ(add(p), "fx");
    ss::Player* pl = player("host/a");
    pl->setColor(255, 96, 0);
    driver.step(2);
    ss::Player* nested = pl->getPart(1)->getChildPlayer();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getPart(1)->getQuad().tl.color, engine::Color4B(255, 96, 0, 255));
    pl->setAlpha(128);
    driver.step(2);
    EXPECT_EQ(nested->getPart(1)->getQuad().br.color, engine::Color4B(128, 48, 0, 128));
}

TEST_F(Tree, AnIndependentInstanceRunsOnItsOwnClockAndASelfShowingOneIsRefused) {
    ssbp::Project p = baseProject();
    ssbp::Pack child = childPack();
    ssbp::Pack host = hostPack();
    ssbp::Anime run = still("run", 2, 2);
    run.partDefaults[1].instanceEndFrame = 9;
    run.partDefaults[1].instanceLoopCount = 1;
    run.partDefaults[1].instanceLoopFlags = ss::INSTANCE_LOOP_FLAG_INFINITY | ss::INSTANCE_LOOP_FLAG_INDEPENDENT;
    host.animes = {run};
    // "self/a" shows itself; "ping/a" shows "pong/a", which shows "ping/a".
    ssbp::Pack self;
    self.name = "self";
    self.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("inst", 1, 0, ss::SsPartTypeInstance)};
    self.parts[1].instanceKey = "self/a";
    self.animes = {still("a", 2, 1)};
    ssbp::Pack ping = self, pong = self;
    ping.name = "ping";
    ping.parts[1].instanceKey = "pong/a";
    pong.name = "pong";
    pong.parts[1].instanceKey = "ping/a";
    p.packs = {child, host, self, ping, pong};
    ASSERT_EQ(add(p), "fx");

    ss::Player* pl = player("host/run");
    pl->unscheduleUpdate();
    ss::Player* nested = pl->getPart(1)->getChildPlayer();
    for (int i = 0; i < 13; ++i) pl->setFrame(0, 1.0f / 30.0f);  // one child frame per call at 30 fps
    EXPECT_EQ(nested->getFrameNo(), 3);

    EXPECT_EQ(player("self/a")->getPart(1)->getChildPlayer(), nullptr);
    ss::Player* pinged = player("ping/a");
    ss::Player* ponged = pinged->getPart(1)->getChildPlayer();
    ASSERT_NE(ponged, nullptr);
    EXPECT_EQ(ponged->getPart(1)->getChildPlayer(), nullptr);
    EXPECT_EQ(asserts(), (std::vector<std::string>{"Instance animation self/a shows itself; the part is left empty",
                                                   "Instance animation ping/a shows itself; the part is left empty"}));
    driver.step(3);
}

// A chain of packs each showing the next: the tree stops at its depth bound.
// A pack of four instance parts each showing the next pack of four fans out:
// the tree stops at its count bound. Each says so once.
TEST_F(Tree, NestedPlayersAreBoundedInDepthAndCount) {
    auto depthOf = [](ss::Player* pl) {
        int depth = 1;
        while ((pl = pl->getPart(1)->getChildPlayer())) ++depth;
        return depth;
    };
    ssbp::Project p = baseProject();
    const int chain = ss::kMaxInstanceDepth + 4;
    for (int i = 0; i < chain; ++i) {
        ssbp::Pack k;
        k.name = "chain" + std::to_string(i);
        k.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("inst", 1, 0, ss::SsPartTypeInstance)};
        if (i + 1 < chain) k.parts[1].instanceKey = "chain" + std::to_string(i + 1) + "/a";
        k.animes = {still("a", 2, 1)};
        p.packs.push_back(k);
    }
    const int levels = 6;  // 4 + 16 + ... + 4^6 players without a bound
    for (int i = 0; i < levels; ++i) {
        ssbp::Pack k;
        k.name = "fan" + std::to_string(i);
        k.parts = {part("root", 0, -1, ss::SsPartTypeNull)};
        for (int j = 1; j <= 4; ++j) {
            k.parts.push_back(part("inst", j, 0, ss::SsPartTypeInstance));
            if (i + 1 < levels) k.parts.back().instanceKey = "fan" + std::to_string(i + 1) + "/a";
        }
        k.animes = {still("a", 5, 1)};
        p.packs.push_back(k);
    }
    ASSERT_EQ(add(p), "fx");

    ss::Player* deep = player("chain0/a");
    EXPECT_EQ(depthOf(deep), ss::kMaxInstanceDepth);
    EXPECT_EQ(asserts(), std::vector<std::string>{"Instance animation chain8/a is nested more than 8 deep; the part is left empty"});

    std::function<int(ss::Player*)> count = [&](ss::Player* pl) {
        int n = 0;
        for (int j = 1; j <= 4; ++j)
            if (ss::Player* c = pl->getPart(j) ? pl->getPart(j)->getChildPlayer() : nullptr) n += 1 + count(c);
        return n;
    };
    ss::Player* wide = player("fan0/a");
    EXPECT_EQ(count(wide), ss::kMaxNestedPlayers);
    // Each top player has a bound of its own.
    EXPECT_EQ(count(player("fan0/a")), ss::kMaxNestedPlayers);
    std::vector<std::string> logged = asserts();
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& t) {
                                return t.find(": more than 256 nested players; further instance parts are left empty") !=
                                       std::string::npos;
                            }),
              2);
    driver.step(2);
}

}  // namespace
